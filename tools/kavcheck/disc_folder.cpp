// The disc folder as Windows sees it. See disc_folder.h.
#include "tools/kavcheck/disc_folder.h"

#include "formats/windows_names.h"
#include "tools/kavcheck/report.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <system_error>
#include <vector>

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

// True when `path` is `root` or lies below it (both with every link resolved).
bool liesWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
  const std::filesystem::path::string_type& within = path.native();
  const std::filesystem::path::string_type& base = root.native();
  if (base.empty()) return false;
  if (within.compare(0, base.size(), base) != 0) return false;
  return within.size() == base.size() || base.back() == '/' || base.back() == '\\' ||
         within[base.size()] == '/' || within[base.size()] == '\\';
}

}  // namespace

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  return equalWhenFolded(a, b, lowerAscii);
}

std::vector<std::string> pathParts(const std::string& path, const LeadBytePredicate& isLeadByte) {
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t at = 0; at < path.size();) {
    const std::size_t next = nextCharacter(path, at, isLeadByte);
    const char c = path[at];
    if (next == at + 1 && (c == '\\' || c == '/')) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.append(path, at, next - at);
    }
    at = next;
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::size_t iso9660Levels(const std::string& discPath, bool lastIsFolder) {
  const std::size_t parts = pathParts(discPath).size();
  return 1 + (lastIsFolder ? parts : parts - (parts == 0 ? 0 : 1));
}

bool fitsPlainIso9660(const std::string& discPath, bool lastIsFolder) {
  return iso9660Levels(discPath, lastIsFolder) <= kIso9660Levels &&
         namesFitPlainIso9660(discPath, lastIsFolder);
}

bool namesFitPlainIso9660(const std::string& discPath, bool lastIsFolder) {
  const std::vector<std::string> parts = pathParts(discPath);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool folder = i + 1 < parts.size() || lastIsFolder;
    if (folder ? !fitsIsoFolderName(parts[i]) : !fitsIsoFileName(parts[i])) return false;
  }
  return true;
}

DiscFolder::DiscFolder(std::filesystem::path root, bool rootKnown, CodePage codePage)
    : root_(std::move(root)), rootKnown_(rootKnown), codePage_(std::move(codePage)) {
  std::error_code error;
  canonicalRoot_ = std::filesystem::weakly_canonical(std::filesystem::absolute(root_), error);
  if (error) canonicalRoot_ = std::filesystem::absolute(root_).lexically_normal();
  if (!rootKnown_) {
    std::filesystem::path name = std::filesystem::absolute(root_).lexically_normal().filename();
    // A folder path given with a trailing separator has an empty last part.
    if (name.empty()) {
      name = std::filesystem::absolute(root_).lexically_normal().parent_path().filename();
    }
    // The folder's own name is not looked up: a name the code page cannot spell is spelt with
    // "?" as an entry is.
    folderName_ = codePage_.spell(name);
  }
}

std::string DiscFolder::windowsPath(const std::string& discPath) const {
  return std::string(kDiscDrive) + "\\" + discPath;
}

