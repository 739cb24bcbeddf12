// What a file chosen in the system's Open dialog becomes in a menu: a plain file name in the
// menu's folder for a picture, a link of the launcher's own forms for a button's link.
//
// Paths are full Windows paths in the system's ANSI code page, walked by whole characters (a
// trail byte of a double-byte character is never a "\"); letters compare without regard to
// ASCII case, as Windows compares names. The menu's folder is the program directory
// ("D:\MENU", or "D:\" at the root of a drive).
#pragma once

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

// The link for a chosen file:
// - a sub-menu file (auto...ini) right in the menu's folder: its bare name, as the launcher
//   switches to it only so;
// - anything else in or below the menu's folder: "%" and its path from there ("%docs\a.pdf"),
//   which the launcher resolves from wherever the disc is; at the root of a drive "\" and that
//   path;
// - elsewhere on the drive of the menu's folder: "\" and the path from the drive's root, which
//   the launcher puts the disc's drive in front of;
// - on another drive (or a network path): the path as chosen, which the disc will not have.
struct ChosenLink {
  std::string link;
  bool onAnotherDrive = false;
};
ChosenLink linkForChosenFile(const std::string& path, const std::string& menuFolder,
                             const LeadBytePredicate& isLeadByte);

}  // namespace kav::editor
