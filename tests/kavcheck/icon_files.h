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

// The image of an icon of size x size pixels (at most 32) as an icon file holds it: a
// 1-bit device-independent bitmap (its height the colours' and the mask's together), its two
// colours, its colour rows and its mask rows, each row 4 bytes.
inline std::string iconImage(int size = 16) {
  std::string image = le(40, 4) + le(size, 4) + le(2 * size, 4) + le(1, 2) + le(1, 2) +
                      std::string(24, '\0');
  image += le(0, 4) + le(0xFFFFFF, 4);
  for (int row = 0; row < size; ++row) image += le(0x55AA55AAu, 4);  // the colours
  for (int row = 0; row < size; ++row) image += le(0, 4);            // the mask: all shown
  return image;
}

// An icon file (type 1; 2 for a cursor file) of one image a size in `sizes` (at most 32 each),
// each image `image` when given, else a sound one of its size.
inline std::string iconFileOf(const std::vector<int>& sizes, const std::string& image = {},
                              int type = 1) {
  std::string file = le(0, 2) + le(type, 2) + le(sizes.size(), 2);
  std::string images;
  for (int size : sizes) {
    const std::string bytes = image.empty() ? iconImage(size) : image;
    file += std::string(1, static_cast<char>(size)) + std::string(1, static_cast<char>(size)) +
            std::string(2, '\0') + le(1, 2) + le(1, 2) + le(bytes.size(), 4) +
            le(6 + 16 * sizes.size() + images.size(), 4);
    images += bytes;
  }
  return file + images;
}

// An icon file of `images` images of 16 x 16 pixels.
inline std::string iconFile(int images) {
  return iconFileOf(std::vector<int>(static_cast<std::size_t>(images), 16));
}

// Where a program's resource section (made by programOf) holds its icon groups' directory: after
// the root, which lists the icons' images (RT_ICON) and the groups (RT_GROUP_ICON).
constexpr std::uint32_t kGroupsDirectory = 32;

// A 32-bit Windows program (its headers and a resource section only) whose icon groups have
// the resource numbers `groups`; `named` more groups have names. Each group is a directory of
// one language leading to a group of one icon, the group's place (1 the first) its number; the
// icons are listed as resources of their own, each `image`, when `iconsListed`. No resource
// directory at all when `withResources` is false.
inline std::string programOf(const std::vector<int>& groups, int named, bool withResources,
                             const std::string& image, bool iconsListed) {
  constexpr std::uint32_t kRva = 0x1000;
  const std::size_t count = groups.size() + static_cast<std::size_t>(named);
  const std::size_t icons = iconsListed ? count : 0;
  // The root, the groups' directory, the icons' directory, then per group its language
  // directory (24 bytes), its data entry (16) and its data (20), then per icon the same with
  // its image.
  const std::uint32_t groupsAt = kGroupsDirectory;
  const std::uint32_t iconsAt = groupsAt + 16 + 8 * static_cast<std::uint32_t>(count);
  const std::uint32_t firstGroup = iconsAt + 16 + 8 * static_cast<std::uint32_t>(icons);
  const std::uint32_t firstIcon = firstGroup + 60 * static_cast<std::uint32_t>(count);
  const std::uint32_t iconSize = 40 + static_cast<std::uint32_t>(image.size());
  std::string resources = std::string(12, '\0') + le(0, 2) + le(2, 2) + le(3, 4) +
                          le(0x80000000u | iconsAt, 4) + le(14, 4) +
                          le(0x80000000u | groupsAt, 4);
  resources += std::string(12, '\0') + le(named, 2) + le(groups.size(), 2);
  std::string perGroup;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t at = firstGroup + 60 * static_cast<std::uint32_t>(i);
    const std::uint32_t name = i < static_cast<std::size_t>(named)
                                   ? 0x80000000u | 0x100
                                   : static_cast<std::uint32_t>(groups[i - named]);
    resources += le(name, 4) + le(0x80000000u | at, 4);
    perGroup += std::string(12, '\0') + le(0, 2) + le(1, 2) + le(0x409, 4) + le(at + 24, 4);
    perGroup += le(kRva + at + 40, 4) + le(20, 4) + le(0, 4) + le(0, 4);
    perGroup += le(0, 2) + le(1, 2) + le(1, 2) + std::string("\x10\x10\0\0", 4) + le(1, 2) +
                le(1, 2) + le(image.size(), 4) + le(i + 1, 2);
  }
  resources += std::string(12, '\0') + le(0, 2) + le(icons, 2);
  std::string perIcon;
  for (std::size_t i = 0; i < icons; ++i) {
    const std::uint32_t at = firstIcon + iconSize * static_cast<std::uint32_t>(i);
    resources += le(i + 1, 4) + le(0x80000000u | at, 4);
    perIcon += std::string(12, '\0') + le(0, 2) + le(1, 2) + le(0x409, 4) + le(at + 24, 4);
    perIcon += le(kRva + at + 40, 4) + le(image.size(), 4) + le(0, 4) + le(0, 4) + image;
  }
  resources += perGroup + perIcon;
  const std::uint32_t size = (static_cast<std::uint32_t>(resources.size()) + 0x1FF) & ~0x1FFu;
  resources.resize(size, '\0');
  std::string file = "MZ" + std::string(0x3A, '\0') + le(0x40, 4);  // e_lfanew at 0x3C
  file += std::string("PE\0\0", 4);
  file += le(0x14C, 2) + le(1, 2) + std::string(12, '\0') + le(0xE0, 2) + le(0x102, 2);
  std::string optional = le(0x10B, 2) + std::string(90, '\0') + le(16, 4);
  std::string directories(16 * 8, '\0');
  if (withResources) directories.replace(16, 8, le(kRva, 4) + le(size, 4));
  file += optional + directories;
  file += std::string(".rsrc\0\0\0", 8) + le(size, 4) + le(kRva, 4) + le(size, 4) +
          le(0x200, 4) + std::string(16, '\0');
  file.resize(0x200, '\0');
  return file + resources;
}

// A program (programOf) whose icons are sound 16 x 16 images.
inline std::string program(const std::vector<int>& groups, int named = 0,
                           bool withResources = true) {
  return programOf(groups, named, withResources, iconImage(16), true);
}

// `file` (made by programOf) with the target of its icon group `group` (0 the first) set to
// `target`, an offset in the resource section (0x80000000 set for a directory).
inline std::string withGroupTarget(std::string file, int group, std::uint32_t target) {
  file.replace(0x200 + kGroupsDirectory + 16 + 8 * static_cast<std::size_t>(group) + 4, 4,
               le(target, 4));
  return file;
}

}  // namespace kav::kavcheck::testing
