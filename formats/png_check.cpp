#include "formats/png_check.h"

#include <cstddef>
#include <cstring>

namespace kav {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kSignatureBytes = 8;
// A chunk: 4 bytes of data length, 4 of type, the data, 4 of CRC over type and data.
constexpr std::size_t kChunkFrameBytes = 12;
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

std::uint32_t readBe32(std::string_view bytes, std::size_t at) {
  return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
         std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

// True when `depth` bits a sample go with `colourType`, as the PNG format allows them.
bool depthFitsColourType(int depth, int colourType) {
  switch (colourType) {
    case 0:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

void nameChunk(PngCheck& check, std::string_view type) {
  std::memcpy(check.chunk, type.data(), 4);
  check.chunk[4] = '\0';
}

}  // namespace

bool hasPngSignature(std::string_view bytes) {
  return bytes.size() >= kSignatureBytes &&
         bytes.compare(0, kSignatureBytes, std::string_view(kSignature, kSignatureBytes)) == 0;
}

std::uint32_t pngCrc(std::string_view bytes, std::uint32_t crc) {
  crc = ~crc;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

PngCheck checkPng(std::string_view bytes) {
  PngCheck check;
  if (!hasPngSignature(bytes)) return check;
  std::size_t at = kSignatureBytes;
  bool seenHeader = false;
  bool seenPalette = false;
  bool seenData = false;
  bool dataEnded = false;  // a chunk other than IDAT came after the image data
  while (true) {
    if (bytes.size() - at < kChunkFrameBytes) {
      check.fault = PngFault::CutOff;
      return check;
    }
    const std::uint32_t length = readBe32(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    if (length > kMaxChunkLength || length > bytes.size() - at - kChunkFrameBytes) {
      check.fault = PngFault::CutOff;
      nameChunk(check, type);
      return check;
    }
    const std::string_view data = bytes.substr(at + 8, length);
    if (pngCrc(bytes.substr(at + 4, 4 + std::size_t{length})) != readBe32(bytes, at + 8 + length)) {
      check.fault = PngFault::BadCrc;
      nameChunk(check, type);
      return check;
    }
    at += kChunkFrameBytes + length;

    if (!seenHeader) {
      if (type != "IHDR" || length != 13) {
        check.fault = PngFault::BadHeader;
        return check;
      }
      PngInfo info;
      info.width = readBe32(data, 0);
      info.height = readBe32(data, 4);
      info.bitDepth = static_cast<unsigned char>(data[8]);
      info.colourType = static_cast<unsigned char>(data[9]);
      const int compression = static_cast<unsigned char>(data[10]);
      const int filter = static_cast<unsigned char>(data[11]);
      const int interlace = static_cast<unsigned char>(data[12]);
      info.interlaced = interlace == 1;
      info.transparency = info.colourType == 4 || info.colourType == 6;
      if (info.width == 0 || info.height == 0 || info.width > kMaxChunkLength ||
          info.height > kMaxChunkLength || !depthFitsColourType(info.bitDepth, info.colourType) ||
          compression != 0 || filter != 0 || interlace > 1) {
        check.fault = PngFault::BadHeader;
        return check;
      }
      check.info = info;
      if (!withinPictureLimit(info.width, info.height)) {
        check.fault = PngFault::TooLarge;
        return check;
      }
      seenHeader = true;
      continue;
    }
    if (type == "IHDR") {
      check.fault = PngFault::BadChunks;
      nameChunk(check, type);
      return check;
    }
    if (type == "PLTE") {
      seenPalette = true;
    } else if (type == "tRNS") {
      check.info->transparency = true;
    } else if (type == "IDAT") {
      // The image data is one run of IDAT chunks, after the palette a palette picture needs.
      if (dataEnded || (check.info->colourType == 3 && !seenPalette)) {
        check.fault = PngFault::BadChunks;
        nameChunk(check, type);
        return check;
      }
      seenData = true;
    } else if (type == "IEND") {
      if (!seenData) {
        check.fault = PngFault::BadChunks;
        nameChunk(check, type);
        return check;
      }
      check.fault = PngFault::None;
      return check;
    }
    if (seenData && type != "IDAT") dataEnded = true;
  }
}

}  // namespace kav
