// kavcheck on small disc folders: the good disc gives no finding; each fault gives its line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/png_check.h"
#include "formats/windows_names.h"
#include "tests/kavcheck/disc_fixture.h"
#include "tests/kavcheck/launcher_outcome.h"
#include "tools/kavcheck/disc_check.h"
#include "tools/kavcheck/disc_folder.h"
#include "tools/kavcheck/report.h"
#include "tools/png_write.h"

namespace kav::kavcheck {
namespace {

using namespace std::string_literals;

using testing::bmpBytes;
using testing::DiscTest;
using testing::header;
using testing::mainMenuLines;
using testing::menuFile;
using testing::subMenuLines;

std::vector<std::string> reportLines(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
std::vector<std::string> reportLines(const CheckResult& result) {
  return reportLines(textReport(result));
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Replaces line `number` (from 1) of a menu.
std::vector<std::string> withLine(std::vector<std::string> lines, std::size_t number,
                                  const std::string& text) {
  lines.at(number - 1) = text;
  return lines;
}

// A PNG of width x height half-transparent red pixels.
std::string pngOf(std::uint32_t width, std::uint32_t height) {
  return encodePng(rgbaImage(width, height, std::vector<std::uint32_t>(width * height, 0x80FF0000u)));
}

// `png` with the size in its header set to width x height, the header's CRC made right again.
std::string pngWithSize(std::string png, std::uint32_t width, std::uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xFF);
    png[20 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xFF);
  }
  const std::uint32_t crc = pngCrc(std::string_view(png).substr(12, 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
  return png;
}

// The good disc with button 2 as b2u.png holding `normal`, and sound PNG hover and pressed
// pictures beside it.
void pngButton(DiscTest& d, const std::string& normal) {
  d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "b2u.png")));
  d.write("MENU/b2u.png", normal);
  d.write("MENU/b2o.png", pngOf(60, 20));
  d.write("MENU/b2d.png", pngOf(60, 20));
}

TEST_F(DiscTest, GoodDiscGivesNoFindingAndExitsZero) {
  writeGoodDisc();
  const CheckResult result = checkDisc(root());
  ASSERT_FALSE(result.cannotRun);
  EXPECT_TRUE(result.report.findings.empty()) << joined(reportLines(result));
  EXPECT_EQ(exitCode(result), 0);
  ASSERT_EQ(result.report.menus.size(), 2u);
  EXPECT_EQ(result.report.menus[0].file, "MENU\\automenu.ini");
  EXPECT_EQ(result.report.menus[0].buttons, 3);
  EXPECT_EQ(result.report.menus[1].file, "MENU\\autosub.ini");
  EXPECT_EQ(result.report.menus[1].reachedFrom, std::vector<std::string>{"MENU\\automenu.ini:12"});
}

TEST_F(DiscTest, LauncherFolderIsCheckedWithoutTheRoot) {
  writeGoodDisc();
  const CheckResult result = checkDisc(root() / "MENU");
  ASSERT_FALSE(result.cannotRun);
  EXPECT_FALSE(result.report.rootKnown);
  EXPECT_TRUE(result.report.findings.empty()) << joined(reportLines(result));
  // A link to the disc's root cannot be looked at from here: a note, not an error.
  write("MENU/autosub.ini", menuFile(withLine(subMenuLines(), 12, "\\setup.exe")));
  const CheckResult outside = checkDisc(root() / "MENU");
  EXPECT_EQ(exitCode(outside), 0) << joined(reportLines(outside));
  EXPECT_EQ(outside.report.findings.at(0).check, "outside-folder");
}

TEST_F(DiscTest, CannotRunWithoutFolderOrMenu) {
  const CheckResult noFolder = checkDisc(root() / "nothing");
  ASSERT_TRUE(noFolder.cannotRun);
  EXPECT_EQ(*noFolder.cannotRun, "no such folder: " + (root() / "nothing").string());
  EXPECT_EQ(exitCode(noFolder), 2);

  const CheckResult noMenu = checkDisc(root());
  ASSERT_TRUE(noMenu.cannotRun);
  EXPECT_NE(noMenu.cannotRun->find("no menu file"), std::string::npos);
  EXPECT_EQ(exitCode(noMenu), 2);
  EXPECT_EQ(textReport(noMenu), "kavcheck: " + *noMenu.cannotRun + "\n");

  // Longer than the system takes: not "no such folder".
  const std::filesystem::path tooLong = root() / std::string(300, 'a') / std::string(300, 'b');
  const CheckResult longPath = checkDisc(tooLong);
  ASSERT_TRUE(longPath.cannotRun);
  EXPECT_EQ(*longPath.cannotRun, "path too long: " + tooLong.string());
  EXPECT_EQ(exitCode(longPath), 2);
}

// A folder kavcheck must list and cannot: the check says which and why, never "no menu file"
// alone.
TEST_F(DiscTest, UnreadableFoldersAreNamedWhenTheCheckCannotRun) {
  writeGoodDisc();
  auto cannotRun = [this] {
    return asUser([this] {
      const CheckResult result = checkDisc(root());
      return std::to_string(exitCode(result)) + " " + result.cannotRun.value_or("(it ran)");
    });
  };
  makeUnreadable("MENU");
  EXPECT_EQ(cannotRun(), "2 no menu file: no automenu.ini in " + root().string() +
                             " or in a folder directly below it, and the folder \"MENU\" cannot "
                             "be read (Permission denied)");
  makeUnreadable(".");
  EXPECT_EQ(cannotRun(), "2 cannot read the folder " + root().string() + " (Permission denied)");
}

// A start menu that is there but is no file: the check cannot run, and says what it is.
TEST_F(DiscTest, StartMenuThatIsNoFileIsNamed) {
  struct Row {
    const char* what;
    void (*make)(const std::filesystem::path& menu);
    const char* is;
  };
  const Row rows[] = {
      {"a FIFO", [](const std::filesystem::path& menu) { ::mkfifo(menu.c_str(), 0644); },
       "a FIFO"},
      {"a loop", [](const std::filesystem::path& menu) {
         std::filesystem::create_symlink("automenu.ini", menu);
       },
       "a loop of symbolic links"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    writeGoodDisc();
    remove("MENU/automenu.ini");
    row.make(root() / "MENU/automenu.ini");
    const CheckResult result = checkDisc(root());
    ASSERT_TRUE(result.cannotRun);
    EXPECT_EQ(*result.cannotRun, "no menu file: no automenu.ini in " + root().string() +
                                     " or in a folder directly below it, and "
                                     "\"MENU\\automenu.ini\" is " + row.is + ", not a file");
    EXPECT_EQ(exitCode(result), 2);
    remove("MENU/automenu.ini");
  }
}

// One fault on the good disc: every finding line kavcheck reports for it (the good disc gives
// none), its exit code, and beside them what the launcher itself does on the same folder
// (launcherOutcome), so that neither can change without this table noticing. "{outside}" in a
// line stands for the folder beside the disc's (DiscTest::outside). A row that makes a file
// unreadable runs its check as an unprivileged user (DiscTest::asUser), also under root.
struct Fault {
  const char* name;
  void (*apply)(DiscTest&);
  std::vector<std::string> findings;
  int exitCode;
  std::string launcher;
  int click = 1;                         // the button the launcher's outcome clicks
  const char* launcherFolder = "MENU";   // where autorun.inf starts the launcher
  const char* heading = nullptr;         // a menu heading line the report must hold
};

const Fault kFaults[] = {
    {"MissingButtonImage",
     [](DiscTest& d) { d.remove("MENU/b2u.bmp"); },
     {"MENU\\automenu.ini:13: error [missing-button-image]: button 2's image \"b2u.bmp\" is "
      "missing: the launcher says \"Could not find button image\" and ends"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\b2u.bmp\rExiting...\", ends"},
    {"Utf8BytesInMenuAreReadAsAnsi",
     [](DiscTest& d) {
       // The launcher reads the line as "Ã©t2u.bmp", not as the disc's "ét2u.bmp".
       d.write("MENU/\xC3\xA9t2u.bmp", bmpBytes(60, 20));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\xC3\xA9t2u.bmp")));
     },
     {"MENU\\automenu.ini:13: warning [utf8-menu]: line 13 holds letters of UTF-8, which the "
      "launcher reads as characters of Windows-1252: \"\xC3\x83\xC2\xA9t2u.bmp\"; save the menu "
      "in the ANSI code page (ANSI in Notepad)",
      "MENU\\automenu.ini:13: error [missing-button-image]: button 2's image "
      "\"\xC3\x83\xC2\xA9t2u.bmp\" is missing: the launcher says \"Could not find button image\" "
      "and ends",
      "MENU\\\xC3\xA9t2u.bmp: warning [iso9660-name]: \"MENU\\\xC3\xA9t2u.bmp\" is not kept by a "
      "plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\\xC3\xA9t2u.bmp\rExiting...\", ends"},
    {"ButtonImageNoPicture",
     [](DiscTest& d) { d.write("MENU/b2u.bmp", "not a picture"); },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.bmp\" holds "
      "no picture the launcher can load: at start-up the button shows the first button's picture; "
      "a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"ButtonImageNameHoldsWildcard",
     [](DiscTest& d) {
       d.writeButton("b*2");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "b*2u.bmp")));
     },
     {"MENU\\automenu.ini:13: error [missing-button-image]: button 2's image \"b*2u.bmp\" is "
      "missing (it holds *, which no file name on Windows can hold): the launcher says \"Could not "
      "find button image\" and ends",
      "MENU\\b*2d.bmp: warning [iso9660-name]: \"MENU\\b*2d.bmp\" is not kept by a plain ISO 9660 "
      "disc without long-name extensions (8.3 names of letters, digits and _)",
      "MENU\\b*2o.bmp: warning [iso9660-name]: \"MENU\\b*2o.bmp\" is not kept by a plain ISO 9660 "
      "disc without long-name extensions (8.3 names of letters, digits and _)",
      "MENU\\b*2u.bmp: warning [iso9660-name]: \"MENU\\b*2u.bmp\" is not kept by a plain ISO 9660 "
      "disc without long-name extensions (8.3 names of letters, digits and _)"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\b*2u.bmp\rExiting...\", ends"},
    {"MultiplicationSignIsNoCapitalOfTheDivisionSign",
     [](DiscTest& d) {
       d.write("MENU/\xC3\xB7t2u.bmp", bmpBytes(60, 20));  // the division sign in UTF-8
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\xD7t2u.bmp")));
     },
     {"MENU\\automenu.ini:13: error [missing-button-image]: button 2's image \"\xC3\x97t2u.bmp\" "
      "is missing: the launcher says \"Could not find button image\" and ends",
      "MENU\\\xC3\xB7t2u.bmp: warning [iso9660-name]: \"MENU\\\xC3\xB7t2u.bmp\" is not kept by a "
      "plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\\xD7t2u.bmp\rExiting...\", ends"},
    {"MissingBackground",
     [](DiscTest& d) { d.remove("MENU/back.bmp"); },
     {"MENU\\automenu.ini:2: error [missing-background]: the background \"back.bmp\" is missing: "
      "at start-up the launcher says \"Logo Image ... is missing, Exiting...\" and ends; a switch "
      "to this menu reports it and keeps the old background",
      "MENU\\autosub.ini:2: error [missing-background]: the background \"back.bmp\" is missing: a "
      "switch to this menu reports it and keeps the old background"},
     1,
     "says \"Logo Image \"D:\\MENU\\back.bmp\" is missing, Exiting...\", ends"},
    {"BackgroundCutShort",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(200, 150).substr(0, 2000)); },
     {"MENU\\automenu.ini:2: error [background-no-picture]: the background \"back.bmp\" holds no "
      "picture the launcher can load: at start-up the window takes a default size of 65 x 25 "
      "pixels; a switch to this menu stops here, part-way: the old menu's buttons are gone and "
      "none of this menu's is shown",
      "MENU\\autosub.ini:2: error [background-no-picture]: the background \"back.bmp\" holds no "
      "picture the launcher can load: a switch to this menu stops here, part-way: the old menu's "
      "buttons are gone and none of this menu's is shown"},
     1,
     "shows 3 buttons in 67 x 49; button 1: shows 0 buttons in 67 x 49"},
    {"HeaderCutShort",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini", menuFile({"Sub", "back.bmp", "0"}));
     },
     {"MENU\\autosub.ini:3: error [header-cut-short]: the file ends after 3 of the 10 header "
      "lines: a switch to this menu stops at line 4, part-way"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 3 buttons in 202 x 174"},
    {"NumberLineWithoutValue",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 5, "abc")));
     },
     {"MENU\\automenu.ini:5: error [no-number]: line 5, the first button's top, has no number "
      "value (\"abc\"): at start-up the first button's top is 0; a switch to this menu stops here, "
      "part-way"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"NumberLineOnlyReadAtStartUp",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini", menuFile(withLine(subMenuLines(), 12, "")));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 3, "middle")));
     },
     {"MENU\\automenu.ini:3: warning [no-number]: line 3, the window's position, has no number "
      "value (\"middle\"): at start-up the window is centred"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"ExitFlagNoNumber",
     [](DiscTest& d) { d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 8, ""))); },
     {"MENU\\automenu.ini:8: warning [exit-flag-no-number]: line 8, the exit flag, is no number "
      "(\"\"): the launcher ends after every link it opens, as with 1"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"MoreThanTwentyButtons",
     [](DiscTest& d) {
       std::vector<std::string> lines = header("Sub");
       for (int i = 0; i < 21; ++i) {
         lines.push_back("b1u.bmp");
         lines.push_back("automenu.ini");
       }
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     {"MENU\\autosub.ini:51: error [too-many-buttons]: a 21st image line: the launcher says \"No "
      "more than 20 buttons allowed\" and ends"},
     1,
     "shows 3 buttons in 202 x 174; button 1: says \"No more than 20 buttons allowed. Please "
     "define fewer and restart\", ends"},
    {"ListCutShortByEmptyImageLine",
     [](DiscTest& d) {
       std::vector<std::string> lines = header("Sub");
       for (const char* line :
            {"b1u.bmp", "automenu.ini", "", "%readme.txt", "b2u.bmp", "automenu.ini", "", ""}) {
         lines.push_back(line);
       }
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     {"MENU\\autosub.ini:13: warning [list-cut-short]: an empty image line ends the button list "
      "here: 2 more buttons after it (as the editor reads the file) are never shown"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"NoLinkLine",
     [](DiscTest& d) {
       std::vector<std::string> lines = subMenuLines();
       lines.resize(11);
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     {"MENU\\autosub.ini:11: error [no-link-line]: the file ends after button 1's image line, "
      "without its link line: a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 0 buttons in 202 x 174"},
    {"WindowLargerThanScreen",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(1100, 700)); },
     {"MENU\\automenu.ini:2: warning [window-too-large]: the window, 1102 x 724 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen",
      "MENU\\autosub.ini:2: warning [window-too-large]: the window, 1102 x 724 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen"},
     0,
     "shows 3 buttons in 1102 x 724; button 1: shows 1 button in 1102 x 724"},
    {"WindowLargerThanSmallScreenOnly",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(700, 400)); },
     {"MENU\\automenu.ini:2: note [window-too-large]: the window, 702 x 424 pixels with its frame "
      "and title bar, is larger than a 640 x 480 screen",
      "MENU\\autosub.ini:2: note [window-too-large]: the window, 702 x 424 pixels with its frame "
      "and title bar, is larger than a 640 x 480 screen"},
     0,
     "shows 3 buttons in 702 x 424; button 1: shows 1 button in 702 x 424"},
    {"ButtonPartlyOutside",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 6, "190")));
     },
     {"MENU\\automenu.ini:11: warning [button-outside]: button 1 at 190, 10 (60 x 20 pixels) lies "
      "partly outside the window's inside, 196 x 148 pixels (the 200 x 150 background less the "
      "frame that the title bar brings): the part outside is cut off",
      "MENU\\automenu.ini:13: warning [button-outside]: button 2 at 190, 40 (60 x 20 pixels) lies "
      "partly outside the window's inside, 196 x 148 pixels (the 200 x 150 background less the "
      "frame that the title bar brings): the part outside is cut off",
      "MENU\\automenu.ini:15: warning [button-outside]: button 3 at 190, 70 (60 x 20 pixels) lies "
      "partly outside the window's inside, 196 x 148 pixels (the 200 x 150 background less the "
      "frame that the title bar brings): the part outside is cut off"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"ButtonWhollyOutsideInARow",
     [](DiscTest& d) {
       // A row from left 10 with a gap of 10: buttons at 10, 80 and 150; the third one reaches
       // 210 on a 200-pixel background, and with a gap of 40 it starts at 210.
       std::vector<std::string> lines = withLine(mainMenuLines(), 7, "1");
       d.write("MENU/automenu.ini", menuFile(withLine(lines, 4, "40")));
     },
     {"MENU\\automenu.ini:15: warning [button-outside]: button 3 at 210, 10 (60 x 20 pixels) lies "
      "wholly outside the window's inside, 196 x 148 pixels (the 200 x 150 background less the "
      "frame that the title bar brings): it cannot be seen or clicked, yet the arrow keys, Tab, "
      "Home and End select it, Enter presses it, and a screen reader names it"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"ButtonWhollyOutsideAtMinusItsWidth",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 6, "-60")));
     },
     {"MENU\\automenu.ini:11: warning [button-outside]: button 1 at -60, 10 (60 x 20 pixels) lies "
      "wholly outside the window's inside, 196 x 148 pixels (the 200 x 150 background less the "
      "frame that the title bar brings): it cannot be seen or clicked, yet the arrow keys, Tab, "
      "Home and End select it, Enter presses it, and a screen reader names it",
      "MENU\\automenu.ini:13: warning [button-outside]: button 2 at -60, 40 (60 x 20 pixels) lies "
      "wholly outside the window's inside, 196 x 148 pixels (the 200 x 150 background less the "
      "frame that the title bar brings): it cannot be seen or clicked, yet the arrow keys, Tab, "
      "Home and End select it, Enter presses it, and a screen reader names it",
      "MENU\\automenu.ini:15: warning [button-outside]: button 3 at -60, 70 (60 x 20 pixels) lies "
      "wholly outside the window's inside, 196 x 148 pixels (the 200 x 150 background less the "
      "frame that the title bar brings): it cannot be seen or clicked, yet the arrow keys, Tab, "
      "Home and End select it, Enter presses it, and a screen reader names it"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"MenuWithoutButtonsIsHeadedZeroButtons",
     [](DiscTest& d) {
       std::vector<std::string> lines = header("Sub");
       lines.push_back("");
       lines.push_back("");
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     {"MENU\\autosub.ini: warning [no-buttons]: no buttons: a switch to this menu is a dead end: "
      "no button leads back or closes the menu, only Alt+F4"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 0 buttons in 202 x 174",
     1,
     "MENU",
     "menu MENU\\autosub.ini: 0 buttons, reached from MENU\\automenu.ini:12"},
    {"NoHoverImage",
     [](DiscTest& d) { d.remove("MENU/b2o.bmp"); },
     {"MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no hover image \"b2o.bmp\": "
      "it keeps its normal image when the pointer is on it"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"NameMatchesOnlyIgnoringCase",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "B2U.bmp")));
     },
     {"MENU\\automenu.ini:13: warning [case-only-match]: \"B2U.bmp\" matches \"MENU\\b2u.bmp\" "
      "only when case is ignored: it works on Windows, not on a case-sensitive copy",
      "MENU\\automenu.ini:13: warning [case-only-match]: \"B2o.bmp\" matches \"MENU\\b2o.bmp\" "
      "only when case is ignored: it works on Windows, not on a case-sensitive copy",
      "MENU\\automenu.ini:13: warning [case-only-match]: \"B2d.bmp\" matches \"MENU\\b2d.bmp\" "
      "only when case is ignored: it works on Windows, not on a case-sensitive copy"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"NameEndsWithBlankOrDot",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 2, "back.bmp ")));
     },
     {"MENU\\automenu.ini:2: warning [name-ends-with-blank-or-dot]: \"back.bmp \" has a name that "
      "ends with a blank or a dot: Windows drops it and opens \"MENU\\back.bmp\", but it is easy "
      "to miss, and other systems keep it"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"FolderNameEndingWithABlankIsKept",
     [](DiscTest& d) {
       d.write("MENU/art/back.bmp", bmpBytes(200, 150));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 2, "art \\back.bmp")));
     },
     {"MENU\\automenu.ini:2: error [missing-background]: the background \"art \\back.bmp\" is "
      "missing: at start-up the launcher says \"Logo Image ... is missing, Exiting...\" and ends; "
      "a switch to this menu reports it and keeps the old background"},
     1,
     "says \"Logo Image \"D:\\MENU\\art \\back.bmp\" is missing, Exiting...\", ends"},
    {"AnsiLetterMatchesOnlyIgnoringCase",
     [](DiscTest& d) {
       d.write("MENU/\xC3\xA9t2u.bmp", bmpBytes(60, 20));  // "ét2u.bmp" in UTF-8
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\xC9t2u.bmp")));
     },
     {"MENU\\automenu.ini:13: warning [case-only-match]: \"\xC3\x89t2u.bmp\" matches "
      "\"MENU\\\xC3\xA9t2u.bmp\" only when case is ignored: it works on Windows, not on a "
      "case-sensitive copy",
      "MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no hover image "
      "\"\xC3\x89t2o.bmp\": it keeps its normal image when the pointer is on it",
      "MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no pressed image "
      "\"\xC3\x89t2d.bmp\": it keeps its hover or normal image when pressed",
      "MENU\\\xC3\xA9t2u.bmp: warning [iso9660-name]: \"MENU\\\xC3\xA9t2u.bmp\" is not kept by a "
      "plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"AnsiLetterWithItsCapitalAbove0x80MatchesOnlyIgnoringCase",
     [](DiscTest& d) {
       d.write("MENU/\xC5\xA0t2u.bmp", bmpBytes(60, 20));  // S caron in UTF-8
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\x9At2u.bmp")));
     },
     {"MENU\\automenu.ini:13: warning [case-only-match]: \"\xC5\xA1t2u.bmp\" matches "
      "\"MENU\\\xC5\xA0t2u.bmp\" only when case is ignored: it works on Windows, not on a "
      "case-sensitive copy",
      "MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no hover image "
      "\"\xC5\xA1t2o.bmp\": it keeps its normal image when the pointer is on it",
      "MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no pressed image "
      "\"\xC5\xA1t2d.bmp\": it keeps its hover or normal image when pressed",
      "MENU\\\xC5\xA0t2u.bmp: warning [iso9660-name]: \"MENU\\\xC5\xA0t2u.bmp\" is not kept by a "
      "plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"NameNotKeptByIso9660",
     [](DiscTest& d) {
       d.writeButton("button-two");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "button-twou.bmp")));
     },
     {"MENU\\button-twod.bmp: warning [iso9660-name]: \"MENU\\button-twod.bmp\" is not kept by a "
      "plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)",
      "MENU\\button-twoo.bmp: warning [iso9660-name]: \"MENU\\button-twoo.bmp\" is not kept by a "
      "plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)",
      "MENU\\button-twou.bmp: warning [iso9660-name]: \"MENU\\button-twou.bmp\" is not kept by a "
      "plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"NameEightFoldersDeepNotKeptByIso9660",
     [](DiscTest& d) {
       d.write("MENU/a/b/c/d/e/f/g/back.bmp", bmpBytes(200, 150));
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 2, "a\\b\\c\\d\\e\\f\\g\\back.bmp")));
     },
     {"MENU\\a\\b\\c\\d\\e\\f\\g: warning [iso9660-depth]: \"MENU\\a\\b\\c\\d\\e\\f\\g\" is a "
      "folder 9 levels deep (the root's included): a plain ISO 9660 disc without long-name "
      "extensions holds folders at most 8 levels deep, so it keeps neither this folder nor what "
      "it holds"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"LinkThroughAFolderEndingInTwoDotsIsFound",
     [](DiscTest& d) {
       // A folder name before the last keeps two ending dots: the file is found, and only its
       // name is found wanting.
       d.write("D../X.TXT", "x");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\D..\\X.TXT")));
     },
     {"D..: warning [iso9660-name]: \"D..\" is not kept by a plain ISO 9660 disc without long-name "
      "extensions (8.3 names of letters, digits and _)"},
     0,
     "shows 3 buttons in 202 x 174; button 2: opens D:\\D..\\X.TXT, shows 3 buttons in 202 x 174",
     2},
    {"SubMenuLinkToMissingFile",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "autonone.ini")));
     },
     {"MENU\\automenu.ini:12: error [missing-sub-menu]: button 1 links to the menu file "
      "\"autonone.ini\", which is missing: the launcher says \"That INI File does not exist...\" "
      "and ends",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     1,
     "shows 3 buttons in 202 x 174; button 1: says \"That INI File does not exist...\", ends"},
    {"MenuOpenedAsDocument",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "%autosub.ini")));
     },
     {"MENU\\automenu.ini:12: warning [menu-opened-as-document]: button 1's link \"%autosub.ini\" "
      "opens the menu file as a document, not as a sub-menu: a sub-menu link has no \"%\"",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     0,
     "shows 3 buttons in 202 x 174; button 1: opens D:\\MENU\\autosub.ini, shows 3 buttons in 202 "
     "x 174"},
    {"MenuOpenedAsDocumentMissing",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "%autonone.ini")));
     },
     {"MENU\\automenu.ini:12: warning [menu-opened-as-document]: button 1's link \"%autonone.ini\" "
      "opens the menu file as a document, not as a sub-menu: a sub-menu link has no \"%\"",
      "MENU\\automenu.ini:12: error [missing-link-target]: button 1's link \"%autonone.ini\" opens "
      "\"MENU\\autonone.ini\", which is not on the disc: the launcher says \"Kavetta cannot find "
      "the specified file\"",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     1,
     "shows 3 buttons in 202 x 174; button 1: opens D:\\MENU\\autonone.ini, says \"Kavetta cannot "
     "find the specified file:\r\nD:\\MENU\\autonone.ini\", shows 3 buttons in 202 x 174"},
    {"LinkToMissingFile",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "%guide.txt")));
     },
     {"MENU\\automenu.ini:14: error [missing-link-target]: button 2's link \"%guide.txt\" opens "
      "\"MENU\\guide.txt\", which is not on the disc: the launcher says \"Kavetta cannot find the "
      "specified file\""},
     1,
     "shows 3 buttons in 202 x 174; button 2: opens D:\\MENU\\guide.txt, says \"Kavetta cannot "
     "find the specified file:\r\nD:\\MENU\\guide.txt\", shows 3 buttons in 202 x 174",
     2},
    {"LinkToDanglingSymbolicLink",
     [](DiscTest& d) {
       std::filesystem::create_symlink(d.root() / "MENU/gone.txt", d.root() / "MENU/guide.txt");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "%guide.txt")));
     },
     {"MENU\\automenu.ini:14: error [missing-link-target]: button 2's link \"%guide.txt\" opens "
      "\"MENU\\guide.txt\", which is not on the disc: the launcher says \"Kavetta cannot find the "
      "specified file\""},
     1,
     "shows 3 buttons in 202 x 174; button 2: opens D:\\MENU\\guide.txt, says \"Kavetta cannot "
     "find the specified file:\r\nD:\\MENU\\guide.txt\", shows 3 buttons in 202 x 174",
     2},
    {"LinkIntoMissingFolder",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\docs\\a.txt")));
     },
     {"MENU\\automenu.ini:14: error [missing-link-target]: button 2's link \"\\docs\\a.txt\" opens "
      "\"docs\\a.txt\", which is not on the disc: nothing opens, and nothing says why"},
     1,
     "shows 3 buttons in 202 x 174; button 2: opens D:\\docs\\a.txt, shows 3 buttons in 202 x 174",
     2},
    {"LinkWithDriveLetter",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "C:\\tools\\x.exe")));
     },
     {"MENU\\automenu.ini:14: warning [drive-link]: button 2's link \"C:\\tools\\x.exe\" names "
      "drive C:, which need not exist or be the disc on the user's machine: \"%\" names the "
      "launcher's folder, \"\\\" the disc's root"},
     0,
     "shows 3 buttons in 202 x 174; button 2: opens C:\\tools\\x.exe, shows 3 buttons in 202 x 174",
     2},
    {"LinkToNetworkPath",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\\\server\\x.exe")));
     },
     {"MENU\\automenu.ini:14: error [network-link]: button 2's link \"\\\\server\\x.exe\" is no "
      "network path to the launcher: it puts the disc's drive before it, as before any link "
      "that starts with \"\\\", and opens \"D:\\\\server\\x.exe\", which is not on the disc: "
      "nothing opens, and nothing says why"},
     1,
     "shows 3 buttons in 202 x 174; button 2: opens D:\\\\server\\x.exe, shows 3 buttons in 202 x "
     "174",
     2},
    {"LinkToAddress",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 14, "http://www.example.com/")));
     },
     {"MENU\\automenu.ini:14: note [address]: button 2 opens the address "
      "\"http://www.example.com/\" (not checked)"},
     0,
     "shows 3 buttons in 202 x 174; button 2: opens http://www.example.com/, shows 3 buttons in "
     "202 x 174",
     2},
    {"LinkWithoutFolder",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "readme.txt")));
     },
     {"MENU\\automenu.ini:14: warning [relative-link]: button 2's link \"readme.txt\" is opened "
      "from the current directory, which is the launcher's folder only when the launcher is "
      "started from there; \"%readme.txt\" names the file beside the launcher"},
     0,
     "shows 3 buttons in 202 x 174; button 2: opens readme.txt, shows 3 buttons in 202 x 174",
     2},
    {"MenuNotReached",
     [](DiscTest& d) { d.write("MENU/autoold.ini", menuFile(subMenuLines())); },
     {"MENU\\autoold.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"NoSound",
     [](DiscTest& d) { d.remove("MENU/over.wav"); },
     {"MENU: note [no-sound]: no over.wav: no sound when the pointer enters a button"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"SoundNotWav",
     [](DiscTest& d) { d.write("MENU/exit.wav", "noise"); },
     {"MENU\\exit.wav: warning [sound-not-wav]: not a WAV file: the launcher plays no sound when "
      "the menu closes"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"NoAutorun",
     [](DiscTest& d) { d.remove("autorun.inf"); },
     {"autorun.inf: warning [no-autorun]: no autorun.inf in the disc's root: the disc does not "
      "start the menu by itself"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"AutorunOpensMissingProgram",
     [](DiscTest& d) { d.write("autorun.inf", "[AutoRun]\r\nopen = MENU\\kavrun2.exe\r\n"); },
     {"autorun.inf:2: error [autorun-open-missing]: open= starts \"MENU\\kavrun2.exe\", which is "
      "not on the disc: Windows reports it when the disc is opened"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"AutorunStartsLauncherWithoutMenu",
     [](DiscTest& d) {
       d.write("autorun.inf", "[autorun]\r\nopen=BIN\\Kavrun.exe\r\n");
       d.write("BIN/Kavrun.exe", "MZ");
     },
     {"autorun.inf:2: error [autorun-launcher-no-menu]: open= starts the launcher "
      "\"BIN\\Kavrun.exe\" in a folder without automenu.ini: the launcher says \"Initialisation "
      "File ... is missing, Exiting...\" and ends"},
     1,
     "says \"Initialisation File \"automenu.ini\" is missing, Exiting...\", ends",
     1,
     "BIN"},
    {"AutorunHidesTheMenu",
     [](DiscTest& d) { d.write("autorun.inf", "[autorun]\nopen=MENU\\kavrun.exe /R\n"); },
     {"autorun.inf:2: error [autorun-hidden]: the launcher is started with /R, which hides its "
      "window: the menu never shows, and the hidden launcher keeps running, so every later "
      "start of the menu ends at once as a second instance until that process is ended (in the "
      "Task Manager)"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"MenuInTheRoot",
     [](DiscTest& d) {
       d.write("automenu.ini", menuFile(subMenuLines()));
       d.write("autorun.inf", "[autorun]\r\nopen=kavrun.exe\r\n");
       d.write("kavrun.exe", "MZ");
     },
     {"automenu.ini: error [menu-in-root]: the menu lies in the disc's root, where the launcher "
      "refuses to run: keep the launcher and its files in a folder",
      "automenu.ini:2: error [missing-background]: the background \"back.bmp\" is missing: at "
      "start-up the launcher says \"Logo Image ... is missing, Exiting...\" and ends; a switch to "
      "this menu reports it and keeps the old background",
      "automenu.ini:11: error [missing-button-image]: button 1's image \"b1u.bmp\" is missing: the "
      "launcher says \"Could not find button image\" and ends",
      ": note [no-sound]: no start.wav: no sound when the menu is first shown",
      ": note [no-sound]: no over.wav: no sound when the pointer enters a button",
      ": note [no-sound]: no click.wav: no sound after a link has been opened",
      ": note [no-sound]: no change.wav: no sound when another menu replaces the shown one",
      ": note [no-sound]: no exit.wav: no sound when the menu closes"},
     1,
     "says \"This Software is not designed to run from the Root Directory\rPlease place the "
     "program and its files in a subdirectory and try again\", ends",
     1,
     ""},
    {"AutorunUnreadable",
     [](DiscTest& d) {
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun2.exe\r\n");
       d.makeUnreadable("autorun.inf");
     },
     {"autorun.inf: error [unreadable]: cannot be read (Permission denied), so what Windows starts "
      "from the disc is not checked"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"AutorunLargerThanTheReadLimit",
     [](DiscTest& d) {
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun2.exe\r\n");
       std::filesystem::resize_file(d.root() / "autorun.inf", 64u * 1024u * 1024u + 1u);
     },
     {"autorun.inf: error [unreadable]: cannot be read (larger than 64 MiB), so what Windows "
      "starts from the disc is not checked"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"MenuFileUnreadable",
     [](DiscTest& d) { d.makeUnreadable("MENU/autosub.ini"); },
     {"MENU\\autosub.ini: error [menu-unreadable]: cannot be read (Permission denied), so it is "
      "not checked"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 3 buttons in 202 x 174"},
    {"ButtonImageUnreadable",
     [](DiscTest& d) { d.makeUnreadable("MENU/b2u.bmp"); },
     {"MENU\\automenu.ini:13: error [unreadable]: button 2's image \"b2u.bmp\" cannot be read "
      "(Permission denied), so it is not checked"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"SoundUnreadable",
     [](DiscTest& d) { d.makeUnreadable("MENU/exit.wav"); },
     {"MENU\\exit.wav: error [unreadable]: the sound cannot be read (Permission denied), so it is "
      "not checked"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"LinkIntoUnreadableFolder",
     [](DiscTest& d) {
       d.write("docs/a.txt", "a\r\n");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\docs\\a.txt")));
       d.makeUnreadable("docs");
     },
     {"MENU\\automenu.ini:14: error [unreadable]: button 2's link \"\\docs\\a.txt\" is not "
      "checked: the folder \"docs\" cannot be read (Permission denied)"},
     1,
     "shows 3 buttons in 202 x 174; button 2: opens D:\\docs\\a.txt, says \"Kavetta cannot find "
     "the specified file:\r\nD:\\docs\\a.txt\", shows 3 buttons in 202 x 174",
     2},
    {"SearchedFolderUnreadable",
     [](DiscTest& d) {
       d.remove("autorun.inf");
       std::filesystem::create_directories(d.root() / "AAA");
       d.makeUnreadable("AAA");
     },
     {"autorun.inf: warning [no-autorun]: no autorun.inf in the disc's root: the disc does not "
      "start the menu by itself",
      "AAA: error [unreadable]: whether this folder holds automenu.ini is not checked: the folder "
      "\"AAA\" cannot be read (Permission denied); the launcher's folder may be this one, not "
      "\"MENU\""},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"LauncherFolderNameEscaped",
     [](DiscTest& d) {
       d.remove("autorun.inf");
       std::filesystem::rename(d.root() / "MENU", d.root() / "M\x1B[8m\nkavcheck 0 errors");
     },
     {"autorun.inf: warning [no-autorun]: no autorun.inf in the disc's root: the disc does not "
      "start the menu by itself",
      "M\\x1B[8m\\x0Akavcheck 0 errors: error [launcher-folder-unspelt]: the launcher's folder "
      "name holds \"\\x1B\", which no name on Windows holds: a disc cannot keep it so, and a "
      "launcher whose path held it would say \"Initialisation File \"automenu.ini\" is missing, "
      "Exiting...\" and ends",
      "M\\x1B[8m\\x0Akavcheck 0 errors: warning [iso9660-name]: \"M\\x1B[8m\\x0Akavcheck 0 "
      "errors\" is not kept by a plain ISO 9660 disc without long-name extensions (8.3 names of "
      "letters, digits and _)"},
     1,
     "says \"Initialisation File \"automenu.ini\" is missing, Exiting...\", ends",
     1,
     "M\x1B[8m\nkavcheck 0 errors"},
    {"BackgroundNameHoldsNul",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 2, std::string("back.bmp\0junk", 13))));
     },
     {"MENU\\automenu.ini:2: warning [name-holds-nul]: line 2 holds a NUL byte: Windows reads the "
      "name only up to it, as \"back.bmp\""},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"LinkHoldsNul",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 14, std::string("%readme.txt\0.exe", 16))));
     },
     {"MENU\\automenu.ini:14: warning [name-holds-nul]: line 14 holds a NUL byte: Windows reads "
      "the name only up to it, as \"%readme.txt\""},
     0,
     "shows 3 buttons in 202 x 174; button 2: opens D:\\MENU\\readme.txt\x00.exe, shows 3 "
     "buttons in 202 x 174"s,
     2},
    {"MenuFileLinksOutside",
     [](DiscTest& d) {
       d.write("MENU/../../" + d.outside().filename().string() + "/automenu.ini",
               menuFile(mainMenuLines()));
       d.remove("MENU/automenu.ini");
       std::filesystem::create_symlink(d.outside() / "automenu.ini",
                                       d.root() / "MENU/automenu.ini");
     },
     {"MENU\\automenu.ini: warning [link-outside]: links outside the disc folder to "
      "\"{outside}/automenu.ini\", a disc image may not hold it"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"LauncherFolderLinksOutside",
     [](DiscTest& d) {
       std::filesystem::create_directories(d.outside());
       std::filesystem::rename(d.root() / "MENU", d.outside() / "MENU");
       std::filesystem::create_directory_symlink(d.outside() / "MENU", d.root() / "MENU");
     },
     {"MENU: warning [link-outside]: links outside the disc folder to \"{outside}/MENU\", a disc "
      "image may not hold it"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"LauncherFolderNameNotInTheCodePage",
     [](DiscTest& d) {
       d.remove("autorun.inf");
       std::filesystem::rename(d.root() / "MENU", d.root() / "M\xE4\xB8\xADNU");  // a CJK letter
     },
     {"autorun.inf: warning [no-autorun]: no autorun.inf in the disc's root: the disc does not "
      "start the menu by itself",
      "M?NU: error [launcher-folder-unspelt]: the launcher's folder name holds \"?\", as "
      "Windows-1252 spells each character it lacks: on Windows with that code page the launcher's "
      "path holds it too, and it says \"Initialisation File \"automenu.ini\" is missing, "
      "Exiting...\" and ends",
      "M?NU: warning [iso9660-name]: \"M?NU\" is not kept by a plain ISO 9660 disc without "
      "long-name extensions (8.3 names of letters, digits and _)"},
     1,
     "says \"Initialisation File \"automenu.ini\" is missing, Exiting...\", ends",
     1,
     "M?NU"},
    // A file whose every read fails (a scratched disc, a file system that fails under it):
    // /proc/self/mem fails its first read with EIO.
    {"ButtonImageReadFails",
     [](DiscTest& d) {
       d.remove("MENU/b2u.bmp");
       std::filesystem::create_symlink("/proc/self/mem", d.root() / "MENU/b2u.bmp");
     },
     {"MENU\\automenu.ini:13: error [unreadable]: button 2's image \"b2u.bmp\" cannot be read "
      "(Input/output error), so it is not checked",
      "MENU\\b2u.bmp: warning [link-outside]: links outside the disc folder to "
      "\"/proc/{pid}/mem\", a disc image may not hold it"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"SubMenuReadFails",
     [](DiscTest& d) {
       d.remove("MENU/autosub.ini");
       std::filesystem::create_symlink("/proc/self/mem", d.root() / "MENU/autosub.ini");
     },
     {"MENU\\autosub.ini: error [menu-unreadable]: cannot be read (Input/output error), so it is "
      "not checked",
      "MENU\\autosub.ini: warning [link-outside]: links outside the disc folder to "
      "\"/proc/{pid}/mem\", a disc image may not hold it"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 3 buttons in 202 x 174"},
    {"AutorunReadFails",
     [](DiscTest& d) {
       d.remove("autorun.inf");
       std::filesystem::create_symlink("/proc/self/mem", d.root() / "autorun.inf");
     },
     {"autorun.inf: error [unreadable]: cannot be read (Input/output error), so what Windows "
      "starts from the disc is not checked",
      "autorun.inf: warning [link-outside]: links outside the disc folder to \"/proc/{pid}/mem\", "
      "a disc image may not hold it"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"StartMenuUnreadable",
     [](DiscTest& d) { d.makeUnreadable("MENU/automenu.ini"); },
     {"MENU\\automenu.ini: error [menu-unreadable]: cannot be read (Permission denied), so it is "
      "not checked, nor any menu it links to"},
     1,
     "says \"Logo Image \"D:\\MENU\\\" is missing, Exiting...\", ends",
     1,
     "MENU",
     "menu MENU\\automenu.ini: not read, the start menu"},
    // No name on Windows holds a control character: a folder a link goes through, and the
    // launcher's own folder.
    {"LinkThroughAFolderNamedWithEscape",
     [](DiscTest& d) {
       d.write(
           "do\x1B"
           "cs/a.txt",
           "a\r\n");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14,
                                                      "\\do\x1B"
                                                      "cs\\a.txt")));
     },
     {"MENU\\automenu.ini:14: error [missing-link-target]: button 2's link \"\\do\\x1Bcs\\a.txt\" "
      "opens \"do\\x1Bcs\\a.txt\", which is not on the disc (it holds \\x1B, which no file name on "
      "Windows can hold): nothing opens, and nothing says why",
      "do\\x1Bcs: warning [iso9660-name]: \"do\\x1Bcs\" is not kept by a plain ISO 9660 disc "
      "without long-name extensions (8.3 names of letters, digits and _)"},
     1,
     "shows 3 buttons in 202 x 174; button 2: opens D:\\do\x1B"
     "cs\\a.txt, shows 3 buttons in 202 x 174",
     2},
    {"LauncherFolderNamedWithTab",
     [](DiscTest& d) {
       std::filesystem::rename(d.root() / "MENU", d.root() / "ME\tNU");
       d.write("autorun.inf", "[autorun]\r\nopen=ME\tNU\\kavrun.exe\r\n");
     },
     {"autorun.inf:2: error [autorun-open-missing]: open= starts \"ME\", which is not on the disc: "
      "Windows reports it when the disc is opened",
      "ME\\x09NU: error [launcher-folder-unspelt]: the launcher's folder name holds \"\\x09\", "
      "which no name on Windows holds: a disc cannot keep it so, and a launcher whose path held it "
      "would say \"Initialisation File \"automenu.ini\" is missing, Exiting...\" and ends",
      "ME\\x09NU: warning [iso9660-name]: \"ME\\x09NU\" is not kept by a plain ISO 9660 disc "
      "without long-name extensions (8.3 names of letters, digits and _)"},
     1,
     "says \"Initialisation File \"automenu.ini\" is missing, Exiting...\", ends",
     1,
     "ME\tNU"},
    // A name that is there but is no file, as a picture, a sub-menu or autorun.inf: said so.
    {"ButtonImageIsAFifo",
     [](DiscTest& d) {
       d.remove("MENU/b2u.bmp");
       ::mkfifo((d.root() / "MENU/b2u.bmp").c_str(), 0644);
     },
     {"MENU\\automenu.ini:13: error [missing-button-image]: button 2's image \"b2u.bmp\" is "
      "missing (\"MENU\\b2u.bmp\" is a FIFO, not a file): the launcher says \"Could not find "
      "button image\" and ends"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\b2u.bmp\rExiting...\", ends"},
    {"BackgroundIsADevice",
     [](DiscTest& d) {
       d.remove("MENU/back.bmp");
       std::filesystem::create_symlink("/dev/null", d.root() / "MENU/back.bmp");
     },
     {"MENU\\automenu.ini:2: error [missing-background]: the background \"back.bmp\" is missing "
      "(\"MENU\\back.bmp\" is a device, not a file): at start-up the launcher says \"Logo Image "
      "... is missing, Exiting...\" and ends; a switch to this menu reports it and keeps the old "
      "background",
      "MENU\\autosub.ini:2: error [missing-background]: the background \"back.bmp\" is missing "
      "(\"MENU\\back.bmp\" is a device, not a file): a switch to this menu reports it and keeps "
      "the old background",
      "MENU\\back.bmp: warning [link-outside]: links outside the disc folder to \"/dev/null\", a "
      "disc image may not hold it"},
     1,
     "says \"Logo Image \"D:\\MENU\\back.bmp\" is missing, Exiting...\", ends"},
    {"SubMenuIsALoopOfLinks",
     [](DiscTest& d) {
       d.remove("MENU/autosub.ini");
       std::filesystem::create_symlink("autosub.ini", d.root() / "MENU/autosub.ini");
     },
     {"MENU\\automenu.ini:12: error [missing-sub-menu]: button 1 links to the menu file "
      "\"autosub.ini\", which is missing (\"MENU\\autosub.ini\" is a loop of symbolic links, not a "
      "file): the launcher says \"That INI File does not exist...\" and ends"},
     1,
     "shows 3 buttons in 202 x 174; button 1: says \"That INI File does not exist...\", ends"},
    {"AutorunIsAFifo",
     [](DiscTest& d) {
       d.remove("autorun.inf");
       ::mkfifo((d.root() / "autorun.inf").c_str(), 0644);
     },
     {"autorun.inf: warning [no-autorun]: \"autorun.inf\" is a FIFO, not a file: the disc does not "
      "start the menu by itself"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"LinkTargetUnreadable",
     [](DiscTest& d) { d.makeUnreadable("MENU/readme.txt"); },
     {"MENU\\automenu.ini:14: warning [link-target-unreadable]: button 2's link \"%readme.txt\" "
      "opens \"MENU\\readme.txt\", which cannot be read here (Permission denied): the shell's open "
      "fails on a disc that holds it so"},
     0,
     "shows 3 buttons in 202 x 174; button 2: opens D:\\MENU\\readme.txt, shows 3 buttons in 202 x "
     "174",
     2},
    {"LauncherFolderNameHoldsColon",
     [](DiscTest& d) {
       d.remove("autorun.inf");
       std::filesystem::rename(d.root() / "MENU", d.root() / "ME:NU");
     },
     {"autorun.inf: warning [no-autorun]: no autorun.inf in the disc's root: the disc does not "
      "start the menu by itself",
      "ME:NU: error [launcher-folder-unspelt]: the launcher's folder name holds \":\", which no "
      "name on Windows holds: a disc cannot keep it so, and a launcher whose path held it would "
      "say \"Initialisation File \"automenu.ini\" is missing, Exiting...\" and ends",
      "ME:NU: warning [iso9660-name]: \"ME:NU\" is not kept by a plain ISO 9660 disc without "
      "long-name extensions (8.3 names of letters, digits and _)"},
     1,
     "says \"Initialisation File \"automenu.ini\" is missing, Exiting...\", ends",
     1,
     "ME:NU"},
    {"EditorFilesBesideTheLauncher",
     [](DiscTest& d) {
       d.write("MENU/kavedit.exe", "MZ");
       d.write("MENU/KAVprog.ini", "");
       d.write("MENU/kavread.txt", "read me\r\n");
     },
     {"MENU: note [editor-on-disc]: kavedit.exe, KAVprog.ini and kavread.txt lie beside the "
      "launcher and are burnt with it: they are the editor's, and the disc does not need them"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"NameNoMenuUsesNotKeptByIso9660",
     [](DiscTest& d) { d.write("extras/notes for me.txt", "x"); },
     {"extras\\notes for me.txt: warning [iso9660-name]: \"extras\\notes for me.txt\" is not kept "
      "by a plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"ButtonImageLinksIntoAClosedFolder",
     [](DiscTest& d) {
       d.write("closed/b2u.bmp", bmpBytes(60, 20));
       d.remove("MENU/b2u.bmp");
       std::filesystem::create_symlink(d.root() / "closed/b2u.bmp", d.root() / "MENU/b2u.bmp");
       d.makeUnreadable("closed");
     },
     {"MENU\\automenu.ini:13: error [unreadable]: button 2's image \"b2u.bmp\" is not checked: "
      "\"MENU\\b2u.bmp\" cannot be read (Permission denied)"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\b2u.bmp\rExiting...\", ends"},
    // The window with its frame and title bar: 2 pixels wider and 24 higher than the background.
    {"WindowExactly1024By768",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(1022, 744)); },
     {"MENU\\automenu.ini:2: warning [window-too-large]: the window, 1024 x 768 pixels with its "
      "frame and title bar, is larger than a 800 x 600 screen",
      "MENU\\autosub.ini:2: warning [window-too-large]: the window, 1024 x 768 pixels with its "
      "frame and title bar, is larger than a 800 x 600 screen"},
     0,
     "shows 3 buttons in 1024 x 768; button 1: shows 1 button in 1024 x 768"},
    {"WindowOnePixelWiderThan1024",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(1023, 744)); },
     {"MENU\\automenu.ini:2: warning [window-too-large]: the window, 1025 x 768 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen",
      "MENU\\autosub.ini:2: warning [window-too-large]: the window, 1025 x 768 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen"},
     0,
     "shows 3 buttons in 1025 x 768; button 1: shows 1 button in 1025 x 768"},
    {"WindowOnePixelHigherThan768",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(1022, 745)); },
     {"MENU\\automenu.ini:2: warning [window-too-large]: the window, 1024 x 769 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen",
      "MENU\\autosub.ini:2: warning [window-too-large]: the window, 1024 x 769 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen"},
     0,
     "shows 3 buttons in 1024 x 769; button 1: shows 1 button in 1024 x 769"},
    {"AutorunExactlyTheReadLimit",
     [](DiscTest& d) {
       std::filesystem::resize_file(d.root() / "autorun.inf", 64u * 1024u * 1024u);
     },
     {},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"StartMenuHeaderCutShort",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile({"Test", "back.bmp", "0"}));
     },
     {"MENU\\automenu.ini:3: error [header-cut-short]: the file ends after 3 of the 10 header "
      "lines: at start-up each missing line takes the text of the line before it and no button is "
      "shown",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     1,
     "shows 0 buttons in 202 x 174"},
    {"FirstButtonImageNoPicture",
     [](DiscTest& d) { d.write("MENU/b1u.bmp", "not a picture"); },
     {"MENU\\automenu.ini:11: error [button-image-no-picture]: button 1's image \"b1u.bmp\" holds "
      "no picture the launcher can load: at start-up the button shows no picture, takes no space "
      "and cannot be clicked (yet the arrow keys, Tab, Home and End select it, Enter presses it, "
      "and a screen reader names it), and the buttons after it move up into its place; a switch "
      "to this menu stops here, part-way",
      "MENU\\autosub.ini:11: error [button-image-no-picture]: button 1's image \"b1u.bmp\" holds "
      "no picture the launcher can load: a switch to this menu stops here, part-way"},
     1,
     "shows 2 buttons in 202 x 174"},
    // Button 2 as PNG files (b2u.png, b2o.png, b2d.png): what the launcher and kavcheck make
    // of a sound one, one cut off and one past the pixel limit.
    {"PngButton",
     [](DiscTest& d) { pngButton(d, pngOf(60, 20)); },
     {},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"PngButtonCutOff",
     [](DiscTest& d) { pngButton(d, pngOf(60, 20).substr(0, 70)); },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.png\" holds "
      "no picture the launcher can load (a PNG file cut off: its IDAT chunk runs past the end of "
      "the file): at start-up the button shows the first button's picture; a switch to this "
      "menu stops here, part-way"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"PngButtonPastThePixelLimit",
     [](DiscTest& d) { pngButton(d, pngWithSize(pngOf(60, 20), 8193, 20)); },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.png\" holds "
      "no picture the launcher can load (a PNG of 8193 x 20 pixels, more than the launcher "
      "loads: at most 8192 a side and 16777216 in all): at start-up the button shows the first "
      "button's picture; a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"StartMenuWithoutButtons",
     [](DiscTest& d) { d.write("MENU/automenu.ini", menuFile(header("Test"))); },
     {"MENU\\automenu.ini: warning [no-buttons]: no buttons: at start-up the menu shows its "
      "background alone, and only Alt+F4 closes it",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     0,
     "shows 0 buttons in 202 x 174"},
    {"SubMenuWithoutButtons",
     [](DiscTest& d) { d.write("MENU/autosub.ini", menuFile(header("Sub"))); },
     {"MENU\\autosub.ini: warning [no-buttons]: no buttons: a switch to this menu is a dead end: "
      "no button leads back or closes the menu, only Alt+F4"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 0 buttons in 202 x 174"},
    {"SubMenuOfDocumentsOnly",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini", menuFile(withLine(subMenuLines(), 12, "%readme.txt")));
     },
     {"MENU\\autosub.ini: warning [no-way-out]: no button of this menu ends the launcher, and "
      "its exit flag is 0: once here, the user can leave only with Alt+F4 (the launcher has no "
      "close box); its buttons: 1 opens \"%readme.txt\""},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"MenusLeadingOnlyToEachOther",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 16, "%readme.txt")));
     },
     {"MENU\\automenu.ini: warning [no-way-out]: no button of this menu ends the launcher, nor "
      "one of a menu it leads to, and its exit flag is 0: once here, the user can leave only "
      "with Alt+F4 (the launcher has no close box); its buttons: 1 leads to \"autosub.ini\", 2 "
      "opens \"%readme.txt\", 3 opens \"%readme.txt\"",
      "MENU\\autosub.ini: warning [no-way-out]: no button of this menu ends the launcher, nor "
      "one of a menu it leads to, and its exit flag is 0: once here, the user can leave only "
      "with Alt+F4 (the launcher has no close box); its buttons: 1 leads to \"automenu.ini\""},
     0,
     "shows 3 buttons in 202 x 174; button 3: opens D:\\MENU\\readme.txt, shows 3 buttons in "
     "202 x 174",
     3},
    {"LinkWithoutExtensionFindsTheProgram",
     [](DiscTest& d) {
       d.write("MENU/mark.exe", "MZ");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "%mark")));
     },
     {"MENU\\automenu.ini:14: note [extension-found]: button 2's link \"%mark\" names no "
      "extension: the shell finds \"MENU\\mark.exe\" and opens it"},
     0,
     "shows 3 buttons in 202 x 174; button 2: opens D:\\MENU\\mark, shows 3 buttons in 202 x 174",
     2},
    {"LinkInQuotes",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\"%readme.txt\"")));
     },
     {"MENU\\automenu.ini:14: error [quoted-link]: button 2's link \"\"%readme.txt\"\" is in "
      "quotes: the launcher takes \"%\" and \"\\\" only at the start of a link, so the shell "
      "looks for a file so named, which is nowhere, and the launcher says \"Kavetta cannot find "
      "the specified file\"; write the link without quotes"},
     1,
     "shows 3 buttons in 202 x 174; button 2: opens \"%readme.txt\", says \"Kavetta cannot find "
     "the specified file:\r\n\"%readme.txt\"\", shows 3 buttons in 202 x 174",
     2},
    {"LinkOnADriveWithoutAFolder",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "D:readme.txt")));
     },
     {"MENU\\automenu.ini:14: error [drive-relative-link]: button 2's link \"D:readme.txt\" names "
      "drive D: without a folder: Windows looks for it in the current folder of that drive, which "
      "is the launcher's folder only when the launcher is started from there, and else the "
      "drive's root: then the launcher says \"Kavetta cannot find the specified file\"; \"%\" "
      "names the launcher's folder, \"\\\" the disc's root"},
     1,
     "shows 3 buttons in 202 x 174; button 2: opens D:readme.txt, shows 3 buttons in 202 x 174",
     2},
    {"SubMenuLinkEndingWithABlank",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "autosub.ini ")));
     },
     {"MENU\\automenu.ini:12: warning [menu-opened-as-document]: button 1's link \"autosub.ini \" "
      "ends with a blank or a dot, so it is no sub-menu link: the launcher has the shell open the "
      "menu file as a document (in Notepad), not as a sub-menu",
      "MENU\\automenu.ini:12: warning [relative-link]: button 1's link \"autosub.ini \" is opened "
      "from the current directory, which is the launcher's folder only when the launcher is "
      "started from there; \"%autosub.ini \" names the file beside the launcher",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     0,
     "shows 3 buttons in 202 x 174; button 1: opens autosub.ini , shows 3 buttons in 202 x 174"},
    {"SubMenuLinkEndingWithADot",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "autosub.ini.")));
     },
     {"MENU\\automenu.ini:12: warning [menu-opened-as-document]: button 1's link \"autosub.ini.\" "
      "ends with a blank or a dot, so it is no sub-menu link: the launcher has the shell open the "
      "menu file as a document (in Notepad), not as a sub-menu",
      "MENU\\automenu.ini:12: warning [relative-link]: button 1's link \"autosub.ini.\" is opened "
      "from the current directory, which is the launcher's folder only when the launcher is "
      "started from there; \"%autosub.ini.\" names the file beside the launcher",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     0,
     "shows 3 buttons in 202 x 174; button 1: opens autosub.ini., shows 3 buttons in 202 x 174"},
    {"MenuSavedAsUtf8WithAByteOrderMark",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini", "\xEF\xBB\xBF" + menuFile(subMenuLines()));
     },
     {"MENU\\autosub.ini:1: warning [utf8-menu]: the file starts with the byte-order mark of "
      "UTF-8: the launcher reads every byte as a character of Windows-1252, so the caption reads "
      "\"\xC3\xAF\xC2\xBB\xC2\xBFSub\" and no name with a letter beyond A to Z is found; save the "
      "menu in the ANSI code page (ANSI in Notepad)"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    {"ButtonsOverlap",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 4, "-10")));
     },
     {"MENU\\automenu.ini:13: warning [buttons-overlap]: button 2 lies over button 1 by 10 pixels "
      "(the gap is -10): the buttons lie over one another, each partly hidden, and a click where "
      "they overlap presses only one of them",
      "MENU\\automenu.ini:15: warning [buttons-overlap]: button 3 lies over button 2 by 10 pixels "
      "(the gap is -10): the buttons lie over one another, each partly hidden, and a click where "
      "they overlap presses only one of them"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    // Inside the 200 x 150 background, but not inside the 196 x 148 client area that the
    // window with a title bar keeps of it.
    {"ButtonCutByTheFrameOfTheTitleBar",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 6, "140")));
     },
     {"MENU\\automenu.ini:11: warning [button-outside]: button 1 at 140, 10 (60 x 20 pixels) lies "
      "partly outside the window's inside, 196 x 148 pixels (the 200 x 150 background less the "
      "frame that the title bar brings): the part outside is cut off",
      "MENU\\automenu.ini:13: warning [button-outside]: button 2 at 140, 40 (60 x 20 pixels) lies "
      "partly outside the window's inside, 196 x 148 pixels (the 200 x 150 background less the "
      "frame that the title bar brings): the part outside is cut off",
      "MENU\\automenu.ini:15: warning [button-outside]: button 3 at 140, 70 (60 x 20 pixels) lies "
      "partly outside the window's inside, 196 x 148 pixels (the 200 x 150 background less the "
      "frame that the title bar brings): the part outside is cut off"},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
    // The switch stops at the background, before the button whose picture is missing.
    {"SubMenuBackgroundNoPictureBeforeAMissingButton",
     [](DiscTest& d) {
       d.write("MENU/sback.bmp", "not a picture");
       std::vector<std::string> lines = withLine(subMenuLines(), 2, "sback.bmp");
       d.write("MENU/autosub.ini", menuFile(withLine(lines, 11, "nothere.bmp")));
     },
     {"MENU\\autosub.ini:2: error [background-no-picture]: the background \"sback.bmp\" holds no "
      "picture the launcher can load: a switch to this menu stops here, part-way: the old menu's "
      "buttons are gone and none of this menu's is shown"},
     1,
     "shows 3 buttons in 202 x 174; button 1: shows 0 buttons in 202 x 174"},
    {"ExitFlagOneIsAWayOut",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini",
               menuFile(withLine(withLine(subMenuLines(), 8, "1"), 12, "%readme.txt")));
     },
     {},
     0,
     "shows 3 buttons in 202 x 174; button 1: shows 1 button in 202 x 174"},
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class FaultTest : public DiscTest, public ::testing::WithParamInterface<Fault> {};

