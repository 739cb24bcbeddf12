// The AutoRun file's reader. See autorun_inf.h.
#include "tools/kavcheck/autorun_inf.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "formats/bitmap_check.h"
#include "tools/kavcheck/little_endian.h"
#include "tools/kavcheck/picture_decoder.h"

namespace kav::kavcheck {

namespace {

// Reads a disc's AutoRun file and tells which icons a file holds, working throughout on bytes
// already in memory. parseAutorunInf cuts the text into lines and keeps the first value of each
// key it knows; splitAutorunCommand and splitAutorunIcon take such values apart. readIcons tells
// icon files, bitmaps and programs apart by content, not by file name, and holdsIcon checks an
// index against its result. The icon file and program readers fetch their numbers through read16
// and read32, which return nothing past the end, so cut-off input leads to a rejection instead of
// a bad read.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

bool sameName(const std::string& name, const char* lowerName) {
  const std::string_view wanted(lowerName);
  if (name.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != wanted[i]) return false;
  }
  return true;
}

// The views point into `bytes`, which must outlive them. Empty lines are kept so that an index
// plus one is the line number: "a", CR LF, LF, "b" gives "a", "" and "b".
std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

}  // namespace

AutorunInf parseAutorunInf(std::string_view bytes) {
  AutorunInf inf;
  bool inAutorun = false;
  bool hasShellExecute = false;
  std::string shellExecuteKey;
  std::string shellExecute;
  int shellExecuteLine = 0;
  const std::vector<std::string_view> lines = splitLines(bytes);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string line = trimmed(lines[index]);
    const int number = static_cast<int>(index + 1);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      const std::string name = trimmed(std::string_view(line).substr(
          1, close == std::string::npos ? std::string::npos : close - 1));
      inAutorun = sameName(name, "autorun");
      if (inAutorun) inf.hasSection = true;
      continue;
    }
    if (!inAutorun) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = trimmed(std::string_view(line).substr(0, equals));
    std::string value = trimmed(std::string_view(line).substr(equals + 1));
    // Needs two characters so that a lone quote is not taken for a pair. A value such as
    // "setup.exe" /s ends in another character and keeps its quotes, which splitAutorunCommand
    // uses to find the program.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // The flag, not the text, marks the key as seen, so an empty first value still shuts out later
    // ones.
    if (sameName(key, "icon") && !inf.hasIcon) {
      inf.hasIcon = true;
      inf.iconKey = key;
      inf.icon = value;
      inf.iconLine = number;
    }
    if (sameName(key, "open") && !inf.hasOpen) {
      inf.hasOpen = true;
      inf.openKey = key;
      inf.open = value;
      inf.openLine = number;
    } else if (sameName(key, "shellexecute") && !hasShellExecute) {
      // Kept aside, because an open key further down would still take precedence.
      hasShellExecute = true;
      shellExecuteKey = key;
      shellExecute = value;
      shellExecuteLine = number;
    }
  }
  if (!inf.hasOpen && hasShellExecute) {
    inf.hasOpen = true;
    inf.openKey = shellExecuteKey;
    inf.open = shellExecute;
    inf.openLine = shellExecuteLine;
  }
  return inf;
}

AutorunCommand splitAutorunCommand(const std::string& command) {
  const std::string text = trimmed(command);
  AutorunCommand split;
  std::size_t rest = 0;
  if (!text.empty() && text[0] == '"') {
    const std::size_t close = text.find('"', 1);
    split.program = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    // An unclosed quote makes everything after it the program and leaves no arguments. Either way
    // rest is at most the text's size, which the substr below needs in order not to throw.
    rest = close == std::string::npos ? text.size() : close + 1;
  } else {
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) ++end;
    split.program = text.substr(0, end);
    rest = end;
  }
  split.arguments = trimmed(std::string_view(text).substr(rest));
  return split;
}

