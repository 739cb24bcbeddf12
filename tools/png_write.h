// PNG files made from pixels, for the demo disc maker and for tests: every colour type and bit
// depth, interlaced or not, with a palette and a transparency chunk where asked, compressed by
// libpng (deflate at the highest level, with the row filter and zlib strategy that make the
// file shortest).
// Host only: no shipped program writes a PNG. Portable C++17.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kav {

struct PngImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 8;    // 1, 2, 4, 8 or 16
  int colourType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGB and alpha
  bool interlaced = false;  // Adam7
  // The image's samples, row by row from the top, packed as the format packs them (several
  // pixels a byte below 8 bits, 16-bit samples high byte first), with no filter byte: for
  // interlaced images too (encodePng cuts out the seven passes). Missing bytes are zero.
  std::vector<std::uint8_t> rows;
  std::vector<std::uint8_t> palette;       // PLTE: r, g, b for each entry
  // tRNS when not empty: an alpha byte for each of the first palette entries, or the one
  // transparent grey (2 bytes) or RGB (6 bytes) value, 16-bit samples high byte first.
  std::vector<std::uint8_t> transparency;
};

// The bytes of a PNG file holding `image`: the signature, IHDR, PLTE and tRNS where given,
// IDAT and IEND, nothing else. Empty when libpng refuses the image (a palette image without a
// palette, a bit depth its colour type does not have).
std::string encodePng(const PngImage& image);

// An 8-bit RGB-and-alpha image of width x height pixels, each 0xAARRGGBB, row by row from
// the top.
PngImage rgbaImage(std::uint32_t width, std::uint32_t height,
                   const std::vector<std::uint32_t>& pixels);

// The same pixels at the fewest bits a pixel, no pixel changed: with at most 256 distinct
// colours a palette of them at 1, 2, 4 or 8 bits a pixel, the colours that are not opaque first
// with their alpha in tRNS; else 8-bit RGB when every pixel is opaque, else 8-bit RGB and alpha.
PngImage compactImage(std::uint32_t width, std::uint32_t height,
                      const std::vector<std::uint32_t>& pixels);

// The shortest PNG file of these pixels (as for rgbaImage) that encodePng makes of
// compactImage's form, 8-bit RGB (when every pixel is opaque) and 8-bit RGB and alpha: a
// palette's own bytes can outweigh what it saves on a small or smooth picture.
std::string smallestPng(std::uint32_t width, std::uint32_t height,
                        const std::vector<std::uint32_t>& pixels);

}  // namespace kav