// The finding lines of a text report: every line but the first, the last and the menu headings.
std::vector<std::string> findingLines(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  std::string line;
  std::getline(in, line);
  for (; std::getline(in, line);) {
    if (line.compare(0, 5, "menu ") == 0 || line.compare(0, 10, "kavcheck: ") == 0) continue;
    lines.push_back(line);
  }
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
    const CheckResult result = checkDisc(root());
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
  if (fault.heading != nullptr) {
    const std::vector<std::string> all = reportLines(seen.report);
    EXPECT_NE(std::find(all.begin(), all.end(), fault.heading), all.end()) << seen.report;
  }
  if (std::getenv("KAV_PRINT_ROWS") != nullptr) {
    std::printf("ROW %s\n%s\nEND\n", fault.name, asRow.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, FaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.name);
                         });

// Each character that no Windows file name holds is named as the reason an image is missing,
// also when a file of this machine holds it: the only error.
TEST_F(DiscTest, EachCharacterNoWindowsNameHolds) {
  // ":" is left out: the file system here may not hold it. A control character is shown as \xNN.
  const char* const characters[][2] = {{"*", "*"},       {"?", "?"},       {"<", "<"},
                                       {">", ">"},       {"\"", "\""},     {"|", "|"},
                                       {"\t", "\\x09"}, {"\x1B", "\\x1B"}, {"\a", "\\x07"},
                                       {"\n", "\\x0A"}, {"\x01", "\\x01"}, {"\x1F", "\\x1F"}};
  for (const auto& [character, shown] : characters) {
    SCOPED_TRACE(shown);
    writeGoodDisc();
    const std::string stem = std::string("b") + character + "2";
    writeButton(stem);
    write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, stem + "u.bmp")));
    const CheckResult result = checkDisc(root());
    std::vector<std::string> errors;
    for (const std::string& line : findingLines(textReport(result))) {
      if (line.find(": error [") != std::string::npos) errors.push_back(line);
    }
    const std::string expected =
        std::string("MENU\\automenu.ini:13: error [missing-button-image]: button 2's image \"b") +
        shown + "2u.bmp\" is missing (it holds " + shown +
        ", which no file name on Windows can hold): the launcher says \"Could not find button "
        "image\" and ends";
    EXPECT_EQ(errors, std::vector<std::string>{expected});
    EXPECT_EQ(exitCode(result), 1);
  }
}

