// kavcheck on discs of other languages: names listed on this machine (UTF-8) compared with menus
// in the code page checked, text in that code page shown as UTF-8, and the check's exit code
// for a CI step.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "formats/windows_names.h"
#include "tests/kavcheck/disc_fixture.h"
#include "tools/kavcheck/code_page.h"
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

// "ソフト" in UTF-8 and in code page 932, where "ソ" is 0x83 0x5C: its trail byte is "\".
const std::string kSoftUtf8 = "\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88";
const std::string kSoft932 = "\x83\x5C\x83\x74\x83\x67";

std::vector<std::string> checksOf(const CheckResult& result) {
  std::vector<std::string> checks;
  for (const Finding& finding : result.report.findings) {
    checks.push_back(std::string(severityName(finding.severity)) + " " + finding.check);
  }
  return checks;
}

TEST(CodePage, TextBothWays) {
  struct Row {
    int codePage;
    std::string utf8;
    std::string bytes;
  };
  const Row rows[] = {
      {1252, "gr\xC3\xBCn \xC3\x84nd \xE2\x82\xAC", "gr\xFCn \xC4nd \x80"},
      {932, kSoftUtf8 + "\\x", kSoft932 + "\\x"},
      {932, "\xEF\xBD\xB1", "\xB1"},  // a half-width katakana: one byte
      {936, "\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},
      {949, "\xED\x95\x9C", "\xC7\xD1"},
      {950, "\xE4\xB8\xAD", "\xA4\xA4"},
      {1250, "\xC5\x99\xC3\xA1\xC4\x8F", "\xF8\xE1\xEF"},
      {1251, "\xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E", "\xCC\xE5\xED\xFE"},
      {1253, "\xCE\xB1", "\xE1"},
      {874, "\xE0\xB8\x81", "\xA1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.codePage);
    ASSERT_TRUE(CodePage::known(row.codePage));
    const CodePage codePage(row.codePage);
    bool exact = false;
    EXPECT_EQ(codePage.fromUtf8(row.utf8, &exact), row.bytes);
    EXPECT_TRUE(exact);
    EXPECT_EQ(codePage.toUtf8(row.bytes), row.utf8);
  }
  // A character the code page lacks is "?", and so is a byte that is no UTF-8; a lead byte
  // without its trail byte is no character.
  bool exact = true;
  EXPECT_EQ(CodePage(1252).fromUtf8(kSoftUtf8 + "a\xFF", &exact), "???a?");
  EXPECT_FALSE(exact);
  EXPECT_EQ(CodePage(932).fromUtf8("gr\xC3\xBCn", &exact), "gr?n");
  EXPECT_FALSE(exact);
  EXPECT_EQ(CodePage(932).toUtf8("a\x83"), "a\xEF\xBF\xBD");
  // Byte 0x80 of 1251 is "Ђ" in the report, as valid UTF-8.
  EXPECT_EQ(CodePage(1251).toUtf8("a\x80"), "a\xD0\x82");
  // A lead byte before one that trails no character keeps the byte after it: a name cut after
  // its lead byte keeps its closing quote, in every double-byte code page.
  for (const int number : {932, 936, 949, 950}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(CodePage(number).toUtf8("\"a\x83\", b"), "\"a\xEF\xBF\xBD\", b");
  }
  EXPECT_FALSE(CodePage::known(65001));
  EXPECT_FALSE(CodePage::known(437));
}

// Capitals as Windows compares names: the 1252 table of the platform, the same letters through
// Unicode, letters of other alphabets, and never a trail byte taken for a letter.
TEST(CodePage, CapitalsFollowTheCodePage) {
  const CodePage western(1252);
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    SCOPED_TRACE(byte);
    // The same capital through Unicode as the platform's table gives, where 1252 has the byte.
    const std::string utf8 = western.toUtf8(one);
    if (utf8 == "\xEF\xBF\xBD") continue;
    EXPECT_EQ(western.capitals(one), std::string(1, fileNameCapital(static_cast<char>(byte))));
  }
  EXPECT_TRUE(CodePage(1251).sameName("\xEC\xE5\xED\xFE", "\xCC\xC5\xCD\xDE"));  // меню, МЕНЮ
  EXPECT_TRUE(CodePage(1250).sameName("\xF8", "\xD8"));                          // ř, Ř
  EXPECT_TRUE(CodePage(1253).sameName("\xE1", "\xC1"));                          // α, Α
  // "ｍ" and "Ｍ", full-width, in 932.
  EXPECT_TRUE(CodePage(932).sameName("\x82\x8D", "\x82\x6C"));
  // 0x83 0x61 and 0x83 0x41 are two katakana, not "a" and "A" after a lead byte.
  EXPECT_FALSE(CodePage(932).sameName("\x83\x61", "\x83\x41"));
  EXPECT_EQ(CodePage(932).capitals("ab\x83\x61"), "AB\x83\x61");
  // A trail byte 0x7C is no "|".
  EXPECT_EQ(CodePage(932).characterNoNameHolds("\x83\x7C.bmp"), 0);
  EXPECT_EQ(CodePage(1252).characterNoNameHolds("\x83\x7C.bmp"), '|');
  EXPECT_EQ(nameCapital(U'\u00FF'), U'\u0178');
  EXPECT_EQ(nameCapital(U'\u00DF'), U'\u00DF');
}

// The names of a disc made on this machine, as a menu of each code page names them.
struct NameRow {
  const char* name;
  int codePage;
  const char* file;       // below the disc's root, as this machine spells it (UTF-8)
  std::string menuName;   // the button image's name on line 13, in the code page checked
  std::vector<std::string> checks;  // every finding's severity and check
};

class NameTest : public DiscTest, public ::testing::WithParamInterface<NameRow> {};

TEST_P(NameTest, ImageNameFindsItsFile) {
  const NameRow& row = GetParam();
  writeGoodDisc();
  write(row.file, bmpBytes(60, 20));
  std::vector<std::string> lines = mainMenuLines();
  lines.at(12) = row.menuName;
  write("MENU/automenu.ini", menuFile(lines));
  CheckOptions options;
  options.codePage = row.codePage;
  const CheckResult result = checkDisc(root(), options);
  ASSERT_FALSE(result.cannotRun) << *result.cannotRun;
  // Every such name is no ISO 9660 name: that finding is not what these rows are about.
  std::vector<std::string> checks = checksOf(result);
  checks.erase(std::remove(checks.begin(), checks.end(), "warning iso9660-name"), checks.end());
  EXPECT_EQ(checks, row.checks) << textReport(result);
}

const NameRow kNames[] = {
    {"Western", 1252, "MENU/gr\xC3\xBCnu.bmp", "gr\xFCnu.bmp",
     {"note no-optional-image", "note no-optional-image"}},
    {"WesternOtherCase", 1252, "MENU/\xC3\x84ndu.bmp", "\xE4ndu.bmp",
     {"warning case-only-match", "note no-optional-image",
      "note no-optional-image"}},
    {"JapaneseTrailByteIsNoSeparator", 932, "MENU/\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88u.bmp",
     kSoft932 + "u.bmp",
     {"note no-optional-image", "note no-optional-image"}},
    {"JapaneseMenuReadAsWestern", 1252, "MENU/\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88u.bmp",
     kSoft932 + "u.bmp", {"error missing-button-image"}},
    {"CyrillicOtherCase", 1251, "MENU/\xD0\x9C\xD0\x95\xD0\x9D\xD0\xAEu.bmp",
     "\xEC\xE5\xED\xFEu.bmp",
     {"warning case-only-match", "note no-optional-image",
      "note no-optional-image"}},
    // Case in the other code pages, where a wrong table would go unseen: "z" and "Z" (the last
    // letter), "ł" and "Ł" (U+0141/U+0142: capital before small, unlike most pairs), each
    // matching only with case ignored.
    {"CentralEuropeanZ", 1250, "MENU/Zu.bmp", "zu.bmp",
     {"warning case-only-match", "note no-optional-image", "note no-optional-image"}},
    {"CentralEuropeanLWithStroke", 1250, "MENU/\xC5\x81u.bmp", "\xB3u.bmp",
     {"warning case-only-match", "note no-optional-image", "note no-optional-image"}},
    {"CentralEuropeanLWithStrokeExactly", 1250, "MENU/\xC5\x82u.bmp", "\xB3u.bmp",
     {"note no-optional-image", "note no-optional-image"}},
    // "÷" (0xF7) is no small letter of "×" (0xD7) in 1250 either: the file is not found.
    {"CentralEuropeanDivisionSignIsNoSmallMultiplicationSign", 1250, "MENU/\xC3\x97u.bmp",
     "\xF7u.bmp", {"error missing-button-image"}},
    {"CyrillicZ", 1251, "MENU/zu.bmp", "Zu.bmp",
     {"warning case-only-match", "note no-optional-image", "note no-optional-image"}},
    // Byte 0x80 of 1251 is "Ђ" (U+0402), found under its own name.
    {"CyrillicDje", 1251, "MENU/\xD0\x82u.bmp", "\x80u.bmp",
     {"note no-optional-image", "note no-optional-image"}},
    // An overlong form of "A" in UTF-8 is no name at all: the file is left out, not found.
    {"OverlongUtf8IsNoName", 1252, "MENU/\xC1\x81u.bmp", "Au.bmp",
     {"error missing-button-image"}},
    // A file whose name 1252 cannot spell is never found by a 1252 menu, also by "?".
    {"NameTheCodePageCannotSpell", 1252, "MENU/\xE4\xB8\xADu.bmp", "?u.bmp",
     {"error missing-button-image"}},
};

INSTANTIATE_TEST_SUITE_P(CodePages, NameTest, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<NameRow>& info) {
                           return std::string(info.param.name);
                         });

