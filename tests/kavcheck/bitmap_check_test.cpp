// The BMP header check: sound bitmaps give their size; cut or lying ones give nothing.
#include <gtest/gtest.h>

#include "formats/bitmap_check.h"
#include "tests/kavcheck/disc_fixture.h"

namespace kav {
namespace {

using kavcheck::testing::bmpBytes;

void putU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(BitmapCheck, SoundBitmapsGiveTheirSize) {
  const std::optional<BitmapInfo> plain = checkBmp(bmpBytes(60, 20));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->width, 60);
  EXPECT_EQ(plain->height, 20);

  std::string topDown = bmpBytes(7, 3);
  putU32(topDown, 22, static_cast<std::uint32_t>(-3));
  ASSERT_TRUE(checkBmp(topDown));
  EXPECT_EQ(checkBmp(topDown)->height, 3);

  // An 8-bit bitmap with a palette of 2 colours (biClrUsed) and rows padded to 4 bytes.
  std::string palette = bmpBytes(5, 2).substr(0, 54);
  palette[28] = 8;
  putU32(palette, 46, 2);
  putU32(palette, 10, 54 + 8);
  palette += std::string(8, '\0') + std::string(2 * 8, '\x01');
  EXPECT_TRUE(checkBmp(palette));
}

TEST(BitmapCheck, BrokenOrForeignFilesGiveNothing) {
  const std::string good = bmpBytes(60, 20);
  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string zeroWidth = good;
  putU32(zeroWidth, 18, 0);
  std::string offsetPastEnd = good;
  putU32(offsetPastEnd, 10, static_cast<std::uint32_t>(good.size() + 1));
  std::string hugeHeight = good;
  putU32(hugeHeight, 22, 100000);
  std::string oddBits = good;
  oddBits[28] = 7;
  std::string jpegInside = good;
  putU32(jpegInside, 30, 4);
  const std::string cases[] = {"",       "BM",          good.substr(0, good.size() - 1),
                               badMagic, zeroWidth,     offsetPastEnd,
                               hugeHeight, oddBits,     jpegInside,
                               "GIF89a" + std::string(100, '\0')};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(checkBmp(cases[i]));
  }
}

}  // namespace
}  // namespace kav