AutorunIcon splitAutorunIcon(const std::string& value) {
  AutorunIcon icon;
  icon.file = trimmed(value);
  // The last comma splits even when it belongs to the name: "a,b.ico" gives file "a" and index 0,
  // while "a.dll,-12" gives "a.dll" and -12.
  const std::size_t comma = icon.file.rfind(',');
  if (comma == std::string::npos) return icon;
  // As the shell reads an icon's place: the file ends at the last comma, and the index is the
  // number that text after it starts with (none: 0).
  const std::string number = trimmed(std::string_view(icon.file).substr(comma + 1));
  icon.file = trimmed(std::string_view(icon.file).substr(0, comma));
  const bool negative = !number.empty() && number[0] == '-';
  long parsed = 0;
  for (std::size_t i = negative ? 1 : 0; i < number.size(); ++i) {
    if (number[i] < '0' || number[i] > '9') break;
    parsed = parsed * 10 + (number[i] - '0');
    // Stopping here also keeps parsed from overflowing on a long run of digits: "999999" ends as
    // 99999 after five.
    if (parsed > 0xFFFF) break;  // past every index and resource number a file can hold
  }
  icon.index = static_cast<int>(negative ? -parsed : parsed);
  return icon;
}

namespace {

// An icon file: a header (0, type 1, a count of at least one), then each image's entry, its
// bytes within the file. It holds an icon when at least one image can be read
// (iconImageReadable).
bool isIconFile(std::string_view bytes) {
  const auto reserved = read16(bytes, 0);
  const auto type = read16(bytes, 2);
  const auto count = read16(bytes, 4);
  if (!reserved || !type || !count || *reserved != 0 || *type != 1 || *count == 0) return false;
  for (std::uint32_t i = 0; i < *count; ++i) {
    // Entries of 16 bytes follow the 6-byte header, so the first has its size at 14 and its offset
    // at 18. The size is compared with the bytes left after the offset, which avoids a sum that
    // could overflow.
    const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
    const auto size = read32(bytes, entry + 8);
    const auto offset = read32(bytes, entry + 12);
    if (!size || !offset || *size == 0 || *offset > bytes.size() ||
        bytes.size() - *offset < *size) {
      return false;
    }
  }
  return true;
}

// True for an icon file (isIconFile) of which at least one image can be read.
bool holdsReadableImage(std::string_view bytes) {
  const std::uint32_t count = read16(bytes, 4).value_or(0);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (iconImageReadable(bytes, static_cast<int>(i))) return true;
  }
  return false;
}

constexpr std::uint32_t kIcon = 3;        // RT_ICON
constexpr std::uint32_t kGroupIcon = 14;  // RT_GROUP_ICON
// The top bit of either field of a directory entry: in the target it marks a further directory, in
// the name it marks a named entry.
constexpr std::uint32_t kSubdirectory = 0x80000000u;

