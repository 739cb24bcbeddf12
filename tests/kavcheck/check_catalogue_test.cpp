// kavcheck's catalogue of checks against its tests and its --list-checks text: every check has a
// row of the fault tables that shows it in kavcheck's findings, and every finding of those rows
// is of a catalogued check at a severity the catalogue gives it.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kavcheck/fault_table.h"
#include "tools/kavcheck/checks.h"

namespace kav::kavcheck {
namespace {

// "FILE:LINE: SEVERITY [CHECK]: MESSAGE" (no ":LINE" for a whole file): the severity and check.
const std::regex kFindingLine(R"(^.*?: (error|warning|note) \[([a-z0-9-]+)\]: )");

TEST(CheckCatalogue, EveryCheckHasAFaultRowAndEveryRowFindsCatalogueChecks) {
  std::map<std::string, const CheckInfo*> byName;
  for (const CheckInfo& info : checkCatalogue()) byName[info.name] = &info;
  std::set<std::string> shown;
  for (const std::vector<testing::Fault>* table : testing::allFaultTables()) {
    for (const testing::Fault& fault : *table) {
      for (const std::string& line : fault.findings) {
        SCOPED_TRACE(std::string(fault.name) + ": " + line);
        std::smatch match;
        ASSERT_TRUE(std::regex_search(line, match, kFindingLine));
        const auto known = byName.find(match[2]);
        ASSERT_NE(known, byName.end()) << "a check the catalogue lacks";
        const CheckInfo& info = *known->second;
        const std::string severity = match[1];
        EXPECT_TRUE(severity == severityName(info.severity) ||
                    severity == severityName(info.mildest))
            << "not a severity the catalogue gives " << info.name;
        shown.insert(info.name);
      }
    }
  }
  std::string untested;
  for (const CheckInfo& info : checkCatalogue()) {
    if (shown.count(info.name) == 0) untested += std::string(" ") + info.name;
  }
  EXPECT_EQ(untested, "") << "checks no row of the fault tables shows";
}

// The text --list-checks prints: one line for each check, in the catalogue's order, its name
// first and then its severity, each check once.
TEST(CheckCatalogue, TheListHasEveryCheckOneALineItsNameFirst) {
  std::istringstream list(checkList());
  std::set<std::string> names;
  std::size_t index = 0;
  const std::vector<CheckInfo>& catalogue = checkCatalogue();
  for (std::string line; std::getline(list, line); ++index) {
    ASSERT_LT(index, catalogue.size()) << line;
    const CheckInfo& info = catalogue[index];
    SCOPED_TRACE(line);
    EXPECT_STREQ(checkInfo(info.check).name, info.name);
    const std::string name = info.name;
    EXPECT_TRUE(std::regex_match(name, std::regex("[a-z0-9]+(-[a-z0-9]+)*")));
    EXPECT_TRUE(names.insert(name).second) << "named twice";
    ASSERT_EQ(line.compare(0, name.size() + 2, name + "  "), 0);
    const std::size_t severity = line.find_first_not_of(' ', name.size());
    EXPECT_EQ(line.compare(severity, std::string(severityName(info.severity)).size(),
                           severityName(info.severity)),
              0);
    EXPECT_NE(line.find(info.meaning), std::string::npos);
    EXPECT_NE(line.find("(guide.html, section " + std::to_string(info.guideSection) + ")"),
              std::string::npos);
  }
  EXPECT_EQ(index, catalogue.size());
}

}  // namespace
}  // namespace kav::kavcheck
