// kavcheck's checks of links. See checker.h.
#include "tools/kavcheck/checker.h"

namespace kav::kavcheck::checking {

namespace {

// "scheme:..." with a scheme of two or more characters (so not a drive letter), or "www.".
bool isAddress(const std::string& link) { return menufile::isAddress(link); }

// Kinds of document that a Windows machine opens without a program of the author's: its own
// programs', the web's, and those every office or media program of the user's opens. A link to
// another kind is a risk: the launcher says it has no program for it where none is installed.
bool commonDocumentType(const std::string& extension) {
  static const char* const kCommon[] = {
      "com", "exe", "bat", "cmd", "pif", "msi", "lnk", "url", "inf", "reg", "hta", "vbs", "js",
      "txt", "log", "ini", "rtf", "wri", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "pps",
      "ppsx", "odt", "ods", "odp", "pdf", "htm", "html", "mht", "xml", "csv", "chm", "hlp",
      "bmp", "gif", "jpg", "jpeg", "png", "tif", "tiff", "ico", "wmf", "emf", "wav", "mid",
      "midi", "mp3", "wma", "avi", "mpg", "mpeg", "mp4", "wmv", "mov", "zip", "cab", "swf"};
  for (const char* common : kCommon) {
    if (equalsIgnoringCase(extension, common)) return true;
  }
  return false;
}

}  // namespace

// Button `number`'s link, as the launcher takes it on a click. Its contract, in the order the
// link is judged (the first that applies decides, but for the two warnings on a menu file):
//   - empty: it closes the menu; nothing to say.
//   - a sub-menu link (a name ending in .ini, after "%" is expanded): the menu file must be
//     present by the launcher's file-presence test ("missing-sub-menu"); it is looked up beside
//     the launcher, and its menu is checked in its turn by the walk (checks_menu_graph.cpp).
//   - a menu file that is no sub-menu link ("%" before it, or a blank or dot after it): a
//     warning ("menu-opened-as-document"), then it is judged as any other link below.
//   - a web address: a note, not looked up.
//   - quoted, drive-relative, with a drive letter, or with neither "%" nor a leading "\": what
//     the shell would do instead of what the author meant, and nothing more is looked up.
//   - else the file the shell opens (the disc's drive before a leading "\"; the program the
//     shell finds by PATHEXT for a name without an extension): it must be on the disc
//     ("missing-link-target", "network-link") and readable ("link-target-unreadable").
// A look-up that leaves the folder checked gives a note, one that cannot be decided an error
// ("unreadable"), and a name that matches only with case ignored, or ends with a blank or a
// dot, the spelling warnings (checkSpelling).
void Checker::checkLink(const ButtonLines& button, int number, const std::string& file) {
  const std::string& written = *button.link;
  const int line = button.linkLine;
  const std::string name = "button " + std::to_string(number);
  if (written.empty()) return;  // closes the menu
  const std::string programWindows = disc_.windowsPath(programDirectory_);
  const std::string link = menufile::expandProgramDirectory(written, programWindows, leadBytes());

  if (menufile::isSubMenuLink(link, leadBytes())) {
    const Resolved target = disc_.resolve(programFile(written));
    if (target.outside) {
      add(Check::OutsideFolder, file, line,
          name + "'s sub-menu " + inQuotes(written) + " lies outside the folder checked");
    } else if (undecided(target, file, line, name + "'s sub-menu " + inQuotes(written))) {
      // reported: a folder on the way cannot be read
    } else if (!isPresent(target)) {
      add(Check::MissingSubMenu, file, line,
          name + " links to the menu file " + inQuotes(written) + ", which is missing" +
              whyMissing(target) + ": the launcher says " +
              launcherSays(menufile::says::kSubMenuMissing) + " and ends");
    } else {
      checkSpelling(target, written, file, line);
    }
    return;
  }

  if (written[0] == '%' && menufile::isSubMenuLink(written.substr(1), leadBytes())) {
    add(Check::MenuOpenedAsDocument, file, line,
        name + "'s link " + inQuotes(written) +
            " opens the menu file as a document, not as a sub-menu: a sub-menu link has no \"%\"");
    // It is opened as any other "%" link is: the file must be there all the same.
  } else if (const std::size_t kept = link.find_last_not_of(" .");
             kept != std::string::npos && kept + 1 < link.size() &&
             menufile::isSubMenuLink(link.substr(0, kept + 1), leadBytes())) {
    // The launcher's sub-menu rule looks at the link as written; Windows drops the ending
    // blanks and dots only when the shell opens it.
    add(Check::MenuOpenedAsDocument, file, line,
        name + "'s link " + inQuotes(written) +
            " ends with a blank or a dot, so it is no sub-menu link: the launcher has the "
            "shell open the menu file as a document (in Notepad), not as a sub-menu");
  }
  const menufile::LinkTarget target = menufile::linkTarget(link, programWindows, leadBytes());
  if (isAddress(written)) {
    add(Check::Address, file, line, name + " opens the address " + inQuotes(written) +
                                                   " (not checked)");
    return;
  }
  if (written[0] == '"') {
    // The launcher hands the link to the shell as it is written: the quotes are part of the
    // name, and no file name holds one.
    add(Check::QuotedLink, file, line,
        name + "'s link " + inQuotes(written) +
            " is in quotes: the launcher takes \"%\" and \"\\\" only at the start of a link, so "
            "the shell looks for a file so named, which is nowhere, and the launcher says " +
            launcherSays(menufile::says::kShellFileNotFound) + "; write the link without quotes");
    return;
  }
  if (hasDriveLetter(written) && !(written.size() > 2 && (written[2] == '\\' ||
                                                          written[2] == '/'))) {
    add(Check::DriveRelativeLink, file, line,
        name + "'s link " + inQuotes(written) + " names drive " + written.substr(0, 2) +
            " without a folder: Windows looks for it in the current folder of that drive, "
            "which is the launcher's folder only when the launcher is started from there, and "
            "else the drive's root: then the launcher says " +
            launcherSays(menufile::says::kShellFileNotFound) +
            "; \"%\" names the launcher's folder, \"\\\" the disc's root");
    return;
  }
  if (hasDriveLetter(written)) {
    add(Check::DriveLink, file, line,
        name + "'s link " + inQuotes(written) + " names drive " + written.substr(0, 2) +
            ", which need not exist or be the disc on the user's machine: \"%\" names the "
            "launcher's folder, \"\\\" the disc's root");
    return;
  }
  if (written.find_first_not_of(' ') != 0) {
    // The launcher hands the link to the shell blanks and all, and takes "%" and "\" only at
    // its very start: no file is so named.
    add(Check::MissingLinkTarget, file, line,
        name + "'s link " + inQuotes(written) +
            (written.find_first_not_of(' ') == std::string::npos
                 ? " is made of blanks"
                 : " begins with a blank, which the launcher keeps (it takes \"%\" and \"\\\" "
                   "only at the very start)") +
            ": the shell finds no file so named, and the launcher says " +
            launcherSays(menufile::says::kShellFileNotFound));
    return;
  }
  const auto isSlash = [](char c) { return c == '/' || c == '\\'; };
  if (written.size() > 2 && isSlash(written[0]) && isSlash(written[1]) &&
      written.compare(0, 2, "\\\\") != 0) {
    // "//server/share" is a network path to the shell, as "\\server\share" is, but the
    // launcher puts no drive before it.
    add(Check::NetworkLink, file, line,
        name + "'s link " + inQuotes(written) +
            " is a network path: the shell looks for it on the network, not on the disc, and "
            "the launcher says " + launcherSays(menufile::says::kShellFileNotFound) +
            "; \"%\" names the launcher's folder, \"\\\" the disc's root");
    return;
  }
  if (link.empty() || link[0] != '\\') {
    // No "%" and no leading "\": the shell looks in the current directory.
    const Resolved beside = disc_.resolve(programFile(written));
    if (undecided(beside, file, line, name + "'s link " + inQuotes(written))) return;
    // A menu file is a sub-menu only by the launcher's name for it ("%" would open it as a
    // document too).
    const std::string advice =
        menufile::namesMenuFileButIsNoSubMenuLink(written, leadBytes())
            ? std::string("; the launcher opens a menu file as a sub-menu only by a link of its "
                          "bare name auto....ini: name the file and link to it as \"") +
                  menufile::subMenuNameFor(written, leadBytes()) + "\""
            : "; \"%" + written + "\" names the file beside the launcher";
    if (beside.exists) {
      add(Check::RelativeLink, file, line,
          name + "'s link " + inQuotes(written) +
              " is opened from the current directory, which is the launcher's folder only "
              "when the launcher is started from there" + advice);
    } else {
      add(Check::RelativeLink, file, line,
          name + "'s link " + inQuotes(written) +
              " is not beside the launcher: the shell looks for it in the current directory "
              "and on the user's PATH");
    }
    return;
  }

  // A network path gets the disc's drive before it like any other link that starts with "\\",
  // and names a folder of the disc.
  const bool network = written.compare(0, 2, "\\\\") == 0;
  Resolved opened = disc_.resolve(target.file);
  // A name without an extension that names no file: the shell tries the extensions of programs
  // (PATHEXT: .com, .exe, .bat, .cmd) and opens the first it finds.
  const std::size_t lastName = lastCharacterIn(target.file, "\\/", leadBytes());
  const bool noExtension =
      target.file.find('.', lastName == std::string::npos ? 0 : lastName + 1) ==
      std::string::npos;
  if (!opened.outside && !opened.exists && opened.unreadable.empty() && noExtension &&
      !network) {
    for (const char* extension : {".com", ".exe", ".bat", ".cmd"}) {
      const Resolved withExtension = disc_.resolve(target.file + extension);
      if (isFileOnDisc(withExtension)) {
        add(Check::ExtensionFound, file, line,
            name + "'s link " + inQuotes(written) + " names no extension: the shell finds " +
                inQuotes(withExtension.discPath) + " and opens it");
        opened = withExtension;
        break;
      }
    }
  }
  const std::string shown = opened.discPath;
  if (opened.outside) {
    add(Check::OutsideFolder, file, line,
        name + "'s link " + inQuotes(written) + " opens a file outside the folder checked");
    return;
  }
  if (undecided(opened, file, line, name + "'s link " + inQuotes(written))) return;
  if (!opened.exists && network) {
    add(Check::NetworkLink, file, line,
        name + "'s link " + inQuotes(written) +
            " is no network path to the launcher: it puts the disc's drive before it, as "
            "before any link that starts with \"\\\", and opens " + inQuotes(target.file) +
            ", which is not on the disc: nothing opens, and nothing says why");
    return;
  }
  if (!opened.exists) {
    const Resolved folder = disc_.resolve(target.directory.empty() ? target.file
                                                                   : target.directory);
    add(Check::MissingLinkTarget, file, line,
        name + "'s link " + inQuotes(written) + " opens " + inQuotes(shown) +
            ", which is not on the disc" + whyMissing(opened) + ": " +
            (folder.exists
                 ? "the launcher says " + launcherSays(menufile::says::kShellFileNotFound)
                 : std::string("nothing opens, and nothing says why")));
    return;
  }
  checkSpelling(opened, written, file, line);
  const std::size_t lastOpened = lastCharacterIn(shown, "\\/", leadBytes());
  const std::string openedName =
      lastOpened == std::string::npos ? shown : shown.substr(lastOpened + 1);
  const std::size_t dot = openedName.rfind('.');
  if (opened.isFile && dot != std::string::npos &&
      !commonDocumentType(openedName.substr(dot + 1))) {
    add(Check::RareDocumentType, file, line,
        name + "'s link " + inQuotes(written) + " opens a ." + openedName.substr(dot + 1) +
            " file, a type hardly any machine has a program for: where none is installed the "
            "launcher says " + launcherSays(menufile::says::kShellNoAssociation));
  }
  if (opened.isFile) {
    if (const std::optional<std::string> failure = DiscFolder::openFailure(opened.native)) {
      add(Check::LinkTargetUnreadable, file, line,
          name + "'s link " + inQuotes(written) + " opens " + inQuotes(shown) +
              ", which cannot be read here (" + *failure +
              "): the shell's open fails on a disc that holds it so");
    }
  }
}

std::optional<Resolved> Checker::subMenuOf(const ButtonLines& button) const {
  if (!button.link || button.link->empty()) return std::nullopt;
  const std::string link = menufile::expandProgramDirectory(
      *button.link, disc_.windowsPath(programDirectory_), leadBytes());
  if (!menufile::isSubMenuLink(link, leadBytes())) return std::nullopt;
  return disc_.resolve(programFile(*button.link));
}

}  // namespace kav::kavcheck::checking