const DiscFolder::Listing& DiscFolder::listing(const std::filesystem::path& directory) const {
  const std::filesystem::path& key = directory;
  auto found = listings_.find(key);
  if (found != listings_.end()) return found->second;
  Listing list;
  std::error_code error;
  std::filesystem::directory_iterator it(directory, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    Entry entry;
    entry.name = it->path().filename();
    entry.spelling = codePage_.spell(entry.name, &entry.spelt);
    // The listing tells each entry's kind; only a symbolic link needs a look at what it names.
    std::error_code typeError;
    const bool isLink = it->is_symlink(typeError);
    const std::filesystem::file_status status = it->status(typeError);
    if (isLink && typeError == std::errc::permission_denied) entry.unreadable = typeError.message();
    entry.isDirectory = std::filesystem::is_directory(status);
    entry.isFile = std::filesystem::is_regular_file(status);
    // Files and folders (a symbolic link as what it names) are on a burnt disc. A dangling link
    // is not there at all; a FIFO, a device, a socket or a loop of links is named for what it
    // is.
    if (isLink && typeError == std::errc::too_many_symbolic_link_levels) {
      entry.otherKind = "a loop of symbolic links";
    } else if (std::filesystem::is_fifo(status)) {
      entry.otherKind = "a FIFO";
    } else if (std::filesystem::is_block_file(status) ||
               std::filesystem::is_character_file(status)) {
      entry.otherKind = "a device";
    } else if (std::filesystem::is_socket(status)) {
      entry.otherKind = "a socket";
    }
    if (!entry.isDirectory && !entry.isFile && entry.unreadable.empty() &&
        entry.otherKind.empty()) {
      continue;
    }
    if (isLink && entry.unreadable.empty()) {
      std::error_code linkError;
      const std::filesystem::path target = std::filesystem::canonical(it->path(), linkError);
      if (!linkError && !liesWithin(target, canonicalRoot_)) entry.outside = target;
    }
    list.folded.push_back(codePage_.capitals(entry.spelling));
    list.entries.push_back(std::move(entry));
  }
  if (error) list.failure = error.message();
  return listings_.emplace(key, std::move(list)).first->second;
}

const DiscFolder::Entry* DiscFolder::find(const Listing& list, const std::string& part) const {
  const std::string folded = codePage_.capitals(part);
  constexpr std::size_t kScannedWhole = 16;  // a folder this small is scanned from its start
  if (list.entries.size() <= kScannedWhole) {
    const Entry* match = nullptr;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      if (list.entries[i].spelling == part) return &list.entries[i];
      if (match == nullptr && list.folded[i] == folded) match = &list.entries[i];
    }
    return match;
  }
  if (list.byFolded.size() != list.entries.size()) {
    list.byFolded.resize(list.entries.size());
    for (std::size_t i = 0; i < list.byFolded.size(); ++i) list.byFolded[i] = i;
    std::sort(list.byFolded.begin(), list.byFolded.end(), [&list](std::size_t a, std::size_t b) {
      const int order = list.folded[a].compare(list.folded[b]);
      return order != 0 ? order < 0 : a < b;
    });
  }
  auto first = std::lower_bound(
      list.byFolded.begin(), list.byFolded.end(), folded,
      [&list](std::size_t index, const std::string& key) { return list.folded[index] < key; });
  const Entry* match = nullptr;
  for (auto it = first; it != list.byFolded.end() && list.folded[*it] == folded; ++it) {
    if (list.entries[*it].spelling == part) return &list.entries[*it];
    if (match == nullptr) match = &list.entries[*it];
  }
  return match;
}

std::optional<std::string> DiscFolder::listingFailure() const {
  const Listing& list = listing(root_);
  if (list.failure.empty()) return std::nullopt;
  return list.failure;
}

