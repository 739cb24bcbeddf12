// The Windows-1252 bytes 0x80 to 0x9F, where that code page parts from ISO 8859-1, each with the
// character Windows gives it, as kavcheck turns a menu's names into UTF-8 and back.
#include <gtest/gtest.h>

#include <string>

#include "tools/kavcheck/report.h"

namespace kav::kavcheck {
namespace {

struct Row {
  unsigned char byte;
  const char* utf8;  // the character, as UTF-8; the five bytes the code page
                      // leaves undefined are the C1 controls of their numbers, as Windows has them
  bool defined;
};

// clang-format off
const Row kRows[] = {
    {0x80, "\u20AC", true},  {0x81, "\u0081", true}, {0x82, "\u201A", true},
    {0x83, "\u0192", true},  {0x84, "\u201E", true},  {0x85, "\u2026", true},
    {0x86, "\u2020", true},  {0x87, "\u2021", true},  {0x88, "\u02C6", true},
    {0x89, "\u2030", true},  {0x8A, "\u0160", true},  {0x8B, "\u2039", true},
    {0x8C, "\u0152", true},  {0x8D, "\u008D", true}, {0x8E, "\u017D", true},
    {0x8F, "\u008F", true}, {0x90, "\u0090", true}, {0x91, "\u2018", true},
    {0x92, "\u2019", true},  {0x93, "\u201C", true},  {0x94, "\u201D", true},
    {0x95, "\u2022", true},  {0x96, "\u2013", true},  {0x97, "\u2014", true},
    {0x98, "\u02DC", true},  {0x99, "\u2122", true},  {0x9A, "\u0161", true},
    {0x9B, "\u203A", true},  {0x9C, "\u0153", true},  {0x9D, "\u009D", true},
    {0x9E, "\u017E", true},  {0x9F, "\u0178", true},
    // Either side of the range: ASCII and ISO 8859-1 as they are.
    {0x7E, "~", true},       {0xA0, "\u00A0", true},  {0xE9, "\u00E9", true},
    {0xFF, "\u00FF", true},
};
// clang-format on

TEST(Windows1252, TheBytesWhereItPartsFromLatin1) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(static_cast<int>(row.byte));
    const std::string byte(1, static_cast<char>(row.byte));
    EXPECT_EQ(windows1252ToUtf8("a" + byte + "b"), std::string("a") + row.utf8 + "b");
    if (row.defined) {
      EXPECT_EQ(utf8ToWindows1252(row.utf8), byte);
    } else {
      EXPECT_FALSE(utf8ToWindows1252(row.utf8));
    }
  }
}

}  // namespace
}  // namespace kav::kavcheck
