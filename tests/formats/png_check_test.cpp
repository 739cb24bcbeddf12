// checkPng: a PNG file's signature, header, size and chunks, before anything decodes it. Sound
// files of every colour type, depth and interlacing give their header; damaged, cut-off and
// oversized ones give the fault and the chunk it was found at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/png_check.h"
#include "platform/testing/test_platform.h"
#include "tools/png_write.h"

namespace kav {
namespace {

// Offsets in a file that encodePng wrote: the header's data and its CRC.
constexpr std::size_t kHeaderData = 16;
constexpr std::size_t kHeaderCrc = kHeaderData + 13;

PngImage image(std::uint32_t width, std::uint32_t height, int colourType, int bitDepth) {
  PngImage made;
  made.width = width;
  made.height = height;
  made.colourType = colourType;
  made.bitDepth = bitDepth;
  const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  made.rows.assign((width * channels * bitDepth + 7) / 8 * height, 0x5A);
  return made;
}

void putBe32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// `bytes` with header byte `at` (0 to 12 of its data) set to `value`, its CRC made right again.
std::string withHeaderByte(std::string bytes, std::size_t at, int value) {
  bytes[kHeaderData + at] = static_cast<char>(value);
  putBe32(bytes, kHeaderCrc, pngCrc(std::string_view(bytes).substr(12, 17)));
  return bytes;
}

// A file of only a header claiming width x height, then IEND: never read past the header.
std::string headerOnly(std::uint32_t width, std::uint32_t height) {
  std::string bytes = encodePng(image(1, 1, 6, 8));
  putBe32(bytes, kHeaderData, width);
  putBe32(bytes, kHeaderData + 4, height);
  putBe32(bytes, kHeaderCrc, pngCrc(std::string_view(bytes).substr(12, 17)));
  return bytes;
}

// A chunk of `type` with `data`, its CRC right.
std::string chunk(const std::string& type, const std::string& data) {
  std::string bytes(4, '\0');
  putBe32(bytes, 0, static_cast<std::uint32_t>(data.size()));
  bytes += type + data + std::string(4, '\0');
  putBe32(bytes, bytes.size() - 4, pngCrc(type + data));
  return bytes;
}

// The place where the IEND chunk starts in a file that encodePng wrote.
std::size_t iendAt(const std::string& bytes) { return bytes.size() - 12; }

// `bytes`, a file that encodePng wrote, without its chunk of `type` (libpng writes no palette
// image without a palette, so such a file is made from one with it).
std::string withoutChunk(const std::string& bytes, const std::string& type) {
  const std::size_t at = bytes.find(type) - 4;
  std::size_t length = 0;
  for (int i = 0; i < 4; ++i) length = (length << 8) | static_cast<unsigned char>(bytes[at + i]);
  return bytes.substr(0, at) + bytes.substr(at + 12 + length);
}

TEST(PngCheck, EveryFileGivesItsFaultChunkAndHeader) {
  PngImage palette = image(5, 3, 3, 4);
  palette.palette = {0, 0, 0, 255, 0, 0, 0, 255, 0};
  palette.transparency = {0, 128};
  PngImage paletteWithoutPlte = image(5, 3, 3, 4);
  paletteWithoutPlte.palette = palette.palette;
  PngImage interlaced = image(9, 9, 2, 8);
  interlaced.interlaced = true;
  const std::string sound = encodePng(image(3, 2, 6, 8));
  std::string badCrc = sound;
  badCrc[kHeaderCrc + 4 + 8 + 2] ^= 0x01;  // a byte inside IDAT's data
  std::string dataSplit = sound;
  dataSplit.insert(iendAt(dataSplit), chunk("tEXt", std::string("a\0b", 3)) + chunk("IDAT", ""));
  std::string noData = sound.substr(0, kHeaderCrc + 4) + sound.substr(iendAt(sound));
  std::string secondHeader = sound;
  secondHeader.insert(iendAt(secondHeader), sound.substr(8, 25));
  std::string badHeaderCrc = sound;
  badHeaderCrc[kHeaderCrc] ^= 0x01;
  std::string wrongSignature = sound;
  wrongSignature[7] = '\r';

  struct Row {
    const char* what;
    std::string bytes;
    PngFault fault;
    std::string chunk;      // where the fault was found
    bool header;            // the header was read
    std::uint32_t width, height;
    int bitDepth, colourType;
    bool interlaced, transparency;
  };
  const Row rows[] = {
      {"sound, RGB and alpha", sound, PngFault::None, "", true, 3, 2, 8, 6, false, true},
      {"16-bit grey", encodePng(image(4, 4, 0, 16)), PngFault::None, "", true, 4, 4, 16, 0,
       false, false},
      {"16-bit RGB and alpha", encodePng(image(2, 2, 6, 16)), PngFault::None, "", true, 2, 2, 16,
       6, false, true},
      {"interlaced RGB", encodePng(interlaced), PngFault::None, "", true, 9, 9, 8, 2, true,
       false},
      {"palette with a transparent colour", encodePng(palette), PngFault::None, "", true, 5, 3,
       4, 3, false, true},
      {"grey and alpha", encodePng(image(1, 7, 4, 8)), PngFault::None, "", true, 1, 7, 8, 4,
       false, true},
      {"palette without PLTE", withoutChunk(encodePng(paletteWithoutPlte), "PLTE"),
       PngFault::BadChunks, "IDAT", true, 5, 3, 4, 3, false, false},
      {"cut off in the image data", sound.substr(0, sound.size() - 20), PngFault::CutOff,
       "IDAT", true, 3, 2, 8, 6, false, true},
      {"cut off before IEND", sound.substr(0, iendAt(sound)), PngFault::CutOff, "", true, 3, 2,
       8, 6, false, true},
      {"only the signature", sound.substr(0, 8), PngFault::CutOff, "", false},
      {"a damaged byte in the image data", badCrc, PngFault::BadCrc, "IDAT", true, 3, 2, 8, 6,
       false, true},
      {"IHDR's CRC wrong", badHeaderCrc, PngFault::BadCrc, "IHDR", false},
      {"wrong signature", wrongSignature, PngFault::NotPng, "", false},
      {"a bitmap", kav::testing::makeBmp(3, 2), PngFault::NotPng, "", false},
      {"nothing", "", PngFault::NotPng, "", false},
      {"a bit depth of 3", withHeaderByte(sound, 8, 3), PngFault::BadHeader, "", false},
      {"colour type 5", withHeaderByte(sound, 9, 5), PngFault::BadHeader, "", false},
      {"interlace method 2", withHeaderByte(sound, 12, 2), PngFault::BadHeader, "", false},
      {"width 0", headerOnly(0, 5), PngFault::BadHeader, "", false},
      {"no IHDR first", sound.substr(0, 8) + sound.substr(kHeaderCrc + 4), PngFault::BadHeader,
       "", false},
      {"no image data", noData, PngFault::BadChunks, "IEND", true, 3, 2, 8, 6, false, true},
      {"image data split by another chunk", dataSplit, PngFault::BadChunks, "IDAT", true, 3, 2,
       8, 6, false, true},
      {"a second IHDR", secondHeader, PngFault::BadChunks, "IHDR", true, 3, 2, 8, 6, false,
       true},
      {"40000 x 40000", headerOnly(40000, 40000), PngFault::TooLarge, "", true, 40000, 40000, 8,
       6, false, true},
      {"8193 x 1", headerOnly(8193, 1), PngFault::TooLarge, "", true, 8193, 1, 8, 6, false,
       true},
      {"8192 x 2049", headerOnly(8192, 2049), PngFault::TooLarge, "", true, 8192, 2049, 8, 6,
       false, true},
      // The limit is judged before the chunks: the rest of this file is one pixel's data.
      {"8192 x 2048", headerOnly(8192, 2048), PngFault::None, "", true, 8192, 2048, 8, 6, false,
       true},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(std::to_string(i) + ": " + row.what);
    const PngCheck check = checkPng(row.bytes);
    EXPECT_EQ(check.fault, row.fault);
    EXPECT_EQ(std::string(check.chunk), row.chunk);
    ASSERT_EQ(check.info.has_value(), row.header);
    if (!row.header) continue;
    EXPECT_EQ(check.info->width, row.width);
    EXPECT_EQ(check.info->height, row.height);
    EXPECT_EQ(check.info->bitDepth, row.bitDepth);
    EXPECT_EQ(check.info->colourType, row.colourType);
    EXPECT_EQ(check.info->interlaced, row.interlaced);
    EXPECT_EQ(check.info->transparency, row.transparency);
  }
}

TEST(PngCheck, ThePixelLimit) {
  struct Row {
    std::uint64_t width, height;
    bool within;
  };
  const Row rows[] = {
      {1, 1, true},           {8192, 2048, true},  {2048, 8192, true}, {4096, 4096, true},
      {3840, 2160, true},     {8192, 2049, false}, {8193, 1, false},   {1, 8193, false},
      {40000, 40000, false},  {0, 10, false},      {10, 0, false},
      {std::uint64_t{1} << 32, 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
    EXPECT_EQ(withinPictureLimit(row.width, row.height), row.within);
  }
}

TEST(PngCheck, ACrcIsTheOneOfPngZipAndZlib) {
  EXPECT_EQ(pngCrc(""), 0u);
  EXPECT_EQ(pngCrc("123456789"), 0xCBF43926u);
  EXPECT_EQ(pngCrc("IEND"), 0xAE426082u);
  EXPECT_EQ(pngCrc("6789", pngCrc("12345")), 0xCBF43926u);
}

}  // namespace
}  // namespace kav
