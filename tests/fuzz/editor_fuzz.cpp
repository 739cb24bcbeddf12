// Fuzz target for the editor's start-up: any bytes as the "automenu.ini" that kavedit reads, in
// a program directory with a few bitmaps the menu may name (see the dictionary
// editor.dict), then WRITE.
//
// Invariants: reading and writing never fault (the sanitizers watch); when the write succeeds,
// the file it wrote reads back into the same panel and preview, so a second WRITE gives the same
// bytes (the first one already made line 7 a number and dropped what the editor does not keep),
// but for lines 5 and 6: a first button placed at a fraction of a pixel (pulled back onto the
// preview, say) is written with its fraction and read back rounded down, to the same value.
// libFuzzer runs it with -DKAV_FUZZ=ON; every test run replays the corpus.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/panel.h"
#include "menufile/menufile.h"
#include "platform/testing/test_platform.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr const char* kMenuPath = "D:\\MENU\\automenu.ini";

// Starts the editor on a disc whose automenu.ini holds `menu` and presses WRITE. Returns what
// automenu.ini then holds, or nothing when the program ended or WRITE gave a message.
std::optional<std::string> startAndWrite(const std::string& menu) {
  kav::testing::TestPlatform sys{"Kavetta Vurorur Programmer"};
  sys.currentDir = "C:\\WORK";
  sys.addDirectory("C:\\WORK");
  sys.addFile("C:\\WORK\\KAVprog.ini", "flag\r\n");
  sys.addDirectory("D:\\MENU");
  sys.addFile("D:\\MENU\\logo.bmp", kav::testing::makeBmp(300, 200));
  sys.addFile("D:\\MENU\\wide.bmp", kav::testing::makeBmp(2000, 30));
  sys.addFile("D:\\MENU\\b0u.bmp", kav::testing::makeBmp(40, 20));
  sys.addFile("D:\\MENU\\b1u.bmp", kav::testing::makeBmp(1, 1));
  sys.addFile("D:\\MENU\\cut.bmp", kav::testing::makeBmp(40, 20).substr(0, 60));
  sys.addFile(kMenuPath, menu);
  try {
    kav::editor::Panel form(sys);
    sys.attachWindow(form.window());
    form.window().load();
    sys.clearCalls();
    form.Command2.raiseClick();
    // A message: the write failed, so there is nothing to read back.
    if (!sys.callsOf("messageBox").empty()) return std::nullopt;
    return sys.fileContents(kMenuPath);
  } catch (const kav::testing::ProgramEnded&) {
    return std::nullopt;
  }
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string menu(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> first = startAndWrite(menu);
  if (!first) return 0;
  const std::optional<std::string> second = startAndWrite(*first);
  FUZZ_CHECK(second.has_value());
  const std::vector<std::string> before = linesOf(*first);
  const std::vector<std::string> after = linesOf(*second);
  FUZZ_CHECK(before.size() == after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i == 4 || i == 5) {
      FUZZ_CHECK(kav::menufile::roundedDown(before[i]).has_value());
      FUZZ_CHECK(kav::menufile::roundedDown(before[i]) == kav::menufile::roundedDown(after[i]));
    } else {
      FUZZ_CHECK(before[i] == after[i]);
    }
  }
  return 0;
}
