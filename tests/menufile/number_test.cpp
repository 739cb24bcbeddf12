// Number lines read exactly in decimal: rounded down, compared with a whole number, rounded to
// the nearest. Each row is reported by its text.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "menufile/menufile.h"

namespace kav::menufile {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
const std::optional<std::int32_t> kNoValue = std::nullopt;

std::string zeros(std::size_t count) { return std::string(count, '0'); }

struct WholeCase {
  std::string text;
  std::optional<std::int32_t> expected;
};

// Texts that are no number at all; every conversion gives no value for them.
const std::string kNotNumbers[] = {
    "", " ", "\t \t", ".", "+", "-", "+.", "-.e1", "abc", "12abc", "1 2", "- 1", "--1",
    "+-1", "0x10", "&H10", "1e", "1e+", "1e-", "e5", ".e5", "E", "1.2.3", "1..2", "1e5.5", "1e5e5",
    "1-", "1+", "inf", "nan", "1d3", "1\n", "\n1", "\r1", "\v1", std::string("1\0", 2),
    "\xA0" "1", "١",
    // One decimal separator at most, "." or ",": no thousands separators, no second point.
    ",", "+,", "-,e1", ",e5", "1,2,3", "1.234,5", "1,234.5", "1,,5", "1.,5", "1,.5", "1e2,5",
    "1,5e2,1", "1, 5", "1 ,5", "1;5",
};

TEST(NumberText, NotNumbersHaveNoValue) {
  for (const std::string& text : kNotNumbers) {
    SCOPED_TRACE("text \"" + text + "\"");
    EXPECT_EQ(roundedDown(text), kNoValue);
    EXPECT_EQ(roundedToNearest(text), kNoValue);
    EXPECT_EQ(numberEquals(text, 0), std::nullopt);
    EXPECT_EQ(numberEquals(text, 1), std::nullopt);
  }
}

const WholeCase kRoundedDown[] = {
    // Menu lines as they come.
    {"0", 0}, {"4", 4}, {"150", 150}, {"-1", -1}, {"2.9", 2}, {"12.7", 12}, {"12.9", 12},
    {"-3.5", -4}, {"-0.5", -1}, {"66.666664", 66}, {"-66.666664", -67},
    // Blanks, signs and the forms of the mantissa.
    {"  7  ", 7}, {"\t7\t", 7}, {" \t-7 \t", -7}, {"+4", 4}, {"-0", 0}, {"+0.0", 0},
    {".5", 0}, {"-.5", -1}, {"5.", 5}, {"-5.", -5}, {"007", 7}, {"-007.50", -8},
    // Exponents.
    {"1e3", 1000}, {"1E3", 1000}, {"1e+2", 100}, {"2.5E-1", 0}, {"-2.5e-1", -1}, {"250e-2", 2},
    {"-250e-2", -3}, {"1.5e1", 15}, {"0.1e1", 1}, {"7e+0", 7}, {"0e999999999", 0},
    {"1e-999999999", 0}, {"-1e-999999999", -1}, {"1e999999999", kNoValue},
    {"-1e999999999", kNoValue}, {"1e99999999999999999999999999999999", kNoValue},
    {"1e-99999999999999999999999999999999", 0}, {"-1e-99999999999999999999999999999999", -1},
    {"0.0000000000000000000000021474836475e33", kMax},
    // Exact where binary floating point is not.
    {"2.99999999999999999999", 2}, {"-2.99999999999999999999", -3},
    {"-0.0000000001", -1}, {"-2.00000000000000000000001", -3}, {"9007199254740993e-15", 9},
    {"12.000000000000000000000000000001", 12}, {"-12.000000000000000000000000000000", -12},
    {"0." + zeros(2000) + "1e2001", 1}, {"-0." + zeros(2000) + "1e2001", -1},
    {"1" + zeros(5000) + "e-5000", 1}, {"1" + zeros(5000) + ".5e-5000", 1},
    {zeros(3000) + "42", 42}, {"42." + zeros(3000), 42}, {"-42." + zeros(3000) + "1", -43},
    // The ends of the 32-bit range.
    {"2147483647", kMax}, {"2147483647.999999999999", kMax}, {"2147483648", kNoValue},
    {"21474836470e-1", kMax}, {"-2147483648", kMin}, {"-2147483647.5", kMin},
    {"-2147483648.5", kNoValue}, {"-2147483648.00000000000000000001", kNoValue},
    {"4294967297", kNoValue}, {"9999999999", kNoValue}, {"99999999999", kNoValue},
    {"9999999999e-1", 999999999}, {"18446744073709551617", kNoValue},
};

TEST(NumberText, RoundedDownIsTheExactFloor) {
  for (const WholeCase& c : kRoundedDown) {
    SCOPED_TRACE("text \"" + c.text.substr(0, 60) + "\"");
    EXPECT_EQ(roundedDown(c.text), c.expected);
  }
}

const WholeCase kRoundedToNearest[] = {
    {"0", 0}, {"1", 1}, {"2", 2}, {"1.4", 1}, {"1.9", 2}, {"-1.9", -2}, {"0.05", 0},
    // A half goes to the even neighbour, on both sides of 0.
    {"0.5", 0}, {"1.5", 2}, {"2.5", 2}, {"3.5", 4}, {"-0.5", 0}, {"-1.5", -2}, {"-2.5", -2},
    {"5e-1", 0}, {"15e-1", 2}, {"0.5e0", 0}, {"25" + zeros(40) + "e-41", 2},
    // Only an exact half is a half.
    {"2.5000000000000000001", 3}, {"2.4999999999999999999", 2}, {"0.49999999999999999999", 0},
    {"0.5000000001", 1}, {"-2.5000000000000000001", -3}, {"1e-999999999", 0},
    // The ends of the 32-bit range.
    {"2147483647.4", kMax}, {"2147483647.5", kNoValue}, {"-2147483648.5", kMin},
    {"-2147483648.6", kNoValue}, {"2147483646.5", 2147483646}, {"4294967297", kNoValue},
};

TEST(NumberText, RoundedToNearestTakesHalvesToEven) {
  for (const WholeCase& c : kRoundedToNearest) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(roundedToNearest(c.text), c.expected);
  }
}

