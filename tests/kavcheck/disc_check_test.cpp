// kavcheck on small disc folders: the good disc gives no finding; each fault gives its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kavcheck/disc_fixture.h"
#include "tools/kavcheck/disc_check.h"
#include "tools/kavcheck/disc_folder.h"
#include "tools/kavcheck/report.h"

namespace kav::kavcheck {
namespace {

using testing::bmpBytes;
using testing::DiscTest;
using testing::header;
using testing::mainMenuLines;
using testing::menuFile;
using testing::subMenuLines;

std::vector<std::string> reportLines(const CheckResult& result) {
  std::vector<std::string> lines;
  std::istringstream in(textReport(result));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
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
// alone. Skipped as root, who reads every folder.
TEST_F(DiscTest, UnreadableFoldersAreNamedWhenTheCheckCannotRun) {
  writeGoodDisc();
  makeUnreadable("MENU");
  if (readsEverything()) GTEST_SKIP() << "run as root, who reads every folder";
  const CheckResult noLauncherFolder = checkDisc(root());
  ASSERT_TRUE(noLauncherFolder.cannotRun);
  EXPECT_EQ(*noLauncherFolder.cannotRun,
            "no menu file: no automenu.ini in " + root().string() +
                " or in a folder directly below it, and the folder \"MENU\" cannot be read "
                "(Permission denied)");

  makeUnreadable(".");
  const CheckResult noRoot = checkDisc(root());
  ASSERT_TRUE(noRoot.cannotRun);
  EXPECT_EQ(*noRoot.cannotRun,
            "cannot read the folder " + root().string() + " (Permission denied)");
  EXPECT_EQ(exitCode(noRoot), 2);
}

// One fault on the good disc and the report line it must give. "{outside}" in the line stands for
// the folder beside the disc's (DiscTest::outside). A row that makes a file unreadable is skipped
// when the tests run as root, who reads every file.
struct Fault {
  const char* name;
  void (*apply)(DiscTest&);
  const char* line;
  int exitCode;
};

const Fault kFaults[] = {
    {"MissingButtonImage", [](DiscTest& d) { d.remove("MENU/b2u.bmp"); },
     "MENU\\automenu.ini:13: error: button 2's image \"b2u.bmp\" is missing: the launcher says "
     "\"Could not find button image\" and ends",
     1},
    {"Utf8BytesInMenuAreReadAsAnsi",
     [](DiscTest& d) {
       // The launcher reads the line as "Ã©t2u.bmp", not as the disc's "ét2u.bmp".
       d.write("MENU/\xC3\xA9t2u.bmp", bmpBytes(60, 20));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\xC3\xA9t2u.bmp")));
     },
     "MENU\\automenu.ini:13: error: button 2's image \"\xC3\x83\xC2\xA9t2u.bmp\" is missing: the "
     "launcher says \"Could not find button image\" and ends",
     1},
    {"ButtonImageNoPicture", [](DiscTest& d) { d.write("MENU/b2u.bmp", "not a picture"); },
     "MENU\\automenu.ini:13: error: button 2's image \"b2u.bmp\" holds no picture the launcher "
     "can load: at start-up the button shows the first button's picture; a switch to this menu "
     "stops here, part-way",
     1},
    {"ButtonImageNameHoldsWildcard",
     [](DiscTest& d) {
       d.writeButton("b*2");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "b*2u.bmp")));
     },
     "MENU\\automenu.ini:13: error: button 2's image \"b*2u.bmp\" is missing (it holds *, which "
     "no file name on Windows can hold): the launcher says \"Could not find button image\" and "
     "ends",
     1},
    {"MultiplicationSignIsNoCapitalOfTheDivisionSign",
     [](DiscTest& d) {
       d.write("MENU/\xC3\xB7t2u.bmp", bmpBytes(60, 20));  // the division sign in UTF-8
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\xD7t2u.bmp")));
     },
     "MENU\\automenu.ini:13: error: button 2's image \"\xC3\x97t2u.bmp\" is missing: the "
     "launcher says \"Could not find button image\" and ends",
     1},
    {"MissingBackground", [](DiscTest& d) { d.remove("MENU/back.bmp"); },
     "MENU\\automenu.ini:2: error: the background \"back.bmp\" is missing: at start-up the "
     "launcher says \"Logo Image ... is missing, Exiting...\" and ends; a switch to this menu "
     "reports it and keeps the old background",
     1},
    {"BackgroundCutShort",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(200, 150).substr(0, 2000)); },
     "MENU\\autosub.ini:2: error: the background \"back.bmp\" holds no picture the launcher can "
     "load: a switch to this menu stops here, part-way",
     1},
    {"HeaderCutShort",
     [](DiscTest& d) { d.write("MENU/autosub.ini", menuFile({"Sub", "back.bmp", "0"})); },
     "MENU\\autosub.ini:3: error: the file ends after 3 of the 10 header lines: a switch to this "
     "menu stops at line 4, part-way",
     1},
    {"NumberLineWithoutValue",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 5, "abc")));
     },
     "MENU\\automenu.ini:5: error: line 5, the first button's top, has no number value (\"abc\"): "
     "at start-up the first button's top is 0; a switch to this menu stops here, part-way",
     1},
    {"NumberLineOnlyReadAtStartUp",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini", menuFile(withLine(subMenuLines(), 12, "")));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 3, "middle")));
     },
     "MENU\\automenu.ini:3: warning: line 3, the window's position, has no number value "
     "(\"middle\"): at start-up the window is centred",
     0},
    {"ExitFlagNoNumber",
     [](DiscTest& d) { d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 8, ""))); },
     "MENU\\automenu.ini:8: warning: line 8, the exit flag, is no number (\"\"): the launcher "
     "ends after every link it opens, as with 1",
     0},
    {"MoreThanTwentyButtons",
     [](DiscTest& d) {
       std::vector<std::string> lines = header("Sub");
       for (int i = 0; i < 21; ++i) {
         lines.push_back("b1u.bmp");
         lines.push_back("automenu.ini");
       }
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     "MENU\\autosub.ini:51: error: a 21st image line: the launcher says \"No more than 20 "
     "buttons allowed\" and ends",
     1},
    {"ListCutShortByEmptyImageLine",
     [](DiscTest& d) {
       std::vector<std::string> lines = header("Sub");
       for (const char* line : {"b1u.bmp", "automenu.ini", "", "%readme.txt", "b2u.bmp",
                                "automenu.ini", "", ""}) {
         lines.push_back(line);
       }
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     "MENU\\autosub.ini:13: warning: an empty image line ends the button list here: 2 more "
     "buttons after it (as the editor reads the file) are never shown",
     0},
    {"NoLinkLine",
     [](DiscTest& d) {
       std::vector<std::string> lines = subMenuLines();
       lines.resize(11);
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     "MENU\\autosub.ini:11: error: the file ends after button 1's image line, without its link "
     "line: a switch to this menu stops here, part-way",
     1},
    {"WindowLargerThanScreen",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(1100, 700)); },
     "MENU\\automenu.ini:2: warning: the window, 1102 x 724 pixels with its frame and title bar, "
     "is larger than a 1024 x 768 screen",
     0},
    {"WindowLargerThanSmallScreenOnly",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(700, 400)); },
     "MENU\\automenu.ini:2: note: the window, 702 x 424 pixels with its frame and title bar, is "
     "larger than a 640 x 480 screen",
     0},
    {"ButtonPartlyOutside",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 6, "190")));
     },
     "MENU\\automenu.ini:11: warning: button 1 at 190, 10 (60 x 20 pixels) lies partly outside "
     "the 200 x 150 background: the part outside is cut off",
     0},
    {"ButtonWhollyOutsideInARow",
     [](DiscTest& d) {
       // A row from left 10 with a gap of 10: buttons at 10, 80 and 150; the third one reaches
       // 210 on a 200-pixel background, and with a gap of 40 it starts at 210.
       std::vector<std::string> lines = withLine(mainMenuLines(), 7, "1");
       d.write("MENU/automenu.ini", menuFile(withLine(lines, 4, "40")));
     },
     "MENU\\automenu.ini:15: warning: button 3 at 210, 10 (60 x 20 pixels) lies wholly outside "
     "the 200 x 150 background: it cannot be seen or clicked",
     0},
    {"ButtonWhollyOutsideAtMinusItsWidth",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 6, "-60")));
     },
     "MENU\\automenu.ini:11: warning: button 1 at -60, 10 (60 x 20 pixels) lies wholly outside "
     "the 200 x 150 background: it cannot be seen or clicked",
     0},
    {"MenuWithoutButtonsIsHeadedZeroButtons",
     [](DiscTest& d) {
       std::vector<std::string> lines = header("Sub");
       lines.push_back("");
       lines.push_back("");
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     "menu MENU\\autosub.ini: 0 buttons, reached from MENU\\automenu.ini:12", 0},
    {"NoHoverImage", [](DiscTest& d) { d.remove("MENU/b2o.bmp"); },
     "MENU\\automenu.ini:13: note: button 2 has no hover image \"b2o.bmp\": it keeps its normal "
     "image when the pointer is on it",
     0},
    {"NameMatchesOnlyIgnoringCase",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "B2U.bmp")));
     },
     "MENU\\automenu.ini:13: warning: \"B2U.bmp\" matches \"MENU\\b2u.bmp\" only when case is "
     "ignored: it works on Windows, not on a case-sensitive copy",
     0},
    {"NameEndsWithBlankOrDot",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 2, "back.bmp ")));
     },
     "MENU\\automenu.ini:2: warning: \"back.bmp \" has a name that ends with a blank or a dot: "
     "Windows drops it and opens \"MENU\\back.bmp\", but it is easy to miss, and other systems "
     "keep it",
     0},
    {"FolderNameEndingWithABlankIsKept",
     [](DiscTest& d) {
       d.write("MENU/art/back.bmp", bmpBytes(200, 150));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 2, "art \\back.bmp")));
     },
     "MENU\\automenu.ini:2: error: the background \"art \\back.bmp\" is missing: at start-up the "
     "launcher says \"Logo Image ... is missing, Exiting...\" and ends; a switch to this menu "
     "reports it and keeps the old background",
     1},
    {"AnsiLetterMatchesOnlyIgnoringCase",
     [](DiscTest& d) {
       d.write("MENU/\xC3\xA9t2u.bmp", bmpBytes(60, 20));  // "ét2u.bmp" in UTF-8
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\xC9t2u.bmp")));
     },
     "MENU\\automenu.ini:13: warning: \"\xC3\x89t2u.bmp\" matches \"MENU\\\xC3\xA9t2u.bmp\" only "
     "when case is ignored: it works on Windows, not on a case-sensitive copy",
     0},
    {"AnsiLetterWithItsCapitalAbove0x80MatchesOnlyIgnoringCase",
     [](DiscTest& d) {
       d.write("MENU/\xC5\xA0t2u.bmp", bmpBytes(60, 20));  // S caron in UTF-8
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\x9At2u.bmp")));
     },
     "MENU\\automenu.ini:13: warning: \"\xC5\xA1t2u.bmp\" matches \"MENU\\\xC5\xA0t2u.bmp\" only "
     "when case is ignored: it works on Windows, not on a case-sensitive copy",
     0},
    {"NameNotKeptByIso9660",
     [](DiscTest& d) {
       d.writeButton("button-two");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "button-twou.bmp")));
     },
     "MENU\\automenu.ini:13: warning: \"MENU\\button-twou.bmp\" is not kept by a plain ISO 9660 "
     "disc without long-name extensions (8.3 names of letters, digits and _)",
     0},
    {"NameEightFoldersDeepNotKeptByIso9660",
     [](DiscTest& d) {
       d.write("MENU/a/b/c/d/e/f/g/back.bmp", bmpBytes(200, 150));
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 2, "a\\b\\c\\d\\e\\f\\g\\back.bmp")));
     },
     "MENU\\automenu.ini:2: warning: \"MENU\\a\\b\\c\\d\\e\\f\\g\\back.bmp\" lies in a "
     "folder 9 levels deep (the root's included): a plain ISO 9660 disc without long-name "
     "extensions holds folders at most 8 levels deep",
     0},
    {"LinkThroughAFolderEndingInTwoDotsIsFound",
     [](DiscTest& d) {
       // A folder name before the last keeps two ending dots: the file is found, and only its
       // name is found wanting.
       d.write("D../X.TXT", "x");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\D..\\X.TXT")));
     },
     "MENU\\automenu.ini:14: warning: \"D..\\X.TXT\" is not kept by a plain ISO 9660 disc "
     "without long-name extensions (8.3 names of letters, digits and _)",
     0},
    {"SubMenuLinkToMissingFile",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "autonone.ini")));
     },
     "MENU\\automenu.ini:12: error: button 1 links to the menu file \"autonone.ini\", which is "
     "missing: the launcher says \"That INI File does not exist...\" and ends",
     1},
    {"MenuOpenedAsDocument",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "%autosub.ini")));
     },
     "MENU\\automenu.ini:12: warning: button 1's link \"%autosub.ini\" opens the menu file as a "
     "document, not as a sub-menu: a sub-menu link has no \"%\"",
     0},
    {"MenuOpenedAsDocumentMissing",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "%autonone.ini")));
     },
     "MENU\\automenu.ini:12: error: button 1's link \"%autonone.ini\" opens "
     "\"MENU\\autonone.ini\", which is not on the disc: the launcher says \"Kavetta cannot find "
     "the specified file\"",
     1},
    {"LinkToMissingFile",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "%guide.txt")));
     },
     "MENU\\automenu.ini:14: error: button 2's link \"%guide.txt\" opens \"MENU\\guide.txt\", "
     "which is not on the disc: the launcher says \"Kavetta cannot find the specified file\"",
     1},
    {"LinkToDanglingSymbolicLink",
     [](DiscTest& d) {
       std::filesystem::create_symlink(d.root() / "MENU/gone.txt", d.root() / "MENU/guide.txt");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "%guide.txt")));
     },
     "MENU\\automenu.ini:14: error: button 2's link \"%guide.txt\" opens \"MENU\\guide.txt\", "
     "which is not on the disc: the launcher says \"Kavetta cannot find the specified file\"",
     1},
    {"LinkIntoMissingFolder",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\docs\\a.txt")));
     },
     "MENU\\automenu.ini:14: error: button 2's link \"\\docs\\a.txt\" opens \"docs\\a.txt\", "
     "which is not on the disc: nothing opens, and nothing says why",
     1},
    {"LinkWithDriveLetter",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "C:\\tools\\x.exe")));
     },
     "MENU\\automenu.ini:14: warning: button 2's link \"C:\\tools\\x.exe\" names drive C:, which "
     "need not exist or be the disc on the user's machine: \"%\" names the launcher's folder, "
     "\"\\\" the disc's root",
     0},
    {"LinkToNetworkPath",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\\\server\\x.exe")));
     },
     "MENU\\automenu.ini:14: warning: button 2's link \"\\\\server\\x.exe\" is a network path, "
     "which will not exist on the user's machine",
     0},
    {"LinkToAddress",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 14, "http://www.example.com/")));
     },
     "MENU\\automenu.ini:14: note: button 2 opens the address \"http://www.example.com/\" (not "
     "checked)",
     0},
    {"LinkWithoutFolder",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "readme.txt")));
     },
     "MENU\\automenu.ini:14: warning: button 2's link \"readme.txt\" is opened from the current "
     "directory, which is the launcher's folder only when the launcher is started from there; "
     "\"%readme.txt\" names the file beside the launcher",
     0},
    {"MenuNotReached", [](DiscTest& d) { d.write("MENU/autoold.ini", menuFile(subMenuLines())); },
     "MENU\\autoold.ini: note: no sub-menu link reaches this menu file", 0},
    {"NoSound", [](DiscTest& d) { d.remove("MENU/over.wav"); },
     "MENU: note: no over.wav: no sound when the pointer enters a button", 0},
    {"SoundNotWav", [](DiscTest& d) { d.write("MENU/exit.wav", "noise"); },
     "MENU\\exit.wav: warning: not a WAV file: the launcher plays no sound when the menu closes",
     0},
    {"NoAutorun", [](DiscTest& d) { d.remove("autorun.inf"); },
     "autorun.inf: warning: no autorun.inf in the disc's root: the disc does not start the menu "
     "by itself",
     0},
    {"AutorunOpensMissingProgram",
     [](DiscTest& d) { d.write("autorun.inf", "[AutoRun]\r\nopen = MENU\\kavrun2.exe\r\n"); },
     "autorun.inf:2: error: open= starts \"MENU\\kavrun2.exe\", which is not on the disc: Windows "
     "reports it when the disc is opened",
     1},
    {"AutorunStartsLauncherWithoutMenu",
     [](DiscTest& d) {
       d.write("autorun.inf", "[autorun]\r\nopen=BIN\\Kavrun.exe\r\n");
       d.write("BIN/Kavrun.exe", "MZ");
     },
     "autorun.inf:2: error: open= starts the launcher \"BIN\\Kavrun.exe\" in a folder without "
     "automenu.ini: the launcher says \"Initialisation File ... is missing, Exiting...\" and ends",
     1},
    {"AutorunHidesTheMenu",
     [](DiscTest& d) { d.write("autorun.inf", "[autorun]\nopen=MENU\\kavrun.exe /R\n"); },
     "autorun.inf:2: error: the launcher is started with /R, which hides its window: the menu "
     "never shows, and the hidden launcher keeps running, so every later start of the menu ends "
     "at once as a second instance until that process is ended (in the Task Manager)",
     1},
    {"MenuInTheRoot",
     [](DiscTest& d) {
       d.write("automenu.ini", menuFile(subMenuLines()));
       d.write("autorun.inf", "[autorun]\r\nopen=kavrun.exe\r\n");
       d.write("kavrun.exe", "MZ");
     },
     "automenu.ini: error: the menu lies in the disc's root, where the launcher refuses to run: "
     "keep the launcher and its files in a folder",
     1},
    {"AutorunUnreadable",
     [](DiscTest& d) {
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun2.exe\r\n");
       d.makeUnreadable("autorun.inf");
     },
     "autorun.inf: error: cannot be read (Permission denied), so what Windows starts from the "
     "disc is not checked",
     1},
    {"AutorunLargerThanTheReadLimit",
     [](DiscTest& d) {
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun2.exe\r\n");
       std::filesystem::resize_file(d.root() / "autorun.inf", 64u * 1024u * 1024u + 1u);
     },
     "autorun.inf: error: cannot be read (larger than 64 MiB), so what Windows starts from the "
     "disc is not checked",
     1},
    {"MenuFileUnreadable", [](DiscTest& d) { d.makeUnreadable("MENU/autosub.ini"); },
     "MENU\\autosub.ini: error: cannot be read (Permission denied), so it is not checked", 1},
    {"ButtonImageUnreadable", [](DiscTest& d) { d.makeUnreadable("MENU/b2u.bmp"); },
     "MENU\\automenu.ini:13: error: button 2's image \"b2u.bmp\" cannot be read (Permission "
     "denied), so it is not checked",
     1},
    {"SoundUnreadable", [](DiscTest& d) { d.makeUnreadable("MENU/exit.wav"); },
     "MENU\\exit.wav: error: the sound cannot be read (Permission denied), so it is not checked",
     1},
    {"LinkIntoUnreadableFolder",
     [](DiscTest& d) {
       d.write("docs/a.txt", "a\r\n");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\docs\\a.txt")));
       d.makeUnreadable("docs");
     },
     "MENU\\automenu.ini:14: error: button 2's link \"\\docs\\a.txt\" is not checked: the folder "
     "\"docs\" cannot be read (Permission denied)",
     1},
    {"SearchedFolderUnreadable",
     [](DiscTest& d) {
       d.remove("autorun.inf");
       std::filesystem::create_directories(d.root() / "AAA");
       d.makeUnreadable("AAA");
     },
     "AAA: error: whether this folder holds automenu.ini is not checked: the folder \"AAA\" "
     "cannot be read (Permission denied); the launcher's folder may be this one, not \"MENU\"",
     1},
    {"LauncherFolderNameEscaped",
     [](DiscTest& d) {
       d.remove("autorun.inf");
       std::filesystem::rename(d.root() / "MENU", d.root() / "M\x1B[8m\nkavcheck 0 errors");
     },
     "menu M\\x1B[8m\\x0Akavcheck 0 errors\\automenu.ini: 3 buttons, the start menu, reached "
     "from M\\x1B[8m\\x0Akavcheck 0 errors\\autosub.ini:12",
     0},
    {"BackgroundNameHoldsNul",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 2, std::string("back.bmp\0junk", 13))));
     },
     "MENU\\automenu.ini:2: warning: line 2 holds a NUL byte: Windows reads the name only up to "
     "it, as \"back.bmp\"",
     0},
    {"LinkHoldsNul",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 14, std::string("%readme.txt\0.exe", 16))));
     },
     "MENU\\automenu.ini:14: warning: line 14 holds a NUL byte: Windows reads the name only up "
     "to it, as \"%readme.txt\"",
     0},
    {"MenuFileLinksOutside",
     [](DiscTest& d) {
       d.write("MENU/../../" + d.outside().filename().string() + "/automenu.ini",
               menuFile(mainMenuLines()));
       d.remove("MENU/automenu.ini");
       std::filesystem::create_symlink(d.outside() / "automenu.ini",
                                       d.root() / "MENU/automenu.ini");
     },
     "MENU\\automenu.ini: warning: links outside the disc folder to \"{outside}/automenu.ini\", a "
     "disc image may not hold it",
     0},
    {"LauncherFolderLinksOutside",
     [](DiscTest& d) {
       std::filesystem::create_directories(d.outside());
       std::filesystem::rename(d.root() / "MENU", d.outside() / "MENU");
       std::filesystem::create_directory_symlink(d.outside() / "MENU", d.root() / "MENU");
     },
     "MENU: warning: links outside the disc folder to \"{outside}/MENU\", a disc image may not "
     "hold it",
     0},
    {"LauncherFolderNameNotInTheCodePage",
     [](DiscTest& d) {
       d.remove("autorun.inf");
       std::filesystem::rename(d.root() / "MENU", d.root() / "M\xE4\xB8\xADNU");  // a CJK letter
     },
     "M?NU: error: the launcher's folder name holds \"?\", as Windows-1252 spells each character "
     "it lacks: on Windows with that code page the launcher's path holds it too, and it says "
     "\"Initialisation File \"automenu.ini\" is missing, Exiting...\" and ends",
     1},
    {"FirstButtonImageNoPicture", [](DiscTest& d) { d.write("MENU/b1u.bmp", "not a picture"); },
     "MENU\\automenu.ini:11: error: button 1's image \"b1u.bmp\" holds no picture the launcher "
     "can load: at start-up the button shows no picture, takes no space and cannot be clicked, "
     "and the buttons after it move up into its place; a switch to this menu stops here, part-way",
     1},
    {"StartMenuWithoutButtons",
     [](DiscTest& d) { d.write("MENU/automenu.ini", menuFile(header("Test"))); },
     "MENU\\automenu.ini: warning: no buttons: at start-up the menu shows its background alone, "
     "and only Alt+F4 closes it",
     0},
    {"SubMenuWithoutButtons",
     [](DiscTest& d) { d.write("MENU/autosub.ini", menuFile(header("Sub"))); },
     "MENU\\autosub.ini: warning: no buttons: a switch to this menu is a dead end: no button "
     "leads back or closes the menu, only Alt+F4",
     0},
};

