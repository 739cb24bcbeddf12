// Windows' rules for file names, which the test platform's file system and kavcheck's disc
// folder share. The cases are those where the two once kept copies of their own that
// disagreed, each decided as Windows itself decides it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/windows_names.h"

namespace kav {
namespace {

TEST(WindowsNames, WhichAnsiLettersAreTheSameNameInEitherCase) {
  struct Case {
    const char* what;
    std::string a;
    std::string b;
    bool same;
  };
  const Case cases[] = {
      {"ASCII letters", "Logo.BMP", "lOGO.bmp", true},
      {"A grave and its capital", "\xE0", "\xC0", true},
      {"thorn and its capital", "\xFE", "\xDE", true},
      // The name becomes Unicode and the file system compares it through its table of
      // capitals: these four small letters have their capitals at 0x80 to 0x9F.
      {"s caron", "\x9A", "\x8A", true},
      {"oe", "\x9C", "\x8C", true},
      {"z caron", "\x9E", "\x8E", true},
      {"y diaeresis", "\xFF", "\x9F", true},
      {"multiplication and division signs are no pair", "\xD7", "\xF7", false},
      {"sharp s has no capital here", "\xDF", "SS", false},
      {"micro has no capital here", "\xB5", "\xCC", false},
      {"a letter and another", "\xE0", "\xC1", false},
      {"lengths differ", "ab", "abc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sameFileName(c.a, c.b), c.same);
    EXPECT_EQ(sameFileName(c.b, c.a), c.same);
  }
  EXPECT_EQ(fileNameCapitals("b\xFF" "1u.bmp"), "B\x9F" "1U.BMP");
}

TEST(WindowsNames, WhatAPathsNamesBecomeBeforeTheyAreLookedUp) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> resolved;
    bool trimmed;
  };
  const Case cases[] = {
      {"ordinary names", {"MENU", "logo.bmp"}, {"MENU", "logo.bmp"}, false},
      {"the last name loses its ending blanks and dots", {"MENU", "logo.bmp. . "},
       {"MENU", "logo.bmp"}, true},
      {"a folder name loses one ending dot", {"MENU.", "logo.bmp"}, {"MENU", "logo.bmp"}, true},
      {"a folder name ending in two dots keeps them", {"D..", "X.TXT"}, {"D..", "X.TXT"}, false},
      {"a folder name keeps an ending blank", {"art ", "a.bmp"}, {"art ", "a.bmp"}, false},
      {"a last name of dots is dropped", {"MENU", "..."}, {"MENU"}, true},
      // Windows resolves "." and ".." in a path before any file system sees it.
      {"\".\" is dropped", {"MENU", ".", "logo.bmp"}, {"MENU", "logo.bmp"}, false},
      {"\"..\" drops the name before it", {"MENU", "..", "logo.bmp"}, {"logo.bmp"}, false},
      {"\"..\" never leaves the root", {"..", "..", "x.txt"}, {"x.txt"}, false},
      {"a last \"..\"", {"MENU", "SUB", ".."}, {"MENU"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool trimmed = false;
    EXPECT_EQ(resolvedPathNames(c.names, &trimmed), c.resolved);
    EXPECT_EQ(trimmed, c.trimmed);
  }
}

// Every byte, one by one: exactly * ? < > " | : and the control characters 1 to 31 are in no
// name (NUL ends a name instead, and DEL, blanks and bytes above 0x7F are ordinary).
TEST(WindowsNames, CharactersNoNameHolds) {
  const std::string never = std::string("*?<>\"|:") +
                            "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
                            "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    SCOPED_TRACE(byte);
    const bool expected = byte != 0 && never.find(c) != std::string::npos;
    EXPECT_EQ(neverInFileName(c), expected);
    EXPECT_EQ(characterNoFileNameHolds(std::string("b") + c + "2u.bmp"), expected ? c : '\0');
  }
  EXPECT_EQ(characterNoFileNameHolds("a<b*c"), '<');
  EXPECT_EQ(characterNoFileNameHolds("MENU\\b2u.bmp"), '\0');
  EXPECT_EQ(characterNoFileNameHolds(std::string("\xE9t\\ /.bmp")), '\0');
}

// The ANSI functions take a C string: a name ends at its first NUL byte.
TEST(WindowsNames, AnsiCallsReadANameUpToItsFirstNul) {
  EXPECT_EQ(nameAnsiCallsRead(std::string("backgrnd.bmp\0junk", 17)), "backgrnd.bmp");
  EXPECT_EQ(nameAnsiCallsRead(std::string("\0a\0b", 4)), "");
  EXPECT_EQ(nameAnsiCallsRead("MENU\\b2u.bmp"), "MENU\\b2u.bmp");
}

}  // namespace
}  // namespace kav