// A comma is a decimal separator as good as a point: menus made where the locale writes
// "12,5" read as they were meant, on any machine. Each row: the text, its rounded-down value,
// its value rounded to the nearest, and whether it equals 1 (the exit flag's test).
struct CommaCase {
  std::string text;
  std::optional<std::int32_t> down;
  std::optional<std::int32_t> nearest;
  bool equalsOne;
};

const CommaCase kCommas[] = {
    {"12,5", 12, 12, false},   {"-0,5", -1, 0, false},    {"1,5e2", 150, 150, false},
    {",5", 0, 0, false},       {"-,5", -1, 0, false},     {"5,", 5, 5, false},
    {"1,0", 1, 1, true},       {"1,", 1, 1, true},        {"0,1e1", 1, 1, true},
    {" \t2,9 ", 2, 3, false},  {"-3,5", -4, -4, false},   {"66,666664", 66, 67, false},
    {"2,99999999999999999999", 2, 3, false},             {"2147483647,5", kMax, kNoValue, false},
    {"-2147483648,5", kNoValue, kMin, false},
};

TEST(NumberText, ACommaIsADecimalSeparator) {
  for (const CommaCase& c : kCommas) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(roundedDown(c.text), c.down);
    EXPECT_EQ(roundedToNearest(c.text), c.nearest);
    EXPECT_EQ(numberEquals(c.text, 1), std::optional<bool>(c.equalsOne));
    // The same number with a point reads the same.
    std::string withPoint = c.text;
    for (char& ch : withPoint) ch = ch == ',' ? '.' : ch;
    EXPECT_EQ(roundedDown(withPoint), c.down);
  }
}

struct EqualsCase {
  std::string text;
  std::int32_t whole;
  bool equal;
};

const EqualsCase kEquals[] = {
    {"1", 1, true}, {"1.0", 1, true}, {"+1", 1, true}, {"1e0", 1, true}, {"0.1e1", 1, true},
    {"  1 ", 1, true}, {"10e-1", 1, true}, {"001", 1, true}, {"1." + zeros(100), 1, true},
    {"0", 0, true}, {"-0", 0, true}, {"0e-5", 0, true}, {"-1", -1, true},
    {"-2147483648", kMin, true}, {"2147483647", kMax, true},
    {"1.5", 1, false}, {"1.5", 2, false}, {"-1", 1, false}, {"01.00001", 1, false},
    {"1.00000000000000000001", 1, false}, {"0.99999999999999999999", 1, false},
    {"2", 1, false}, {"1e-999999999", 0, false},
    // Outside the 32-bit range no whole number is equal, however the digits wrap.
    {"4294967297", 1, false}, {"2147483648", kMin, false}, {"-2147483649", kMax, false},
    {"1e999999999", 0, false},
};

TEST(NumberText, NumberEqualsComparesExactly) {
  for (const EqualsCase& c : kEquals) {
    SCOPED_TRACE("text \"" + c.text + "\" against " + std::to_string(c.whole));
    EXPECT_EQ(numberEquals(c.text, c.whole), std::optional<bool>(c.equal));
  }
}

}  // namespace
}  // namespace kav::menufile
