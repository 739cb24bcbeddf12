// autorun.inf's icon= line on a disc folder: the file it names must be on the disc and hold the
// icon it asks for, or Explorer shows the drive's own icon.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/kavcheck/disc_fixture.h"
#include "tests/kavcheck/fault_table.h"
#include "tests/kavcheck/icon_files.h"
#include "tools/kavcheck/disc_check.h"

namespace kav::kavcheck {
namespace {

using testing::DiscTest;

std::vector<std::string> findingsOf(const CheckResult& result) {
  std::vector<std::string> lines;
  for (const Finding& f : result.report.findings) {
    lines.push_back(std::string(severityName(f.severity)) + " " + f.file + ":" +
                    std::to_string(f.line) + " [" + f.check + "] " + f.message);
  }
  return lines;
}

struct IconCase {
  const char* what;
  const char* iconLine;  // the line after open= in autorun.inf; nullptr: none
  std::function<void(DiscTest&)> files;
  std::vector<std::string> findings;  // every finding of the otherwise clean disc
};

const char* const kShows = ": Explorer shows the drive's own icon for the disc";

TEST_F(DiscTest, TheIconLineNamesAFileThatHoldsTheIcon) {
  const auto launcherWithIcons = [](DiscTest& d) {
    d.write("MENU/kavrun.exe", testing::program({1}));
  };
  const std::vector<IconCase> cases = {
      {"no icon= line", nullptr, [](DiscTest&) {}, {}},
      {"the launcher's icon", "icon=MENU\\kavrun.exe,0", launcherWithIcons, {}},
      {"the launcher's icon by its resource number", "icon=MENU\\kavrun.exe,-1",
       launcherWithIcons, {}},
      {"a program whose icon's image is a PNG", "icon=MENU\\kavrun.exe,0",
       [](DiscTest& d) {
         d.write("MENU/kavrun.exe", testing::programOf({1}, 0, true, testing::pngOf(32, 32), true));
       },
       {}},
      {"an icon file of the author's", "ICON = disc.ico",
       [](DiscTest& d) { d.write("disc.ico", testing::iconFile(3)); }, {}},
      {"a bitmap", "icon=MENU\\back.bmp", [](DiscTest&) {}, {}},
      {"a file not on the disc", "icon=disc.ico", [](DiscTest&) {},
       {std::string("warning autorun.inf:3 [autorun-icon-missing] icon= names \"disc.ico\", which "
                    "is not on the disc") + kShows}},
      {"no file", "icon=,0", [](DiscTest&) {},
       {std::string("warning autorun.inf:3 [autorun-icon-missing] icon= names no file") + kShows}},
      {"a text file", "icon=MENU\\readme.txt", [](DiscTest&) {},
       {std::string("warning autorun.inf:3 [autorun-icon-not-icon] icon= names "
                    "\"MENU\\readme.txt\", which holds no icon (not an icon file, a bitmap or a "
                    "Windows program)") + kShows}},
      {"a program without icons", "icon=MENU\\kavrun.exe",
       [](DiscTest& d) { d.write("MENU/kavrun.exe", testing::program({})); },
       {std::string("warning autorun.inf:3 [autorun-icon-not-icon] icon= names "
                    "\"MENU\\kavrun.exe\", which holds no icon (a program without icons)") +
        kShows}},
      {"an index past the icons of a program", "icon=MENU\\kavrun.exe,2",
       [](DiscTest& d) { d.write("MENU/kavrun.exe", testing::program({1, 101})); },
       {std::string("warning autorun.inf:3 [autorun-icon-index] icon= asks for icon 2 of "
                    "\"MENU\\kavrun.exe\", which holds 2 icons (numbers 0 to 1)") + kShows}},
      {"an index past the one icon of an icon file", "icon=disc.ico,1",
       [](DiscTest& d) { d.write("disc.ico", testing::iconFile(4)); },
       {std::string("warning autorun.inf:3 [autorun-icon-index] icon= asks for icon 1 of "
                    "\"disc.ico\", which holds 1 icon (number 0)") + kShows}},
      {"a resource number the program lacks", "icon=MENU\\kavrun.exe,-7",
       [](DiscTest& d) { d.write("MENU/kavrun.exe", testing::program({1, 101})); },
       {std::string("warning autorun.inf:3 [autorun-icon-index] icon= asks for the icon of "
                    "resource number 7 in \"MENU\\kavrun.exe\", which holds none of that number "
                    "(its icons: 1, 101)") + kShows}},
      {"a drive letter", "icon=D:\\MENU\\kavrun.exe,0", launcherWithIcons,
       {"warning autorun.inf:3 [autorun-icon-drive] icon= names \"D:\\MENU\\kavrun.exe\" by a "
        "drive letter, which need not be the disc's on the user's machine"}},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.what);
    writeGoodDisc();
    c.files(*this);
    write("autorun.inf", std::string("[autorun]\r\nopen=MENU\\kavrun.exe\r\n") +
                             (c.iconLine ? std::string(c.iconLine) + "\r\n" : std::string()) +
                             "label=Test\r\n");
    const CheckResult result = checkDisc(root());
    ASSERT_FALSE(result.cannotRun) << *result.cannotRun;
    EXPECT_EQ(findingsOf(result), c.findings);
    EXPECT_EQ(exitCode(result), c.findings.empty() || c.findings[0].rfind("error", 0) != 0 ? 0 : 1);
    remove("disc.ico");
  }
}

}  // namespace
}  // namespace kav::kavcheck
