// The launcher's own outcome on a disc folder of this machine, for kavcheck's tests to set
// beside what kavcheck predicts: the folder is copied into the test platform's file system as
// drive D: (as a disc burnt from it would hold it), and the launcher's real handlers run on it
// through its host rig.
//
// The copy holds what Windows would see: names in the code page checked (Windows-1252 unless a
// test asks for another; a name that code page cannot
// spell, or that no Windows name can be, is left out with what lies below it), symbolic links as
// what they name (a dangling link, a FIFO or a device is left out), and a file this user cannot
// read as a file that is there but cannot be read.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/launcher/launcher_rig.h"
#include "tools/kavcheck/disc_folder.h"

namespace kav::kavcheck::testing {

// Every byte of a file, or nothing when a read fails (as a whole-file read on Windows fails).
inline std::optional<std::string> readAll(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

// Copies the folder `root` into `sys` as the root of drive D:, its names in `codePage`.
inline void copyDisc(const std::filesystem::path& root, kav::testing::TestPlatform& sys,
                     const CodePage& codePage = CodePage()) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::recursive_directory_iterator it(
      root, fs::directory_options::follow_directory_symlink |
                fs::directory_options::skip_permission_denied,
      error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // A folder that links to one above it would be walked for ever.
    if (it.depth() > 12) {
      it.disable_recursion_pending();
      continue;
    }
    std::string windowsPath = "D:";
    bool spelt = true;
    for (const fs::path& part : it->path().lexically_relative(root)) {
      bool partSpelt = true;
      windowsPath += "\\" + codePage.spell(part, &partSpelt);
      spelt = spelt && partSpelt;
    }
    std::error_code kindError;
    const bool isDirectory = it->is_directory(kindError);
    const bool isFile = !isDirectory && it->is_regular_file(kindError);
    try {
      if (!spelt) throw std::invalid_argument("not in the code page");
      if (isDirectory) {
        sys.addDirectory(windowsPath);
      } else if (isFile) {
        const std::optional<std::string> bytes = readAll(it->path());
        sys.addFile(windowsPath, bytes.value_or(std::string()));
        if (!bytes) sys.makeFileUnreadable(windowsPath);
      }
    } catch (const std::invalid_argument&) {
      if (isDirectory) it.disable_recursion_pending();
    }
  }
}

// True when slot `index` of the launcher's window shows a button: visible, with a picture.
inline bool showsButton(const launcher::MenuWindow& form, int index) {
  return form.LButton.exists(index) && form.LButton[index].visible() &&
         form.LButton[index].picture() != nullptr;
}

// The buttons the launcher's window shows.
inline int shownButtons(const launcher::MenuWindow& form) {
  int shown = 0;
  for (int index : form.LButton.indexes()) {
    if (showsButton(form, index)) ++shown;
  }
  return shown;
}

// What the launcher does on the disc folder `root`, started from its folder `folder` below the
// root ("" for the root itself): its start-up, then, when the menu is shown, a click on button
// `click` (from 1), when it shows one (visible, with a picture). Each step, joined by "; ": the
// message boxes it shows ("says \"TEXT\"") and what the shell opens ("opens FILE") in the order
// they came, then "ends" or "shows N buttons in W x H" (the window's outer size in pixels); a
// click begins "button K:". For example "shows 3 buttons in 206 x 176; button 1: shows 1 button
// in 206 x 176" or "says \"Could not find button image:\rD:\MENU\b2u.bmp\rExiting...\", ends".
inline std::string launcherOutcome(const std::filesystem::path& root, const std::string& folder,
                                   int click = 1, int codePage = 1252) {
  using launcher::testing_rig::Rig;
  Rig rig;
  rig.sys.codePage = codePage;
  copyDisc(root, rig.sys, CodePage(codePage));
  rig.sys.programDir = folder.empty() ? "D:\\" : "D:\\" + folder;
  rig.sys.currentDir = rig.sys.programDir;
  rig.sys.shellFindsFiles = true;
  std::size_t callsSeen = 0;
  auto step = [&](bool ended) {
    std::vector<std::string> parts;
    const std::vector<kav::testing::Call>& calls = rig.sys.calls();
    for (; callsSeen < calls.size(); ++callsSeen) {
      const kav::testing::Call& call = calls[callsSeen];
      if (call.name == "messageBox") parts.push_back("says \"" + call.args[0] + "\"");
      if (call.name == "shellExecute") parts.push_back("opens " + call.args[1]);
    }
    if (ended) {
      parts.push_back("ends");
    } else {
      const int shown = shownButtons(*rig.form);
      parts.push_back("shows " + std::to_string(shown) + (shown == 1 ? " button" : " buttons") +
                      " in " + std::to_string(static_cast<int>(rig.widthPx())) + " x " +
                      std::to_string(static_cast<int>(rig.heightPx())));
    }
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
  };
  std::string outcome = step(rig.load());
  if (outcome.compare(0, 5, "shows") != 0 && outcome.find(", shows") == std::string::npos) {
    return outcome;
  }
  const int slot = click - 1;
  if (!showsButton(*rig.form, slot)) return outcome;
  outcome += "; button " + std::to_string(click) + ": " + step(rig.click(slot));
  return outcome;
}

}  // namespace kav::kavcheck::testing
