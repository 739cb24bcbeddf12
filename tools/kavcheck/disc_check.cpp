// kavcheck's checks of a disc folder: where the disc's root and the launcher's folder are, then
// the checker (checker.h) on them. See disc_check.h.
#include "tools/kavcheck/disc_check.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/bitmap_check.h"
#include "formats/png_check.h"
#include "formats/windows_names.h"
#include "menufile/menufile.h"
#include "tools/kavcheck/autorun_inf.h"
#include "tools/kavcheck/checker.h"
#include "tools/kavcheck/disc_folder.h"

namespace kav::kavcheck {

using namespace checking;

namespace {

// The start menu of a folder below the root (or of the root itself, ""), looked up: the folder
// holds it when it is a file there (isFileOnDisc); unreadable says why that is not known.
Resolved startMenuOf(const DiscFolder& disc, const std::string& discPath) {
  const std::string folder = disc.windowsPath(discPath);
  return disc.resolve(folder + (discPath.empty() ? "" : "\\") + menufile::kDefaultMenuName);
}

bool holdsStartMenu(const DiscFolder& disc, const std::string& discPath) {
  const Resolved menu = startMenuOf(disc, discPath);
  return isFileOnDisc(menu);
}

// True when the last name of a Windows path holds a dot.
bool hasExtension(const std::string& path, const LeadBytePredicate& leadBytes) {
  const std::size_t start = lastCharacterIn(path, "\\/", leadBytes);
  return path.find('.', start == std::string::npos ? 0 : start + 1) != std::string::npos;
}

// The program that autorun.inf's open= starts: Windows adds ".exe" to a name without an
// extension that names no file.
Resolved programOf(const DiscFolder& disc, const std::string& program) {
  const Resolved asWritten = disc.resolve(disc.windowsPath(program));
  if (isFileOnDisc(asWritten) ||
      hasExtension(program, disc.codePage().leadBytes())) {
    return asWritten;
  }
  const Resolved withExe = disc.resolve(disc.windowsPath(program + ".exe"));
  return isFileOnDisc(withExe) ? withExe : asWritten;
}

}  // namespace

int Report::count(Severity severity) const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [severity](const Finding& f) {
                                          return f.severity == severity;
                                        }));
}

int exitCode(const CheckResult& result) {
  if (result.cannotRun) return 2;
  if (result.report.count(Severity::Error) > 0) return 1;
  return result.report.strict && result.report.count(Severity::Warning) > 0 ? 1 : 0;
}

bool isDriveRoot(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path whole = std::filesystem::absolute(folder, error);
  if (error) return false;
  whole = whole.lexically_normal();
  if (whole.has_root_directory() && whole.relative_path().empty()) return true;
#ifndef _WIN32
  // A mount point (a stick, a disc image mounted) is the root of its own file system, as its
  // drive's root is on Windows: it lies on another device than the folder above it.
  struct stat own {};
  struct stat above {};
  if (whole.filename().empty()) whole = whole.parent_path();
  if (::stat(whole.c_str(), &own) == 0 && ::stat(whole.parent_path().c_str(), &above) == 0) {
    return own.st_dev != above.st_dev || own.st_ino == above.st_ino;
  }
#endif
  return false;
}

