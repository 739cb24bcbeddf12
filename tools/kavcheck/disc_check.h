// kavcheck's checks: a disc folder looked at as the launcher will look at it on the user's
// machine, menu by menu, before the disc is burnt.
//
// The checks read each menu with the launcher's own reader and apply the launcher's own rules
// (menufile/menu_rules.h): which links name sub-menus, how a link resolves to a file, the hover
// and pressed names, the layout of the buttons and the size of the window. Pictures are checked
// as the launcher's loader reads them: a BMP by its header, a PNG by its structure and, when a
// decoder is given, its image data.
//
// Text in findings is 8-bit ANSI where it quotes a menu file, as the file holds it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/kavcheck/checks.h"
#include "tools/kavcheck/picture_decoder.h"

namespace kav::kavcheck {

struct Finding {
  Severity severity = Severity::Note;
  std::string file;   // the file concerned, below the disc's root ("MENU\automenu.ini")
  int line = 0;       // its line number from 1; 0 when the finding is about the whole file
  std::string check;  // the name of its check in the catalogue ("missing-button-image")
  std::string message;
};

struct MenuSummary {
  std::string file;     // below the disc's root
  bool startMenu = false;
  bool read = true;     // its file was read (else nothing in it is known)
  int buttons = 0;      // the buttons the launcher shows
  std::vector<std::string> reachedFrom;  // "file:line" of each sub-menu link to it
  std::size_t firstFinding = 0;  // the index in Report::findings where its findings begin
};

struct Report {
  std::string folder;            // the folder checked, as given (UTF-8)
  int codePage = 1252;           // the ANSI code page of the menus and names (code_page.h)
  bool strict = false;           // a warning fails the check as an error does
  bool rootKnown = false;        // the folder is the disc's root (else the launcher's folder)
  std::string programDirectory;  // the launcher's folder below the disc's root
  std::vector<MenuSummary> menus;   // in the order they are reached
  std::vector<Finding> findings;    // autorun.inf, then menu by menu, then the folder's own
  int count(Severity severity) const;
};

struct CheckResult {
  // Set when the check cannot run (no such folder, no menu file): the reason, one line, in
  // UTF-8 (the folder as given, names as its file system holds them).
  std::optional<std::string> cannotRun;
  Report report;
};

// The file system the disc is burnt with, which decides the names it keeps: Joliet (what every
// burning program writes beside ISO 9660: names of up to 64 characters), plain ISO 9660 (8.3
// names of letters, digits and _, folders 8 levels deep), UDF (every name Windows has).
enum class FileSystem { Joliet, Iso9660, Udf };

struct CheckOptions {
  // The ANSI code page of the machines that will show the menu (one CodePage::known accepts).
  int codePage = 1252;
  // Warnings fail the check (exit code 1) as errors do.
  bool strict = false;
  FileSystem fileSystem = FileSystem::Joliet;
  // What the launcher's loader makes of each picture file (picture_decoder.h); without one a
  // BMP's and a PNG's structure are judged, and a GIF or JPEG is not checked. The host's own
  // decoder unless a caller sets another.
#ifdef _WIN32
  PictureDecoder decodes;
#else
  PictureDecoder decodes = hostDecoder;
#endif
};

// Checks the folder that will be the disc's root, or the launcher's own folder. A drive's root
// ("G:\", "/") is the disc's root also without autorun.inf.
CheckResult checkDisc(const std::filesystem::path& folder, const CheckOptions& options = {});

// The program's exit code: 2 when it cannot run, 1 when there is an error (or, strict, a
// warning), else 0.
int exitCode(const CheckResult& result);

// True when `folder` is the root of a drive (or of this machine's file system).
bool isDriveRoot(const std::filesystem::path& folder);

}  // namespace kav::kavcheck
