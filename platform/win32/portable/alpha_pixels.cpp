#include "platform/win32/portable/alpha_pixels.h"

#include <cstdint>
#include <initializer_list>

namespace kav::win32 {

namespace {

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

// value / 255 rounded to the nearest whole number, for value up to 255 * 255.
std::uint32_t divideBy255(std::uint32_t value) { return (value + 127u) / 255u; }

}  // namespace

std::uint32_t premultiplied(std::uint32_t argb) {
  const std::uint32_t alpha = channel(argb, 24);
  if (alpha == 255) return argb;
  std::uint32_t result = alpha << 24;
  for (const int shift : {16, 8, 0}) result |= divideBy255(channel(argb, shift) * alpha) << shift;
  return result;
}

bool premultiplyPixels(std::uint32_t* pixels, std::size_t count) {
  bool translucent = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (channel(pixels[i], 24) != 255) {
      translucent = true;
      pixels[i] = premultiplied(pixels[i]);
    }
  }
  return translucent;
}

std::uint32_t laidOver(std::uint32_t source, std::uint32_t beneath) {
  const std::uint32_t rest = 255u - channel(source, 24);
  std::uint32_t result = 0;
  for (const int shift : {16, 8, 0}) {
    const std::uint32_t value = channel(source, shift) + divideBy255(channel(beneath, shift) * rest);
    result |= (value > 255u ? 255u : value) << shift;
  }
  return result;
}

void scaleSmoothly(const std::uint32_t* source, int width, int height, std::uint32_t* target,
                   int targetWidth, int targetHeight) {
  // Fixed point, 8 bits of fraction: the source place of a target pixel's centre is
  // (t + 0.5) * size / targetSize - 0.5, that is floor((2 t + 1) size 128 / targetSize) - 128,
  // taken apart so that 32 bits hold every step for sides of up to 2^15 pixels (a 64-bit
  // division would bring the C runtime's helper): with (2 t + 1) size = whole targetSize + rest,
  // it is whole 128 + floor(rest 128 / targetSize) - 128.
  const auto place = [](int t, int size, int targetSize, int& first, std::uint32_t& weight) {
    const std::uint32_t centres = (2 * static_cast<std::uint32_t>(t) + 1) * size;
    const std::uint32_t whole = centres / targetSize;
    const std::uint32_t rest = centres % targetSize;
    const std::int32_t at =
        static_cast<std::int32_t>(whole * 128 + rest * 128 / targetSize) - 128;
    if (at <= 0) {
      first = 0;
      weight = 0;
    } else {
      first = static_cast<int>(at >> 8);
      weight = static_cast<std::uint32_t>(at & 0xFF);
      if (first >= size - 1) {
        first = size - 1;
        weight = 0;
      }
    }
  };
  for (int ty = 0; ty < targetHeight; ++ty) {
    int y0 = 0;
    std::uint32_t wy = 0;
    place(ty, height, targetHeight, y0, wy);
    const int y1 = y0 + 1 < height ? y0 + 1 : y0;
    const std::uint32_t* row0 = source + static_cast<std::size_t>(y0) * width;
    const std::uint32_t* row1 = source + static_cast<std::size_t>(y1) * width;
    std::uint32_t* out = target + static_cast<std::size_t>(ty) * targetWidth;
    for (int tx = 0; tx < targetWidth; ++tx) {
      int x0 = 0;
      std::uint32_t wx = 0;
      place(tx, width, targetWidth, x0, wx);
      const int x1 = x0 + 1 < width ? x0 + 1 : x0;
      std::uint32_t pixel = 0;
      for (const int shift : {24, 16, 8, 0}) {
        const std::uint32_t top = channel(row0[x0], shift) * (256 - wx) + channel(row0[x1], shift) * wx;
        const std::uint32_t bottom =
            channel(row1[x0], shift) * (256 - wx) + channel(row1[x1], shift) * wx;
        const std::uint32_t mixed = (top * (256 - wy) + bottom * wy + (1u << 15)) >> 16;
        pixel |= (mixed > 255u ? 255u : mixed) << shift;
      }
      out[tx] = pixel;
    }
  }
}

}  // namespace kav::win32