// A Japanese launcher folder whose name holds a trail byte "\": found from autorun.inf and by
// the folder search, its menus and files found, the report in UTF-8.
TEST_F(DiscTest, JapaneseLauncherFolder) {
  writeGoodDisc();
  std::filesystem::rename(root() / "MENU", root() / kSoftUtf8);
  CheckOptions options;
  options.codePage = 932;
  for (const bool withAutorun : {true, false}) {
    SCOPED_TRACE(withAutorun);
    if (withAutorun) {
      write("autorun.inf", "[autorun]\r\nopen=" + kSoft932 + "\\kavrun.exe\r\n");
    } else {
      remove("autorun.inf");
    }
    const CheckResult result = checkDisc(root(), options);
    ASSERT_FALSE(result.cannotRun) << *result.cannotRun;
    EXPECT_EQ(result.report.programDirectory, kSoft932);
    ASSERT_EQ(result.report.menus.size(), 2u);
    EXPECT_EQ(result.report.menus[1].file, kSoft932 + "\\autosub.ini");
    // Every path below the folder is no ISO 9660 name; nothing else is found.
    std::vector<std::string> checks = checksOf(result);
    checks.erase(std::remove(checks.begin(), checks.end(), "warning iso9660-name"), checks.end());
    EXPECT_EQ(checks, withAutorun ? std::vector<std::string>{}
                                  : std::vector<std::string>{"warning no-autorun"})
        << textReport(result);
    EXPECT_NE(textReport(result).find("the launcher's folder " + kSoftUtf8 + "\n"),
              std::string::npos)
        << textReport(result);
    EXPECT_EQ(nlohmann::json::parse(jsonReport(result))["programDirectory"], kSoftUtf8);
  }
}

