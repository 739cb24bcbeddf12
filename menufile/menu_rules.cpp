/*
 * Works out, from text and numbers passed in, what a menu's links open, which image files belong
 * to a button and where buttons and window go. Nothing here keeps state or touches the disc;
 * whether a file is present is asked through a callback. For a link the order matters:
 * driveOfProgramDirectory picks the drive part, expandProgramDirectory removes that part while
 * resolving "%", and linkTargetOnDrive puts it back before the leading "\". Both steps must
 * therefore be given the same drive.
 */
#include "menufile/menu_rules.h"

#include <algorithm>
#include <cstddef>

namespace kav::menufile {

namespace {

// Bytes outside "A" to "Z" pass through unchanged whatever the locale, so accented letters compare
// exactly.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is lowered, so `lowerWord` must already be in lower case: a capital in it would
// match nothing.
bool equalsIgnoringAsciiCase(const std::string& text, const char* lowerWord) {
  const std::string word(lowerWord);
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (lowerAscii(text[i]) != word[i]) return false;
  }
  return true;
}

}  // namespace

// No dot is required, so "autoini" passes too. The two parts cannot share a character, because the
// fourth must be "o" and the third from the end "i".
bool isSubMenuLink(const std::string& link, const LeadBytePredicate& isLeadByte) {
  const std::string first = link.substr(0, lengthOfFirstCharacters(link, 4, isLeadByte));
  const std::string last = link.substr(startOfLastCharacters(link, 3, isLeadByte));
  return equalsIgnoringAsciiCase(first, "auto") && equalsIgnoringAsciiCase(last, "ini");
}

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The file-name part of a link: after its last "\", "/" or "%", less the blanks and dots at its
// end that Windows drops.
std::string fileNamePart(const std::string& link, const LeadBytePredicate& isLeadByte) {
  const std::size_t last = lastCharacterIn(link, "\\/%", isLeadByte);
  std::string name = last == std::string::npos ? link : link.substr(last + 1);
  // A plain byte search is enough: trail bytes of the Windows double-byte code pages lie above the
  // codes of blank and dot. A name of nothing but these becomes empty.
  const std::size_t kept = name.find_last_not_of(" .");
  name.erase(kept == std::string::npos ? 0 : kept + 1);
  return name;
}

bool endsInIni(const std::string& name, const LeadBytePredicate& isLeadByte) {
  return equalsIgnoringAsciiCase(name.substr(startOfLastCharacters(name, 4, isLeadByte)), ".ini");
}

}  // namespace

