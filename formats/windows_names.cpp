// Windows' rules for file names. See windows_names.h.
#include "formats/windows_names.h"

namespace kav {

char fileNameCapital(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
  switch (u) {
    case 0x9A: return static_cast<char>(0x8A);  // s caron
    case 0x9C: return static_cast<char>(0x8C);  // oe
    case 0x9E: return static_cast<char>(0x8E);  // z caron
    case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
    default: return c;
  }
}

std::string fileNameCapitals(std::string_view name) {
  std::string capitals(name);
  for (char& c : capitals) c = fileNameCapital(c);
  return capitals;
}

bool sameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fileNameCapital(a[i]) != fileNameCapital(b[i])) return false;
  }
  return true;
}

bool neverInFileName(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 1 && byte <= 31) return true;
  return c != '\0' && std::string_view("*?<>\"|:").find(c) != std::string_view::npos;
}

char characterNoFileNameHolds(std::string_view text) {
  for (const char c : text) {
    if (neverInFileName(c)) return c;
  }
  return '\0';
}

std::string_view nameAnsiCallsRead(std::string_view text) {
  return text.substr(0, text.find('\0'));  // npos keeps the whole text
}

std::string keptPathName(const std::string& name, bool isLast) {
  if (name == "." || name == "..") return name;
  if (isLast) return name.substr(0, name.find_last_not_of(" .") + 1);  // npos + 1 is 0
  if (name.size() >= 2 && name.back() == '.' && name[name.size() - 2] != '.') {
    return name.substr(0, name.size() - 1);
  }
  return name;
}

std::vector<std::string> resolvedPathNames(const std::vector<std::string>& names,
                                           bool* trimmed) {
  std::vector<std::string> resolved;
  for (std::size_t index = 0; index < names.size(); ++index) {
    const std::string kept = keptPathName(names[index], index + 1 == names.size());
    if (kept.size() < names[index].size() && trimmed) *trimmed = true;
    if (kept.empty() || kept == ".") continue;
    if (kept == "..") {
      if (!resolved.empty()) resolved.pop_back();
      continue;
    }
    resolved.push_back(kept);
  }
  return resolved;
}

bool isDeviceName(const std::string& name) {
  // The part before the first dot, without trailing blanks, upper case.
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.pop_back();
  for (char& c : stem) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace kav
