// What a file chosen in the system's Open dialog becomes in a menu: a plain file name in the
// menu's folder for a picture, a link of the launcher's own forms for a button's link.
//
// Paths are full Windows paths in the system's ANSI code page, walked by whole characters (a
// trail byte of a double-byte character is never a "\"); letters compare without regard to
// ASCII case, as Windows compares names. The menu's folder is the program directory
// ("D:\MENU", or "D:\" at the root of a drive).
#pragma once

#include <functional>
#include <string>

#include "formats/ansi_chars.h"

namespace kav::editor {

// The folder part of `path` (without its last "\") and its file name.
struct PathParts {
  std::string folder;
  std::string name;
};
PathParts splitPath(const std::string& path, const LeadBytePredicate& isLeadByte);

// True when the two folders name the same one ("D:\MENU" and "d:\menu\", "D:\" and "D:").
bool sameFolder(const std::string& a, const std::string& b, const LeadBytePredicate& isLeadByte);

// The disc's root: the folder that is the root of the burnt disc, so that a "\" link names a
// file from there. The nearest folder at or above `menuFolder` that holds an autorun.inf
// (`hasAutorun` answers for a folder), else the parent of `launcherFolder` (the folder itself
// at a drive's root). A folder is named without its last "\", a drive's root as "D:\".
std::string findDiscRoot(const std::string& menuFolder, const std::string& launcherFolder,
                         const std::function<bool(const std::string& folder)>& hasAutorun,
                         const LeadBytePredicate& isLeadByte);

// The folder that holds `folder` ("D:\MENU" gives "D:\", "D:\" itself); nothing for a folder
// with no "\" to climb past (a network share's root "\\server\share" gives itself).
std::string parentFolder(const std::string& folder, const LeadBytePredicate& isLeadByte);

// True when `path` is `folder` or lies below it.
bool isAtOrBelow(const std::string& path, const std::string& folder,
                 const LeadBytePredicate& isLeadByte);

// The link for a chosen file, as the launcher resolves it from wherever the disc is:
// - a sub-menu file (auto...ini) right in the launcher's folder: its bare name, as the launcher
//   switches to it only so;
// - anything else in or below the launcher's folder: "%" and its path from there
//   ("%docs\a.pdf"); when the launcher's folder is the disc's root, "\" and that path (a "%"
//   would give a doubled "\" at a drive's root);
// - elsewhere below the disc's root: "\" and the path from the disc's root, which the launcher
//   puts the disc's drive in front of ("C:\PHYSIK7B\VIDEOS\a.mp4" with the root C:\PHYSIK7B
//   gives "\VIDEOS\a.mp4");
// - outside the disc's root (another folder, another drive, a network path): the path as
//   chosen, which the disc will not hold.
struct ChosenLink {
  std::string link;
  bool outsideDisc = false;
};
ChosenLink linkForChosenFile(const std::string& path, const std::string& launcherFolder,
                             const std::string& discRoot, const LeadBytePredicate& isLeadByte);

// True when the "No Path Information!" note is about `link`: it is none of a "%" link, a link
// that starts with "\" or "/", a path with a drive letter, a sub-menu file, an address, or the
// empty link (which has its own question). A bare "setup.exe" is looked for in the current
// directory, which is the launcher's folder only when it is started from there.
bool needsPathNote(const std::string& link, const LeadBytePredicate& isLeadByte);

}  // namespace kav::editor
