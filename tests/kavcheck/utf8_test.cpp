// kavcheck's one UTF-8 reader and writer, and the code pages' spelling that rests on it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/kavcheck/code_page.h"
#include "tools/kavcheck/report.h"
#include "tools/kavcheck/utf8.h"

namespace kav::kavcheck {
namespace {

// Each length of UTF-8, at both ends of its range: written, then read back whole.
TEST(Utf8, EveryLengthIsWrittenAndReadBack) {
  struct Row {
    char32_t code;
    const char* bytes;
  };
  const Row rows[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0x10000, "\xF0\x90\x80\x80"},    // the first beyond 16 bits: four bytes
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},   // the last of Unicode
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<unsigned>(row.code));
    std::string written;
    appendUtf8(written, row.code);
    EXPECT_EQ(written, row.bytes);
    std::size_t at = 0;
    EXPECT_EQ(nextUtf8(written, &at), std::optional<char32_t>(row.code));
    EXPECT_EQ(at, written.size());
  }
}

// A byte that starts no character of UTF-8's shortest form is read as nothing, one byte on.
TEST(Utf8, WhatIsNoUtf8MovesOneByteOn) {
  for (const char* bytes : {"\x80", "\xBF", "\xC0\xAF", "\xC1\x81", "\xC3", "\xE4\xB8x",
                            "\xE0\x9F\xBF", "\xED\xA0\x80", "\xED\xBF\xBF", "\xF0\x8F\xBF\xBF",
                            "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF"}) {
    SCOPED_TRACE(escapeControls(bytes));
    const std::string text = bytes;
    std::size_t at = 0;
    EXPECT_EQ(nextUtf8(text, &at), std::nullopt);
    EXPECT_EQ(at, 1u);
  }
}

// A surrogate written in UTF-8 is no character: every code page spells each of its bytes "?",
// Windows-1252 (its own table) as a code page of the system's tables does.
TEST(Utf8, SurrogateIsSpeltAlikeInEveryCodePage) {
  for (const int number : {1252, 1251, 932}) {
    SCOPED_TRACE(number);
    bool exact = true;
    EXPECT_EQ(CodePage(number).fromUtf8("a\xED\xA0\x80z", &exact), "a???z");
    EXPECT_FALSE(exact);
  }
}

}  // namespace
}  // namespace kav::kavcheck
