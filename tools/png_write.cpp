#include "tools/png_write.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <utility>

namespace kav {

namespace {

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

void appendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data),
                                                         length);
}

void flushNothing(png_structp) {}

// libpng's errors end the write through longjmp to writePng, which then answers false; its
// warnings are of no use to a test or to the demo disc maker.
[[noreturn]] void endTheWrite(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void warnNobody(png_structp, png_const_charp) {}

std::uint16_t be16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

// Writes `image` from `rowPointers` (its packed rows, complete) through `png` with the row
// `filters` libpng may choose from and zlib's `strategy`; false when libpng refused it. Kept
// free of C++ objects with destructors: libpng leaves through longjmp.
bool writePng(png_structp png, png_infop info, const PngImage& image, int filters,
              int strategy, std::vector<png_bytep>& rowPointers, png_color* palette,
              int paletteEntries, png_color_16* transparentColour) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  png_set_compression_strategy(png, strategy);
  png_set_compression_mem_level(png, 9);
  png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colourType,
               image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (paletteEntries > 0) png_set_PLTE(png, info, palette, paletteEntries);
  if (!image.transparency.empty()) {
    png_set_tRNS(png, info, image.transparency.data(),
                 static_cast<int>(image.transparency.size()), transparentColour);
  }
  png_set_compression_level(png, 9);
  // Samples are written as given: a test may want palette indices past the palette's end.
  png_set_check_for_invalid_index(png, 0);
  png_write_info(png, info);
  png_write_image(png, rowPointers.data());  // cuts out the Adam7 passes itself
  png_write_end(png, info);
  return true;
}

bool isOpaque(std::uint32_t pixel) { return (pixel >> 24) == 0xFF; }

// 8-bit RGB samples of pixels 0xAARRGGBB, their alpha left out.
PngImage rgbImage(std::uint32_t width, std::uint32_t height,
                  const std::vector<std::uint32_t>& pixels) {
  PngImage image;
  image.width = width;
  image.height = height;
  image.colourType = 2;
  image.rows.reserve(pixels.size() * 3);
  for (const std::uint32_t pixel : pixels) {
    for (const int shift : {16, 8, 0}) {
      image.rows.push_back(static_cast<std::uint8_t>((pixel >> shift) & 0xFF));
    }
  }
  return image;
}

}  // namespace

std::string encodePng(const PngImage& image) {
  const std::size_t bitsPerPixel = static_cast<std::size_t>(channels(image.colourType)) *
                                   static_cast<std::size_t>(image.bitDepth);
  const std::size_t rowBytes = (image.width * bitsPerPixel + 7) / 8;
  std::vector<std::uint8_t> rows = image.rows;
  rows.resize(rowBytes * image.height);
  std::vector<png_bytep> rowPointers(image.height);
  for (std::size_t y = 0; y < image.height; ++y) rowPointers[y] = rows.data() + y * rowBytes;

  std::vector<png_color> palette;
  for (std::size_t at = 0; at + 2 < image.palette.size(); at += 3) {
    palette.push_back({image.palette[at], image.palette[at + 1], image.palette[at + 2]});
  }
  png_color_16 transparentColour{};
  if (image.colourType == 0 && image.transparency.size() >= 2) {
    transparentColour.gray = be16(image.transparency, 0);
  } else if (image.colourType == 2 && image.transparency.size() >= 6) {
    transparentColour.red = be16(image.transparency, 0);
    transparentColour.green = be16(image.transparency, 2);
    transparentColour.blue = be16(image.transparency, 4);
  }

  // Which row filter and which zlib strategy make a picture smallest depends on the picture
  // (drawn ones with flat areas like no filter or one filter for every row, photographs
  // libpng's choice for each row): every pair is tried, and the shortest file kept.
  struct Way {
    int filters;
    int strategy;
  };
  std::vector<Way> ways;
  for (const int filters : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                            PNG_FILTER_PAETH, PNG_ALL_FILTERS}) {
    for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE}) {
      ways.push_back({filters, strategy});
    }
  }
  std::string smallest;
  for (const Way& way : ways) {
    std::string out;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, endTheWrite, warnNobody);
    if (png == nullptr) return std::string();
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
      png_destroy_write_struct(&png, nullptr);
      return std::string();
    }
    png_set_write_fn(png, &out, appendToString, flushNothing);
    const bool written =
        writePng(png, info, image, way.filters, way.strategy, rowPointers, palette.data(),
                 static_cast<int>(palette.size()), &transparentColour);
    png_destroy_write_struct(&png, &info);
    if (!written) return std::string();
    if (smallest.empty() || out.size() < smallest.size()) smallest = out;
  }
  return smallest;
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

PngImage compactImage(std::uint32_t width, std::uint32_t height,
                      const std::vector<std::uint32_t>& pixels) {
  // The distinct colours, those that are not opaque first, each group in the order met.
  std::vector<std::uint32_t> colours;
  std::unordered_map<std::uint32_t, std::size_t> entryOf;
  bool opaque = true;
  bool fitsAPalette = true;
  for (const bool translucent : {true, false}) {
    for (const std::uint32_t pixel : pixels) {
      if (isOpaque(pixel) == translucent || entryOf.count(pixel) != 0) continue;
      if (translucent) opaque = false;
      if (colours.size() == 256) {
        fitsAPalette = false;
        break;
      }
      entryOf.emplace(pixel, colours.size());
      colours.push_back(pixel);
    }
  }
  if (!fitsAPalette) {
    return opaque ? rgbImage(width, height, pixels) : rgbaImage(width, height, pixels);
  }

  PngImage image;
  image.width = width;
  image.height = height;
  image.colourType = 3;
  const std::size_t entries = colours.size();
  image.bitDepth = entries <= 2 ? 1 : entries <= 4 ? 2 : entries <= 16 ? 4 : 8;
  for (const std::uint32_t colour : colours) {
    for (const int shift : {16, 8, 0}) {
      image.palette.push_back(static_cast<std::uint8_t>((colour >> shift) & 0xFF));
    }
    if (!isOpaque(colour)) {
      image.transparency.push_back(static_cast<std::uint8_t>(colour >> 24));
    }
  }
  const std::size_t perByte = 8 / static_cast<std::size_t>(image.bitDepth);
  const std::size_t rowBytes = (width + perByte - 1) / perByte;
  image.rows.assign(rowBytes * height, 0);
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t entry = entryOf[pixels[y * width + x]];
      // The first pixel of a byte in its highest bits.
      const std::size_t shift =
          (perByte - 1 - x % perByte) * static_cast<std::size_t>(image.bitDepth);
      image.rows[y * rowBytes + x / perByte] |= static_cast<std::uint8_t>(entry << shift);
    }
  }
  return image;
}

std::string smallestPng(std::uint32_t width, std::uint32_t height,
                        const std::vector<std::uint32_t>& pixels) {
  std::string smallest = encodePng(rgbaImage(width, height, pixels));
  std::vector<PngImage> others = {compactImage(width, height, pixels)};
  if (std::all_of(pixels.begin(), pixels.end(), isOpaque)) {
    others.push_back(rgbImage(width, height, pixels));
  }
  for (const PngImage& other : others) {
    std::string bytes = encodePng(other);
    if (!bytes.empty() && bytes.size() < smallest.size()) smallest = std::move(bytes);
  }
  return smallest;
}

}  // namespace kav
