// Little-endian numbers inside the bytes of a file (icon files, programs' headers and
// resources), read only where the bytes hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kav::kavcheck {

// The 16-bit number at `offset`; nothing when it would reach past the end of `bytes`.
inline std::optional<std::uint32_t> read16(std::string_view bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 2) return std::nullopt;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + 1])) << 8;
}

// The 32-bit number at `offset`; nothing when it would reach past the end of `bytes`.
inline std::optional<std::uint32_t> read32(std::string_view bytes, std::size_t offset) {
  const std::optional<std::uint32_t> low = read16(bytes, offset);
  const std::optional<std::uint32_t> high = read16(bytes, offset + 2);
  if (!low || !high) return std::nullopt;
  return *low | *high << 16;
}

}  // namespace kav::kavcheck
