// Small files that hold icons, or seem to, for the tests of autorun.inf's icon= line: an icon
// file and the headers and resource directory of a Windows program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kav::kavcheck::testing {

// Little-endian bytes of a number.
inline std::string le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// An icon file of `images` images of 16 x 16 pixels, each `imageBytes` long.
inline std::string iconFile(int images, std::uint32_t imageBytes = 40) {
  std::string file = le(0, 2) + le(1, 2) + le(images, 2);
  for (int i = 0; i < images; ++i) {
    file += std::string("\x10\x10\0\0", 4) + le(1, 2) + le(32, 2) + le(imageBytes, 4) +
            le(6 + 16 * images + i * imageBytes, 4);
  }
  return file + std::string(images * 40, '\0');
}

// A 32-bit Windows program (its headers and a resource section only) whose icon groups have
// the resource numbers `groups`; `named` more groups have names. No resource directory at all
// when `withResources` is false.
inline std::string program(const std::vector<int>& groups, int named = 0, bool withResources = true) {
  std::string file = "MZ" + std::string(0x3A, '\0') + le(0x40, 4);  // e_lfanew at 0x3C
  file += std::string("PE\0\0", 4);
  file += le(0x14C, 2) + le(1, 2) + std::string(12, '\0') + le(0xE0, 2) + le(0x102, 2);
  std::string optional = le(0x10B, 2) + std::string(90, '\0') + le(16, 4);
  std::string directories(16 * 8, '\0');
  if (withResources) directories.replace(16, 8, le(0x1000, 4) + le(0x200, 4));
  file += optional + directories;
  file += std::string(".rsrc\0\0\0", 8) + le(0x200, 4) + le(0x1000, 4) + le(0x200, 4) +
          le(0x200, 4) + std::string(16, '\0');
  file.resize(0x200, '\0');
  // The root: one type (14, the icon groups), its directory right after it.
  std::string resources = std::string(12, '\0') + le(0, 2) + le(1, 2) + le(14, 4) +
                          le(0x80000000u | 24, 4);
  resources += std::string(12, '\0') + le(named, 2) + le(groups.size(), 2);
  for (int i = 0; i < named; ++i) resources += le(0x80000000u | 0x100, 4) + le(0, 4);
  for (int number : groups) resources += le(number, 4) + le(0, 4);
  resources.resize(0x200, '\0');
  return file + resources;
}

}  // namespace kav::kavcheck::testing
