// PNG files made from pixels, for the demo disc maker and for tests: every colour type and bit
// depth, interlaced or not, with a palette and a transparency chunk where asked. The pixel data
// is stored, not compressed (deflate's stored blocks), which every decoder reads. Host only: no
// shipped program writes a PNG. Portable C++17.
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
  // interlaced images too (encodePng cuts out the seven passes).
  std::vector<std::uint8_t> rows;
  std::vector<std::uint8_t> palette;       // PLTE: r, g, b for each entry
  std::vector<std::uint8_t> transparency;  // tRNS, written as given when not empty
};

// The bytes of a PNG file holding `image`.
std::string encodePng(const PngImage& image);

// An 8-bit RGB-and-alpha image of width x height pixels, each 0xAARRGGBB, row by row from
// the top.
PngImage rgbaImage(std::uint32_t width, std::uint32_t height,
                   const std::vector<std::uint32_t>& pixels);

}  // namespace kav
