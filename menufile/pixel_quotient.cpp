// The text form of pixel quotients, which only the menu writer needs. An object file of its own,
// so a program that only reads menu files links none of it.
//
// The conversion is exact and self-contained. A float is a whole significand times 2^e; for e < 0
// that is the whole number significand x 5^-e of units of 10^e, so the value and the two ends of
// its rounding interval have exact decimal digits, which a small big number gives. The text is
// then chosen digit by digit: no floating-point arithmetic, and no library float-to-text routine
// (the standard library's brings some 180 KB of tables and code).
#include "menufile/menufile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace kav::menufile {
namespace {

// A whole number in limbs of four decimal digits, lowest first, so that every step fits 32 bits
// (a 64-bit division would bring the C runtime's helpers along). Large enough for every value
// below: a significand of 26 bits times 5^151 (114 digits), or of 24 bits times 2^104 (39).
class BigDecimal {
 public:
  explicit BigDecimal(std::uint32_t value) {
    while (value != 0) {
      limbs_[used_++] = value % kLimbBase;
      value /= kLimbBase;
    }
  }

  void timesPowerOfTwo(int power) {
    for (; power >= 18; power -= 18) multiplyBy(std::uint32_t{1} << 18);
    multiplyBy(std::uint32_t{1} << power);
  }

  void timesPowerOfFive(int power) {
    for (; power >= 8; power -= 8) multiplyBy(390625);  // 5^8
    std::uint32_t factor = 1;
    for (; power > 0; --power) factor *= 5;
    multiplyBy(factor);
  }

  // Its decimal digits, padded on the left with '0' to at least `width` characters.
  std::string digits(std::size_t width) const {
    std::string text;
    for (std::size_t i = used_; i-- > 0;) {
      std::uint32_t limb = limbs_[i];
      char four[4];
      for (int at = 3; at >= 0; --at) {
        four[at] = static_cast<char>('0' + limb % 10);
        limb /= 10;
      }
      text.append(four, 4);
    }
    const std::size_t leadingZeros = text.find_first_not_of('0');
    text.erase(0, leadingZeros == std::string::npos ? text.size() : leadingZeros);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
  }

 private:
  static constexpr std::uint32_t kLimbBase = 10000;

  // factor <= 2^18: a carry is at most the factor, so a limb times the factor plus a carry is at
  // most 10^4 x 2^18, within 32 bits.
  void multiplyBy(std::uint32_t factor) {
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < used_; ++i) {
      const std::uint32_t product = limbs_[i] * factor + carry;
      limbs_[i] = product % kLimbBase;
      carry = product / kLimbBase;
    }
    while (carry != 0) {
      limbs_[used_++] = carry % kLimbBase;
      carry /= kLimbBase;
    }
  }

  std::array<std::uint32_t, 32> limbs_{};
  std::size_t used_ = 0;
};

// Digit strings of one width, with a leading '0' to spare, so that adding one never makes them
// longer and comparing them as text compares their values.
void addOne(std::string& digits) {
  std::size_t at = digits.size();
  while (at-- > 0) {
    if (digits[at] != '9') {
      ++digits[at];
      return;
    }
    digits[at] = '0';
  }
}

bool anyNotZeroFrom(const std::string& digits, std::size_t from) {
  return digits.find_first_not_of('0', from) != std::string::npos;
}

