// encodePng: every colour type, bit depth and interlacing gives a file that libpng reads back
// to the very samples, palette and transparency it was given, whichever row filters it kept;
// an image libpng cannot write gives no file. compactImage and smallestPng: the fewest bits a
// pixel and the shortest file read back to the same pixels.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/png_write.h"

namespace kav {
namespace {

struct Decoded {
  bool read = false;
  std::uint32_t width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  bool interlaced = false;
  std::vector<std::uint8_t> rows;  // packed as PngImage::rows
  std::vector<std::uint8_t> palette;
  std::vector<std::uint8_t> transparency;  // as PngImage::transparency
};

struct Source {
  const std::string* bytes;
  std::size_t at;
};

void readFromString(png_structp png, png_bytep data, png_size_t length) {
  Source& source = *static_cast<Source*>(png_get_io_ptr(png));
  if (source.at + length > source.bytes->size()) png_error(png, "past the end");
  source.bytes->copy(reinterpret_cast<char*>(data), length, source.at);
  source.at += length;
}

void put16(std::vector<std::uint8_t>& out, png_uint_16 value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Fills `decoded` from `png` (reading from a Source); leaves it unread when libpng fails.
// Nothing with a destructor lives here: libpng leaves through longjmp.
void readInto(png_structp png, png_infop info, Decoded& decoded, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return;
  png_read_info(png, info);
  decoded.width = png_get_image_width(png, info);
  decoded.height = png_get_image_height(png, info);
  decoded.bitDepth = png_get_bit_depth(png, info);
  decoded.colourType = png_get_color_type(png, info);
  decoded.interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries) != 0) {
    for (int i = 0; i < entries; ++i) {
      decoded.palette.insert(decoded.palette.end(),
                             {palette[i].red, palette[i].green, palette[i].blue});
    }
  }
  png_bytep alpha = nullptr;
  int transparent = 0;
  png_color_16p colour = nullptr;
  if (png_get_tRNS(png, info, &alpha, &transparent, &colour) != 0) {
    if (decoded.colourType == PNG_COLOR_TYPE_PALETTE) {
      decoded.transparency.assign(alpha, alpha + transparent);
    } else if (decoded.colourType == PNG_COLOR_TYPE_GRAY) {
      put16(decoded.transparency, colour->gray);
    } else {
      put16(decoded.transparency, colour->red);
      put16(decoded.transparency, colour->green);
      put16(decoded.transparency, colour->blue);
    }
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  decoded.rows.assign(rowBytes * decoded.height, 0);
  rows.resize(decoded.height);
  for (std::size_t y = 0; y < decoded.height; ++y) rows[y] = decoded.rows.data() + y * rowBytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  decoded.read = true;
}

Decoded decode(const std::string& bytes) {
  Decoded decoded;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Source source{&bytes, 0};
  png_set_read_fn(png, &source, readFromString);
  std::vector<png_bytep> rows;
  readInto(png, info, decoded, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return decoded;
}

int channelsOf(int colourType) {
  return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
}

// An image of width x height with samples that vary from pixel to pixel (the bits past a
// row's last pixel zero), and a full palette for a palette image.
PngImage image(std::uint32_t width, std::uint32_t height, int colourType, int bitDepth) {
  PngImage made;
  made.width = width;
  made.height = height;
  made.colourType = colourType;
  made.bitDepth = bitDepth;
  const std::size_t rowBits = std::size_t{width} * channelsOf(colourType) * bitDepth;
  const std::size_t rowBytes = (rowBits + 7) / 8;
  std::uint32_t state = 12345;
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t at = 0; at < rowBytes; ++at) {
      state = state * 1103515245u + 12345u;
      std::uint8_t byte = static_cast<std::uint8_t>(state >> 16);
      if (at == rowBytes - 1 && rowBits % 8 != 0) byte &= 0xFF << (8 - rowBits % 8);
      made.rows.push_back(byte);
    }
  }
  if (colourType == 3) {
    for (int entry = 0; entry < (1 << bitDepth); ++entry) {
      made.palette.insert(made.palette.end(), {static_cast<std::uint8_t>(entry),
                                               static_cast<std::uint8_t>(255 - entry),
                                               static_cast<std::uint8_t>(entry * 7)});
    }
  }
  return made;
}

TEST(PngWrite, EveryKindOfImageReadsBackAsItWasGiven) {
  struct Row {
    const char* what;
    PngImage image;
  };
  std::vector<Row> rows;
  for (const int depth : {1, 2, 4, 8, 16}) {
    rows.push_back({"grey", image(13, 5, 0, depth)});
    if (depth <= 8) rows.push_back({"palette", image(13, 5, 3, depth)});
    if (depth >= 8) {
      rows.push_back({"RGB", image(13, 5, 2, depth)});
      rows.push_back({"grey and alpha", image(13, 5, 4, depth)});
      rows.push_back({"RGB and alpha", image(13, 5, 6, depth)});
    }
  }
  for (const int type : {0, 2, 3, 4, 6}) {
    Row interlaced{"interlaced", image(9, 11, type, 8)};
    interlaced.image.interlaced = true;
    rows.push_back(interlaced);
  }
  Row interlacedBits{"interlaced, 2 bits a pixel", image(10, 3, 0, 2)};
  interlacedBits.image.interlaced = true;
  rows.push_back(interlacedBits);
  Row paletteAlpha{"palette with transparent entries", image(6, 4, 3, 4)};
  paletteAlpha.image.transparency = {0, 128, 255};
  rows.push_back(paletteAlpha);
  Row greyKey{"grey with a transparent grey", image(6, 4, 0, 16)};
  greyKey.image.transparency = {0x12, 0x34};
  rows.push_back(greyKey);
  Row rgbKey{"RGB with a transparent colour", image(6, 4, 2, 8)};
  rgbKey.image.transparency = {0, 1, 0, 2, 0, 3};
  rows.push_back(rgbKey);
  // A drawn picture of flat rows, as the demo disc's buttons are.
  std::vector<std::uint32_t> flat(150 * 28);
  for (std::size_t at = 0; at < flat.size(); ++at) flat[at] = 0xFF000000u | (at / 150) * 0x050403u;
  rows.push_back({"a drawn picture", rgbaImage(150, 28, flat)});

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PngImage& given = rows[i].image;
    SCOPED_TRACE(testing::Message() << "row " << i << ": " << rows[i].what << ", type "
                                    << given.colourType << ", " << given.bitDepth << " bits");
    const std::string bytes = encodePng(given);
    const Decoded read = decode(bytes);
    ASSERT_TRUE(read.read);
    EXPECT_EQ(read.width, given.width);
    EXPECT_EQ(read.height, given.height);
    EXPECT_EQ(read.bitDepth, given.bitDepth);
    EXPECT_EQ(read.colourType, given.colourType);
    EXPECT_EQ(read.interlaced, given.interlaced);
    EXPECT_EQ(read.rows, given.rows);
    EXPECT_EQ(read.palette, given.palette);
    EXPECT_EQ(read.transparency, given.transparency);
  }
}

