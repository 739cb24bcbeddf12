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
#include "tests/kavcheck/fault_table.h"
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
using testing::findingLines;
using testing::header;
using testing::mainMenuLines;
using testing::menuFile;
using testing::subMenuLines;
using testing::withLine;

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
  // (On button 2 of the start menu, so that every menu keeps its way out.)
  write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\setup.exe")));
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