// A name is looked up as Windows does in a small folder and in a large one alike (the look-up
// table of a folder of more than 16 entries): the exact spelling first, else a case variant.
TEST_F(DiscTest, LookUpPrefersTheExactSpellingInSmallAndLargeFolders) {
  for (const int others : {2, 40}) {
    SCOPED_TRACE(others);
    std::filesystem::remove_all(root() / "MENU");
    for (int i = 0; i < others; ++i) write("MENU/f" + std::to_string(i) + ".txt", "x");
    for (const char* name : {"B1U.bmp", "b1u.bmp", "B1u.BMP"}) {
      write(std::string("MENU/") + name, "x");
    }
    const DiscFolder disc(root(), true);
    for (const char* name : {"b1u.bmp", "B1U.bmp", "B1u.BMP"}) {
      SCOPED_TRACE(name);
      const Resolved exact = disc.resolve(std::string("D:\\MENU\\") + name);
      EXPECT_EQ(exact.foundName, name);
      EXPECT_TRUE(exact.exactCase);
    }
    const Resolved variant = disc.resolve("D:\\MENU\\b1U.Bmp");
    EXPECT_TRUE(variant.exists);
    EXPECT_FALSE(variant.exactCase);
    EXPECT_TRUE(sameFileName(variant.foundName, "b1u.bmp")) << variant.foundName;
    EXPECT_FALSE(disc.resolve("D:\\MENU\\b2u.bmp").exists);
  }
}