Resolved DiscFolder::resolve(const std::string& writtenPath) const {
  Resolved result;
  // Windows' ANSI calls read a name up to its first NUL byte (formats/windows_names.h). The
  // file-presence test still refuses a wildcard after it, as it looks at the whole text.
  const std::string windowsPath(nameAnsiCallsRead(writtenPath));
  result.heldNul = windowsPath.size() < writtenPath.size();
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
      resolvedPathNames(pathParts(windowsPath.substr(3), codePage_.leadBytes()),
                        &result.endsWithBlankOrDot);
  std::vector<std::string> spelt;
  std::size_t first = 0;
  if (!rootKnown_) {
    if (parts.empty() || !codePage_.sameName(parts[0], folderName_)) {
      result.outside = true;
      result.discPath = joinParts(parts);
      return result;
    }
    if (parts[0] != folderName_) result.exactCase = false;
    spelt.push_back(folderName_);
    first = 1;
  }
  auto missingFrom = [&](std::size_t i) {
    for (std::size_t rest = i; rest < parts.size(); ++rest) spelt.push_back(parts[rest]);
    result.discPath = joinParts(spelt);
    return result;
  };
  // The characters no name holds are looked for in the whole text, as the file-presence test
  // does (in names that ".." takes back and after a NUL byte too). A "?" is let through only
  // where it spells a folder whose name the code page cannot spell (or the folder checked).
  // The folder checked, when it stands for the first name, is not looked up: its own name is
  // not judged here (the checks report what it does to the launcher).
  const LeadBytePredicate& leadBytes = codePage_.leadBytes();
  std::string looked = writtenPath.substr(3);
  // Up to the separator after the first name (a trail byte is none).
  auto dropFirstName = [&looked, &leadBytes] {
    std::size_t at = looked.find_first_not_of("\\/");
    while (at != std::string::npos && at < looked.size()) {
      const std::size_t next = nextCharacter(looked, at, leadBytes);
      if (next == at + 1 && (looked[at] == '\\' || looked[at] == '/')) break;
      at = next;
    }
    looked.erase(0, at == std::string::npos ? looked.size() : at);
  };
  if (first == 1) dropFirstName();
  if (rootKnown_ && !ownNameJudged_.empty()) {
    const std::vector<std::string> written = pathParts(looked, leadBytes);
    bool through = written.size() >= ownNameJudged_.size();
    for (std::size_t i = 0; through && i < ownNameJudged_.size(); ++i) {
      through = codePage_.sameName(written[i], ownNameJudged_[i]);
    }
    if (through) {
      for (std::size_t i = 0; i < ownNameJudged_.size(); ++i) dropFirstName();
    }
  }
  for (std::size_t at = 0; at < looked.size(); at = nextCharacter(looked, at, leadBytes)) {
    const char c = looked[at];
    if (nextCharacter(looked, at, leadBytes) != at + 1) continue;  // a two-byte character
    if (c != '?' && neverInFileName(c)) {
      result.neverFound = c;
      return missingFrom(first);
    }
  }
  std::size_t unexplained = static_cast<std::size_t>(std::count(looked.begin(), looked.end(), '?'));
  auto questionMarks = [](const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '?'));
  };

  std::filesystem::path native = root_;
  bool isDirectory = true;
  for (std::size_t i = first; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const Listing* list = isDirectory ? &listing(native) : nullptr;
    if (list != nullptr && !list->failure.empty()) {
      result.unreadable = (spelt.empty() ? std::string("the disc's folder")
                                         : "the folder \"" + joinParts(spelt) + "\"") +
                          " cannot be read (" + list->failure + ")";
      return missingFrom(i);
    }
    const Entry* match = list != nullptr ? find(*list, part) : nullptr;
    if (list != nullptr) {
      // A name the code page cannot spell is found only as a folder, and by its very spelling.
      if (match != nullptr && !match->spelt && !(match->isDirectory && match->spelling == part)) {
        match = nullptr;
      }
    }
    if (match != nullptr && !match->spelt) unexplained -= std::min(unexplained, questionMarks(part));
    if (match == nullptr || (match->spelt && part.find('?') != std::string::npos)) {
      if (unexplained > 0) result.neverFound = '?';
      return missingFrom(i);
    }
    if (match->spelling != part) result.exactCase = false;
    spelt.push_back(match->spelling);
    native /= match->name;
    if (!match->outside.empty()) {
      const std::string discPath = joinParts(spelt);
      if (linksRecorded_.insert(codePage_.capitals(discPath)).second) {
        linksOutside_.push_back(LinkOutside{discPath, match->outside});
      }
    }
    if (!match->unreadable.empty()) {
      result.unreadable = "\"" + joinParts(spelt) + "\" cannot be read (" + match->unreadable + ")";
      return missingFrom(i + 1);
    }
    if (!match->otherKind.empty()) {
      result.notAFile = "\"" + joinParts(spelt) + "\" is " + match->otherKind;
      return missingFrom(i + 1);
    }
    isDirectory = match->isDirectory;
    result.isFile = match->isFile;
    result.foundName = match->spelling;
  }
  if (unexplained > 0) {
    result.neverFound = '?';
    result.isFile = false;
    result.foundName.clear();
    return missingFrom(parts.size());
  }
  result.exists = true;
  if (parts.size() == first) result.isFile = false;  // the root or the folder itself
  result.discPath = joinParts(spelt);
  result.native = native;
  return result;
}

