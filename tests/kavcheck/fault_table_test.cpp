// Each row of kavcheck's fault tables (fault_table.h) on the good disc: kavcheck's findings, its
// exit code and the launcher's outcome, each as the row has it. On a difference the test prints
// the row as it would now read; KAV_PRINT_ROWS=1 prints every row so.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kavcheck/fault_table.h"
#include "tests/kavcheck/launcher_outcome.h"
#include "tools/kavcheck/disc_check.h"
#include "tools/kavcheck/report.h"

namespace kav::kavcheck::testing {
namespace {

// The lines of a report.
std::vector<std::string> reportLines(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A C++ literal of `text`, for a row to copy.
std::string literal(const std::string& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20 || byte >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
      // A hex digit after it would join the escape.
      if (i + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
        out += "\"\"";
      }
    } else {
      out += c;
    }
  }
  // A literal that holds a NUL is a std::string literal, which keeps it.
  return out + (text.find('\0') != std::string::npos ? "\"s" : "\"");
}

}  // namespace

TEST_P(FaultTest, GivesItsFindingsAndTheLauncherItsOutcome) {
  const Fault& fault = GetParam();
  writeGoodDisc();
  fault.apply(*this);
  struct Seen {
    std::string report;
    int exitCode;
    std::string launcher;
  };
  const std::string outcome = asUser([&] {
    CheckOptions options;
    options.fileSystem = fault.fileSystem;
    const CheckResult result =
        checkDisc(fault.checked == nullptr ? root() : root() / fault.checked, options);
    const std::string report = result.cannotRun ? "cannot run: " + *result.cannotRun
                                                : textReport(result);
    // Fields apart by a byte that neither holds.
    return std::to_string(exitCode(result)) + "\x1E" +
           testing::launcherOutcome(root(), fault.launcherFolder, fault.click) + "\x1E" + report;
  });
  const std::size_t first = outcome.find('\x1E');
  const std::size_t second = outcome.find('\x1E', first + 1);
  ASSERT_NE(second, std::string::npos) << outcome;
  const Seen seen{outcome.substr(second + 1), std::stoi(outcome.substr(0, first)),
                  outcome.substr(first + 1, second - first - 1)};
  ASSERT_NE(seen.report.compare(0, 11, "cannot run:"), 0) << seen.report;
  // What differs from run to run stands for itself: the folder beside the disc's as
  // "{outside}", a process's own /proc folder as "/proc/{pid}".
  std::vector<std::string> lines;
  for (std::string line : findingLines(seen.report)) {
    const std::string outsidePath = std::filesystem::weakly_canonical(outside()).string();
    if (const std::size_t at = line.find(outsidePath); at != std::string::npos) {
      line.replace(at, outsidePath.size(), "{outside}");
    }
    if (const std::size_t at = line.find("\"/proc/"); at != std::string::npos) {
      const std::size_t end = line.find('/', at + 7);
      if (end != std::string::npos) line.replace(at + 7, end - at - 7, "{pid}");
    }
    lines.push_back(line);
  }
  std::string asRow = "{";
  for (const std::string& line : lines) {
    if (asRow.size() > 1) asRow += ",";
    asRow += "\n     " + literal(line);
  }
  asRow += "},\n     " + std::to_string(seen.exitCode) + ",\n     " + literal(seen.launcher);
  const std::vector<std::string>& expected = fault.findings;
  EXPECT_EQ(lines, expected) << "report:\n" << seen.report << "as a row:\n" << asRow;
  EXPECT_EQ(seen.exitCode, fault.exitCode) << seen.report;
  EXPECT_EQ(seen.launcher, fault.launcher) << "as a row:\n" << asRow;
  // The promise of the severities: where the launcher shows a message on this disc, the user
  // sees it fail, and kavcheck says so with an error.
  if (seen.launcher.find("says \"") != std::string::npos) {
    EXPECT_EQ(seen.exitCode, 1) << "the launcher " << seen.launcher << ", but kavcheck gives no "
                                << "error:\n" << seen.report;
  }
  if (fault.heading != nullptr) {
    const std::vector<std::string> all = reportLines(seen.report);
    EXPECT_NE(std::find(all.begin(), all.end(), fault.heading), all.end()) << seen.report;
  }
  if (std::getenv("KAV_PRINT_ROWS") != nullptr) {
    std::printf("ROW %s\n%s\nEND\n", fault.name, asRow.c_str());
  }
}

}  // namespace kav::kavcheck::testing
