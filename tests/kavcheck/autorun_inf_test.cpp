// The AutoRun file as Windows reads it.
#include <gtest/gtest.h>

#include "tools/kavcheck/autorun_inf.h"

namespace kav::kavcheck {
namespace {

struct AutorunCase {
  const char* bytes;
  bool hasSection;
  bool hasOpen;
  const char* open;
  int openLine;
};

const AutorunCase kCases[] = {
    {"[autorun]\r\nopen=MENU\\kavrun.exe\r\n", true, true, "MENU\\kavrun.exe", 2},
    {"[AutoRun]\nOPEN = MENU\\kavrun.exe \n", true, true, "MENU\\kavrun.exe", 2},
    {"[ autorun ]\ropen=\"MENU\\my menu.exe\"\r", true, true, "MENU\\my menu.exe", 2},
    {"; comment\r\n[autorun]\r\nicon=a.ico\r\nopen=a.exe\r\nopen=b.exe\r\n", true, true, "a.exe",
     4},
    {"[autorun]\r\nshellexecute=index.htm\r\nopen=a.exe\r\n", true, true, "a.exe", 3},
    {"[autorun]\r\nshellexecute=index.htm\r\n", true, true, "index.htm", 2},
    {"[other]\r\nopen=a.exe\r\n[autorun]\r\nlabel=x\r\n", true, false, "", 0},
    {"open=a.exe\r\n", false, false, "", 0},
    {"[autorun\r\nopen=a.exe", true, true, "a.exe", 2},
    {"", false, false, "", 0},
    {"[autorun]\r\n=\r\nopen\r\n;open=x\r\nopen=\r\n", true, true, "", 5},
};

TEST(AutorunInf, ReadsTheOpenKeyAsWindowsDoes) {
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(i);
    const AutorunCase& c = kCases[i];
    const AutorunInf inf = parseAutorunInf(c.bytes);
    EXPECT_EQ(inf.hasSection, c.hasSection);
    EXPECT_EQ(inf.hasOpen, c.hasOpen);
    EXPECT_EQ(inf.open, c.open);
    EXPECT_EQ(inf.openLine, c.openLine);
  }
}

TEST(AutorunInf, SplitsProgramAndArguments) {
  struct {
    const char* command;
    const char* program;
    const char* arguments;
  } const cases[] = {
      {"MENU\\kavrun.exe", "MENU\\kavrun.exe", ""},
      {"MENU\\kavrun.exe /R", "MENU\\kavrun.exe", "/R"},
      {"  \"MENU\\my menu.exe\"   /x y ", "MENU\\my menu.exe", "/x y"},
      {"\"unclosed quote", "unclosed quote", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const AutorunCommand split = splitAutorunCommand(c.command);
    EXPECT_EQ(split.program, c.program);
    EXPECT_EQ(split.arguments, c.arguments);
  }
}

}  // namespace
}  // namespace kav::kavcheck
