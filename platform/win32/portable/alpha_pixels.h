// Pixels with an alpha channel, as the Win32 layer draws a PNG with transparency.
//
// Portable C++17 (no <windows.h>): the picture code of platform/win32/ uses it, and host tests
// check it. A pixel is 0xAARRGGBB: the byte order B, G, R, A of a 32-bit DIB pixel on a
// little-endian machine. A premultiplied pixel holds each colour already multiplied by its
// alpha (alpha / 255), as AlphaBlend takes it with AC_SRC_ALPHA; AlphaBlend then draws
// colour + beneath * (255 - alpha) / 255 for each channel.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kav::win32 {

// The premultiplied form of the straight-alpha pixel `argb`: each colour c becomes
// c * alpha / 255, rounded to the nearest whole step; alpha stays.
std::uint32_t premultiplied(std::uint32_t argb);

// Premultiplies `count` pixels in place. True when any of them is not fully opaque (the
// picture then needs blending; otherwise it can be copied as it is).
bool premultiplyPixels(std::uint32_t* pixels, std::size_t count);

// The premultiplied pixel `source` laid over the opaque colour `beneath` (0xRRGGBB), as
// AlphaBlend lays it: each channel source + beneath * (255 - alpha) / 255, rounded.
std::uint32_t laidOver(std::uint32_t source, std::uint32_t beneath);

// Scales the premultiplied picture `source` (width x height, rows from the top) smoothly to
// `target` (targetWidth x targetHeight): each target pixel is the bilinear mix of the four
// source pixels around its centre, alpha mixed like the colours, so a transparent pixel adds
// nothing to its neighbours and the result is premultiplied still. The edges repeat the
// border pixels. Sizes must be at least 1 and at most 32768 pixels a side.
void scaleSmoothly(const std::uint32_t* source, int width, int height, std::uint32_t* target,
                   int targetWidth, int targetHeight);

}  // namespace kav::win32
