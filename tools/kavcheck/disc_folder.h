// A folder of the machine kavcheck runs on, seen as the launcher on Windows will see it on the
// disc: paths in Windows form ("D:\MENU\btn1u.bmp"), names in the menus' code page
// (Windows-1252) compared and resolved by Windows' rules for names (platform/windows_names.h).
//
// The disc's root is drive D: here. When the folder checked is the launcher's own folder and the
// disc's root is not known, "D:\<folder name>" stands for the folder, and a path that leaves it
// is reported as outside, not looked up.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kav::kavcheck {

// The drive that stands for the disc in every Windows path the checker builds.
inline constexpr const char* kDiscDrive = "D:";

// What a Windows path names on the disc.
struct Resolved {
  bool outside = false;      // the path leaves the folder checked: nothing was looked up
  char neverFound = 0;       // a character no Windows file name holds ("*", "|"), in the path:
                             // nothing was looked up; else 0
  bool exists = false;       // a file or folder matches, case ignored
  bool isFile = false;       // ... and it is an ordinary file
  bool exactCase = true;     // every part of the path matched with the case it is written in
  bool endsWithBlankOrDot = false;  // a name in the path ends with a blank or a dot, dropped
  std::string foundName;     // the last part as the disc spells it (in the menus' code page):
                             // the file-presence test's name
  std::string discPath;      // the path below the disc's root, "\" between parts, as written up to
                             // the first part that is missing and as the disc spells it before
  std::filesystem::path native;  // where it is on this machine (when it exists)
};

class DiscFolder {
 public:
  // `root` is the disc's root (rootKnown) or the launcher's folder (not rootKnown).
  DiscFolder(std::filesystem::path root, bool rootKnown);

  bool rootKnown() const { return rootKnown_; }
  // The Windows path of a folder below the root ("D:\MENU"); for the root itself "D:\".
  std::string windowsPath(const std::string& discPath) const;
  // The path below the disc's root of the folder checked when the root is not known.
  const std::string& folderDiscPath() const { return folderName_; }

  // Looks `windowsPath` up: "D:\..." (case ignored for the drive). "\" and "/" separate parts;
  // as on Windows, the last part loses the blanks and dots it ends with, and a folder part
  // before it a single dot it ends with ("." and ".." aside); empty parts and "." are skipped,
  // ".." goes up, never above the root. Any other drive, or a path that is not absolute, is
  // outside.
  Resolved resolve(const std::string& windowsPath) const;

  // The names of the ordinary files, or of the folders, in the folder `discPath` ("" for the
  // root), as the disc spells them in the menus' code page; names it cannot spell are left out.
  std::vector<std::string> fileNames(const std::string& discPath) const {
    return names(discPath, false);
  }
  std::vector<std::string> folderNames(const std::string& discPath) const {
    return names(discPath, true);
  }

  // Every byte of the file, or nothing when it cannot be read or holds more than `limit` bytes.
  static std::optional<std::string> read(const std::filesystem::path& native, std::size_t limit);

 private:
  struct Entry {
    std::string name;      // as this machine's file system holds it
    std::string spelling;  // in the menus' code page; empty when it has no such spelling
    bool isDirectory = false;
    bool isFile = false;
  };
  const std::vector<Entry>& entries(const std::filesystem::path& directory) const;
  std::vector<std::string> names(const std::string& discPath, bool folders) const;

  std::filesystem::path root_;
  bool rootKnown_;
  std::string folderName_;  // the checked folder's own name, when the root is not known
  mutable std::map<std::string, std::vector<Entry>> listings_;
};

// ASCII letters compared without their case; every other byte as it is.
bool equalsIgnoringCase(const std::string& a, const std::string& b);

// Splits a Windows path at "\" and "/", dropping empty parts.
std::vector<std::string> pathParts(const std::string& path);

// True when a plain ISO 9660 file system (no Joliet or Rock Ridge names) keeps `discPath` as it
// is written, case aside: every folder name of at most 8 characters without a dot, the file name
// of at most 8 characters, a dot and at most 3 more, all of them letters, digits or "_", and at
// most 7 folders deep (8 levels with the root). `lastIsFolder`: the last part is a folder too.
bool fitsPlainIso9660(const std::string& discPath, bool lastIsFolder);

}  // namespace kav::kavcheck
