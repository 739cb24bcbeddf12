// The shared helpers of the platform contract: half-even rounding and the z-order placement that
// converts a window's twips into the pixels SetWindowPos takes.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <string>

#include "platform/controls.h"
#include "platform/services.h"
#include "platform/testing/test_platform.h"

namespace kav::testing {
namespace {

TEST(RoundHalfEven, RoundsToNearestAndHalvesToTheEvenNeighbour) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    double value;
    int expected;
  };
  const Case cases[] = {
      {0.0, 0},
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {-3.5, -4},
      {0.49999, 0},
      {0.49999999999999994, 0},  // adding 0.5 and truncating would give 1
      {2.4, 2},
      {2.6, 3},
      {-2.4, -2},
      {-2.6, -3},
      {26.0, 26},
      {389.99999, 390},
      {2147483646.5, 2147483646},
      {2147483647.4, kMax},
      {2147483647.5, kMax},  // rounds to 2^31, beyond int: clamps
      {-2147483648.5, kMin},
      {1e300, kMax},
      {-1e300, kMin},
      {std::numeric_limits<double>::infinity(), kMax},
      {-std::numeric_limits<double>::infinity(), kMin},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::setprecision(17) << c.value);
    EXPECT_EQ(roundHalfEven(c.value), c.expected);
  }
}

TEST(PlaceInZOrder, PassesThePixelRectangleOfTheWindowRoundedHalfEven) {
  struct Case {
    const char* what;
    double tppX, tppY;
    Twips left, top, width, height;
    int insertAfter;
    std::vector<std::string> expectedArgs;
  };
  const Case cases[] = {
      {"whole pixels", 15, 15, 2040, 1500, 4530, 3030, zorder::kTopmost,
       {"Form1", "-1", "136", "100", "302", "202", "80"}},
      // 2.5 -> 2, 3.5 -> 4, 1.5 -> 2, 4.5 -> 4 pixels
      {"half pixels", 15, 15, 37.5, 52.5, 22.5, 67.5, zorder::kNoTopmost,
       {"Form1", "-2", "2", "4", "2", "4", "80"}},
      // x and width by 12, y and height by 15: 3.5 -> 4, 3, 302, 202
      {"unequal factors", 12, 15, 42, 45, 3624, 3030, zorder::kTopmost,
       {"Form1", "-1", "4", "3", "302", "202", "80"}},
      {"unequal factors the other way", 15, 12, 45, 42, 4530, 2424, zorder::kNoTopmost,
       {"Form1", "-2", "3", "4", "302", "202", "80"}},
      {"negative place", 15, 15, -2257.5, -22.5, 15, 15, zorder::kTopmost,
       {"Form1", "-1", "-150", "-2", "1", "1", "80"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPlatform sys;
    sys.tppX = c.tppX;
    sys.tppY = c.tppY;
    Window form("Form1", c.tppX, c.tppY);
    form.move(c.left, c.top, c.width, c.height);
    placeInZOrder(sys, form, c.insertAfter);
    EXPECT_EQ(sys.calls(), (std::vector<Call>{{"setWindowPos", c.expectedArgs}}));
    EXPECT_EQ(sys.isTopmost(form), c.insertAfter == zorder::kTopmost);
    // The window keeps its own place and size, in twips, and is shown.
    EXPECT_EQ(form.left(), c.left);
    EXPECT_EQ(form.top(), c.top);
    EXPECT_EQ(form.width(), c.width);
    EXPECT_EQ(form.height(), c.height);
    EXPECT_TRUE(form.visible());
  }
}

}  // namespace
}  // namespace kav::testing
