// kavcheck's JSON document, parsed back; and the text form's shape.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/kavcheck/disc_fixture.h"
#include "tools/kavcheck/disc_check.h"
#include "tools/kavcheck/report.h"

namespace kav::kavcheck {
namespace {

using testing::DiscTest;
using testing::mainMenuLines;
using testing::menuFile;

TEST_F(DiscTest, JsonReportParsesBackWithEveryFinding) {
  writeGoodDisc();
  remove("MENU/b2u.bmp");
  remove("MENU/over.wav");
  // A Windows-1252 name: e with acute accent (0xE9), and a byte that code page leaves undefined
  // (0x81, which Windows converts to U+0081).
  std::vector<std::string> lines = mainMenuLines();
  lines[13] = "%caf\xE9\x81.txt";
  write("MENU/automenu.ini", menuFile(lines));

  const CheckResult result = checkDisc(root());
  const nlohmann::json document = nlohmann::json::parse(jsonReport(result));
  EXPECT_EQ(document["exitCode"], 1);
  EXPECT_EQ(document["discRoot"], true);
  EXPECT_EQ(document["programDirectory"], "MENU");
  // The missing image and the missing document; the missing hover sound.
  EXPECT_EQ(document["errors"], 2);
  EXPECT_EQ(document["warnings"], 0);
  EXPECT_EQ(document["notes"], 1);
  ASSERT_EQ(document["menus"].size(), 2u);
  EXPECT_EQ(document["menus"][0]["file"], "MENU\\automenu.ini");
  EXPECT_EQ(document["menus"][0]["startMenu"], true);
  EXPECT_EQ(document["menus"][1]["reachedFrom"][0], "MENU\\automenu.ini:12");

  ASSERT_EQ(document["findings"].size(), 3u);
  const nlohmann::json& missing = document["findings"][0];
  EXPECT_EQ(missing["severity"], "error");
  EXPECT_EQ(missing["file"], "MENU\\automenu.ini");
  EXPECT_EQ(missing["line"], 13);
  EXPECT_EQ(missing["check"], "missing-button-image");
  const nlohmann::json& link = document["findings"][1];
  EXPECT_EQ(link["check"], "missing-link-target");
  // Byte 0x81 is the control U+0081, as Windows converts it.
  EXPECT_NE(link["message"].get<std::string>().find("caf\xC3\xA9\xC2\x81.txt"),
            std::string::npos);
  const nlohmann::json& sound = document["findings"].back();
  EXPECT_EQ(sound["check"], "no-sound");
  EXPECT_TRUE(sound["line"].is_null());
}

TEST_F(DiscTest, JsonReportOfACheckThatCannotRun) {
  const nlohmann::json document = nlohmann::json::parse(jsonReport(checkDisc(root())));
  EXPECT_EQ(document["exitCode"], 2);
  EXPECT_NE(document["cannotRun"].get<std::string>().find("no menu file"), std::string::npos);
}

TEST_F(DiscTest, TextReportHasAHeadingPerMenuAndACount) {
  writeGoodDisc();
  remove("MENU/b1u.bmp");
  const std::string text = textReport(checkDisc(root()));
  const std::string expected =
      "kavcheck: " + root().string() + ": the disc's root, the launcher's folder MENU\n"
      "menu MENU\\automenu.ini: 3 buttons, the start menu, reached from MENU\\autosub.ini:12\n"
      "MENU\\automenu.ini:11: error [missing-button-image]: button 1's image \"b1u.bmp\" is "
      "missing: the launcher says \"Could not find button image\" and ends\n"
      "menu MENU\\autosub.ini: 1 button, reached from MENU\\automenu.ini:12\n"
      "MENU\\autosub.ini:11: error [missing-button-image]: button 1's image \"b1u.bmp\" is "
      "missing: the launcher says \"Could not find button image\" and ends\n"
      "kavcheck: 2 menus, 2 errors, 0 warnings, 0 notes\n";
  EXPECT_EQ(text, expected);
}

// No name from the disc can end a report line, start one that looks like kavcheck's own or steer
// the terminal: every control byte is shown as \xNN.
TEST_F(DiscTest, TextReportEscapesNamesFromTheDisc) {
  writeGoodDisc();
  remove("MENU/b1u.bmp");  // a finding in each menu, naming the folder's files
  const std::string hostile = "M\x1B[2J\nkavcheck: 2 menus, 0 errors, 0 warnings, 0 notes\r";
  std::filesystem::rename(root() / "MENU", root() / hostile);
  // Named itself, the folder's name is not looked up: it reaches the heading and every finding.
  const std::string text = textReport(checkDisc(root() / hostile));
  const std::string escaped = "M\\x1B[2J\\x0Akavcheck: 2 menus, 0 errors, 0 warnings, 0 notes\\x0D";
  EXPECT_NE(text.find("\nmenu " + escaped + "\\automenu.ini: 3 buttons"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\n" + escaped + "\\autosub.ini:11: error [missing-button-image]: "),
            std::string::npos)
      << text;
  for (const char c : text) {
    EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F))
        << "control byte " << static_cast<int>(c) << " in:\n" << text;
  }
  // Every line but the first and the last is a menu heading or a finding.
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  int closing = 0;
  while (std::getline(lines, line)) closing += line.rfind("kavcheck: ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(closing, 1) << text;
}

// The folder is shown as it was given, not read as the menus' code page.
TEST_F(DiscTest, FolderIsShownAsGiven) {
  writeGoodDisc();
  const std::filesystem::path folder = root() / "Men\xC3\xBC";  // "Menü" in UTF-8
  std::filesystem::rename(root() / "MENU", folder);
  const CheckResult result = checkDisc(folder);
  const std::string text = textReport(result);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "kavcheck: " + folder.string() + ": the launcher's folder (no autorun.inf)");
  EXPECT_EQ(nlohmann::json::parse(jsonReport(result))["folder"], folder.string());
}

// A disc's UTF-8 names are spelt in Windows-1252 as a menu would spell them.
TEST(Windows1252, EveryCharacterReadsBackFromItsUtf8) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const std::string text(1, static_cast<char>(byte));
    const std::string utf8 = windows1252ToUtf8(text);
    if (utf8 == "\xEF\xBF\xBD") {
      EXPECT_FALSE(utf8ToWindows1252(utf8));  // one of the five undefined bytes
    } else {
      EXPECT_EQ(utf8ToWindows1252(utf8), text);
    }
  }
  EXPECT_FALSE(utf8ToWindows1252("caf\xC3"));  // cut short
  EXPECT_FALSE(utf8ToWindows1252("\xE9t\xE9"));  // no UTF-8
  EXPECT_EQ(utf8ToWindows1252("\xC2\x81"), "\x81");  // U+0081, byte 0x81 as Windows has it
  EXPECT_FALSE(utf8ToWindows1252("\xE0\x81\x81"));  // "A" in a longer form
  EXPECT_FALSE(utf8ToWindows1252("\xE4\xB8\xAD.bmp"));  // a CJK character
  // Spelt with "?" for what the code page lacks: a CJK character, a byte that is no UTF-8.
  bool exact = true;
  EXPECT_EQ(utf8ToWindows1252Marked("M\xE4\xB8\xADNU", &exact), "M?NU");
  EXPECT_FALSE(exact);
  EXPECT_EQ(utf8ToWindows1252Marked("caf\xE9\xC3\xA9", &exact), "caf?\xE9");
  EXPECT_FALSE(exact);
  EXPECT_EQ(utf8ToWindows1252Marked("caf\xC3\xA9", &exact), "caf\xE9");
  EXPECT_TRUE(exact);
}