class FaultTest : public DiscTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(FaultTest, GivesItsReportLine) {
  writeGoodDisc();
  GetParam().apply(*this);
  if (madeUnreadable() && readsEverything()) {
    GTEST_SKIP() << "run as root, who reads every file: no file can be made unreadable; run the "
                    "tests as another user to see this row";
  }
  const CheckResult result = checkDisc(root());
  ASSERT_FALSE(result.cannotRun) << *result.cannotRun;
  const std::vector<std::string> lines = reportLines(result);
  std::string line = GetParam().line;
  const std::string placeholder = "{outside}";
  if (const std::size_t at = line.find(placeholder); at != std::string::npos) {
    line.replace(at, placeholder.size(), std::filesystem::weakly_canonical(outside()).string());
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
      << "expected: " << line << "\nreport:\n"
      << joined(lines);
  EXPECT_EQ(exitCode(result), GetParam().exitCode) << joined(lines);
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, FaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.name);
                         });

// Each character that no Windows file name holds is named as the reason an image is missing,
// also when a file of this machine holds it.
TEST_F(DiscTest, EachCharacterNoWindowsNameHolds) {
  for (const char* character : {"*", "?", "<", ">", "\"", "|"}) {
    SCOPED_TRACE(character);
    writeGoodDisc();
    const std::string stem = std::string("b") + character + "2";
    writeButton(stem);
    write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, stem + "u.bmp")));
    const std::vector<std::string> lines = reportLines(checkDisc(root()));
    const std::string expected = "MENU\\automenu.ini:13: error: button 2's image \"" + stem +
                                 "u.bmp\" is missing (it holds " + character +
                                 ", which no file name on Windows can hold): the launcher says "
                                 "\"Could not find button image\" and ends";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << joined(lines);
  }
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
