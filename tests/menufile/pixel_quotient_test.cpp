// The text form of pixel quotients (menu lines 5 and 6): plain, shortest, and read back by the
// readers as exactly the whole pixel the float lies in.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "menufile/menufile.h"

namespace kav::menufile {
namespace {

struct FormatCase {
  float quotient;
  const char* text;
};

TEST(PixelQuotient, WholeValuesAreBareDigitsAndFractionsShortestPlainDecimals) {
  const FormatCase cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {8.0f, "8"},
      {-3.0f, "-3"},
      {120.0f, "120"},
      {1000.0f / 15, "66.666664"},
      {-1000.0f / 15, "-66.666664"},
      {0.5f, "0.5"},
      {-0.1f, "-0.1"},
      {7.2f, "7.2"},
      {16777216.0f, "16777216"},
      {2147483520.0f, "2147483520"},
      {-2147483648.0f, "-2147483648"},
      {1e20f, "100000002004087734272"},
      {1e-30f, "0.000000000000000000000000000001"},
      {std::numeric_limits<float>::denorm_min(),
       "0.000000000000000000000000000000000000000000001"},
      {std::numeric_limits<float>::infinity(), "0"},
      {-std::numeric_limits<float>::infinity(), "0"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatPixelQuotient(c.quotient), c.text);
  }
}

// The decimal with one fraction digit less, cut towards 0 or moved away from 0 by one unit of
// its last place. "66.666664" gives "66.66666" and "66.66667".
std::string withOneDigitLess(const std::string& text, bool awayFromZero) {
  std::string shorter = text.substr(0, text.size() - 1);
  if (shorter.back() == '.') shorter.pop_back();
  if (!awayFromZero) return shorter;
  std::size_t at = shorter.size();
  while (at > 0) {
    --at;
    char& c = shorter[at];
    if (c == '.') continue;
    if (c == '-') break;
    if (c != '9') {
      ++c;
      return shorter;
    }
    c = '0';
  }
  shorter.insert(shorter[0] == '-' ? 1 : 0, "1");
  return shorter;
}

// The standard library's shortest plain form of a float, as the menu writer wants it: no "-0",
// and "0" for what is not finite. The programs do not link it; here it is the yardstick.
std::string libraryText(float quotient) {
  if (!std::isfinite(quotient)) return "0";
  char buffer[64];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, quotient, std::chars_format::fixed);
  const std::string text(buffer, result.ptr);
  return text == "-0" ? "0" : text;
}

float floatOfBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The same text as the library's for floats of every exponent, both signs: the edges of each
// exponent's significands (where the step to the float below halves), and random bit patterns.
TEST(PixelQuotient, SameTextAsTheLibrarysShortestForm) {
  auto check = [](std::uint32_t bits) {
    const float quotient = floatOfBits(bits);
    const std::string text = formatPixelQuotient(quotient);
    if (text == libraryText(quotient)) return ::testing::AssertionSuccess();
    char hex[8];
    const std::to_chars_result end = std::to_chars(hex, hex + sizeof hex, bits, 16);
    return ::testing::AssertionFailure()
           << "bits 0x" << std::string(hex, end.ptr) << ": \"" << text
           << "\", the library gives \"" << libraryText(quotient) << "\"";
  };
  const std::uint32_t edges[] = {0, 1, 2, 3, 0x400000, 0x555555, 0x7FFFFE, 0x7FFFFF};
  std::mt19937 random(20240612);
  for (std::uint32_t exponent = 0; exponent <= 0xFF; ++exponent) {
    for (std::uint32_t sign : {0u, 0x80000000u}) {
      for (std::uint32_t significand : edges) {
        ASSERT_TRUE(check(sign | exponent << 23 | significand));
      }
      for (int i = 0; i < 64; ++i) {
        ASSERT_TRUE(check(sign | exponent << 23 | (random() & 0x7FFFFF)));
      }
    }
  }
  for (int i = 0; i < 200000; ++i) ASSERT_TRUE(check(static_cast<std::uint32_t>(random())));
}

// Everything a menu reader relies on for one quotient.
::testing::AssertionResult readsBackExactly(float quotient) {
  const std::string text = formatPixelQuotient(quotient);
  auto fault = [&](const char* what) {
    return ::testing::AssertionFailure() << "quotient " << std::hexfloat << quotient << " as \""
                                         << text << "\": " << what;
  };
  if (text.find_first_not_of("-.0123456789") != std::string::npos) return fault("not plain");
  const double floorValue = std::floor(static_cast<double>(quotient));
  if (roundedDown(text) != std::optional<std::int32_t>(static_cast<std::int32_t>(floorValue))) {
    return fault("rounds down to another pixel");
  }
  if (std::strtof(text.c_str(), nullptr) != quotient) return fault("reads back as another float");
  if (quotient == floorValue) {
    if (text.find('.') != std::string::npos) return fault("whole value with a point");
    if (numberEquals(text, static_cast<std::int32_t>(floorValue)) != true) {
      return fault("not equal to its whole value");
    }
    return ::testing::AssertionSuccess();
  }
  // Shortest: no decimal with fewer fraction digits reads back as the same float, and the two
  // nearest such decimals are the ones either side of it.
  if (text.back() == '0') return fault("trailing zero");
  for (bool awayFromZero : {false, true}) {
    const std::string shorter = withOneDigitLess(text, awayFromZero);
    if (std::strtof(shorter.c_str(), nullptr) == quotient) return fault("a shorter text exists");
  }
  return ::testing::AssertionSuccess();
}

// Every place the editor can hold, in twips, divided by the twips-per-pixel factors of the usual
// screen resolutions (96, 120, 144, 150 and 72 DPI), the way the editor divides: in single
// precision, or in double precision and then narrowed.
TEST(PixelQuotient, EveryTwipsPlaceReadsBackAsItsPixel) {
  const double factors[] = {15, 12, 10, 9.6, 20};
  for (double factor : factors) {
    SCOPED_TRACE("factor " + std::to_string(factor));
    for (int twips = -100000; twips <= 100000; ++twips) {
      ASSERT_TRUE(readsBackExactly(static_cast<float>(twips) / static_cast<float>(factor)));
      ASSERT_TRUE(readsBackExactly(static_cast<float>(twips / factor)));
    }
  }
}

// The floats closest to a whole number on either side, where a rounding text would land on the
// wrong pixel, up to where floats stop holding fractions.
TEST(PixelQuotient, FloatsBesideWholeNumbersKeepTheirPixel) {
  for (std::int64_t whole = -(1 << 24); whole <= (1 << 24);
       whole += (std::llabs(whole) < 4096 ? 1 : 997)) {
    const auto at = static_cast<float>(whole);
    for (float quotient : {std::nextafter(at, -INFINITY), at, std::nextafter(at, INFINITY)}) {
      ASSERT_TRUE(readsBackExactly(quotient));
    }
  }
}

}  // namespace
}  // namespace kav::menufile
