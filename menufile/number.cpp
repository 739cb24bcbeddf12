// Number lines of the menu file, read exactly in decimal.
//
// A number text is never converted to binary floating point: a text is taken apart into its
// sign, its significant digits and the place of its decimal point, and every answer is worked
// out from those digits. So "2.99999999999999999999" rounds down to 2, not to 3, and exponents of
// any size cost no more than their digits.
#include "menufile/menufile.h"

#include <cstddef>
#include <limits>

namespace kav::menufile {
namespace {

// Beyond this size an exponent cannot make any difference: a text would need more digits than
// memory holds to bring its value back towards the 32-bit range.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;  // 10^15

// Significant digits kept: the whole part of a number below 10^10 has at most 10 digits, and the
// digit after them decides a rounding to the nearest.
constexpr int kKeptDigits = 12;

// A number text taken apart: value = sign x 0.d1 d2 d3 ... x 10^pointPlace, with d1 non-zero.
struct DecimalNumber {
  bool negative = false;
  bool zero = true;                // no non-zero digit at all
  std::int64_t pointPlace = 0;     // digits of the value before its decimal point (may be < 1)
  char digits[kKeptDigits] = {};   // the first significant digits, '0'..'9'
  int digitCount = 0;
  bool nonZeroBeyondKept = false;  // a non-zero digit follows the kept ones
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Menus made where the decimal separator is a comma hold "12,5"; both read alike everywhere.
bool isDecimalSeparator(char c) { return c == '.' || c == ','; }

// The number `text` reads as, or nothing when it is no number. The syntax, after blanks (space,
// tab) on both sides are dropped:
//   [+|-] digits [. [digits]] [(e|E) [+|-] digits]   or   [+|-] . digits [(e|E) [+|-] digits]
// where "." stands for either decimal separator, "." or ",".
std::optional<DecimalNumber> parseDecimal(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;

  DecimalNumber number;
  std::size_t at = begin;
  if (at < end && (text[at] == '+' || text[at] == '-')) {
    number.negative = text[at] == '-';
    ++at;
  }

  // Mantissa. wholeDigitsSeen counts the digits before the point, leading zeros included;
  // leadingZeros those zeros (before the point or after it) that come before the first non-zero.
  std::int64_t wholeDigitsSeen = 0;
  std::int64_t leadingZeros = 0;
  bool anyDigit = false;
  bool pointSeen = false;
  for (; at < end; ++at) {
    const char c = text[at];
    if (isDecimalSeparator(c)) {
      if (pointSeen) return std::nullopt;  // "1.2.3", "1,2,3" and "1.234,5" are no numbers
      pointSeen = true;
      continue;
    }
    if (!isDigit(c)) break;
    anyDigit = true;
    if (!pointSeen) ++wholeDigitsSeen;
    if (number.zero && c == '0') {
      ++leadingZeros;
      continue;
    }
    number.zero = false;
    if (number.digitCount < kKeptDigits) {
      number.digits[number.digitCount++] = c;
    } else if (c != '0') {
      number.nonZeroBeyondKept = true;
    }
  }
  if (!anyDigit) return std::nullopt;

  // Exponent, saturated: its digits are read to the end but its size stops growing.
  std::int64_t exponent = 0;
  if (at < end && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < end && (text[at] == '+' || text[at] == '-')) {
      negativeExponent = text[at] == '-';
      ++at;
    }
    if (at == end || !isDigit(text[at])) return std::nullopt;
    for (; at < end && isDigit(text[at]); ++at) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (text[at] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (at != end) return std::nullopt;

  // The text is shorter than 10^15 characters, so no sum here comes near the int64 limit.
  number.pointPlace = wholeDigitsSeen - leadingZeros + exponent;
  return number;
}

// Where the fraction of a number's magnitude lies against one half.
enum class Fraction { None, BelowHalf, Half, AboveHalf };

struct SplitMagnitude {
  bool beyondRange = false;  // the magnitude is 10^10 or more
  std::int64_t whole = 0;    // the magnitude rounded down, when not beyondRange
  Fraction fraction = Fraction::None;
};

SplitMagnitude splitMagnitude(const DecimalNumber& number) {
  SplitMagnitude split;
  if (number.zero) return split;
  if (number.pointPlace > 10) {
    split.beyondRange = true;
    return split;
  }
  // Digits of the whole part: the first pointPlace significant digits, zeros where none are kept.
  const int wholeDigits = number.pointPlace > 0 ? static_cast<int>(number.pointPlace) : 0;
  for (int i = 0; i < wholeDigits; ++i) {
    split.whole = split.whole * 10 + (i < number.digitCount ? number.digits[i] - '0' : 0);
  }
  // The fraction: the digits after the whole part. Between 0 and 0.1 when the point lies before
  // further zeros (pointPlace < 0).
  bool fractionNonZero = number.nonZeroBeyondKept;
  for (int i = wholeDigits; i < number.digitCount; ++i) fractionNonZero |= number.digits[i] != '0';
  if (!fractionNonZero) return split;
  if (number.pointPlace < 0) {
    split.fraction = Fraction::BelowHalf;
    return split;
  }
  const char firstFractionDigit = number.digits[wholeDigits];  // non-zero digits follow the whole
  bool nonZeroAfterFirst = number.nonZeroBeyondKept;
  for (int i = wholeDigits + 1; i < number.digitCount; ++i) {
    nonZeroAfterFirst |= number.digits[i] != '0';
  }
  if (firstFractionDigit > '5' || (firstFractionDigit == '5' && nonZeroAfterFirst)) {
    split.fraction = Fraction::AboveHalf;
  } else if (firstFractionDigit == '5') {
    split.fraction = Fraction::Half;
  } else {
    split.fraction = Fraction::BelowHalf;
  }
  return split;
}

std::optional<std::int32_t> inInt32Range(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> roundedDown(std::string_view text) {
  const std::optional<DecimalNumber> number = parseDecimal(text);
  if (!number) return std::nullopt;
  const SplitMagnitude split = splitMagnitude(*number);
  if (split.beyondRange) return std::nullopt;
  if (!number->negative) return inInt32Range(split.whole);
  return inInt32Range(-split.whole - (split.fraction == Fraction::None ? 0 : 1));
}

std::optional<bool> numberEquals(std::string_view text, std::int32_t whole) {
  const std::optional<DecimalNumber> number = parseDecimal(text);
  if (!number) return std::nullopt;
  const SplitMagnitude split = splitMagnitude(*number);
  if (split.beyondRange || split.fraction != Fraction::None) return false;
  return (number->negative ? -split.whole : split.whole) == whole;
}

std::optional<std::int32_t> roundedToNearest(std::string_view text) {
  const std::optional<DecimalNumber> number = parseDecimal(text);
  if (!number) return std::nullopt;
  const SplitMagnitude split = splitMagnitude(*number);
  if (split.beyondRange) return std::nullopt;
  // Half to even is symmetric about 0, so the magnitude rounds and the sign follows.
  std::int64_t magnitude = split.whole;
  if (split.fraction == Fraction::AboveHalf ||
      (split.fraction == Fraction::Half && magnitude % 2 != 0)) {
    ++magnitude;
  }
  return inInt32Range(number->negative ? -magnitude : magnitude);
}

}  // namespace kav::menufile
