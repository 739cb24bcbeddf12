// kavcheck's counts of discs with known faults, as numbers written here: the JSON document's
// errors, warnings and notes, its findings one by one, its exit code, and the text report's
// last line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/kavcheck/disc_fixture.h"
#include "tools/kavcheck/disc_check.h"
#include "tools/kavcheck/report.h"

namespace kav::kavcheck {
namespace {

using testing::DiscTest;
using Finding = std::tuple<std::string, std::string, std::string>;  // severity, file, check

TEST_F(DiscTest, CountsOfDiscsWithKnownFaults) {
  struct Row {
    const char* what;
    std::function<void(DiscTest&)> arrange;  // on the good disc
    int errors, warnings, notes, exitCode;
    std::vector<Finding> findings;
    const char* lastLine;
  };
  const std::vector<Row> rows = {
      {"nothing wrong", [](DiscTest&) {}, 0, 0, 0, 0, {},
       "kavcheck: 2 menus, 0 errors, 0 warnings, 0 notes\n"},
      {"a button image both menus show, and the hover sound, missing",
       [](DiscTest& disc) {
         disc.remove("MENU/b1u.bmp");
         disc.remove("MENU/over.wav");
       },
       2, 0, 1, 1,
       {{"error", "MENU\\automenu.ini", "missing-button-image"},
        {"error", "MENU\\autosub.ini", "missing-button-image"},
        {"note", "MENU", "no-sound"}},
       "kavcheck: 2 menus, 2 errors, 0 warnings, 1 note\n"},
      {"a linked document found only by a name of another case",
       [](DiscTest& disc) {
         disc.remove("MENU/readme.txt");
         disc.write("MENU/ReadMe.TXT", "read me\r\n");
       },
       0, 1, 0, 0, {{"warning", "MENU\\automenu.ini", "case-only-match"}},
       "kavcheck: 2 menus, 0 errors, 1 warning, 0 notes\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TearDown();
    SetUp();
    writeGoodDisc();
    row.arrange(*this);
    const CheckResult result = checkDisc(root());
    const nlohmann::json document = nlohmann::json::parse(jsonReport(result));
    std::vector<Finding> findings;
    for (const nlohmann::json& finding : document["findings"]) {
      findings.emplace_back(finding["severity"], finding["file"], finding["check"]);
    }
    EXPECT_EQ(findings, row.findings);
    EXPECT_EQ(document["errors"], row.errors);
    EXPECT_EQ(document["warnings"], row.warnings);
    EXPECT_EQ(document["notes"], row.notes);
    EXPECT_EQ(document["exitCode"], row.exitCode);
    EXPECT_EQ(exitCode(result), row.exitCode);
    const std::string text = textReport(result);
    EXPECT_EQ(text.substr(text.rfind("kavcheck: ")), row.lastLine);
  }
}

}  // namespace
}  // namespace kav::kavcheck
