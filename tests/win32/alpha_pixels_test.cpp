// Pixels with alpha as the Win32 layer draws a PNG: premultiplication and its rounding, a
// premultiplied pixel laid over a colour as AlphaBlend lays it, and smooth scaling that keeps
// transparent pixels from colouring their neighbours.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/portable/alpha_pixels.h"

namespace kav::win32 {
namespace {

int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

TEST(AlphaPixels, PremultipliedThenLaidOverIsTheBlendThePngAsksFor) {
  struct Row {
    std::uint32_t argb;     // straight alpha, as the PNG holds it
    std::uint32_t beneath;  // 0xRRGGBB
    std::uint32_t premultiplied;
  };
  const Row rows[] = {
      {0x00FF8040u, 0x204080u, 0x00000000u},  // alpha 0: the colour beneath, all of it
      {0xFFFF8040u, 0x204080u, 0xFFFF8040u},  // alpha 255: the pixel, nothing beneath
      {0x80FF8040u, 0x204080u, 0x80804020u},  // alpha 128: 255 -> 128, 128 -> 64, 64 -> 32
      {0x80FFFFFFu, 0x000000u, 0x80808080u},
      {0x01FFFFFFu, 0xFFFFFFu, 0x01010101u},  // 255 * 1 / 255 = 1
      {0x7F010101u, 0x000000u, 0x7F000000u},  // 1 * 127 / 255 = 0.498: rounds down
      {0x80010101u, 0x000000u, 0x80010101u},  // 1 * 128 / 255 = 0.502: rounds up
      {0xC0336699u, 0xFF0000u, 0xC0264D73u},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.argb));
    const std::uint32_t premultiplied = kav::win32::premultiplied(row.argb);
    EXPECT_EQ(premultiplied, row.premultiplied);
    const std::uint32_t shown = laidOver(premultiplied, row.beneath);
    const int alpha = channel(row.argb, 24);
    for (const int shift : {16, 8, 0}) {
      const double exact = (channel(row.argb, shift) * alpha +
                            channel(row.beneath, shift) * (255 - alpha)) / 255.0;
      EXPECT_LE(std::abs(channel(shown, shift) - exact), 1.0) << "channel at bit " << shift;
    }
  }
}

TEST(AlphaPixels, PremultiplyingTellsWhetherAnyPixelIsTranslucent) {
  std::vector<std::uint32_t> opaque = {0xFF102030u, 0xFFFFFFFFu};
  EXPECT_FALSE(premultiplyPixels(opaque.data(), opaque.size()));
  EXPECT_EQ(opaque, (std::vector<std::uint32_t>{0xFF102030u, 0xFFFFFFFFu}));
  std::vector<std::uint32_t> corner = {0x00FFFFFFu, 0xFF102030u};
  EXPECT_TRUE(premultiplyPixels(corner.data(), corner.size()));
  EXPECT_EQ(corner, (std::vector<std::uint32_t>{0x00000000u, 0xFF102030u}));
}

TEST(AlphaPixels, SmoothScalingKeepsTransparencyAndPremultiplication) {
  // Two pixels: a transparent one (its colour gone, premultiplied) and an opaque red one.
  const std::vector<std::uint32_t> source = {0x00000000u, 0xFFFF0000u};
  for (const int targetWidth : {2, 3, 5, 8}) {
    SCOPED_TRACE(targetWidth);
    std::vector<std::uint32_t> target(static_cast<std::size_t>(targetWidth) * 3);
    scaleSmoothly(source.data(), 2, 1, target.data(), targetWidth, 3);
    for (int y = 0; y < 3; ++y) {
      const std::uint32_t* row = target.data() + static_cast<std::size_t>(y) * targetWidth;
      // The ends are the source's own pixels; between them alpha rises, and the colour with it:
      // never a colour stronger than its alpha (premultiplied), never green or blue.
      EXPECT_EQ(row[0], 0x00000000u);
      EXPECT_EQ(row[targetWidth - 1], 0xFFFF0000u);
      for (int x = 1; x < targetWidth; ++x) {
        EXPECT_GE(channel(row[x], 24), channel(row[x - 1], 24));
        EXPECT_LE(channel(row[x], 16), channel(row[x], 24));
        EXPECT_EQ(row[x] & 0xFFFFu, 0u);
      }
    }
  }
  // At 1.5 the middle pixel is a blend, neither end.
  std::vector<std::uint32_t> target(3);
  scaleSmoothly(source.data(), 2, 1, target.data(), 3, 1);
  EXPECT_EQ(target[1], 0x80800000u);
}

}  // namespace
}  // namespace kav::win32
