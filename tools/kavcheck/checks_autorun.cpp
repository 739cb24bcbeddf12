// kavcheck's checks of autorun.inf and the way to the launcher's folder. See checker.h.
#include "tools/kavcheck/checker.h"

namespace kav::kavcheck::checking {

void Checker::checkAutorun(const Resolved& autorun, const std::optional<Resolved>& launcher,
                           const AutorunCommand& command, const AutorunInf& inf,
                           bool readable) {
  const std::string file = autorun.discPath;
  checkSpelling(autorun, "autorun.inf", file, 0);
  if (!readable) return;  // reported as it was read
  if (!inf.hasSection) {
    add(Check::AutorunNoSection, file, 0,
        "no [autorun] section: Windows starts nothing when the disc is inserted");
    return;
  }
  if (!inf.hasOpen) {
    add(Check::AutorunNoOpen, file, 0,
        "[autorun] has no open= line: Windows starts nothing when the disc is inserted");
    return;
  }
  const std::string key = inf.openKey + "=";
  if (command.program.empty()) {
    add(Check::AutorunOpenMissing, file, inf.openLine, key + " names no program");
    return;
  }
  if (hasDriveLetter(command.program)) {
    add(Check::AutorunOpenDrive, file, inf.openLine,
        key + " starts " + inQuotes(command.program) +
            " by a drive letter, which need not be the disc's on the user's machine");
    return;
  }
  if (launcher && undecided(*launcher, file, inf.openLine,
                            key + " starting " + inQuotes(command.program))) {
    return;
  }
  if (!launcher || !isFileOnDisc(*launcher)) {
    add(Check::AutorunOpenMissing, file, inf.openLine,
        key + " starts " + inQuotes(command.program) + ", which is not on the disc" +
            (launcher ? whyMissing(*launcher) : std::string()) +
            ": Windows reports it when the disc is opened");
    return;
  }
  checkSpelling(*launcher, command.program, file, inf.openLine);
  if (command.arguments == "/R") {
    // The hidden launcher keeps running: each later start finds it and ends as a second
    // instance, without a word.
    add(Check::AutorunHidden, file, inf.openLine,
        "the launcher is started with /R, which hides its window: the menu never shows, and "
        "the hidden launcher keeps running, so every later start of the menu ends at once as a "
        "second instance until that process is ended (in the Task Manager)");
  }
}

void Checker::checkAutorunIcon(const Resolved& autorun, const AutorunInf& inf) {
  if (!inf.hasSection || !inf.hasIcon) return;  // Explorer shows the drive's own icon
  const std::string file = autorun.discPath;
  const std::string key = inf.iconKey + "=";
  const std::string fallback = ": Explorer shows the drive's own icon for the disc";
  const AutorunIcon icon = splitAutorunIcon(inf.icon);
  if (icon.file.empty()) {
    add(Check::AutorunIconMissing, file, inf.iconLine,
        key + " names no file" + fallback);
    return;
  }
  if (hasDriveLetter(icon.file)) {
    add(Check::AutorunIconDrive, file, inf.iconLine,
        key + " names " + inQuotes(icon.file) +
            " by a drive letter, which need not be the disc's on the user's machine");
    return;
  }
  const Resolved found = disc_.resolve(disc_.windowsPath(icon.file));
  if (undecided(found, file, inf.iconLine, key + " naming " + inQuotes(icon.file))) return;
  if (!isFileOnDisc(found)) {
    add(Check::AutorunIconMissing, file, inf.iconLine,
        key + " names " + inQuotes(icon.file) + ", which is not on the disc" +
            whyMissing(found) + fallback);
    return;
  }
  checkSpelling(found, icon.file, file, inf.iconLine);
  const std::optional<std::string> bytes =
      readFile(found, file, inf.iconLine, key + " naming " + inQuotes(icon.file));
  if (!bytes) return;
  const IconsInFile icons = readIcons(*bytes);
  if (icons.count == 0) {
    add(Check::AutorunIconNotIcon, file, inf.iconLine,
        key + " names " + inQuotes(icon.file) + ", which holds no icon (" + icons.why + ")" +
            fallback);
    return;
  }
  if (holdsIcon(icons, icon.index)) return;
  if (icon.index >= 0) {
    const std::string held = icons.count == 1
                                 ? "1 icon (number 0)"
                                 : std::to_string(icons.count) + " icons (numbers 0 to " +
                                       std::to_string(icons.count - 1) + ")";
    add(Check::AutorunIconIndex, file, inf.iconLine,
        key + " asks for icon " + std::to_string(icon.index) + " of " + inQuotes(icon.file) +
            ", which holds " + held + fallback);
    return;
  }
  std::string numbers;
  for (const int number : icons.numbers) {
    if (number < 0) continue;  // a named icon has no number
    numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
  }
  add(Check::AutorunIconIndex, file, inf.iconLine,
      key + " asks for the icon of resource number " + std::to_string(-icon.index) + " in " +
          inQuotes(icon.file) + ", which holds none of that number" +
          (numbers.empty() ? std::string() : " (its icons: " + numbers + ")") + fallback);
}

void Checker::checkStart(const DiscStart& start, const std::string& programDirectory) {
  const Resolved& autorun = start.autorun;
  const AutorunInf& inf = start.inf;
  const std::optional<Resolved>& launcher = start.launcher;
  if (start.hasAutorun) {
    if (!start.autorunFailure.empty()) {
      add(Check::Unreadable, autorun.discPath, 0,
          "cannot be read (" + start.autorunFailure + "), so what Windows starts from the "
          "disc is not checked");
    }
    checkAutorun(autorun, launcher, start.command, inf, start.autorunFailure.empty());
    checkAutorunIcon(autorun, inf);
    if (launcher && isFileOnDisc(*launcher) &&
        parentOf(launcher->discPath, leadBytes()) != programDirectory) {
      if (equalsIgnoringCase(launcher->foundName, kLauncherName)) {
        add(Check::AutorunLauncherNoMenu, autorun.discPath, inf.openLine,
            "open= starts the launcher " + inQuotes(start.command.program) + " in a folder "
                "without " + menufile::kDefaultMenuName + ": the launcher says " +
                launcherSays(menufile::says::kMenuMissingStart,
                             menufile::says::kIsMissingExiting) +
                " and ends");
      } else {
        add(Check::AutorunNotLauncher, autorun.discPath, inf.openLine,
            "open= starts " + inQuotes(start.command.program) + ", not a launcher beside " +
                inQuotes(programDirectory + "\\" + menufile::kDefaultMenuName));
      }
    } else if (launcher && isFileOnDisc(*launcher) &&
               !equalsIgnoringCase(launcher->foundName, kLauncherName)) {
      // Beside the start menu, but another program: AutoRun starts that one instead.
      add(Check::AutorunNotLauncher, autorun.discPath, inf.openLine,
          "open= starts " + inQuotes(start.command.program) + ", another program than the "
              "launcher " + kLauncherName + " beside " +
              inQuotes(programDirectory + "\\" + menufile::kDefaultMenuName) +
              ": Windows starts that program when the disc is inserted, and the menu does not "
              "appear");
    }
  } else if (!autorun.unreadable.empty()) {
    add(Check::Unreadable, autorun.discPath, 0,
        "what Windows starts from the disc is not checked: " + autorun.unreadable);
  } else if (!autorun.notAFile.empty()) {
    add(Check::NoAutorun, autorun.discPath, 0,
        autorun.notAFile + ", not a file: the disc does not start the menu by itself");
  } else {
    add(Check::NoAutorun, "autorun.inf", 0,
        "no autorun.inf in the disc's root: the disc does not start the menu by itself");
  }
  for (const auto& [name, why] : start.unreadFolders) {
    add(Check::Unreadable, name, 0,
        "whether this folder holds " + std::string(menufile::kDefaultMenuName) +
            " is not checked: " + why + "; the launcher's folder may be this one, not " +
            inQuotes(programDirectory));
  }
  if (programDirectory.empty()) {
    add(Check::MenuInRoot, menufile::kDefaultMenuName, 0,
        "the menu lies in the disc's root, where the launcher refuses to run: keep the "
        "launcher and its files in a folder");
  }
}

}  // namespace kav::kavcheck::checking
