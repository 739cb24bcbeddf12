// The text form of pixel quotients (menu lines 5 and 6): plain, shortest, and read back by the
// readers as exactly the whole pixel the float lies in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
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