// Overlong forms and characters cut off are no UTF-8: each of their bytes is spelt "?", and the
// spelling is never exact.
TEST(Windows1252, OverlongAndCutOffUtf8IsSpeltWithQuestionMarks) {
  struct Row {
    const char* utf8;
    const char* spelt;
  };
  const Row rows[] = {
      {"\xC0\xAF.bmp", "??.bmp"},              // "/" in two bytes
      {"\xC1\x81", "??"},                      // "A" in two bytes
      {"\xE0\x80\xAF", "???"},                 // "/" in three bytes
      {"\xE0\x9F\xBF", "???"},                 // U+07FF in three bytes
      {"\xF0\x80\x80\xAF", "????"},            // "/" in four bytes
      {"\xF4\x90\x80\x80", "????"},            // beyond Unicode
      {"ab\xE4\xB8", "ab??"},                  // cut off at the end
      {"\xE4\xB8x.bmp", "??x.bmp"},            // cut off by the next character
      {"caf\xC3", "caf?"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(escapeControls(row.utf8));
    bool exact = true;
    EXPECT_EQ(utf8ToWindows1252Marked(row.utf8, &exact), row.spelt);
    EXPECT_FALSE(exact);
    EXPECT_FALSE(utf8ToWindows1252(row.utf8));
  }
}

// A report whose file name and message hold every byte.
CheckResult everyByteReport() {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte) bytes += static_cast<char>(byte);
  CheckResult result;
  result.report.folder = "disc";
  result.report.rootKnown = true;
  result.report.programDirectory = "MENU";
  result.report.findings.push_back(Finding{Severity::Warning, "MENU\\" + bytes, 2, "check", bytes});
  return result;
}

// In the text report each byte 0x00 to 0x1F and 0x7F is \xNN, every other byte as it is (after
// the code page's conversion).
TEST(TextReport, EscapesEveryControlByteAndNoOther) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const std::string text(1, static_cast<char>(byte));
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    EXPECT_EQ(escapeControls(text), byte < 0x20 || byte == 0x7F ? std::string(hex) : text);
  }
  const std::string report = textReport(everyByteReport());
  std::string controls;
  for (int byte = 1; byte < 0x20; ++byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    controls += hex;
  }
  EXPECT_NE(report.find(controls + " !\"#"), std::string::npos) << report;
  // DEL, then the euro sign (0x80 in Windows-1252) in UTF-8.
  EXPECT_NE(report.find("}~\\x7F\xE2\x82\xAC"), std::string::npos) << report;
  for (const char c : report) {
    EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F));
  }
}

// The JSON document holds no raw control byte or DEL: each is escaped, and reads back.
TEST(JsonReport, EscapesEveryControlByteAndDel) {
  const std::string json = jsonReport(everyByteReport());
  for (const char c : json) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte != 0x7F)) << "byte " << static_cast<int>(byte);
  }
  const nlohmann::json document = nlohmann::json::parse(json);
  const std::string message = document["findings"][0]["message"];
  EXPECT_EQ(message.substr(0, 31), std::string("\x01\x02\x03\x04\x05\x06\x07\x08\t\n\x0B\x0C\r"
                                               "\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18"
                                               "\x19\x1A\x1B\x1C\x1D\x1E\x1F"));
  EXPECT_NE(message.find("~\x7F"), std::string::npos);
}

}  // namespace
}  // namespace kav::kavcheck