// The read limit: a file of exactly the limit is read, one byte more is not.
TEST_F(DiscTest, ReadLimitTakesExactlyTheLimit) {
  constexpr std::size_t kLimit = 1u << 20;
  write("MENU/file.bin", std::string(kLimit, 'x'));
  std::string failure;
  const std::optional<std::string> bytes =
      DiscFolder::read(root() / "MENU/file.bin", kLimit, &failure);
  ASSERT_TRUE(bytes) << failure;
  EXPECT_EQ(bytes->size(), kLimit);
  write("MENU/file.bin", std::string(kLimit + 1, 'x'));
  EXPECT_FALSE(DiscFolder::read(root() / "MENU/file.bin", kLimit, &failure));
  EXPECT_EQ(failure, "larger than 1 MiB");
}

// The deepest name a plain ISO 9660 disc keeps: 7 folders below the root, one side and the
// other, for a file and for a folder.
TEST(Iso9660Names, SevenFoldersDeepAtMost) {
  EXPECT_TRUE(fitsPlainIso9660("A\\B\\C\\D\\E\\F\\G\\X.BMP", false));
  EXPECT_FALSE(fitsPlainIso9660("A\\B\\C\\D\\E\\F\\G\\H\\X.BMP", false));
  EXPECT_TRUE(fitsPlainIso9660("A\\B\\C\\D\\E\\F\\G", true));
  EXPECT_FALSE(fitsPlainIso9660("A\\B\\C\\D\\E\\F\\G\\H", true));
}

