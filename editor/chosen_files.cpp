#include "editor/chosen_files.h"

#include <cstddef>

#include "menufile/menu_rules.h"

namespace kav::editor {

namespace {


bool endsInSeparator(const std::string& path, const LeadBytePredicate& isLeadByte) {
  const std::size_t last = lastCharacterIn(path, "\\", isLeadByte);
  return last != std::string::npos && last + 1 == path.size();
}

std::size_t folderPrefix(const std::string& path, const std::string& folder,
                         const LeadBytePredicate& isLeadByte) {
  return menufile::folderPrefixLength(path, folder, isLeadByte);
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

std::string parentFolder(const std::string& folder, const LeadBytePredicate& isLeadByte) {
  std::string trimmed = folder;
  if (trimmed.size() > 3 && endsInSeparator(trimmed, isLeadByte)) trimmed.pop_back();
  if (hasDriveLetter(trimmed) && trimmed.size() <= 3) return trimmed.substr(0, 2) + "\\";
  const std::size_t last = lastCharacterIn(trimmed, "\\", isLeadByte);
  if (last == std::string::npos) return trimmed;
  // A network path's "\\server\share" is its root.
  if (trimmed.rfind("\\\\", 0) == 0 &&
      lastCharacterIn(trimmed.substr(0, last), "\\", isLeadByte) <= 1) {
    return trimmed;
  }
  if (hasDriveLetter(trimmed) && last == 2) return trimmed.substr(0, 3);
  return trimmed.substr(0, last);
}

bool isAtOrBelow(const std::string& path, const std::string& folder,
                 const LeadBytePredicate& isLeadByte) {
  return sameFolder(path, folder, isLeadByte) ||
         folderPrefix(path, folder, isLeadByte) != std::string::npos;
}

std::string findDiscRoot(const std::string& menuFolder, const std::string& launcherFolder,
                         const std::function<bool(const std::string& folder)>& hasAutorun,
                         const LeadBytePredicate& isLeadByte) {
  std::string folder = menuFolder;
  if (folder.size() > 3 && endsInSeparator(folder, isLeadByte)) folder.pop_back();
  for (;;) {
    if (hasAutorun(folder)) return folder;
    const std::string up = parentFolder(folder, isLeadByte);
    if (up == folder) break;
    folder = up;
  }
  return parentFolder(launcherFolder, isLeadByte);
}

ChosenLink linkForChosenFile(const std::string& path, const std::string& launcherFolder,
                             const std::string& discRoot, const LeadBytePredicate& isLeadByte) {
  const std::size_t prefix = folderPrefix(path, launcherFolder, isLeadByte);
  if (prefix != std::string::npos) {
    const std::string rest = path.substr(prefix);
    const bool rightHere = lastCharacterIn(rest, "\\", isLeadByte) == std::string::npos;
    if (rightHere && menufile::isSubMenuLink(rest, isLeadByte)) return ChosenLink{rest, false};
    const bool atRoot = sameFolder(launcherFolder, discRoot, isLeadByte);
    return ChosenLink{std::string(atRoot ? "\\" : "%") + rest, false};
  }
  const std::size_t fromRoot = folderPrefix(path, discRoot, isLeadByte);
  if (fromRoot != std::string::npos) {
    return ChosenLink{std::string("\\") + path.substr(fromRoot), false};
  }
  return ChosenLink{path, true};
}

bool needsPathNote(const std::string& link, const LeadBytePredicate& isLeadByte) {
  if (link.empty() || link[0] == '%' || link[0] == '\\' || link[0] == '/') return false;
  if (hasDriveLetter(link)) return false;
  return !menufile::isSubMenuLink(link, isLeadByte) && !menufile::isAddress(link);
}

}  // namespace kav::editor
