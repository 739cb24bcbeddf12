#include "tools/png_write.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <initializer_list>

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
// `filters` libpng may choose from; false when libpng refused it. Kept free of C++ objects with destructors: libpng leaves through longjmp.
bool writePng(png_structp png, png_infop info, const PngImage& image, int filters,
              std::vector<png_bytep>& rowPointers, png_color* palette, int paletteEntries,
              png_color_16* transparentColour) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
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

  // Drawn pictures with flat areas, like the demo disc's buttons, come out smallest with
  // unfiltered rows, photographs with libpng's choice of filter for each row: both are made,
  // and the shorter kept.
  std::string smallest;
  for (const int filters : {PNG_FILTER_NONE, PNG_ALL_FILTERS}) {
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
    const bool written = writePng(png, info, image, filters, rowPointers, palette.data(),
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

}  // namespace kav
