// kavcheck's checks of the names on the disc. See checker.h.
#include "tools/kavcheck/checker.h"

namespace kav::kavcheck::checking {

void Checker::checkSpelling(const Resolved& found, const std::string& written,
                            const std::string& file, int line) {
  if (!found.exactCase) {
    add(Check::CaseOnlyMatch, file, line,
        inQuotes(written) + " matches " + inQuotes(found.discPath) +
            " only when case is ignored: it works on Windows, not on a case-sensitive copy");
  }
  if (found.endsWithBlankOrDot) {
    add(Check::NameEndsWithBlankOrDot, file, line,
        inQuotes(written) + " has a name that ends with a blank or a dot: Windows drops it "
            "and opens " + inQuotes(found.discPath) +
            ", but it is easy to miss, and other systems keep it");
  }
}

void Checker::checkLauncherFolderName() {
  const std::string& folder = programDirectory_;
  if (const char never = disc_.codePage().characterNoNameHolds(folder)) {
    // The launcher learns its folder from Windows' ANSI call, which spells each character the
    // code page lacks as "?"; the file-presence test refuses a path holding it.
    const std::string consequence = launcherSays(menufile::says::menuMissing().c_str()) +
                                    " and ends";
    if (never == '?') {
      add(Check::LauncherFolderUnspelt, folder, 0,
          "the launcher's folder name holds \"?\", as " + disc_.codePage().name() +
              " spells each character it lacks: on Windows with that code page the launcher's "
              "path holds it too, and it says " + consequence);
    } else {
      add(Check::LauncherFolderUnspelt, folder, 0,
          std::string("the launcher's folder name holds \"") + never +
              "\", which no name on Windows holds: a disc cannot keep it so, and a launcher "
              "whose path held it would say " + consequence);
    }
  }
}

void Checker::checkIso9660Names() {
  if (fileSystem_ == FileSystem::Udf) return;  // it keeps every name Windows has
  if (fileSystem_ == FileSystem::Joliet) {
    // Each name once: at most 64 characters (a two-byte character one), no ";".
    disc_.forEachEntry([this](const std::string& discPath, bool) {
      const std::vector<std::string> parts = pathParts(discPath, leadBytes());
      const std::string& name = parts.back();
      std::size_t characters = 0;
      bool semicolon = false;
      for (std::size_t at = 0; at < name.size(); at = nextCharacter(name, at, leadBytes())) {
        ++characters;
        if (name[at] == ';') semicolon = true;
      }
      if (characters > kJolietNameCharacters) {
        add(Check::JolietName, discPath, 0,
            inQuotes(discPath) + " has a name of " + std::to_string(characters) +
                " characters: a Joliet disc keeps " + std::to_string(kJolietNameCharacters) +
                " at most, and the burning program cuts it short or refuses it");
      } else if (semicolon) {
        add(Check::JolietName, discPath, 0,
            inQuotes(discPath) + " holds \";\", which a Joliet disc does not keep in a name");
      }
      return true;
    });
    return;
  }
  // Every file and folder is burnt, whether a menu names it or not: each name once, the
  // folders at the eighth level (too deep) once each, nothing below them.
  disc_.forEachEntry([this](const std::string& discPath, bool isFolder) {
    const std::vector<std::string> parts = pathParts(discPath, leadBytes());
    const std::string& name = parts.back();
    const bool fits = isFolder ? fitsPlainIso9660(name, true) : fitsPlainIso9660(name, false);
    const std::size_t folders = isFolder ? parts.size() : parts.size() - 1;
    const bool tooDeep = isFolder && folders == 8;
    if (!fits) {
      add(Check::Iso9660Name, discPath, 0,
          inQuotes(discPath) +
              " is not kept by a plain ISO 9660 disc without long-name extensions (8.3 names of "
              "letters, digits and _)");
    }
    if (tooDeep) {
      add(Check::Iso9660Depth, discPath, 0,
          inQuotes(discPath) + " is a folder " + std::to_string(folders + 1) +
              " levels deep (the root's included): a plain ISO 9660 disc without long-name "
              "extensions holds folders at most " + std::to_string(kIso9660Levels) +
              " levels deep, so it keeps neither this folder nor what it holds");
    }
    return folders < 8;
  });
}

void Checker::checkLinksOutside() {
  for (const DiscFolder::LinkOutside& link : disc_.linksOutside()) {
    const std::string target = disc_.codePage().spell(link.target);
    add(Check::LinkOutside, link.discPath, 0,
        std::string("links outside the ") + (disc_.rootKnown() ? "disc folder" : "folder checked") +
            " to " + inQuotes(target, target.size()) + ", a disc image may not hold it");
  }
}

void Checker::checkEditorFiles() {
  std::vector<std::string> present;
  for (const char* name : {"kavedit.exe", "KAVprog.ini", "kavread.txt"}) {
    const Resolved found = disc_.resolve(programFile(name));
    if (isFileOnDisc(found)) present.push_back(found.foundName);
  }
  if (present.empty()) return;
  std::string names;
  for (std::size_t i = 0; i < present.size(); ++i) {
    names += (i == 0 ? "" : i + 1 == present.size() ? " and " : ", ") + present[i];
  }
  add(Check::EditorOnDisc, programDirectory_, 0,
      names + (present.size() == 1
                   ? " lies beside the launcher and is burnt with it: it is the editor's, and "
                     "the disc does not need it"
                   : " lie beside the launcher and are burnt with it: they are the editor's, "
                     "and the disc does not need them"));
}

}  // namespace kav::kavcheck::checking