// The hover and pressed names replace the last five characters, a two-byte one counting once.
TEST_F(DiscTest, JapaneseHoverNamesCountWholeCharacters) {
  writeGoodDisc();
  // "ソフト" + "ト.bmp" is the normal image; its last five characters are "ト.bmp" minus one,
  // so its hover image is "ソフトo.bmp" only when "ト" counts once: "ソフト" "ト" ".bmp" are
  // 3 + 1 + 4 characters, and the five replaced are "ト.bmp".
  const std::string normal932 = kSoft932 + "\x83\x67.bmp";
  write("MENU/" + kSoftUtf8 + "\xE3\x83\x88.bmp", bmpBytes(60, 20));
  write("MENU/" + kSoftUtf8 + "o.bmp", bmpBytes(60, 20));
  write("MENU/" + kSoftUtf8 + "d.bmp", bmpBytes(60, 20));
  std::vector<std::string> lines = mainMenuLines();
  lines.at(12) = normal932;
  write("MENU/automenu.ini", menuFile(lines));
  CheckOptions options;
  options.codePage = 932;
  options.fileSystem = FileSystem::Iso9660;
  const CheckResult result = checkDisc(root(), options);
  // The normal, hover and pressed images are found, none an ISO 9660 name.
  EXPECT_EQ(checksOf(result), std::vector<std::string>(3, "warning iso9660-name"))
      << textReport(result);
}

