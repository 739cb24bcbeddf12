// The BMP header check. See bitmap_check.h.
#include "platform/bitmap_check.h"

#include <cstdint>

namespace kav {

namespace {

constexpr std::uint64_t kFileHeaderBytes = 14;
constexpr std::uint64_t kCoreHeaderBytes = 12;  // BITMAPCOREHEADER
constexpr std::uint64_t kInfoHeaderBytes = 40;  // BITMAPINFOHEADER; V2 52, V3 56, V4 108, V5 124
// Far beyond any screen; keeps every size computation below small enough for 64 bits.
constexpr std::int64_t kMaxSide = 1 << 20;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

std::uint32_t readU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t readU32(std::string_view bytes, std::size_t at) {
  return readU16(bytes, at) | readU16(bytes, at + 2) << 16;
}

std::int32_t readI32(std::string_view bytes, std::size_t at) {
  return static_cast<std::int32_t>(readU32(bytes, at));
}

bool knownInfoHeaderSize(std::uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

}  // namespace

std::optional<BitmapInfo> checkBmp(std::string_view bytes) {
  const std::uint64_t fileSize = bytes.size();
  if (fileSize < kFileHeaderBytes + kCoreHeaderBytes) return std::nullopt;
  if (bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const std::uint64_t pixelOffset = readU32(bytes, 10);
  const std::uint64_t headerSize = readU32(bytes, 14);

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t planes = 0;
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint64_t coloursUsed = 0;
  std::uint64_t imageSize = 0;
  std::uint64_t colourEntryBytes = 4;
  std::uint64_t maskBytes = 0;  // the three masks after a plain BITMAPINFOHEADER (bit fields)

  if (headerSize == kCoreHeaderBytes) {
    width = readU16(bytes, 18);
    height = readU16(bytes, 20);
    planes = readU16(bytes, 22);
    bitCount = readU16(bytes, 24);
    colourEntryBytes = 3;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return std::nullopt;
  } else if (knownInfoHeaderSize(static_cast<std::uint32_t>(headerSize))) {
    if (fileSize < kFileHeaderBytes + headerSize) return std::nullopt;
    width = readI32(bytes, 18);
    height = readI32(bytes, 22);
    planes = readU16(bytes, 26);
    bitCount = readU16(bytes, 28);
    compression = readU32(bytes, 30);
    imageSize = readU32(bytes, 34);
    coloursUsed = readU32(bytes, 46);
    switch (compression) {
      case kRgb:
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 &&
            bitCount != 24 && bitCount != 32) {
          return std::nullopt;
        }
        break;
      case kRle8:
        if (bitCount != 8 || height < 0) return std::nullopt;
        break;
      case kRle4:
        if (bitCount != 4 || height < 0) return std::nullopt;
        break;
      case kBitFields:
        if (bitCount != 16 && bitCount != 32) return std::nullopt;
        if (headerSize == kInfoHeaderBytes) maskBytes = 12;
        break;
      default:
        return std::nullopt;  // JPEG, PNG and other codecs inside a BMP
    }
  } else {
    return std::nullopt;
  }

  if (planes != 1) return std::nullopt;
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;

  std::uint64_t colourCount = 0;
  if (bitCount <= 8) {
    const std::uint64_t most = std::uint64_t{1} << bitCount;
    if (coloursUsed > most) return std::nullopt;
    colourCount = coloursUsed != 0 ? coloursUsed : most;
  } else {
    // An optional table that only helps palette devices; it must still fit.
    if (coloursUsed > 256) return std::nullopt;
    colourCount = coloursUsed;
  }
  const std::uint64_t tableEnd =
      kFileHeaderBytes + headerSize + maskBytes + colourCount * colourEntryBytes;
  if (tableEnd > fileSize) return std::nullopt;
  if (pixelOffset < kFileHeaderBytes + headerSize + maskBytes || pixelOffset > fileSize) {
    return std::nullopt;
  }

  std::uint64_t pixelBytes = 0;
  if (compression == kRle8 || compression == kRle4) {
    pixelBytes = imageSize;
    if (pixelBytes == 0) return std::nullopt;
  } else {
    const std::uint64_t rowBytes =
        (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
    pixelBytes = rowBytes * static_cast<std::uint64_t>(height);
  }
  if (pixelBytes > fileSize - pixelOffset) return std::nullopt;
  return BitmapInfo{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace kav
