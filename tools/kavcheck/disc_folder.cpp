// The disc folder as Windows sees it. See disc_folder.h.
#include "tools/kavcheck/disc_folder.h"

#include "platform/windows_names.h"
#include "tools/kavcheck/report.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace kav::kavcheck {

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isIsoCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool allIsoCharacters(const std::string& text) {
  for (char c : text) {
    if (!isIsoCharacter(c)) return false;
  }
  return true;
}

bool fitsIsoFolderName(const std::string& name) {
  return !name.empty() && name.size() <= 8 && allIsoCharacters(name);
}

bool fitsIsoFileName(const std::string& name) {
  const std::size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  return allIsoCharacters(base) && allIsoCharacters(extension);
}

std::string joinParts(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += '\\';
    joined += part;
  }
  return joined;
}

// True when `a` and `b` are the same byte for byte once each byte is `folded`.
bool equalWhenFolded(const std::string& a, const std::string& b, char (*folded)(char)) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (folded(a[i]) != folded(b[i])) return false;
  }
  return true;
}

// A name of this machine's file system as the menus' code page spells it. On Windows it is
// ANSI already; elsewhere it is UTF-8, and a menu file's name is read as Windows-1252, so the
// launcher can name the file only by its Windows-1252 form: none when the code page lacks one
// of its characters.
std::optional<std::string> menuSpelling(const std::string& nativeName) {
#ifdef _WIN32
  return nativeName;
#else
  return utf8ToWindows1252(nativeName);
#endif
}

}  // namespace

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  return equalWhenFolded(a, b, lowerAscii);
}

std::vector<std::string> pathParts(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

bool fitsPlainIso9660(const std::string& discPath, bool lastIsFolder) {
  const std::vector<std::string> parts = pathParts(discPath);
  const std::size_t folders = lastIsFolder ? parts.size() : parts.size() - (parts.empty() ? 0 : 1);
  if (folders > 7) return false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool folder = i + 1 < parts.size() || lastIsFolder;
    if (folder ? !fitsIsoFolderName(parts[i]) : !fitsIsoFileName(parts[i])) return false;
  }
  return true;
}

DiscFolder::DiscFolder(std::filesystem::path root, bool rootKnown)
    : root_(std::move(root)), rootKnown_(rootKnown) {
  if (!rootKnown_) {
    std::string name = std::filesystem::absolute(root_).lexically_normal().filename().string();
    // A folder path given with a trailing separator has an empty last part.
    if (name.empty()) {
      name = std::filesystem::absolute(root_).lexically_normal().parent_path().filename().string();
    }
    // The folder's own name is not looked up: a name the code page cannot spell stays as it is.
    folderName_ = menuSpelling(name).value_or(name);
  }
}

std::string DiscFolder::windowsPath(const std::string& discPath) const {
  return std::string(kDiscDrive) + "\\" + discPath;
}

const std::vector<DiscFolder::Entry>& DiscFolder::entries(
    const std::filesystem::path& directory) const {
  const std::string key = directory.string();
  auto found = listings_.find(key);
  if (found != listings_.end()) return found->second;
  std::vector<Entry> list;
  std::error_code error;
  std::filesystem::directory_iterator it(directory, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    Entry entry;
    entry.name = it->path().filename().string();
    entry.spelling = menuSpelling(entry.name).value_or(std::string());
    std::error_code typeError;
    entry.isDirectory = it->is_directory(typeError);
    entry.isFile = it->is_regular_file(typeError);
    // Only files and folders (a symbolic link as what it names) are on a burnt disc: a dangling
    // link, a FIFO or a device is not there for the launcher.
    if (!entry.isDirectory && !entry.isFile) continue;
    list.push_back(std::move(entry));
  }
  return listings_.emplace(key, std::move(list)).first->second;
}

Resolved DiscFolder::resolve(const std::string& windowsPath) const {
  Resolved result;
  const bool onDisc = windowsPath.size() >= 3 && isDriveLetter(windowsPath[0]) &&
                      windowsPath[1] == ':' && equalsIgnoringCase(windowsPath.substr(0, 2),
                                                                   kDiscDrive) &&
                      (windowsPath[2] == '\\' || windowsPath[2] == '/');
  if (!onDisc) {
    result.outside = true;
    return result;
  }
  // Windows drops the blanks and dots at the end of the path's last name, and a single dot at
  // the end of a folder name before it; "." and ".." are resolved.
  const std::vector<std::string> parts =
      resolvedPathNames(pathParts(windowsPath.substr(3)), &result.endsWithBlankOrDot);
  std::vector<std::string> spelt;
  std::size_t first = 0;
  if (!rootKnown_) {
    if (parts.empty() || !sameFileName(parts[0], folderName_)) {
      result.outside = true;
      result.discPath = joinParts(parts);
      return result;
    }
    if (parts[0] != folderName_) result.exactCase = false;
    spelt.push_back(folderName_);
    first = 1;
  }
  // No file name on Windows holds one of these (platform/windows_names.h): the file-presence
  // test refuses the path.
  if (const char never = characterNoFileNameHolds(std::string_view(windowsPath).substr(3))) {
    result.neverFound = never;
    for (std::size_t i = first; i < parts.size(); ++i) spelt.push_back(parts[i]);
    result.discPath = joinParts(spelt);
    return result;
  }

  std::filesystem::path native = root_;
  bool isDirectory = true;
  for (std::size_t i = first; i < parts.size(); ++i) {
    const Entry* match = nullptr;
    if (isDirectory) {
      for (const Entry& entry : entries(native)) {
        if (entry.spelling == parts[i]) {
          match = &entry;
          break;
        }
        if (!match && sameFileName(entry.spelling, parts[i])) match = &entry;
      }
    }
    if (!match) {
      for (std::size_t rest = i; rest < parts.size(); ++rest) spelt.push_back(parts[rest]);
      result.discPath = joinParts(spelt);
      return result;
    }
    if (match->spelling != parts[i]) result.exactCase = false;
    spelt.push_back(match->spelling);
    native /= match->name;
    isDirectory = match->isDirectory;
    result.isFile = match->isFile;
    result.foundName = match->spelling;
  }
  result.exists = true;
  if (parts.size() == first) result.isFile = false;  // the root or the folder itself
  result.discPath = joinParts(spelt);
  result.native = native;
  return result;
}

std::vector<std::string> DiscFolder::names(const std::string& discPath, bool folders) const {
  std::vector<std::string> names;
  const Resolved folder = resolve(windowsPath(discPath));
  if (!folder.exists || folder.isFile) return names;
  for (const Entry& entry : entries(folder.native)) {
    if ((folders ? entry.isDirectory : entry.isFile) && !entry.spelling.empty()) {
      names.push_back(entry.spelling);
    }
  }
  return names;
}

std::optional<std::string> DiscFolder::read(const std::filesystem::path& native,
                                            std::size_t limit) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(native, error);
  if (error || size > limit) return std::nullopt;
  std::ifstream in(native, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || bytes.size() > limit) return std::nullopt;
  return bytes;
}

}  // namespace kav::kavcheck