TEST(PngWrite, ADrawnPictureIsCompressed) {
  // The demo disc's buttons are 150 x 28: 16,828 bytes of samples with their filter bytes.
  std::vector<std::uint32_t> pixels(150 * 28);
  for (std::size_t at = 0; at < pixels.size(); ++at) {
    pixels[at] = 0xFF000000u | ((at % 150) / 10) * 0x0A0B0Cu;
  }
  EXPECT_LT(encodePng(rgbaImage(150, 28, pixels)).size(), 2000u);
}

TEST(PngWrite, AnImageLibpngCannotWriteGivesNoFile) {
  PngImage noPalette = image(4, 4, 3, 8);
  noPalette.palette.clear();
  PngImage badDepth = image(4, 4, 2, 4);  // RGB has 8 and 16 bits a sample only
  EXPECT_EQ(encodePng(noPalette), "");
  EXPECT_EQ(encodePng(badDepth), "");
}

// The pixels of a PNG file as 0xAARRGGBB, row by row, as libpng's simplified reading gives
// them in 8-bit RGBA; empty when it cannot read the file.
std::vector<std::uint32_t> rgbaPixels(const std::string& bytes) {
  png_image read{};
  read.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&read, bytes.data(), bytes.size()) == 0) return {};
  read.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> samples(PNG_IMAGE_SIZE(read));
  if (png_image_finish_read(&read, nullptr, samples.data(), 0, nullptr) == 0) return {};
  std::vector<std::uint32_t> pixels;
  for (std::size_t at = 0; at + 3 < samples.size(); at += 4) {
    pixels.push_back(std::uint32_t{samples[at + 3]} << 24 | std::uint32_t{samples[at]} << 16 |
                     std::uint32_t{samples[at + 1]} << 8 | samples[at + 2]);
  }
  return pixels;
}