// The icon groups of a PE file's resource directory, or `why` when its headers cannot be read.
IconsInFile programIcons(std::string_view bytes) {
  IconsInFile found;
  found.kind = IconsInFile::Kind::Program;
  const auto fail = [&found](const char* why) {
    found.kind = IconsInFile::Kind::None;
    found.why = why;
    return found;
  };
  const auto pe = read32(bytes, 0x3C);
  if (!pe || *pe > bytes.size() || bytes.substr(*pe, 4) != std::string_view("PE\0\0", 4)) {
    return fail("a DOS program, without the icons of a Windows program");
  }
  const std::size_t coff = *pe + 4;
  const auto sectionCount = read16(bytes, coff + 2);
  const auto optionalSize = read16(bytes, coff + 16);
  const std::size_t optional = coff + 20;
  const auto magic = read16(bytes, optional);
  if (!sectionCount || !optionalSize || !magic || (*magic != 0x10B && *magic != 0x20B)) {
    return fail("a program whose headers cannot be read");
  }
  const std::size_t directories = optional + (*magic == 0x10B ? 96 : 112);
  const auto directoryCount = read32(bytes, directories - 4);
  if (!directoryCount) return fail("a program whose headers cannot be read");
  if (*directoryCount <= 2 || directories + 24 > optional + *optionalSize) {
    found.why = "a program without icons";
    return found;
  }
  const auto resourceRva = read32(bytes, directories + 16);
  if (!resourceRva) return fail("a program whose headers cannot be read");
  if (*resourceRva == 0) {
    found.why = "a program without icons";
    return found;
  }
  // File offsets of addresses: through the section that holds each.
  struct Section {
    std::uint64_t address, size, rawOffset, rawSize;
  };
  std::vector<Section> sections;
  const std::size_t table = optional + *optionalSize;
  for (std::uint32_t i = 0; i < *sectionCount; ++i) {
    const std::size_t entry = table + 40 * static_cast<std::size_t>(i);
    const auto virtualSize = read32(bytes, entry + 8);
    const auto address = read32(bytes, entry + 12);
    const auto rawSize = read32(bytes, entry + 16);
    const auto rawOffset = read32(bytes, entry + 20);
    if (!virtualSize || !address || !rawSize || !rawOffset) {
      return fail("a program whose headers cannot be read");
    }
    sections.push_back({*address, std::max(*virtualSize, *rawSize), *rawOffset, *rawSize});
  }
  // The file offset of `length` bytes at address `rva`, when the file holds them.
  const auto fileOffset = [&](std::uint64_t rva,
                              std::uint64_t length) -> std::optional<std::size_t> {
    for (const Section& section : sections) {
      if (rva < section.address || rva >= section.address + section.size) continue;
      const std::uint64_t at = section.rawOffset + (rva - section.address);
      if (at > bytes.size() || bytes.size() - at < length) return std::nullopt;
      return static_cast<std::size_t>(at);
    }
    return std::nullopt;
  };
  const std::optional<std::size_t> base = fileOffset(*resourceRva, 16);
  if (!base) return fail("a program whose resources cannot be read");
  // The root lists the resource types; the icon groups' entry leads to one entry per group.
  const auto entriesOf = [&bytes](std::size_t directory)
      -> std::optional<std::vector<std::pair<std::uint32_t, std::uint32_t>>> {
    const auto named = read16(bytes, directory + 12);
    const auto numbered = read16(bytes, directory + 14);
    if (!named || !numbered) return std::nullopt;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    for (std::uint32_t i = 0; i < *named + *numbered; ++i) {
      const std::size_t entry = directory + 16 + 8 * static_cast<std::size_t>(i);
      const auto name = read32(bytes, entry);
      const auto target = read32(bytes, entry + 4);
      if (!name || !target) return std::nullopt;
      entries.emplace_back(*name, *target);
    }
    return entries;
  };
  // The bytes of a resource whose entry in the type's directory at `typeAt` has `target`: a
  // directory of one entry per language (never the root, the type's directory or itself) whose
  // first entry leads to data that lies in the file.
  const auto resourceBytes = [&](std::size_t typeAt,
                                 std::uint32_t target) -> std::optional<std::string_view> {
    if (!(target & kSubdirectory)) return std::nullopt;  // data where a directory belongs
    const std::size_t languages = *base + (target & ~kSubdirectory);
    if (languages == *base || languages == typeAt) return std::nullopt;
    // Only the first language is read, so a directory of many costs no more than one.
    const auto named = read16(bytes, languages + 12);
    const auto numbered = read16(bytes, languages + 14);
    const auto first = read32(bytes, languages + 16 + 4);
    if (!named || !numbered || *named + *numbered == 0 || !first) return std::nullopt;
    const std::uint32_t data = *first;
    if (data & kSubdirectory) return std::nullopt;  // a directory where the data belongs
    const auto rva = read32(bytes, *base + data);
    const auto size = read32(bytes, *base + data + 4);
    if (!rva || !size) return std::nullopt;
    const std::optional<std::size_t> at = fileOffset(*rva, *size);
    if (!at) return std::nullopt;
    return bytes.substr(*at, *size);
  };
  const auto types = entriesOf(*base);
  if (!types) return fail("a program whose resources cannot be read");
  // The icons' images (RT_ICON) by resource number, each judged once: a group's entries name
  // them by number, and many groups may name the same.
  std::size_t iconsAt = 0;
  std::map<std::uint32_t, std::uint32_t> iconTargets;
  for (const auto& [type, target] : *types) {
    if (type != kIcon || !(target & kSubdirectory)) continue;
    iconsAt = *base + (target & ~kSubdirectory);
    if (iconsAt == *base) break;  // the icons' directory is the root again
    if (const auto icons = entriesOf(iconsAt)) {
      for (const auto& [name, iconTarget] : *icons) {
        if (!(name & kSubdirectory)) iconTargets.emplace(name, iconTarget);
      }
    }
    break;
  }
  std::map<std::uint32_t, bool> iconReadable;
  std::map<std::pair<const char*, std::size_t>, bool> imageReadable;
  const auto readableIcon = [&](std::uint32_t number) {
    const auto known = iconReadable.find(number);
    if (known != iconReadable.end()) return known->second;
    bool readable = false;
    const auto target = iconTargets.find(number);
    if (target != iconTargets.end()) {
      if (const auto image = resourceBytes(iconsAt, target->second)) {
        const auto key = std::make_pair(image->data(), image->size());
        const auto judged = imageReadable.find(key);
        readable = judged != imageReadable.end()
                       ? judged->second
                       : imageReadable.emplace(key, iconImageBytesReadable(*image)).first->second;
      }
    }
    iconReadable.emplace(number, readable);
    return readable;
  };
  // A group's data when it is a group of icons: a header (0, type 1, a count of at least one)
  // and an entry of 14 bytes per icon.
  const auto groupData = [&](std::size_t groupsAt,
                             std::uint32_t target) -> std::optional<std::string_view> {
    const std::optional<std::string_view> group = resourceBytes(groupsAt, target);
    if (!group) return std::nullopt;
    const auto reserved = read16(*group, 0);
    const auto type = read16(*group, 2);
    const auto count = read16(*group, 4);
    if (!reserved || !type || !count || *reserved != 0 || *type != 1 || *count == 0 ||
        6 + 14 * static_cast<std::uint64_t>(*count) > group->size()) {
      return std::nullopt;
    }
    return group;
  };
  // A group counts when at least one of its entries names by its number (the entry's last two
  // bytes) an icon whose image can be read. Groups sharing their data are judged once.
  std::map<const char*, bool> groupReadable;
  const auto readableGroup = [&](std::string_view group) {
    const auto judged = groupReadable.find(group.data());
    if (judged != groupReadable.end()) return judged->second;
    const std::uint32_t count = *read16(group, 4);
    bool readable = false;
    for (std::uint32_t i = 0; i < count && !readable; ++i) {
      readable = readableIcon(*read16(group, 6 + 14 * static_cast<std::size_t>(i) + 12));
    }
    groupReadable.emplace(group.data(), readable);
    return readable;
  };
  // The groups of icons the program lists, whether or not an image of theirs can be read.
  int groupsListed = 0;
  for (const auto& [type, target] : *types) {
    if (type != kGroupIcon || !(target & kSubdirectory)) continue;
    const std::size_t groupsAt = *base + (target & ~kSubdirectory);
    if (groupsAt == *base) break;  // the groups' directory is the root again
    const auto groups = entriesOf(groupsAt);
    if (!groups) return fail("a program whose resources cannot be read");
    for (const auto& group : *groups) {
      const std::optional<std::string_view> data = groupData(groupsAt, group.second);
      if (!data) continue;
      ++groupsListed;
      if (!readableGroup(*data)) continue;
      found.numbers.push_back(group.first & kSubdirectory ? -1
                                                          : static_cast<int>(group.first));
    }
    break;
  }
  found.count = static_cast<int>(found.numbers.size());
  if (found.count == 0) {
    found.why = groupsListed == 0 ? "a program without icons"
                                  : "a program none of whose icons' images can be read";
  }
  return found;
}

}  // namespace

IconsInFile readIcons(std::string_view bytes) {
  IconsInFile found;
  if (isIconFile(bytes)) {
    if (!holdsReadableImage(bytes)) {
      found.why = "an icon file none of whose images can be read";
      return found;
    }
    found.kind = IconsInFile::Kind::IconFile;
    found.count = 1;
    return found;
  }
  if (checkBmp(bytes)) {
    found.kind = IconsInFile::Kind::Bitmap;
    found.count = 1;
    return found;
  }
  if (bytes.substr(0, 2) == "MZ") return programIcons(bytes);
  found.why = "not an icon file, a bitmap or a Windows program";
  return found;
}

// Zero or more is a position, negative a resource number: in a program with groups 3 and 7, index
// 1 and index -7 pick the same icon, while 2 and -1 pick none. Kind::None has a count of 0, so no
// index fits it.
bool holdsIcon(const IconsInFile& file, int index) {
  if (index >= 0) return index < file.count;
  if (file.kind != IconsInFile::Kind::Program) return false;
  return std::find(file.numbers.begin(), file.numbers.end(), -index) != file.numbers.end();
}

}  // namespace kav::kavcheck
