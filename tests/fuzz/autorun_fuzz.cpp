// Fuzz target for kavcheck's reading of the AutoRun file: any bytes as autorun.inf, and the open
// key's value as a command line.
//
// libFuzzer runs LLVMFuzzerTestOneInput directly (clang, -DKAV_FUZZ=ON); the ordinary test run
// replays the corpus through it with replay_main.cpp. A broken invariant prints what broke and
// aborts, which both count as a failure.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_check.h"
#include "tools/kavcheck/autorun_inf.h"

namespace {

using namespace kav::kavcheck;

bool hasLineEnd(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The lines of `bytes` under the reader's rule: CR LF, a lone CR and a lone LF each end one.
int lineCount(std::string_view bytes) {
  int count = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    ++count;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  const bool lastLineOpen = !bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n';
  return count + (lastLineOpen ? 1 : 0);
}

std::string withLfLineEnds(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      out += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      out += bytes[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const AutorunInf inf = parseAutorunInf(bytes);

  // The open key is a line of the file, inside an [autorun] section.
  FUZZ_CHECK(inf.hasOpen == (inf.openLine > 0));
  FUZZ_CHECK(!inf.hasOpen || inf.hasSection);
  FUZZ_CHECK(inf.openLine <= lineCount(bytes));
  FUZZ_CHECK(!hasLineEnd(inf.open) && !hasLineEnd(inf.openKey));
  FUZZ_CHECK(inf.open.size() <= size);

  // Every kind of line end reads the same.
  const AutorunInf lf = parseAutorunInf(withLfLineEnds(bytes));
  FUZZ_CHECK(lf.hasSection == inf.hasSection && lf.hasOpen == inf.hasOpen);
  FUZZ_CHECK(lf.open == inf.open && lf.openLine == inf.openLine && lf.openKey == inf.openKey);

  // The command splits into parts of the value, without blanks around the arguments.
  for (const std::string& command : {inf.open, std::string(bytes)}) {
    const AutorunCommand split = splitAutorunCommand(command);
    FUZZ_CHECK(split.program.size() + split.arguments.size() <= command.size());
    FUZZ_CHECK(command.find(split.program) != std::string::npos);
    FUZZ_CHECK(command.find(split.arguments) != std::string::npos);
    FUZZ_CHECK(split.arguments.empty() ||
               (!isBlank(split.arguments.front()) && !isBlank(split.arguments.back())));
  }
  return 0;
}
