#include "formats/png_picture_chunks.h"

#include <cstddef>
#include <cstdint>

#include "formats/png_check.h"

namespace kav {

namespace {

constexpr std::size_t kSignatureBytes = 8;
// A chunk: 4 bytes of data length, 4 of type, the data, 4 of CRC over type and data.
constexpr std::size_t kChunkFrameBytes = 12;

// The colour-space chunks, kept once each.
constexpr const char* kColourChunks[] = {"gAMA", "cHRM", "sRGB", "iCCP", "sBIT", "cICP"};
constexpr std::size_t kColourChunkKinds = sizeof kColourChunks / sizeof kColourChunks[0];

std::uint32_t readBe32(std::string_view bytes, std::size_t at) {
  return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
         std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True for a type the PNG format lets a decoder pass over: four letters, the first small.
bool isAncillary(std::string_view type) {
  for (const char c : type) {
    if (!isAsciiLetter(c)) return false;
  }
  return type[0] >= 'a' && type[0] <= 'z';
}

}  // namespace

std::optional<std::string> pictureChunks(std::string_view png) {
  if (!hasPngSignature(png)) return std::nullopt;
  std::string kept;
  kept.reserve(png.size());
  kept.append(png.substr(0, kSignatureBytes));
  bool colourSeen[kColourChunkKinds] = {};
  std::size_t at = kSignatureBytes;
  while (true) {
    if (png.size() - at < kChunkFrameBytes) return std::nullopt;
    const std::uint32_t length = readBe32(png, at);
    if (length > png.size() - at - kChunkFrameBytes) return std::nullopt;
    const std::size_t whole = kChunkFrameBytes + length;
    const std::string_view type = png.substr(at + 4, 4);
    bool keep = !isAncillary(type) || type == "tRNS";
    for (std::size_t kind = 0; !keep && kind < kColourChunkKinds; ++kind) {
      if (type == kColourChunks[kind] && !colourSeen[kind]) {
        colourSeen[kind] = true;
        keep = true;
      }
    }
    if (keep) kept.append(png.substr(at, whole));
    at += whole;
    if (type == "IEND") return kept;
  }
}

}  // namespace kav
