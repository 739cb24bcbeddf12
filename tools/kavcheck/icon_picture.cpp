// Icon and cursor files as the system's picture loader reads them. See picture_decoder.h.
#include <cstdint>

#include "formats/png_check.h"
#include "tools/kavcheck/little_endian.h"
#include "tools/kavcheck/picture_decoder.h"

namespace kav::kavcheck {

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;

// The number of images of an icon (type 1) or cursor (type 2) file, 0 for anything else.
std::uint32_t imageCount(std::string_view bytes) {
  const auto reserved = read16(bytes, 0);
  const auto type = read16(bytes, 2);
  const auto count = read16(bytes, 4);
  if (!reserved || !type || !count || *reserved != 0 || (*type != 1 && *type != 2)) return 0;
  if (bytes.size() < kHeaderSize + kEntrySize * *count) return 0;
  return *count;
}

// True when the device-independent bitmap `image` (an icon's XOR colours, then its AND mask,
// its height the two together) is whole.
bool bitmapImageReadable(std::string_view image) {
  const auto headerSize = read32(image, 0);
  const auto width = read32(image, 4);
  const auto height = read32(image, 8);
  const auto planes = read16(image, 12);
  const auto bits = read16(image, 14);
  const auto compression = read32(image, 16);
  const auto used = read32(image, 32);
  if (!headerSize || !width || !height || !planes || !bits || !compression || !used) {
    return false;
  }
  if (*headerSize != 40 && *headerSize != 108 && *headerSize != 124) return false;
  // Widths and heights are signed: a negative one is no icon.
  if (*width == 0 || *width > 1024 || *height == 0 || *height > 2048) return false;
  if (*planes != 1) return false;
  const std::uint32_t depth = *bits;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) {
    return false;
  }
  if (*compression != 0 && !(*compression == 3 && (depth == 16 || depth == 32))) return false;
  std::uint64_t colours = depth <= 8 ? (*used != 0 ? *used : 1u << depth) : 0;
  if (colours > 256) return false;
  const std::uint64_t rows = *height / 2 == 0 ? 1 : *height / 2;
  const std::uint64_t colourRow = (static_cast<std::uint64_t>(*width) * depth + 31) / 32 * 4;
  const std::uint64_t maskRow = (static_cast<std::uint64_t>(*width) + 31) / 32 * 4;
  const std::uint64_t masks = *compression == 3 ? 12 : 0;
  const std::uint64_t needed = *headerSize + masks + colours * 4 + colourRow * rows +
                               (depth == 32 ? 0 : maskRow * rows);
  return needed <= image.size();
}

}  // namespace

bool iconImageReadable(std::string_view bytes, int entry) {
  const std::uint32_t count = imageCount(bytes);
  if (entry < 0 || static_cast<std::uint32_t>(entry) >= count) return false;
  const std::size_t at = kHeaderSize + kEntrySize * static_cast<std::size_t>(entry);
  const auto size = read32(bytes, at + 8);
  const auto offset = read32(bytes, at + 12);
  if (!size || !offset || *size == 0 || *offset > bytes.size() ||
      bytes.size() - *offset < *size) {
    return false;
  }
  return iconImageBytesReadable(bytes.substr(*offset, *size));
}

bool iconImageBytesReadable(std::string_view image) {
  if (hasPngSignature(image)) return checkPng(image).fault == PngFault::None;
  return bitmapImageReadable(image);
}

std::optional<DecodedPicture> iconFilePicture(std::string_view bytes) {
  const std::uint32_t count = imageCount(bytes);
  if (count == 0) return std::nullopt;
  std::uint32_t chosen = 0;
  if (count != 1) {
    for (std::uint32_t i = 0; i < count; ++i) {
      if (static_cast<unsigned char>(bytes[kHeaderSize + kEntrySize * i]) == 32) {
        chosen = i;
        break;
      }
    }
  }
  if (!iconImageReadable(bytes, static_cast<int>(chosen))) return std::nullopt;
  const std::size_t at = kHeaderSize + kEntrySize * chosen;
  const int width = static_cast<unsigned char>(bytes[at]);
  const int height = static_cast<unsigned char>(bytes[at + 1]);
  // An icon is drawn through its mask: what lies beneath shows around it.
  return DecodedPicture{width == 0 ? 256 : width, height == 0 ? 256 : height, true};
}

}  // namespace kav::kavcheck