// With --strict a warning fails the check; errors and a check that cannot run keep their codes.
TEST_F(DiscTest, StrictMakesWarningsFail) {
  struct Row {
    const char* name;
    void (*apply)(DiscTest&);
    int exitCode;
    int strictExitCode;
  };
  const Row rows[] = {
      {"clean", [](DiscTest&) {}, 0, 0},
      {"a note", [](DiscTest& d) { d.remove("MENU/start.wav"); }, 0, 0},
      {"a warning", [](DiscTest& d) { d.remove("autorun.inf"); }, 0, 1},
      {"an error", [](DiscTest& d) { d.remove("MENU/b2u.bmp"); }, 1, 1},
      {"cannot run", [](DiscTest& d) { d.remove("MENU/automenu.ini"); }, 2, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeGoodDisc();
    row.apply(*this);
    for (const bool strict : {false, true}) {
      CheckOptions options;
      options.strict = strict;
      const CheckResult result = checkDisc(root(), options);
      const int expected = strict ? row.strictExitCode : row.exitCode;
      EXPECT_EQ(exitCode(result), expected) << strict;
      EXPECT_EQ(nlohmann::json::parse(jsonReport(result))["exitCode"], expected) << strict;
    }
  }
}

// A folder deeper than a plain ISO 9660 disc holds is its own finding, apart from its names;
// what it holds is not looked at.
TEST_F(DiscTest, DeepFolderIsItsOwnFinding) {
  writeGoodDisc();
  write("MENU/A/B/C/D/E/F/G/README.TXT", "deep\r\n");
  write("MENU/A/B/C/D/E/F/readme.txt", "one less\r\n");
  CheckOptions iso9660;
  iso9660.fileSystem = FileSystem::Iso9660;
  const CheckResult result = checkDisc(root(), iso9660);
  std::vector<std::string> found;
  for (const Finding& finding : result.report.findings) {
    found.push_back(finding.file + ":" + std::to_string(finding.line) + ": " +
                    severityName(finding.severity) + ": " + finding.check + ": " +
                    finding.message);
  }
  EXPECT_EQ(found, std::vector<std::string>{
                       "MENU\\A\\B\\C\\D\\E\\F\\G:0: warning: iso9660-depth: "
                       "\"MENU\\A\\B\\C\\D\\E\\F\\G\" is a folder 9 levels deep (the root's "
                       "included): a plain ISO 9660 disc without long-name extensions holds "
                       "folders at most 8 levels deep, so it keeps neither this folder nor what "
                       "it holds"})
      << textReport(result);
  EXPECT_TRUE(fitsPlainIso9660("A\\B\\C\\D\\E\\F\\G\\X.BMP", false));
  EXPECT_FALSE(fitsPlainIso9660("A\\B\\C\\D\\E\\F\\G\\H\\X.BMP", false));
}

TEST(DriveRoot, OnlyTheRootOfADriveIsOne) {
  EXPECT_TRUE(isDriveRoot("/"));
  EXPECT_TRUE(isDriveRoot("/."));
  // A folder made here is no mount point (/tmp may be one: a file system of its own).
  std::filesystem::create_directories("drive-root-test/MENU");
  EXPECT_FALSE(isDriveRoot("drive-root-test"));
  EXPECT_FALSE(isDriveRoot("drive-root-test/"));
  EXPECT_FALSE(isDriveRoot("drive-root-test/MENU"));
  EXPECT_FALSE(isDriveRoot("."));
#ifdef __linux__
  // A mount point is the root of its file system, as a stick's is the root of its drive.
  EXPECT_TRUE(isDriveRoot("/proc"));
  EXPECT_TRUE(isDriveRoot("/proc/"));
  EXPECT_FALSE(isDriveRoot("/proc/self"));
#endif
#ifdef _WIN32
  EXPECT_TRUE(isDriveRoot("G:\\"));
  EXPECT_FALSE(isDriveRoot("G:\\MENU"));
#endif
}

}  // namespace
}  // namespace kav::kavcheck
