// The AutoRun file as Windows reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kavcheck/disc_fixture.h"
#include "tests/kavcheck/fault_table.h"
#include "tests/kavcheck/icon_files.h"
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

TEST(AutorunInf, ReadsTheFirstIconKey) {
  const AutorunInf inf =
      parseAutorunInf("[autorun]\r\nopen=a.exe\r\nIcon = \"MENU\\kavrun.exe,0\"\r\nicon=b.ico\r\n");
  EXPECT_TRUE(inf.hasIcon);
  EXPECT_EQ(inf.iconKey, "Icon");
  EXPECT_EQ(inf.icon, "MENU\\kavrun.exe,0");
  EXPECT_EQ(inf.iconLine, 3);
  EXPECT_FALSE(parseAutorunInf("[other]\r\nicon=a.ico\r\n[autorun]\r\nopen=a.exe\r\n").hasIcon);
}

TEST(AutorunInf, SplitsTheIconsFileAndIndexAsTheShellDoes) {
  struct {
    const char* value;
    const char* file;
    int index;
  } const cases[] = {
      {"MENU\\kavrun.exe,0", "MENU\\kavrun.exe", 0},
      {"disc.ico", "disc.ico", 0},
      {"  MENU\\kavedit.exe , 2 ", "MENU\\kavedit.exe", 2},
      {"MENU\\kavrun.exe,-101", "MENU\\kavrun.exe", -101},
      {"a.exe,", "a.exe", 0},
      {"a.exe,3rd", "a.exe", 3},
      {"my,disc.ico", "my", 0},  // the shell cuts at the last comma, whatever follows it
      {"a.exe,99999999999", "a.exe", 99999},  // read no further than past every index
      {"", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const AutorunIcon icon = splitAutorunIcon(c.value);
    EXPECT_EQ(icon.file, c.file);
    EXPECT_EQ(icon.index, c.index);
  }
}

TEST(AutorunInf, CountsTheIconsAFileHolds) {
  using testing::iconFile;
  using testing::le;
  using testing::program;
  using Kind = IconsInFile::Kind;
  struct Case {
    const char* what;
    std::string bytes;
    Kind kind;
    int count;
    std::vector<int> numbers;
    const char* why;
  };
  const Case cases[] = {
      {"an icon file of three sizes", iconFile(3), Kind::IconFile, 1, {}, ""},
      {"an icon file whose image lies past its end", iconFile(2).substr(0, 60), Kind::None, 0,
       {}, "not an icon file, a bitmap or a Windows program"},
      {"an icon file of no images", le(0, 2) + le(1, 2) + le(0, 2), Kind::None, 0, {},
       "not an icon file, a bitmap or a Windows program"},
      {"a cursor file", le(0, 2) + le(2, 2) + iconFile(1).substr(4), Kind::None, 0, {},
       "not an icon file, a bitmap or a Windows program"},
      {"a bitmap", testing::bmpBytes(32, 32), Kind::Bitmap, 1, {}, ""},
      {"a text file", "[autorun]\r\n", Kind::None, 0, {},
       "not an icon file, a bitmap or a Windows program"},
      {"a program with two icon groups", program({1, 101}), Kind::Program, 2, {1, 101}, ""},
      {"a program with a named and a numbered group", program({7}, 1), Kind::Program, 2,
       {-1, 7}, ""},
      {"a program without icons", program({}), Kind::Program, 0, {}, "a program without icons"},
      {"a program without resources", program({}, 0, false), Kind::Program, 0, {},
       "a program without icons"},
      // An icon counts when an image of it can be read: a group whose directory leads back to
      // the root, to the groups' directory or to data is none.
      {"a program whose icon group leads back to the root",
       testing::withGroupTarget(program({1, 101}), 0, 0x80000000u), Kind::Program, 1, {101}, ""},
      {"a program whose icon group is the groups' directory again",
       testing::withGroupTarget(program({1}), 0, 0x80000000u | testing::kGroupsDirectory), Kind::Program, 0, {},
       "a program without icons"},
      {"a program whose icon group is data where a directory belongs",
       testing::withGroupTarget(program({1}), 0, testing::kGroupsDirectory + 16 + 8), Kind::Program, 0, {},
       "a program without icons"},
      // ... and a group counts only when an icon its entries name by number is listed and its
      // image can be read.
      {"a program whose icons' images are 64 bytes of 0xFF",
       testing::programOf({1, 101}, 0, true, std::string(64, '\xFF'), true), Kind::Program, 0,
       {}, "a program none of whose icons' images can be read"},
      {"a program whose groups name icons it does not list",
       testing::programOf({1, 101}, 0, true, testing::iconImage(16), false), Kind::Program, 0,
       {}, "a program none of whose icons' images can be read"},
      {"a program whose icon's image is a bitmap cut short",
       testing::programOf({1}, 0, true, testing::iconImage(16).substr(0, 100), true),
       Kind::Program, 0, {}, "a program none of whose icons' images can be read"},
      {"a program whose icon's image is a PNG",
       testing::programOf({1}, 0, true, testing::pngOf(32, 32), true), Kind::Program, 1, {1},
       ""},
      {"a program of 131,070 groups of junk",
       testing::programOf(std::vector<int>(65535, 1), 65535, true, std::string(16, '\0'), true),
       Kind::Program, 0, {}, "a program none of whose icons' images can be read"},
      {"an icon file whose image is 64 bytes of 0xFF",
       testing::iconFileOf({32}, std::string(64, '\xFF')), Kind::None, 0, {},
       "an icon file none of whose images can be read"},
      {"a program cut short in its resources", program({1}).substr(0, 0x208), Kind::None, 0,
       {}, "a program whose resources cannot be read"},
      {"a program cut short in its headers", program({1}).substr(0, 0x50), Kind::None, 0, {},
       "a program whose headers cannot be read"},
      {"a DOS program", "MZ" + std::string(0x40, '\0'), Kind::None, 0, {},
       "a DOS program, without the icons of a Windows program"},
      {"a header pointing far past the file", "MZ" + std::string(0x3A, '\0') +
                                                  le(0xFFFFFFF0u, 4),
       Kind::None, 0, {}, "a DOS program, without the icons of a Windows program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const IconsInFile icons = readIcons(c.bytes);
    EXPECT_EQ(icons.kind, c.kind);
    EXPECT_EQ(icons.count, c.count);
    EXPECT_EQ(icons.numbers, c.numbers);
    EXPECT_EQ(icons.why, c.why);
  }
}

TEST(AutorunInf, AnIndexPicksAnIconByPlaceOrByNumber) {
  using testing::iconFile;
  using testing::program;
  const IconsInFile launcher = readIcons(program({1, 101}));
  const IconsInFile ico = readIcons(iconFile(4));
  struct {
    const IconsInFile& file;
    int index;
    bool holds;
  } const cases[] = {
      {launcher, 0, true}, {launcher, 1, true},   {launcher, 2, false},
      {launcher, -1, true}, {launcher, -101, true}, {launcher, -2, false},
      {ico, 0, true},      {ico, 1, false},       {ico, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(holdsIcon(c.file, c.index), c.holds);
  }
}

}  // namespace
}  // namespace kav::kavcheck