// Input that must not crash the checker or make it loop: each is written as the sub-menu.
TEST_F(DiscTest, BadMenuFilesNeverCrash) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
  std::vector<std::string> hugeLine = subMenuLines();
  hugeLine[10] = std::string(1 << 20, 'x');
  std::vector<std::string> selfLink = withLine(subMenuLines(), 12, "autosub.ini");
  const std::string inputs[] = {"", binary, menuFile(hugeLine), menuFile(selfLink),
                                std::string(100000, '\r'), std::string(100000, '\n')};
  for (std::size_t i = 0; i < std::size(inputs); ++i) {
    SCOPED_TRACE(i);
    writeGoodDisc();
    write("MENU/autosub.ini", inputs[i]);
    const CheckResult result = checkDisc(root());
    ASSERT_FALSE(result.cannotRun);
    const std::string text = textReport(result);
    // A huge line is cut when quoted.
    EXPECT_LT(text.size(), 100000u);
  }
}

// A menu's names are ANSI (Windows-1252); a copy of the disc on this machine spells them in UTF-8.
TEST_F(DiscTest, AnsiNamesFindTheirUtf8Files) {
  writeGoodDisc();
  write("MENU/caf\xC3\xA9u.bmp", bmpBytes(60, 20));
  write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "caf\xE9u.bmp")));
  const CheckResult result = checkDisc(root());
  EXPECT_EQ(exitCode(result), 0) << textReport(result);
  for (const Finding& finding : result.report.findings) {
    EXPECT_TRUE(finding.check == "no-optional-image" || finding.check == "iso9660-name")
        << finding.message;
  }
}