void DiscFolder::forEachEntry(
    const std::function<bool(const std::string& discPath, bool isFolder)>& visit) const {
  // Each folder once by where it is (a link back to a folder above is not walked again).
  std::set<std::filesystem::path> walked;
  std::function<void(const std::filesystem::path&, const std::string&)> walk =
      [&](const std::filesystem::path& native, const std::string& discPath) {
        std::error_code error;
        const std::filesystem::path canonical = std::filesystem::canonical(native, error);
        if (!error && !walked.insert(canonical).second) return;
        const std::vector<Entry>& entries = listing(native).entries;
        std::vector<const Entry*> sorted;
        for (const Entry& entry : entries) {
          if (entry.isDirectory || entry.isFile) sorted.push_back(&entry);
        }
        std::sort(sorted.begin(), sorted.end(),
                  [](const Entry* a, const Entry* b) { return a->spelling < b->spelling; });
        for (const Entry* found : sorted) {
          const Entry& entry = *found;
          const std::string path = discPath.empty() ? entry.spelling
                                                    : discPath + "\\" + entry.spelling;
          if (visit(path, entry.isDirectory) && entry.isDirectory) {
            walk(native / entry.name, path);
          }
        }
      };
  if (rootKnown_) {
    walk(root_, "");
  } else if (visit(folderName_, true)) {
    walk(root_, folderName_);
  }
}

std::vector<std::string> DiscFolder::names(const std::string& discPath, bool folders) const {
  std::vector<std::string> names;
  const Resolved folder = resolve(windowsPath(discPath));
  if (!folder.exists || folder.isFile) return names;
  for (const Entry& entry : listing(folder.native).entries) {
    // A file whose name the code page cannot spell is never found by a menu's name.
    if ((folders ? entry.isDirectory : (entry.isFile && entry.spelt))) {
      names.push_back(entry.spelling);
    }
  }
  return names;
}

std::optional<std::string> DiscFolder::openFailure(const std::filesystem::path& native) {
  errno = 0;
#ifdef _WIN32
  std::FILE* file = _wfopen(native.c_str(), L"rb");
#else
  std::FILE* file = std::fopen(native.c_str(), "rb");
#endif
  if (file == nullptr) {
    return errno != 0 ? std::generic_category().message(errno) : "it cannot be opened";
  }
  std::fclose(file);
  return std::nullopt;
}

std::optional<std::string> DiscFolder::read(const std::filesystem::path& native,
                                            std::size_t limit, std::string* failure) {
  const std::string tooLarge = "larger than " + std::to_string(limit / (1024 * 1024)) + " MiB";
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(native, error);
  if (error) {
    *failure = error.message();
    return std::nullopt;
  }
  if (size > limit) {
    *failure = tooLarge;
    return std::nullopt;
  }
  // Plain C reads, which report a failed read (a disc that cannot be read, EIO) as an error
  // rather than as an exception or an early end.
  errno = 0;
#ifdef _WIN32
  std::FILE* file = _wfopen(native.c_str(), L"rb");
#else
  std::FILE* file = std::fopen(native.c_str(), "rb");
#endif
  if (file == nullptr) {
    *failure = errno != 0 ? std::generic_category().message(errno) : "it cannot be opened";
    return std::nullopt;
  }
  // The whole size at once: a string grown by doubling would hold up to twice the file.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  // On the heap: a frame of a page or more would step over the stack's guard page.
  std::vector<char> buffer(65536);
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    bytes.append(buffer.data(), got);
    if (bytes.size() > limit) {
      std::fclose(file);
      *failure = tooLarge;
      return std::nullopt;
    }
    if (got < buffer.size()) break;
  }
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) {
    *failure = readError != 0 ? std::generic_category().message(readError) : "a read failed";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace kav::kavcheck
