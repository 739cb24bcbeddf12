#include "editor/chosen_files.h"

#include <cstddef>

#include "menufile/menu_rules.h"

namespace kav::editor {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool endsInSeparator(const std::string& path, const LeadBytePredicate& isLeadByte) {
  const std::size_t last = lastCharacterIn(path, "\\", isLeadByte);
  return last != std::string::npos && last + 1 == path.size();
}

// How many bytes of `path` the folder `folder` takes when `path` lies in or below it: the
// folder and the "\" after it; npos when it does not. Whole characters compare, single bytes
// without regard to ASCII case.
std::size_t folderPrefix(const std::string& path, std::string folder,
                         const LeadBytePredicate& isLeadByte) {
  if (endsInSeparator(folder, isLeadByte)) folder.pop_back();
  std::size_t at = 0;
  while (at < folder.size()) {
    if (at >= path.size()) return std::string::npos;
    const std::size_t next = nextCharacter(folder, at, isLeadByte);
    // A character of one byte in one and of two in the other is no match.
    if (nextCharacter(path, at, isLeadByte) != next) return std::string::npos;
    if (next - at == 1) {
      if (upper(folder[at]) != upper(path[at])) return std::string::npos;
    } else if (path.compare(at, next - at, folder, at, next - at) != 0) {
      return std::string::npos;
    }
    at = next;
  }
  if (at >= path.size() || path[at] != '\\') return std::string::npos;
  return at + 1;
}

bool hasDriveLetter(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

PathParts splitPath(const std::string& path, const LeadBytePredicate& isLeadByte) {
  const std::size_t last = lastCharacterIn(path, "\\", isLeadByte);
  if (last == std::string::npos) return PathParts{std::string(), path};
  return PathParts{path.substr(0, last), path.substr(last + 1)};
}

bool sameFolder(const std::string& a, const std::string& b, const LeadBytePredicate& isLeadByte) {
  // Each names the same folder when a file in one lies right in the other.
  const std::string probe = a + (endsInSeparator(a, isLeadByte) ? "" : "\\") + "x";
  const std::size_t prefix = folderPrefix(probe, b, isLeadByte);
  return prefix != std::string::npos && prefix == probe.size() - 1;
}

ChosenLink linkForChosenFile(const std::string& path, const std::string& menuFolder,
                             const LeadBytePredicate& isLeadByte) {
  const std::size_t prefix = folderPrefix(path, menuFolder, isLeadByte);
  if (prefix != std::string::npos) {
    const std::string rest = path.substr(prefix);
    const bool rightHere = lastCharacterIn(rest, "\\", isLeadByte) == std::string::npos;
    if (rightHere && menufile::isSubMenuLink(rest, isLeadByte)) return ChosenLink{rest, false};
    // At a drive's root "%" would give a doubled "\"; "\" names the same file there.
    const bool atRoot = menuFolder.size() <= 3;
    return ChosenLink{std::string(atRoot ? "\\" : "%") + rest, false};
  }
  if (hasDriveLetter(path) && hasDriveLetter(menuFolder) &&
      upper(path[0]) == upper(menuFolder[0]) && path.size() > 2 && path[2] == '\\') {
    return ChosenLink{path.substr(2), false};
  }
  return ChosenLink{path, true};
}

}  // namespace kav::editor
