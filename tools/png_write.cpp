#include "tools/png_write.h"

#include <cstddef>
#include <initializer_list>

#include "formats/png_check.h"

namespace kav {

namespace {

void appendBe32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
  appendBe32(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  appendBe32(out, pngCrc(typed));
}

// A zlib stream of `data` in stored deflate blocks of at most 65535 bytes.
std::string storedZlib(const std::string& data) {
  std::string out("\x78\x01", 2);
  std::size_t at = 0;
  do {
    const std::size_t length = data.size() - at < 65535 ? data.size() - at : 65535;
    const bool last = at + length == data.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>((~length >> 8) & 0xFF);
    out.append(data, at, length);
    at += length;
  } while (at < data.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char byte : data) {
    a = (a + static_cast<unsigned char>(byte)) % 65521;
    b = (b + a) % 65521;
  }
  appendBe32(out, (b << 16) | a);
  return out;
}

int channels(int colourType) {
  switch (colourType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

}  // namespace

std::string encodePng(const PngImage& image) {
  const std::size_t bitsPerPixel = static_cast<std::size_t>(channels(image.colourType)) *
                                   static_cast<std::size_t>(image.bitDepth);
  const std::size_t rowBytes = (image.width * bitsPerPixel + 7) / 8;
  // The bits of pixel x of row y, read from the packed rows.
  const auto bitsAt = [&](std::size_t x, std::size_t y) {
    std::uint64_t value = 0;
    const std::size_t first = y * rowBytes * 8 + x * bitsPerPixel;
    for (std::size_t bit = first; bit < first + bitsPerPixel; ++bit) {
      const std::size_t byte = bit / 8;
      const int set = byte < image.rows.size() ? (image.rows[byte] >> (7 - bit % 8)) & 1 : 0;
      value = (value << 1) | static_cast<std::uint64_t>(set);
    }
    return value;
  };
  std::string raw;
  // Adam7: the passes' starting columns and rows and their steps; one pass of all pixels else.
  static const int kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  static const int kWhole[1][4] = {{0, 0, 1, 1}};
  const int passes = image.interlaced ? 7 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int* p = image.interlaced ? kAdam7[pass] : kWhole[0];
    for (std::size_t y = static_cast<std::size_t>(p[1]); y < image.height;
         y += static_cast<std::size_t>(p[3])) {
      if (static_cast<std::size_t>(p[0]) >= image.width) break;
      std::string row(1, '\0');  // filter: none
      int filled = 0;
      std::uint64_t pending = 0;
      for (std::size_t x = static_cast<std::size_t>(p[0]); x < image.width;
           x += static_cast<std::size_t>(p[2])) {
        if (bitsPerPixel % 8 == 0) {
          const std::size_t first = y * rowBytes + x * bitsPerPixel / 8;
          for (std::size_t i = first; i < first + bitsPerPixel / 8; ++i) {
            row += static_cast<char>(i < image.rows.size() ? image.rows[i] : 0);
          }
          continue;
        }
        pending = (pending << bitsPerPixel) | bitsAt(x, y);
        filled += static_cast<int>(bitsPerPixel);
        while (filled >= 8) {
          filled -= 8;
          row += static_cast<char>((pending >> filled) & 0xFF);
        }
      }
      if (filled > 0) row += static_cast<char>((pending << (8 - filled)) & 0xFF);
      raw += row;
    }
  }
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  appendBe32(header, image.width);
  appendBe32(header, image.height);
  header += static_cast<char>(image.bitDepth);
  header += static_cast<char>(image.colourType);
  header += std::string(2, '\0');  // deflate, adaptive filters
  header += static_cast<char>(image.interlaced ? 1 : 0);
  appendChunk(out, "IHDR", header);
  if (!image.palette.empty()) {
    appendChunk(out, "PLTE", std::string(image.palette.begin(), image.palette.end()));
  }
  if (!image.transparency.empty()) {
    appendChunk(out, "tRNS", std::string(image.transparency.begin(), image.transparency.end()));
  }
  appendChunk(out, "IDAT", storedZlib(raw));
  appendChunk(out, "IEND", std::string());
  return out;
}

PngImage rgbaImage(std::uint32_t width, std::uint32_t height,
                   const std::vector<std::uint32_t>& pixels) {
  PngImage image;
  image.width = width;
  image.height = height;
  image.rows.reserve(pixels.size() * 4);
  for (const std::uint32_t pixel : pixels) {
    for (const int shift : {16, 8, 0, 24}) {
      image.rows.push_back(static_cast<std::uint8_t>((pixel >> shift) & 0xFF));
    }
  }
  return image;
}

}  // namespace kav