// checkDisc's contract: the folder given is the disc's root when it holds autorun.inf, when it
// holds no start menu of its own, or when it is a drive's root; else it is the launcher's own
// folder, and only its menus are checked (what lies above it is out of reach: "outside-folder").
// In the disc's root the launcher's folder is the one autorun.inf's open= starts the launcher
// in, when the start menu lies there; else the root itself when it holds the start menu; else
// the first folder directly below it, in the order of their names, that holds one. The check
// cannot run (cannotRun, one line, and no finding) when the folder is missing, no folder, out
// of reach or cannot be listed, or when no launcher's folder is found; then the reason names
// every start menu that is there but is no file, and the first folder that could not be
// searched (with how many more). Findings come in the order the
// launcher meets them: autorun.inf and the way to the launcher's folder, then menu by menu, then
// what the disc holds beside the menus (Checker::checkStart, Checker::checkMenus).
CheckResult checkDisc(const std::filesystem::path& folder, const CheckOptions& options) {
  CheckResult result;
  Report& report = result.report;
  report.folder = folder.u8string();
  report.codePage = options.codePage;
  report.strict = options.strict;
  const CodePage codePage(options.codePage);
  std::error_code error;
  const bool exists = std::filesystem::exists(folder, error);
  if (error == std::errc::filename_too_long) {
    result.cannotRun = "path too long: " + folder.u8string();
    return result;
  }
  if (error) {
    result.cannotRun = "cannot reach the folder " + folder.u8string() + " (" + error.message() + ")";
    return result;
  }
  if (!exists) {
    result.cannotRun = "no such folder: " + folder.u8string();
    return result;
  }
  if (!std::filesystem::is_directory(folder, error)) {
    result.cannotRun = "not a folder: " + folder.u8string();
    return result;
  }

  // The disc's root holds the AutoRun file; without one, a folder that holds the start menu is
  // the launcher's folder.
  DiscFolder asRoot(folder, true, codePage);
  if (std::optional<std::string> failure = asRoot.listingFailure()) {
    result.cannotRun = "cannot read the folder " + folder.u8string() + " (" + *failure + ")";
    return result;
  }
  DiscStart start;
  start.autorun = asRoot.resolve(asRoot.windowsPath("autorun.inf"));
  start.hasAutorun = isFileOnDisc(start.autorun);
  const Resolved& autorun = start.autorun;
  const bool hasAutorun = start.hasAutorun;
  const bool menuHere = holdsStartMenu(asRoot, "");
  // Start menus that are there but are no file (a FIFO, a loop of links): why each is none.
  std::vector<std::string> notMenus;
  if (const Resolved here = startMenuOf(asRoot, ""); !here.notAFile.empty()) {
    notMenus.push_back(here.notAFile);
  }

  std::optional<std::string> programDirectory;
  if (hasAutorun) {
    const std::optional<std::string> bytes =
        DiscFolder::read(autorun.native, kMaxFileBytes, &start.autorunFailure);
    if (bytes) start.inf = parseAutorunInf(*bytes);
    start.command = splitAutorunCommand(start.inf.open);
    const AutorunCommand& command = start.command;
    std::optional<Resolved>& launcher = start.launcher;
    if (start.inf.hasOpen && !command.program.empty() && !hasDriveLetter(command.program)) {
      launcher = programOf(asRoot, command.program);
      if (isFileOnDisc(*launcher)) {
        const std::string folderOfLauncher = parentOf(launcher->discPath, codePage.leadBytes());
        if (holdsStartMenu(asRoot, folderOfLauncher)) programDirectory = folderOfLauncher;
      }
    }
  }
  // A drive's root is the disc's root whatever it holds: the launcher's folder is never one.
  const bool rootKnown = hasAutorun || !menuHere || isDriveRoot(folder);
  // Folders searched before the one found that cannot be read: any of them might have held the
  // start menu, and then the launcher's folder would be another.
  std::vector<std::pair<std::string, std::string>>& unreadFolders = start.unreadFolders;
  if (!programDirectory && rootKnown) {
    if (menuHere) {
      programDirectory = "";
    } else {
      std::vector<std::string> folders = asRoot.folderNames("");
      std::sort(folders.begin(), folders.end());
      for (const std::string& name : folders) {
        // A folder the disc cannot keep so named is searched all the same: the checks say what
        // its name does.
        asRoot.judgeNameElsewhere(name);
        const Resolved menu = startMenuOf(asRoot, name);
        if (isFileOnDisc(menu)) {
          programDirectory = name;
          break;
        }
        if (!menu.unreadable.empty()) unreadFolders.emplace_back(name, menu.unreadable);
        if (!menu.notAFile.empty()) notMenus.push_back(menu.notAFile);
      }
    }
  }

  if (!rootKnown) {
    const DiscFolder disc(folder, false, codePage);
    report.rootKnown = false;
    Checker checker(disc, report, options.decodes, options.fileSystem);
    checker.checkMenus(disc.folderDiscPath());
    return result;
  }
  if (!programDirectory) {
    result.cannotRun = "no menu file: no " + std::string(menufile::kDefaultMenuName) + " in " +
                       folder.u8string() + " or in a folder directly below it";
    for (const std::string& notMenu : notMenus) {
      *result.cannotRun += ", and " + codePage.toUtf8(notMenu) + ", not a file";
    }
    if (!unreadFolders.empty()) {
      *result.cannotRun += ", and " + codePage.toUtf8(unreadFolders.front().second) +
                           (unreadFolders.size() > 1
                                ? " (and " + std::to_string(unreadFolders.size() - 1) +
                                      " more folders)"
                                : std::string());
    }
    return result;
  }

  report.rootKnown = true;
  asRoot.judgeNameElsewhere(*programDirectory);
  Checker checker(asRoot, report, options.decodes, options.fileSystem);
  checker.checkStart(start, *programDirectory);
  checker.checkMenus(*programDirectory);
  return result;
}

}  // namespace kav::kavcheck