TEST(PngWrite, ACompactImageAndTheSmallestFileHoldTheSamePixels) {
  struct Row {
    const char* what;
    std::uint32_t width, height;
    std::vector<std::uint32_t> pixels;
    int colourType, bitDepth;
    std::size_t transparentEntries;
  };
  // `colours` distinct colours, each of alpha `alpha` (0xFF: opaque), in runs of `run` pixels.
  const auto pattern = [](std::size_t count, std::size_t colours, std::uint32_t alpha,
                          std::size_t run) {
    std::vector<std::uint32_t> pixels(count);
    for (std::size_t at = 0; at < count; ++at) {
      pixels[at] = alpha << 24 | static_cast<std::uint32_t>((at / run) % colours) * 0x010305u;
    }
    return pixels;
  };
  std::vector<std::uint32_t> mixed = pattern(40 * 10, 5, 0xFF, 3);
  mixed[7] = 0x80FF0000u;  // two translucent colours among opaque ones: the first entries
  mixed[300] = 0x00000000u;
  std::vector<std::uint32_t> manyTranslucent = pattern(40 * 10, 300, 0xFF, 1);
  manyTranslucent[399] = 0xFE123456u;
  const std::vector<Row> rows = {
      {"one colour", 7, 3, pattern(21, 1, 0xFF, 1), 3, 1, 0},
      {"two colours", 9, 2, pattern(18, 2, 0xFF, 1), 3, 1, 0},
      {"three colours", 11, 3, pattern(33, 3, 0xFF, 2), 3, 2, 0},
      {"sixteen colours", 5, 7, pattern(35, 16, 0xFF, 1), 3, 4, 0},
      {"seventeen colours", 17, 2, pattern(34, 17, 0xFF, 1), 3, 8, 0},
      {"256 colours", 64, 8, pattern(512, 256, 0xFF, 1), 3, 8, 0},
      {"translucent and opaque colours", 40, 10, mixed, 3, 4, 2},
      {"every colour translucent", 6, 6, pattern(36, 9, 0x40, 1), 3, 4, 9},
      {"257 opaque colours", 40, 10, pattern(400, 257, 0xFF, 1), 2, 8, 0},
      {"300 colours, one translucent", 40, 10, manyTranslucent, 6, 8, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const PngImage compact = compactImage(row.width, row.height, row.pixels);
    EXPECT_EQ(compact.colourType, row.colourType);
    EXPECT_EQ(compact.bitDepth, row.bitDepth);
    EXPECT_EQ(compact.transparency.size(), row.transparentEntries);
    EXPECT_EQ(rgbaPixels(encodePng(compact)), row.pixels);
    const std::string smallest = smallestPng(row.width, row.height, row.pixels);
    EXPECT_EQ(rgbaPixels(smallest), row.pixels);
    EXPECT_LE(smallest.size(), encodePng(compact).size());
    EXPECT_LE(smallest.size(), encodePng(rgbaImage(row.width, row.height, row.pixels)).size());
  }
}

}  // namespace
}  // namespace kav
