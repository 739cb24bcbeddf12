// The link and image-name rules walk whole characters of the ANSI code page: in code page 932
// the trail byte of "ソ" (0x83 0x5C) is no "\", while code page 1252 reads the same bytes as
// two characters, "ƒ\". Each row gives what both code pages make of one text.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "menufile/menu_rules.h"
#include "platform/testing/test_platform.h"

namespace kav::menufile {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Code page 932: ソ 0x83 0x5C, フ 0x83 0x74, ト 0x83 0x67, 表 0x95 0x5C, ン 0x83 0x93,
// ナ 0x83 0x69.
const std::string kSo = "\x83\x5C";
const std::string kSoFuTo = kSo + "\x83\x74" + "\x83\x67";
const std::string kHyo = "\x95\x5C";
const std::string kN = "\x83\x93";
const std::string kNa = "\x83\x69";

// The lead-byte tests of two test platforms, one set to code page 932, one left at 1252.
class CodePages : public ::testing::Test {
 protected:
  CodePages() { japanese_.codePage = 932; }
  LeadBytePredicate codePage(int number) {
    return leadBytesOf(number == 932 ? japanese_ : western_);
  }

 private:
  kav::testing::TestPlatform japanese_;
  kav::testing::TestPlatform western_;
};

TEST_F(CodePages, LinkGivesTheFileAndWorkingDirectoryOfItsCharacters) {
  struct Row {
    std::string link;  // as written in the menu, the program directory being D:\MENU
    std::string file932, directory932;
    std::string file1252, directory1252;
  };
  const Row rows[] = {
      {"%setup\\" + kSoFuTo + ".exe",
       "D:\\MENU\\setup\\" + kSoFuTo + ".exe", "D:\\MENU\\setup\\",
       "D:\\MENU\\setup\\" + kSoFuTo + ".exe", "D:\\MENU\\setup\\" + kSo},
      {"%" + kHyo, "D:\\MENU\\" + kHyo, "D:\\MENU\\", "D:\\MENU\\" + kHyo, "D:\\MENU\\" + kHyo},
      {"\\" + kSo + "\\a.exe", "D:\\" + kSo + "\\a.exe", "D:\\" + kSo + "\\",
       "D:\\" + kSo + "\\a.exe", "D:\\" + kSo + "\\"},
      {kSo + ".exe", kSo + ".exe", "", kSo + ".exe", kSo},
      {"docs/" + kHyo + ".txt", "docs/" + kHyo + ".txt", "docs/", "docs/" + kHyo + ".txt",
       "docs/" + kHyo},
      // No double-byte character: both read alike.
      {"%setup\\\x83\x74\x83\x67.exe", "D:\\MENU\\setup\\\x83\x74\x83\x67.exe",
       "D:\\MENU\\setup\\", "D:\\MENU\\setup\\\x83\x74\x83\x67.exe", "D:\\MENU\\setup\\"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.link);
    for (const int number : {932, 1252}) {
      SCOPED_TRACE(number);
      const LeadBytePredicate isLeadByte = codePage(number);
      const std::string link = expandProgramDirectory(row.link, "D:\\MENU", isLeadByte);
      ASSERT_FALSE(isSubMenuLink(link, isLeadByte));
      const LinkTarget target = linkTarget(link, "D:\\MENU\\", isLeadByte);
      EXPECT_EQ(target.file, number == 932 ? row.file932 : row.file1252);
      EXPECT_EQ(target.directory, number == 932 ? row.directory932 : row.directory1252);
    }
  }
}

TEST_F(CodePages, HoverAndPressedNamesReplaceTheLastFiveCharacters) {
  struct Row {
    std::string normal;
    std::string stem932;   // the path less its last five characters in code page 932
    std::string stem1252;  // the same in code page 1252
  };
  const Row rows[] = {
      {"D:\\MENU\\" + kSoFuTo + "u.bmp", "D:\\MENU\\" + kSoFuTo, "D:\\MENU\\" + kSoFuTo},
      {"D:\\MENU\\" + kHyo + kSo + ".bmp", "D:\\MENU\\" + kHyo, "D:\\MENU\\" + kHyo + "\x83"},
      {"D:\\MENU\\" + kSo + kN + ".bmp", "D:\\MENU\\" + kSo, "D:\\MENU\\" + kSo + "\x83"},
      {"D:\\MENU\\" + kSo + ".bmp", "D:\\MENU\\", "D:\\MENU\\\x83"},
      {kSo + ".bm", "", ""},
      {kSo + kSo + "bmp", "", kSo},
      {"D:\\MENU\\btn0001u.bmp", "D:\\MENU\\btn0001", "D:\\MENU\\btn0001"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.normal);
    const LeadBytePredicate shiftJis = codePage(932);
    EXPECT_EQ(hoverImagePath(row.normal, shiftJis), row.stem932 + "o.bmp");
    EXPECT_EQ(pressedImagePath(row.normal, shiftJis), row.stem932 + "d.bmp");
    const LeadBytePredicate westEuropean = codePage(1252);
    EXPECT_EQ(hoverImagePath(row.normal, westEuropean), row.stem1252 + "o.bmp");
    EXPECT_EQ(pressedImagePath(row.normal, westEuropean), row.stem1252 + "d.bmp");
  }
}

TEST_F(CodePages, APngNormalImageHasPngHoverAndPressedImages) {
  struct Row {
    std::string normal;
    std::string hover932, pressed932;    // in code page 932
    std::string hover1252, pressed1252;  // in code page 1252
  };
  const Row rows[] = {
      {"b0u.png", "b0o.png", "b0d.png", "b0o.png", "b0d.png"},
      {"D:\\MENU\\B0U.PNG", "D:\\MENU\\B0o.png", "D:\\MENU\\B0d.png", "D:\\MENU\\B0o.png",
       "D:\\MENU\\B0d.png"},
      {"b0u.Png", "b0o.png", "b0d.png", "b0o.png", "b0d.png"},
      // Every other ending keeps the bitmap names, as menus were always read.
      {"b0u.bmp", "b0o.bmp", "b0d.bmp", "b0o.bmp", "b0d.bmp"},
      {"b0u.gif", "b0o.bmp", "b0d.bmp", "b0o.bmp", "b0d.bmp"},
      {"b0u.pngx", "b0uo.bmp", "b0ud.bmp", "b0uo.bmp", "b0ud.bmp"},
      {"b0upng", "bo.bmp", "bd.bmp", "bo.bmp", "bd.bmp"},
      // Short names: ".png" alone loses all its characters.
      {".png", "o.png", "d.png", "o.png", "d.png"},
      {"png", "o.bmp", "d.bmp", "o.bmp", "d.bmp"},
      {"", "o.bmp", "d.bmp", "o.bmp", "d.bmp"},
      // A double-byte character before ".png" counts as one.
      {kSoFuTo + "u.png", kSoFuTo + "o.png", kSoFuTo + "d.png", kSoFuTo + "o.png",
       kSoFuTo + "d.png"},
      {kSo + ".png", "o.png", "d.png", "\x83o.png", "\x83" "d.png"},
      // In code page 932 the "." is the trail byte of a character: no ".png" ending there.
      {"ab\x83.png", "ao.bmp", "ad.bmp", "abo.png", "abd.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.normal);
    const LeadBytePredicate shiftJis = codePage(932);
    EXPECT_EQ(hoverImagePath(row.normal, shiftJis), row.hover932);
    EXPECT_EQ(pressedImagePath(row.normal, shiftJis), row.pressed932);
    const LeadBytePredicate westEuropean = codePage(1252);
    EXPECT_EQ(hoverImagePath(row.normal, westEuropean), row.hover1252);
    EXPECT_EQ(pressedImagePath(row.normal, westEuropean), row.pressed1252);
  }
}

TEST_F(CodePages, SubMenuLinksEndInTheCharactersIni) {
  struct Row {
    std::string link;
    bool subMenu932, subMenu1252;
  };
  const Row rows[] = {
      {"auto" + kSo + ".ini", true, true},
      {"AUTO" + kSoFuTo + "INI", true, true},
      // The "i" is the trail byte of ナ: code page 932 sees "ナni", not "ini".
      {"auto" + kNa + "ni", false, true},
      {"auto.ini" + kSo, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.link);
    EXPECT_EQ(isSubMenuLink(row.link, codePage(932)), row.subMenu932);
    EXPECT_EQ(isSubMenuLink(row.link, codePage(1252)), row.subMenu1252);
  }
}

// The editor's file-name part of a path: after the last "\", "/" or ":" character.
TEST_F(CodePages, LastSeparatorIsAWholeCharacter) {
  struct Row {
    std::string text;
    std::size_t at932, at1252;
  };
  const Row rows[] = {
      {"D:\\MENU\\" + kSo, 7, 9},
      {"C:" + kSo, 1, 3},
      {kSo, npos, 1},
      {kHyo + "/" + kSo + "u.bmp", 2, 4},
      {"a.bmp", npos, npos},
      {"", npos, npos},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(lastSeparatorIn(row.text, "\\/:", codePage(932)), row.at932);
    EXPECT_EQ(lastSeparatorIn(row.text, "\\/:", codePage(1252)), row.at1252);
  }
}

// The names looked for as a hover or pressed image, in order: a JPEG or GIF normal image's own
// ending first, then the ".bmp" name every disc before used; every other ending keeps one name.
TEST_F(CodePages, JpegAndGifButtonsLookForTheirOwnEndingFirst) {
  struct Row {
    std::string normal;
    std::vector<std::string> hover932, hover1252;
  };
  const Row rows[] = {
      {"Beenden u.jpg", {"Beenden o.jpg", "Beenden o.bmp"}, {"Beenden o.jpg", "Beenden o.bmp"}},
      {"D:\\MENU\\B0U.JPG", {"D:\\MENU\\B0o.JPG", "D:\\MENU\\B0o.bmp"},
       {"D:\\MENU\\B0o.JPG", "D:\\MENU\\B0o.bmp"}},
      // ".jpeg" is one character longer: the letter still takes the place of the "u".
      {"b0u.jpeg", {"b0o.jpeg", "b0uo.bmp"}, {"b0o.jpeg", "b0uo.bmp"}},
      {"b0u.Gif", {"b0o.Gif", "b0o.bmp"}, {"b0o.Gif", "b0o.bmp"}},
      {"b0u.png", {"b0o.png"}, {"b0o.png"}},
      {"b0u.bmp", {"b0o.bmp"}, {"b0o.bmp"}},
      {"b0u.jpgx", {"b0uo.bmp"}, {"b0uo.bmp"}},
      {".jpg", {"o.jpg", "o.bmp"}, {"o.jpg", "o.bmp"}},
      {"jpg", {"o.bmp"}, {"o.bmp"}},
      {kSoFuTo + "u.jpg", {kSoFuTo + "o.jpg", kSoFuTo + "o.bmp"},
       {kSoFuTo + "o.jpg", kSoFuTo + "o.bmp"}},
      // In code page 932 the "." is the trail byte of a character: no ".gif" ending there.
      {"ab\x83.gif", {"ao.bmp"}, {"abo.gif", "abo.bmp"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.normal);
    EXPECT_EQ(hoverImageNames(row.normal, codePage(932)), row.hover932);
    EXPECT_EQ(hoverImageNames(row.normal, codePage(1252)), row.hover1252);
    std::vector<std::string> pressed = row.hover1252;
    for (std::string& name : pressed) name[name.rfind('o')] = 'd';
    EXPECT_EQ(pressedImageNames(row.normal, codePage(1252)), pressed);
    // The last name is the one every disc before had.
    EXPECT_EQ(row.hover1252.back(), hoverImagePath(row.normal, codePage(1252)));
  }
  const std::vector<std::string> names = {"a.jpg", "a.bmp"};
  EXPECT_EQ(firstPresentName(names, [](const std::string& n) { return n == "a.bmp"; }), "a.bmp");
  EXPECT_EQ(firstPresentName(names, [](const std::string&) { return true; }), "a.jpg");
  EXPECT_EQ(firstPresentName(names, [](const std::string&) { return false; }), "a.bmp");
}


}  // namespace
}  // namespace kav::menufile