// Windows adds ".exe" to a program name without an extension when it starts it.
TEST_F(DiscTest, AutorunProgramWithoutExtensionIsFoundWithExe) {
  writeGoodDisc();
  write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun\r\n");
  const CheckResult result = checkDisc(root());
  EXPECT_TRUE(result.report.findings.empty()) << joined(reportLines(result));
}

// A folder found by listing the root is named as a menu would name it: in Windows-1252.
TEST_F(DiscTest, FolderFoundByListingIsNamedInAnsi) {
  writeGoodDisc();
  remove("autorun.inf");
  std::filesystem::rename(root() / "MENU", root() / "Men\xC3\xBC");  // "Menü" in UTF-8
  const CheckResult result = checkDisc(root());
  EXPECT_EQ(exitCode(result), 0) << joined(reportLines(result));
  EXPECT_EQ(result.report.programDirectory, "Men\xFC");
  ASSERT_EQ(result.report.menus.size(), 2u);
  EXPECT_EQ(result.report.menus[1].file, "Men\xFC\\autosub.ini");
}

// A launcher's folder whose name Windows-1252 cannot spell is checked whether it is found from the
// root or named itself, and the error about its name is given both ways.
TEST_F(DiscTest, FolderNameNotInTheCodePageIsCheckedBothWays) {
  writeGoodDisc();
  remove("autorun.inf");
  const std::string name = "M\xE4\xB8\xADNU";  // a CJK letter in UTF-8
  std::filesystem::rename(root() / "MENU", root() / name);
  for (const std::filesystem::path& folder : {root(), root() / name}) {
    SCOPED_TRACE(folder.string());
    const CheckResult result = checkDisc(folder);
    ASSERT_FALSE(result.cannotRun) << *result.cannotRun;
    EXPECT_EQ(result.report.programDirectory, "M?NU");
    ASSERT_EQ(result.report.menus.size(), 2u);
    EXPECT_EQ(result.report.menus[1].file, "M?NU\\autosub.ini");
    EXPECT_EQ(exitCode(result), 1);
    std::vector<std::string> checks;
    for (const Finding& finding : result.report.findings) {
      if (finding.severity == Severity::Error) checks.push_back(finding.check);
    }
    EXPECT_EQ(checks, std::vector<std::string>{"launcher-folder-unspelt"}) << textReport(result);
  }
}