// The shortest plain decimal that reads back as the float significand x 2^exponent (exponent <
// 0, and the value not whole), without its sign.
//
// Every decimal strictly between the midpoints to the two neighbouring floats reads back as this
// float, and so does a midpoint itself when the significand is even (reading rounds a tie to the
// even significand). The text has the fewest fraction digits that some decimal in that interval
// needs; of those decimals it is the one nearest the float, a tie going to the even last digit.
// No whole number lies in the interval: it is narrower than the distance from a fractional float
// to the nearest whole number, which is at least one step between floats.
std::string shortestFraction(std::uint32_t significand, int exponent, bool lowerStepIsHalf) {
  // The value and the interval's ends, in units of 2^(exponent - 2).
  const std::uint32_t value = significand * 4;
  const std::uint32_t low = value - (lowerStepIsHalf ? 1 : 2);
  const std::uint32_t high = value + 2;
  // Times 5^fractionDigits, each is the whole number of 10^-fractionDigits it holds.
  const int fractionDigits = 2 - exponent;
  auto exact = [&](std::uint32_t units) {
    BigDecimal number(units);
    number.timesPowerOfFive(fractionDigits);
    return number;
  };
  const BigDecimal valueNumber = exact(value);
  const BigDecimal lowNumber = exact(low);
  const BigDecimal highNumber = exact(high);
  // At least one whole digit, and one '0' to spare.
  const std::size_t width =
      std::max(highNumber.digits(0).size(), static_cast<std::size_t>(fractionDigits) + 1) + 1;
  const std::string valueDigits = valueNumber.digits(width);
  const std::string lowDigits = lowNumber.digits(width);
  const std::string highDigits = highNumber.digits(width);
  const bool endsInside = significand % 2 == 0;
  const std::size_t wholeDigits = width - static_cast<std::size_t>(fractionDigits);

  // Keeping `kept` digits from the left, candidates are the multiples of one unit of the last
  // kept place. While the kept digits of both ends are the same and the low end has more digits
  // that are not 0, no candidate lies between them: start where that stops.
  std::size_t firstDifferent = 0;
  while (lowDigits[firstDifferent] == highDigits[firstDifferent]) ++firstDifferent;
  const std::size_t lowLength = lowDigits.find_last_not_of('0') + 1;
  std::size_t kept = std::max(wholeDigits, std::min(firstDifferent, lowLength));
  for (;; ++kept) {
    // The least and the greatest candidate inside the interval, as kept digits.
    std::string least = lowDigits.substr(0, kept);
    if (!endsInside || anyNotZeroFrom(lowDigits, kept)) addOne(least);
    const std::string highKept = highDigits.substr(0, kept);
    const bool highKeptInside = endsInside || anyNotZeroFrom(highDigits, kept);
    // The greatest is highKept when that lies inside, else one unit below it.
    const bool anyInside = highKeptInside ? least <= highKept : least < highKept;
    if (!anyInside) continue;  // at kept == width the value itself is a candidate

    std::string nearest = valueDigits.substr(0, kept);
    bool roundUp = false;
    if (kept < width) {
      const char next = valueDigits[kept];
      const bool beyondHalf = anyNotZeroFrom(valueDigits, kept + 1);
      roundUp = next > '5' || (next == '5' && (beyondHalf || (nearest.back() - '0') % 2 == 1));
    }
    if (roundUp) {
      std::string up = nearest;
      addOne(up);
      // Rounded up past the greatest candidate inside, the one below is the nearest inside.
      const bool upInside = highKeptInside ? up <= highKept : up < highKept;
      if (upInside) nearest = up;
    } else if (nearest < least) {
      nearest = least;  // rounded down below the interval: the one above lies inside
    }

    std::string text = nearest.substr(0, wholeDigits);
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    std::string fraction = nearest.substr(wholeDigits);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (!fraction.empty()) {
      text += '.';
      text += fraction;
    }
    return text;
  }
}

}  // namespace

std::string formatPixelQuotient(float quotient) {
  std::uint32_t bits;
  static_assert(sizeof bits == sizeof quotient, "a float of 32 bits");
  std::memcpy(&bits, &quotient, sizeof bits);
  const bool negative = (bits >> 31) != 0;
  const int biasedExponent = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (biasedExponent == 0xFF) return "0";  // infinite or not a number

  // quotient = +-significand x 2^exponent
  std::uint32_t significand = fraction;
  int exponent = -149;
  if (biasedExponent != 0) {
    significand |= std::uint32_t{1} << 23;
    exponent = biasedExponent - 150;
  }
  if (significand == 0) return "0";  // -0 too
  const std::string sign = negative ? "-" : "";

  // A whole value: its exact digits.
  if (exponent >= 0) {
    BigDecimal whole(significand);
    whole.timesPowerOfTwo(exponent);
    return sign + whole.digits(1);
  }
  if (exponent > -32 && (significand & ((std::uint32_t{1} << -exponent) - 1)) == 0) {
    return sign + std::to_string(significand >> -exponent);
  }
  // The float below the least significand of an exponent is half a step away.
  const bool lowerStepIsHalf = fraction == 0 && biasedExponent > 1;
  return sign + shortestFraction(significand, exponent, lowerStepIsHalf);
}

}  // namespace kav::menufile