bool isAddress(const std::string& link) {
  if (equalsIgnoringAsciiCase(link.substr(0, 4), "www.")) return true;
  const std::size_t colon = link.find(':');
  // A colon at index 1 is a drive such as "C:", and one at 0 has no scheme before it. Passing this
  // test also means link[0] exists.
  if (colon == std::string::npos || colon < 2 || !isAsciiLetter(link[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = link[i];
    if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

// The two tests look at different text: for "%automenu.ini" the name part "automenu.ini" ends in
// ".ini", while the whole link begins with "%aut" and so is no sub-menu link.
bool namesMenuFileButIsNoSubMenuLink(const std::string& link,
                                     const LeadBytePredicate& isLeadByte) {
  return endsInIni(fileNamePart(link, isLeadByte), isLeadByte) &&
         !isSubMenuLink(link, isLeadByte);
}

// An empty name part still gives a usable name: ".ini" is added first, then "auto", making
// "auto.ini".
std::string subMenuNameFor(const std::string& name, const LeadBytePredicate& isLeadByte) {
  std::string result = fileNamePart(name, isLeadByte);
  if (!endsInIni(result, isLeadByte)) result += ".ini";
  if (!equalsIgnoringAsciiCase(result.substr(0, lengthOfFirstCharacters(result, 4, isLeadByte)),
                               "auto")) {
    result = std::string("auto") + result;
  }
  return result;
}

std::string expandProgramDirectory(const std::string& link, const std::string& programDirectory,
                                   const LeadBytePredicate& isLeadByte) {
  return expandProgramDirectory(
      link, programDirectory,
      programDirectory.substr(0, lengthOfFirstCharacters(programDirectory, 2, isLeadByte)),
      isLeadByte);
}

std::string expandProgramDirectory(const std::string& link, const std::string& programDirectory,
                                   const std::string& drive, const LeadBytePredicate&) {
  if (link.empty() || link[0] != '%') return link;
  // Only the length of `drive` counts here; its text is not compared. The min keeps substr from
  // throwing when `drive` is longer than the directory. With "D:\MENU" and "D:", "%setup.exe"
  // becomes "\MENU" + "\" + "setup.exe".
  return programDirectory.substr(std::min(drive.size(), programDirectory.size())) + "\\" +
         link.substr(1);
}

std::size_t folderPrefixLength(const std::string& path, std::string folder,
                               const LeadBytePredicate& isLeadByte) {
  const std::size_t last = lastCharacterIn(folder, "\\", isLeadByte);
  // The loop below wants the folder without its closing "\", since the separator is checked in
  // `path` afterwards.
  if (last != std::string::npos && last + 1 == folder.size()) folder.pop_back();
  std::size_t at = 0;
  // One offset serves both strings, because each step requires characters of equal byte length.
  while (at < folder.size()) {
    if (at >= path.size()) return std::string::npos;
    const std::size_t next = nextCharacter(folder, at, isLeadByte);
    // A character of one byte in one and of two in the other is no match.
    if (nextCharacter(path, at, isLeadByte) != next) return std::string::npos;
    // Case is ignored for single bytes only. Lowering a trail byte that happens to equal a capital
    // letter would make two different characters match.
    if (next - at == 1) {
      if (lowerAscii(folder[at]) != lowerAscii(path[at])) return std::string::npos;
    } else if (path.compare(at, next - at, folder, at, next - at) != 0) {
      return std::string::npos;
    }
    at = next;
  }
  // The folder must end at a separator, or "D:\MENU" would also claim "D:\MENU2\a.bmp". For
  // "D:\MENU\a.bmp" `at` is 7 and the result 8.
  if (at >= path.size() || path[at] != '\\') return std::string::npos;
  return at + 1;
}

std::string driveOfProgramDirectory(const std::string& programDirectory,
                                    const std::string& commandLine,
                                    const LeadBytePredicate& isLeadByte) {
  const std::string drive =
      programDirectory.substr(0, lengthOfFirstCharacters(programDirectory, 2, isLeadByte));
  const std::string switchText = kTryRootSwitch;
  // A switch with no folder after it counts as no try. The literal is kTryRootSwitch in lower
  // case, so the two must change together.
  if (commandLine.size() <= switchText.size() ||
      !equalsIgnoringAsciiCase(commandLine.substr(0, switchText.size()), "/tryroot=")) {
    return drive;
  }
  std::string root = commandLine.substr(switchText.size());
  const std::size_t last = lastCharacterIn(root, "\\", isLeadByte);
  if (last != std::string::npos && last + 1 == root.size()) root.pop_back();
  // The root must hold the program directory: it is the same folder or lies above it.
  const std::size_t prefix = folderPrefixLength(programDirectory + "\\", root, isLeadByte);
  if (prefix == std::string::npos) return drive;
  // Cut from the program directory rather than from the command line, so it is a true leading part
  // with that spelling. For "C:\PHYSIK7B\MENU" and root "c:\physik7b" the prefix is 12, giving the
  // 11 bytes "C:\PHYSIK7B".
  return programDirectory.substr(0, prefix - 1);
}

LinkTarget linkTarget(const std::string& link, const std::string& programDirectory,
                      const LeadBytePredicate& isLeadByte) {
  return linkTargetOnDrive(
      link, programDirectory.substr(0, lengthOfFirstCharacters(programDirectory, 2, isLeadByte)),
      isLeadByte);
}

LinkTarget linkTargetOnDrive(const std::string& link, const std::string& drive,
                             const LeadBytePredicate& isLeadByte) {
  LinkTarget target{link, std::string()};
  const std::size_t lastSeparator = lastCharacterIn(link, "\\/", isLeadByte);
  if (lastSeparator != std::string::npos) target.directory = link.substr(0, lastSeparator + 1);
  // A leading "\" is itself a separator, so `directory` is already filled here: "\MENU\setup.exe"
  // on "D:" gives "D:\MENU\setup.exe" and "D:\MENU\".
  if (!link.empty() && link[0] == '\\') {
    target.file = drive + target.file;
    target.directory = drive + target.directory;
  }
  return target;
}

bool endsInPng(const std::string& name, const LeadBytePredicate& isLeadByte) {
  return equalsIgnoringAsciiCase(name.substr(startOfLastCharacters(name, 4, isLeadByte)), ".png");
}

std::string derivedImagePath(const std::string& normalPath, char letter,
                             const LeadBytePredicate& isLeadByte) {
  const char* ending = endsInPng(normalPath, isLeadByte) ? ".png" : ".bmp";
  // Five characters are a dot, three letters and the state letter before them. With a longer
  // ending the state letter stays: "b0u.jpeg" gives "b0uo.bmp".
  return normalPath.substr(0, startOfLastCharacters(normalPath, 5, isLeadByte)) + letter + ending;
}

std::vector<std::string> derivedImageNames(const std::string& normalPath, char letter,
                                           const LeadBytePredicate& isLeadByte) {
  std::vector<std::string> names;
  for (const char* ending : {".jpeg", ".jpg", ".gif"}) {
    // The ending's own length is used, so ".jpeg" takes five characters and the others four.
    const std::size_t characters = std::string(ending).size();
    const std::size_t endingAt = startOfLastCharacters(normalPath, characters, isLeadByte);
    if (!equalsIgnoringAsciiCase(normalPath.substr(endingAt), ending)) continue;
    const std::string stem = normalPath.substr(0, endingAt);
    // "b0u.JPG" splits into "b0u" and ".JPG", and gives "b0o.JPG".
    names.push_back(stem.substr(0, startOfLastCharacters(stem, 1, isLeadByte)) + letter +
                    normalPath.substr(endingAt));
    break;
  }
  // Added for every name, so the list is never empty, as firstPresentName requires.
  names.push_back(derivedImagePath(normalPath, letter, isLeadByte));
  return names;
}

std::string firstPresentName(const std::vector<std::string>& names,
                             const std::function<bool(const std::string&)>& isPresent) {
  for (const std::string& name : names) {
    if (isPresent(name)) return name;
  }
  return names.back();
}

Twips gapTwips(double gapPixels, double alignVal, double twipsPerPixelX, double twipsPerPixelY) {
  return gapPixels * (isColumn(alignVal) ? twipsPerPixelY : twipsPerPixelX);
}

// With left 100, top 200, size 300 x 400 and gap 75, a column gives (100, 675) and a row (475,
// 200).
ButtonPlace placeAfter(double alignVal, Twips left, Twips top, Twips width, Twips height,
                       Twips gap) {
  if (isColumn(alignVal)) return ButtonPlace{left, top + height + gap};
  return ButtonPlace{left + width + gap, top};
}

WindowSize menuWindowSize(Twips imageWidth, Twips imageHeight, bool hasTitleBar,
                          WindowSize titleBarFrame, double twipsPerPixelX, double twipsPerPixelY) {
  if (hasTitleBar) {
    return WindowSize{imageWidth + titleBarFrame.width, imageHeight + titleBarFrame.height};
  }
  // One pixel on each of two opposite sides: at 15 twips per pixel a width of 9600 becomes 9630.
  // `titleBarFrame` is ignored here.
  return WindowSize{imageWidth + 2 * twipsPerPixelX, imageHeight + 2 * twipsPerPixelY};
}

}  // namespace kav::menufile
