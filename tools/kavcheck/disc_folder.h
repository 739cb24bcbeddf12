// A folder of the machine kavcheck runs on, seen as the launcher on Windows will see it on the
// disc: paths in Windows form ("D:\MENU\btn1u.bmp"), names in the menus' code page (the code
// page checked, code_page.h) compared and resolved by Windows' rules for names
// (formats/windows_names.h), walked by whole characters of that code page.
//
// The disc's root is drive D: here. When the folder checked is the launcher's own folder and the
// disc's root is not known, "D:\<folder name>" stands for the folder, and a path that leaves it
// is reported as outside, not looked up.
//
// A name of this machine that the code page cannot spell is spelt with "?" for each character the
// code page lacks, as Windows' ANSI calls give it; only a folder so spelt is found, and only by
// that spelling, so that the launcher's folder can be found and checked (the checker says what
// the "?" does to the launcher). A symbolic link is followed as a disc that holds a copy of its
// target would show it; each link followed to a place outside the folder checked is recorded.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <optional>
#include <string>
#include <map>
#include <vector>

#include "tools/kavcheck/code_page.h"

namespace kav::kavcheck {

// Splits a Windows path at "\" and "/", dropping empty parts; a trail byte (`isLeadByte`) is
// never taken for one.
std::vector<std::string> pathParts(const std::string& path,
                                   const LeadBytePredicate& isLeadByte = {});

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
  bool heldNul = false;      // the path holds a NUL byte: it was looked up only up to it, as
                             // Windows' ANSI calls read a name
  std::string unreadable;    // when a folder on the way could not be listed, or the file's kind
                             // not learnt: why ("the folder \"MENU\" cannot be read (...)");
                             // nothing was decided, and exists is false
  std::string notAFile;      // when a name on the way is there but is neither a file nor a
                             // folder, what it is ("\"MENU\\b.bmp\" is a FIFO"); exists is
                             // false
  std::string foundName;     // the last part as the disc spells it (in the menus' code page):
                             // the file-presence test's name
  std::string discPath;      // the path below the disc's root, "\" between parts, as written up to
                             // the first part that is missing and as the disc spells it before
  std::filesystem::path native;  // where it is on this machine (when it exists)
};

class DiscFolder {
 public:
  // `root` is the disc's root (rootKnown) or the launcher's folder (not rootKnown).
  DiscFolder(std::filesystem::path root, bool rootKnown, CodePage codePage = CodePage());

  const CodePage& codePage() const { return codePage_; }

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

  // Calls `visit` with each file and folder of the disc (below the root; with the folder
  // checked when the root is not known), as the disc spells its path below the disc's root,
  // each folder before what it holds, in byte order of the names. A symbolic link is visited
  // as what it names; `visit` returns whether to look into the folder it was given.
  void forEachEntry(const std::function<bool(const std::string& discPath, bool isFolder)>& visit)
      const;

  // Takes the folder `discPath` below the root (the launcher's folder) as the folder checked is
  // taken: resolve does not judge its own name by the characters no name holds, as the checks
  // report what its name does to the launcher themselves.
  void judgeNameElsewhere(const std::string& discPath) { ownNameJudged_ = pathParts(discPath); }

  // The names of the ordinary files, or of the folders, in the folder `discPath` ("" for the
  // root), as the disc spells them in the menus' code page; names it cannot spell are left out.
  std::vector<std::string> fileNames(const std::string& discPath) const {
    return names(discPath, false);
  }
  std::vector<std::string> folderNames(const std::string& discPath) const {
    return names(discPath, true);
  }

  // Why this user cannot open the file for reading ("Permission denied"), or nothing when it
  // can. Nothing is read.
  static std::optional<std::string> openFailure(const std::filesystem::path& native);

  // Every byte of the file, or nothing when it cannot be read or holds more than `limit` bytes;
  // then `*failure` says why ("Permission denied", "larger than 64 MiB").
  static std::optional<std::string> read(const std::filesystem::path& native, std::size_t limit,
                                         std::string* failure);

  // Why the folder itself cannot be listed, or nothing when it can.
  std::optional<std::string> listingFailure() const;

  // A symbolic link that a look-up followed to a place outside the folder checked.
  struct LinkOutside {
    std::string discPath;          // the link, below the disc's root, as the disc spells it
    std::filesystem::path target;  // where it leads on this machine, every link resolved
  };
  // Each such link once, in the order first followed.
  const std::vector<LinkOutside>& linksOutside() const { return linksOutside_; }

 private:
  struct Entry {
    std::filesystem::path name;  // as this machine's file system holds it
    std::string spelling;  // in the menus' code page; "?" for each character it lacks
    bool spelt = true;     // the code page spells the whole name
    bool isDirectory = false;
    bool isFile = false;
    std::string unreadable;         // why its kind cannot be learnt (a link into a closed
                                    // folder); empty when it is known
    std::string otherKind;          // neither file nor folder: what it is ("a FIFO"); a burnt
                                    // disc holds no such thing, but the name is there
    std::filesystem::path outside;  // for a link to a place outside the folder checked: that place
  };
  // One folder's entries. A look-up in a large folder costs the logarithm of its size.
  struct Listing {
    std::vector<Entry> entries;
    std::vector<std::string> folded;  // each entry's spelling, each byte as Windows folds it
    // The entries' indices ordered by folded spelling, then by index; made at the first look-up
    // in a folder of more than a few entries.
    mutable std::vector<std::size_t> byFolded;
    std::string failure;  // why the folder cannot be listed; empty when it can
  };
  const Listing& listing(const std::filesystem::path& directory) const;
  // The entry `part` names: the first whose spelling is `part`, else the first that matches it
  // with case ignored; nothing when none does.
  const Entry* find(const Listing& list, const std::string& part) const;
  std::vector<std::string> names(const std::string& discPath, bool folders) const;

  std::filesystem::path root_;
  std::filesystem::path canonicalRoot_;  // root_ with every link resolved
  bool rootKnown_;
  std::string folderName_;  // the checked folder's own name, when the root is not known
  CodePage codePage_;
  std::vector<std::string> ownNameJudged_;  // see judgeNameElsewhere
  mutable std::map<std::filesystem::path, Listing> listings_;
  mutable std::vector<LinkOutside> linksOutside_;
  mutable std::set<std::string> linksRecorded_;  // the discPath of each, case folded
};

// ASCII letters compared without their case; every other byte as it is.
bool equalsIgnoringCase(const std::string& a, const std::string& b);

// True when a plain ISO 9660 file system (no Joliet or Rock Ridge names) keeps `discPath` as it
// is written, case aside: every folder name of at most 8 characters without a dot, the file name
// of at most 8 characters, a dot and at most 3 more, all of them letters, digits or "_", and at
// most 7 folders deep (8 levels with the root). `lastIsFolder`: the last part is a folder too.
bool fitsPlainIso9660(const std::string& discPath, bool lastIsFolder);
// The names alone: fitsPlainIso9660 without its depth.
bool namesFitPlainIso9660(const std::string& discPath, bool lastIsFolder);
// The levels of folders `discPath` lies in (or, `lastIsFolder`, is), the root's own included:
// 1 for a file in the root.
std::size_t iso9660Levels(const std::string& discPath, bool lastIsFolder);
// The most levels of folders a plain ISO 9660 file system holds, the root's included.
inline constexpr std::size_t kIso9660Levels = 8;

}  // namespace kav::kavcheck
