// The structure of a PNG file, checked from its bytes before anything decodes it.
//
// A file is told to be a PNG by its eight signature bytes, never by its name. checkPng reads
// the header (IHDR) and walks every chunk up to IEND: each must lie whole in the file and carry
// the CRC of its type and data. A picture larger than the pixel limit is refused from its
// header alone, so no loader ever allocates room for it. Whether the compressed pixels inflate
// is the decoder's business (Windows' imaging component in the programs, libpng in the host
// disc checker). Portable C++17; the loaders of both platforms and the disc checker call it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kav {

// The largest picture any loader makes: at most 8192 pixels a side and 16,777,216 pixels
// (16 M) in all. A picture becomes 4 bytes a pixel in memory, so the largest is 64 MB, which a
// 32-bit program holds with room to spare next to the decoder's own copy, while a menu
// background as large as a 4K screen (3840 x 2160, 8.3 M pixels) still loads.
inline constexpr std::uint32_t kMaxPictureSide = 8192;
inline constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{1} << 24;

// True when width x height is within the limit above (and neither is 0).
inline bool withinPictureLimit(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// True when `bytes` starts with the PNG signature (137 "PNG" CR LF 26 LF).
bool hasPngSignature(std::string_view bytes);

// What is wrong with a file that has the PNG signature.
enum class PngFault {
  None,
  NotPng,       // no PNG signature
  CutOff,       // a chunk or the file's end (IEND) is missing: the file ends early
  BadCrc,       // a chunk's CRC does not match its bytes
  BadHeader,    // no IHDR first, or one with values no PNG has
  BadChunks,    // chunks in an order no PNG has: no image data, a palette picture without PLTE
  TooLarge,     // more pixels than withinPictureLimit allows
};

struct PngInfo {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;    // 1, 2, 4, 8 or 16 bits a sample
  int colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGB and alpha
  bool interlaced = false;
  bool transparency = false;  // an alpha channel, or a tRNS chunk (a transparent colour)
};

struct PngCheck {
  PngFault fault = PngFault::NotPng;
  // The header as read, when the file has one (also for TooLarge and later faults).
  std::optional<PngInfo> info;
  // The type of the chunk a CutOff, BadCrc or BadChunks fault was found at ("IDAT"); empty
  // for a fault of the file as a whole.
  char chunk[5] = {};
};

// Checks the PNG file `bytes`: signature, header, size limit, then every chunk.
PngCheck checkPng(std::string_view bytes);

// The CRC-32 of PNG chunks (and zip, and zlib's crc32) over `bytes`, continuing from `crc`.
std::uint32_t pngCrc(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace kav
