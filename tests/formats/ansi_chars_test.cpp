// Walking ANSI text by whole characters, with the test platform's lead bytes of each code page.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/ansi_chars.h"
#include "platform/services.h"
#include "platform/testing/test_platform.h"

namespace kav {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Code page 932: "ソ" is 0x83 0x5C, a trail byte equal to "\"; "フ" is 0x83 0x74.
const std::string kSo = "\x83\x5C";
const std::string kFu = "\x83\x74";

TEST(AnsiChars, TestPlatformLeadBytesFollowTheCodePage) {
  struct Row {
    int codePage;
    unsigned char byte;
    bool lead;
  };
  const Row rows[] = {
      {1252, 0x83, false}, {1252, 0xE0, false}, {1250, 0x83, false},
      {932, 0x80, false},  {932, 0x81, true},   {932, 0x9F, true},  {932, 0xA0, false},
      {932, 0xDF, false},  {932, 0xE0, true},   {932, 0xFC, true},  {932, 0xFD, false},
      {932, 0x5C, false},  {936, 0x80, false},  {936, 0x81, true},  {936, 0xFE, true},
      {936, 0xFF, false},  {949, 0xA0, true},   {949, 0xFE, true},  {950, 0xA4, true},
      {950, 0xFF, false},  {950, 0x7F, false},
  };
  testing::TestPlatform sys;
  const LeadBytePredicate isLeadByte = leadBytesOf(sys);
  for (const Row& row : rows) {
    SCOPED_TRACE("code page " + std::to_string(row.codePage) + ", byte " +
                 std::to_string(row.byte));
    sys.codePage = row.codePage;
    EXPECT_EQ(sys.isLeadByte(row.byte), row.lead);
    EXPECT_EQ(isLeadByte(row.byte), row.lead);
  }
  EXPECT_TRUE(sys.calls().empty()) << "the lead-byte test is no recorded call";
}

// Each row: a text, where its last "\" or "/" lies and where its last two characters start,
// under code page 932 and under 1252 (every byte a character).
TEST(AnsiChars, TrailBytesAreNoSeparatorsAndCharactersCountWhole) {
  struct Row {
    std::string text;
    std::size_t lastSeparator932, lastSeparator1252;
    std::size_t lastTwo932, lastTwo1252;
  };
  const Row rows[] = {
      {"", npos, npos, 0, 0},
      {"a\\b", 1, 1, 1, 1},
      {kSo, npos, 1, 0, 0},
      {"a\\" + kSo, 1, 3, 1, 2},
      {kSo + "\\" + kFu, 2, 2, 2, 3},
      {"x/" + kSo + kSo, 1, 5, 2, 4},
      // A lead byte at the end is a character by itself. Bytes of the lead range pair up from
      // the front, so the "\" here is the trail of the second character.
      {"a\\\x83", 1, 1, 1, 1},
      {"\x83\x83\x83\\", npos, 3, 0, 2},
  };
  const LeadBytePredicate shiftJis = [](unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(lastCharacterIn(row.text, "\\/", shiftJis), row.lastSeparator932);
    EXPECT_EQ(lastCharacterIn(row.text, "\\/", {}), row.lastSeparator1252);
    EXPECT_EQ(startOfLastCharacters(row.text, 2, shiftJis), row.lastTwo932);
    EXPECT_EQ(startOfLastCharacters(row.text, 2, {}), row.lastTwo1252);
  }
  // Counting from the front and none at all.
  const std::string text = kSo + "ab" + kFu;
  EXPECT_EQ(lengthOfFirstCharacters(text, 2, shiftJis), 3u);
  EXPECT_EQ(lengthOfFirstCharacters(text, 2, {}), 2u);
  EXPECT_EQ(lengthOfFirstCharacters(text, 9, shiftJis), text.size());
  EXPECT_EQ(lengthOfFirstCharacters(text, 0, shiftJis), 0u);
  EXPECT_EQ(startOfLastCharacters(text, 0, shiftJis), text.size());
  EXPECT_EQ(startOfLastCharacters(text, 9, shiftJis), 0u);
}

}  // namespace
}  // namespace kav