// A hand-made menu that ends right after its last link line, without the editor's closing pair:
// the launcher shows every button and the editor keeps every one, so there is nothing to say.
TEST_F(DiscTest, MenuEndingAtItsLastLinkLineIsClean) {
  writeGoodDisc();
  std::vector<std::string> lines = subMenuLines();
  lines.resize(12);
  write("MENU/autosub.ini", menuFile(lines));
  const CheckResult result = checkDisc(root());
  EXPECT_TRUE(result.report.findings.empty()) << textReport(result);
  ASSERT_EQ(result.report.menus.size(), 2u);
  EXPECT_EQ(result.report.menus[1].buttons, 1);
}

// A symbolic link that stays on the disc is followed without a word.
TEST_F(DiscTest, LinkWithinTheDiscIsNotReported) {
  writeGoodDisc();
  std::filesystem::rename(root() / "MENU/readme.txt", root() / "readme.txt");
  std::filesystem::create_symlink("../readme.txt", root() / "MENU/readme.txt");
  const CheckResult result = checkDisc(root());
  EXPECT_TRUE(result.report.findings.empty()) << textReport(result);
}

// The search for the launcher's folder over many folders: its time is printed, for a person to
// compare (it grows with the number of folders, not with its square). The folders lie in memory
// (/dev/shm) where there is such a place, so that making and removing them costs little.
TEST(FolderSearch, OneHundredThousandFolders) {
  constexpr int kFolders = 100000;
  std::error_code error;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  const std::filesystem::path root =
      base / ("kavcheck-search-" + std::to_string(testing::DiscTest::processId()));
  std::filesystem::remove_all(root);
  for (int i = 0; i < kFolders; ++i) {
    std::filesystem::create_directories(root / ("d" + std::to_string(i)));
  }
  // The start menu in the folder searched last.
  std::filesystem::create_directories(root / "zzMENU");
  std::ofstream(root / "zzMENU/automenu.ini", std::ios::binary) << menuFile(subMenuLines());
  const auto start = std::chrono::steady_clock::now();
  const CheckResult result = checkDisc(root);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::filesystem::remove_all(root);
  ASSERT_FALSE(result.cannotRun) << *result.cannotRun;
  EXPECT_EQ(result.report.programDirectory, "zzMENU");
  std::printf("[ benchmark ] the launcher's folder found among %d folders in %.2f s\n",
              kFolders + 1, took.count());
  ::testing::Test::RecordProperty("seconds", std::to_string(took.count()));
}

TEST_F(DiscTest, CyclesOfSubMenusAreWalkedOnce) {
  writeGoodDisc();
  // automenu -> autosub -> autothree -> autosub and back to the start menu.
  write("MENU/autosub.ini", menuFile(withLine(subMenuLines(), 12, "autothree.ini")));
  write("MENU/autothree.ini", menuFile([] {
          std::vector<std::string> lines = header("Three");
          for (const char* line : {"b1u.bmp", "AUTOSUB.INI", "b2u.bmp", "automenu.ini", "", ""}) {
            lines.push_back(line);
          }
          return lines;
        }()));
  const CheckResult result = checkDisc(root());
  ASSERT_EQ(result.report.menus.size(), 3u);
  EXPECT_EQ(result.report.menus[1].file, "MENU\\autosub.ini");
  EXPECT_EQ(result.report.menus[1].reachedFrom,
            (std::vector<std::string>{"MENU\\automenu.ini:12", "MENU\\autothree.ini:12"}));
  EXPECT_EQ(result.report.menus[2].file, "MENU\\autothree.ini");
  EXPECT_EQ(result.report.menus[0].reachedFrom,
            std::vector<std::string>{"MENU\\autothree.ini:14"});
}

}  // namespace
}  // namespace kav::kavcheck
