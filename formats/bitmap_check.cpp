#include "formats/bitmap_check.h"

#include <cstddef>
#include <cstdint>

namespace kav {

namespace {

constexpr std::uint64_t kFileHeaderBytes = 14;  // BITMAPFILEHEADER
constexpr std::uint32_t kCoreHeaderBytes = 12;  // BITMAPCOREHEADER: 16-bit sizes, no compression
constexpr std::uint32_t kInfoHeaderBytes = 40;  // BITMAPINFOHEADER; V2 52, V3 56, V4 108, V5 124

// Compression codes of BITMAPINFOHEADER.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

// The little-endian unsigned number of `size` bytes at `at`; the caller has checked the bounds.
std::uint32_t readLe(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

bool knownInfoHeaderSize(std::uint32_t size) {
  return size == kCoreHeaderBytes || size == kInfoHeaderBytes || size == 52 || size == 56 ||
         size == 108 || size == 124;
}

// True when bit depth and compression go together, as Windows decodes them.
bool depthFitsCompression(unsigned bitsPerPixel, std::uint32_t compression, bool core) {
  if (core) return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 ||
                   bitsPerPixel == 24;
  switch (compression) {
    case kRgb:
      return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
             bitsPerPixel == 24 || bitsPerPixel == 32;
    case kRle8:
      return bitsPerPixel == 8;
    case kRle4:
      return bitsPerPixel == 4;
    case kBitFields:
      return bitsPerPixel == 16 || bitsPerPixel == 32;
    default:  // JPEG and PNG inside a BMP, and codes Windows does not know
      return false;
  }
}

}  // namespace

std::optional<BitmapInfo> checkBmp(std::string_view bytes) {
  // 64-bit arithmetic throughout: no sum or product of header fields below can overflow it
  // before it is compared with the file's size.
  const std::uint64_t fileSize = bytes.size();
  if (fileSize < kFileHeaderBytes + 4 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const std::uint64_t pixelOffset = readLe(bytes, 10, 4);
  const std::uint32_t headerSize = readLe(bytes, kFileHeaderBytes, 4);
  if (!knownInfoHeaderSize(headerSize) || kFileHeaderBytes + headerSize > fileSize) {
    return std::nullopt;
  }
  const std::size_t info = kFileHeaderBytes;
  const bool core = headerSize == kCoreHeaderBytes;

  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: the rows run top-down
  unsigned planes = 0;
  unsigned bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t compressedSize = 0;
  std::uint32_t coloursUsed = 0;
  if (core) {
    width = readLe(bytes, info + 4, 2);
    height = readLe(bytes, info + 6, 2);
    planes = readLe(bytes, info + 8, 2);
    bitsPerPixel = readLe(bytes, info + 10, 2);
  } else {
    width = static_cast<std::int32_t>(readLe(bytes, info + 4, 4));
    height = static_cast<std::int32_t>(readLe(bytes, info + 8, 4));
    planes = readLe(bytes, info + 12, 2);
    bitsPerPixel = readLe(bytes, info + 14, 2);
    compression = readLe(bytes, info + 16, 4);
    compressedSize = readLe(bytes, info + 20, 4);
    coloursUsed = readLe(bytes, info + 32, 4);
  }
  const bool compressed = compression == kRle8 || compression == kRle4;
  if (width <= 0 || height == 0 || height == INT32_MIN || planes != 1 ||
      !depthFitsCompression(bitsPerPixel, compression, core) || (compressed && height < 0)) {
    return std::nullopt;
  }
  const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);

  // The colour masks of BI_BITFIELDS follow a 40-byte header; larger headers hold them.
  const std::uint64_t masks = compression == kBitFields && headerSize == kInfoHeaderBytes ? 12 : 0;
  // The colour table: as many entries as the header says it uses, or the whole palette of a
  // depth of 8 bits or less. Three bytes an entry after a core header, four after the others.
  std::uint64_t colours = coloursUsed;
  if (colours == 0 && bitsPerPixel <= 8) colours = std::uint64_t{1} << bitsPerPixel;
  const std::uint64_t tableEnd =
      kFileHeaderBytes + headerSize + masks + colours * (core ? 3 : 4);
  if (tableEnd > fileSize) return std::nullopt;

  // The pixels lie after the headers and end within the file.
  if (pixelOffset < kFileHeaderBytes + headerSize || pixelOffset > fileSize) return std::nullopt;
  const std::uint64_t room = fileSize - pixelOffset;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
  // The decoded bitmap's size must fit 32 bits, as the system's bitmaps do. A row has at
  // least 4 bytes; divided in 32 bits (a 64-bit division would bring the C runtime's helper).
  if (rowBytes > UINT32_MAX || rows > UINT32_MAX / static_cast<std::uint32_t>(rowBytes)) {
    return std::nullopt;
  }
  if (compressed) {
    // Run-length pixels have no fixed size: the header's own size of them must fit the file.
    if (compressedSize == 0 || compressedSize > room) return std::nullopt;
  } else if (rows * rowBytes > room) {
    return std::nullopt;
  }
  return BitmapInfo{static_cast<int>(width), static_cast<int>(rows)};
}

}  // namespace kav
