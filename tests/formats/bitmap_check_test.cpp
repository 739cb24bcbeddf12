// checkBmp: a BMP file's headers against the file's size. Sound bitmaps of every kind the
// programs meet give their size; files cut short, lying headers and overflowing rows give none.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "formats/bitmap_check.h"

namespace kav {
namespace {

void putLe(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

// Offsets of the header fields the cases change.
constexpr std::size_t kPixelOffset = 10;
constexpr std::size_t kWidth = 18;
constexpr std::size_t kHeight = 22;
constexpr std::size_t kPlanes = 26;
constexpr std::size_t kBitsPerPixel = 28;
constexpr std::size_t kCompression = 30;
constexpr std::size_t kCompressedSize = 34;
constexpr std::size_t kColoursUsed = 46;

// A sound BMP with a header of `headerSize` bytes (40 or larger): `colours` table entries
// (counted in the header when fewer than the whole palette), `masks` mask bytes after a
// 40-byte header, then `rows` rows of `width` pixels, each padded to four bytes.
std::string infoBmp(int width, int rows, int bitsPerPixel, std::uint32_t colours = 0,
                    std::uint32_t headerSize = 40, std::uint32_t compression = 0,
                    std::uint32_t masks = 0) {
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * bitsPerPixel + 31) / 32 * 4;
  const std::uint32_t offset = 14 + headerSize + masks + 4 * colours;
  std::string bytes(offset + rowBytes * static_cast<std::uint32_t>(rows), '\x5a');
  bytes[0] = 'B';
  bytes[1] = 'M';
  putLe(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  putLe(bytes, 6, 0, 4);
  putLe(bytes, kPixelOffset, offset, 4);
  putLe(bytes, 14, headerSize, 4);
  putLe(bytes, kWidth, static_cast<std::uint32_t>(width), 4);
  putLe(bytes, kHeight, static_cast<std::uint32_t>(rows), 4);
  putLe(bytes, kPlanes, 1, 2);
  putLe(bytes, kBitsPerPixel, static_cast<std::uint32_t>(bitsPerPixel), 2);
  putLe(bytes, kCompression, compression, 4);
  putLe(bytes, kCompressedSize, rowBytes * static_cast<std::uint32_t>(rows), 4);
  const bool wholePalette = bitsPerPixel <= 8 && colours == (1u << bitsPerPixel);
  putLe(bytes, kColoursUsed, wholePalette ? 0 : colours, 4);
  return bytes;
}

std::string patched(std::string bytes, std::size_t at, std::uint32_t value, int size = 4) {
  putLe(bytes, at, value, size);
  return bytes;
}

// A bitmap with the 12-byte core header: 16-bit sizes, 3-byte colour table entries.
std::string coreBmp(int width, int rows, int bitsPerPixel) {
  const std::uint32_t colours = bitsPerPixel <= 8 ? 1u << bitsPerPixel : 0;
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * bitsPerPixel + 31) / 32 * 4;
  const std::uint32_t offset = 14 + 12 + 3 * colours;
  std::string bytes(offset + rowBytes * static_cast<std::uint32_t>(rows), '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  putLe(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  putLe(bytes, kPixelOffset, offset, 4);
  putLe(bytes, 14, 12, 4);
  putLe(bytes, 18, static_cast<std::uint32_t>(width), 2);
  putLe(bytes, 20, static_cast<std::uint32_t>(rows), 2);
  putLe(bytes, 22, 1, 2);
  putLe(bytes, 24, static_cast<std::uint32_t>(bitsPerPixel), 2);
  return bytes;
}

// A run-length bitmap: the header's size of the pixels is `stated`, the file holds `held`.
std::string rle8Bmp(int width, int rows, std::uint32_t stated, std::uint32_t held) {
  std::string bytes = infoBmp(width, 0, 8, 256, 40, 1);
  bytes.append(held, '\0');
  putLe(bytes, kHeight, static_cast<std::uint32_t>(rows), 4);
  putLe(bytes, kCompressedSize, stated, 4);
  return bytes;
}

TEST(BitmapCheck, HeadersAgainstTheFileSize) {
  const std::string sound = infoBmp(3, 4, 24);  // 54 header bytes, 4 rows of 12 bytes
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::pair<int, int>> size;  // nothing: no picture
  };
  const Case cases[] = {
      // Sound bitmaps.
      {"24-bit", sound, std::make_pair(3, 4)},
      {"top-down rows", patched(sound, kHeight, static_cast<std::uint32_t>(-4)),
       std::make_pair(3, 4)},
      {"bytes after the pixels", sound + "trailing", std::make_pair(3, 4)},
      {"wrong size in the file header", patched(sound, 2, 7), std::make_pair(3, 4)},
      {"1-bit, row of 33 pixels padded to 8 bytes", infoBmp(33, 2, 1, 2), std::make_pair(33, 2)},
      {"4-bit, whole palette", infoBmp(5, 3, 4, 16), std::make_pair(5, 3)},
      {"8-bit, whole palette", infoBmp(7, 2, 8, 256), std::make_pair(7, 2)},
      {"8-bit, 3 colours used", infoBmp(7, 2, 8, 3), std::make_pair(7, 2)},
      {"16-bit", infoBmp(3, 3, 16), std::make_pair(3, 3)},
      {"32-bit with colour masks", infoBmp(2, 2, 32, 0, 40, 3, 12), std::make_pair(2, 2)},
      {"32-bit, version 5 header", infoBmp(4, 4, 32, 0, 124, 3), std::make_pair(4, 4)},
      {"1 x 1 32-bit bit fields, version 4 header", infoBmp(1, 1, 32, 0, 108, 3),
       std::make_pair(1, 1)},
      {"1 x 1 32-bit bit fields, version 5 header", infoBmp(1, 1, 32, 0, 124, 3),
       std::make_pair(1, 1)},
      {"core header, 24-bit", coreBmp(5, 7, 24), std::make_pair(5, 7)},
      {"core header, 8-bit", coreBmp(5, 7, 8), std::make_pair(5, 7)},
      {"run-length 8-bit", rle8Bmp(16, 16, 20, 20), std::make_pair(16, 16)},

      // Cut short.
      {"header only", sound.substr(0, 54), std::nullopt},
      {"half the rows", sound.substr(0, 54 + 2 * 12), std::nullopt},
      {"one byte short", sound.substr(0, sound.size() - 1), std::nullopt},
      {"info header cut short", sound.substr(0, 40), std::nullopt},
      {"version 5 header cut short", infoBmp(4, 4, 32, 0, 124, 3).substr(0, 100), std::nullopt},
      {"colour table cut short", infoBmp(7, 2, 8, 256).substr(0, 54 + 500), std::nullopt},
      // Colours used 0 promises the whole palette of 256 entries; the pixels follow the header.
      {"8-bit without its colour table", infoBmp(7, 2, 8, 0), std::nullopt},
      {"colour masks cut short", infoBmp(1, 1, 32, 0, 40, 3, 12).substr(0, 60), std::nullopt},
      {"core header, pixels cut short", coreBmp(5, 7, 24).substr(0, 100), std::nullopt},
      {"only the file header", sound.substr(0, 14), std::nullopt},
      {"only BM", "BM", std::nullopt},
      {"empty file", "", std::nullopt},

      // Lying headers.
      {"offset of the pixels past the end",
       patched(sound, kPixelOffset, static_cast<std::uint32_t>(sound.size()) + 1), std::nullopt},
      {"offset of the pixels at the end",
       patched(sound, kPixelOffset, static_cast<std::uint32_t>(sound.size())), std::nullopt},
      {"offset of the pixels inside the header", patched(sound, kPixelOffset, 20), std::nullopt},
      {"more rows than the file holds", patched(sound, kHeight, 5), std::nullopt},
      {"more top-down rows than the file holds",
       patched(sound, kHeight, static_cast<std::uint32_t>(-5)), std::nullopt},
      {"wider than the file holds", patched(sound, kWidth, 5), std::nullopt},
      {"colours used beyond the file", patched(infoBmp(7, 2, 8, 3), kColoursUsed, 0xFFFFFFFFu),
       std::nullopt},
      {"run-length pixels beyond the file", rle8Bmp(16, 16, 21, 20), std::nullopt},
      {"run-length pixels of no size", rle8Bmp(16, 16, 0, 20), std::nullopt},
      {"run-length top-down", patched(rle8Bmp(16, 16, 20, 20), kHeight,
                                      static_cast<std::uint32_t>(-16)), std::nullopt},

      // Rows whose size overflows 32 bits; the file is far too short for them anyway.
      {"row of 2^31 - 1 pixels at 32 bits", patched(sound, kWidth, 0x7FFFFFFFu), std::nullopt},
      {"rows of 4 x 3 GiB",
       patched(patched(sound, kWidth, 0x40000000u), kBitsPerPixel, 24, 2), std::nullopt},
      {"2^31 - 1 rows of 1 pixel", patched(sound, kHeight, 0x7FFFFFFFu), std::nullopt},

      // Not a bitmap Windows decodes.
      {"zero width", patched(sound, kWidth, 0), std::nullopt},
      {"negative width", patched(sound, kWidth, static_cast<std::uint32_t>(-3)), std::nullopt},
      {"zero height", patched(sound, kHeight, 0), std::nullopt},
      {"most negative height", patched(sound, kHeight, 0x80000000u), std::nullopt},
      {"two planes", patched(sound, kPlanes, 2, 2), std::nullopt},
      {"7 bits per pixel", patched(sound, kBitsPerPixel, 7, 2), std::nullopt},
      {"JPEG inside", patched(sound, kCompression, 4), std::nullopt},
      {"colour masks on 24 bits", patched(sound, kCompression, 3), std::nullopt},
      {"header size 39", patched(sound, 14, 39), std::nullopt},
      {"header size 64", patched(sound, 14, 64), std::nullopt},
      {"header size beyond the file", patched(sound, 14, 0xFFFFFFF0u), std::nullopt},
      {"core header, zero width", coreBmp(0, 7, 24), std::nullopt},
      {"lower-case bm", "bm" + sound.substr(2), std::nullopt},
      {"a GIF", "GIF89a\x03\x00\x02\x00\x80\x00\x00" + std::string(60, '\0'), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<BitmapInfo> info = checkBmp(c.bytes);
    ASSERT_EQ(info.has_value(), c.size.has_value());
    if (!info) continue;
    EXPECT_EQ(info->width, c.size->first);
    EXPECT_EQ(info->height, c.size->second);
  }
}

// A file too short for the size of its info header: refused, and read within its own bytes
// only (each file lies in a heap block of exactly its size, where the sanitizer run sees any
// read past its end).
TEST(BitmapCheck, FilesOf14To17BytesAreRefusedWithinTheirBytes) {
  for (std::size_t size = 14; size <= 17; ++size) {
    SCOPED_TRACE(::testing::Message() << size << " bytes");
    std::unique_ptr<char[]> file(new char[size]);
    std::memset(file.get(), 0, size);
    file[0] = 'B';
    file[1] = 'M';
    if (size >= 15) file[14] = 40;  // the info header's size, where the file holds it
    EXPECT_FALSE(checkBmp(std::string_view(file.get(), size)).has_value());
  }
}

}  // namespace
}  // namespace kav
