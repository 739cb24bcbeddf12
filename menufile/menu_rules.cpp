#include "menufile/menu_rules.h"

#include <cstddef>

namespace kav::menufile {

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringAsciiCase(const std::string& text, const char* lowerWord) {
  const std::string word(lowerWord);
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (lowerAscii(text[i]) != word[i]) return false;
  }
  return true;
}

}  // namespace

bool isSubMenuLink(const std::string& link, const LeadBytePredicate& isLeadByte) {
  const std::string first = link.substr(0, lengthOfFirstCharacters(link, 4, isLeadByte));
  const std::string last = link.substr(startOfLastCharacters(link, 3, isLeadByte));
  return equalsIgnoringAsciiCase(first, "auto") && equalsIgnoringAsciiCase(last, "ini");
}

std::string expandProgramDirectory(const std::string& link, const std::string& programDirectory,
                                   const LeadBytePredicate& isLeadByte) {
  if (link.empty() || link[0] != '%') return link;
  const std::string withoutDrive =
      programDirectory.substr(lengthOfFirstCharacters(programDirectory, 2, isLeadByte));
  return withoutDrive + "\\" + link.substr(1);
}

LinkTarget linkTarget(const std::string& link, const std::string& programDirectory,
                      const LeadBytePredicate& isLeadByte) {
  LinkTarget target{link, std::string()};
  const std::size_t lastSeparator = lastCharacterIn(link, "\\/", isLeadByte);
  if (lastSeparator != std::string::npos) target.directory = link.substr(0, lastSeparator + 1);
  if (!link.empty() && link[0] == '\\') {
    const std::string drive =
        programDirectory.substr(0, lengthOfFirstCharacters(programDirectory, 2, isLeadByte));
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
  return normalPath.substr(0, startOfLastCharacters(normalPath, 5, isLeadByte)) + letter + ending;
}

Twips gapTwips(double gapPixels, double alignVal, double twipsPerPixelX, double twipsPerPixelY) {
  return gapPixels * (isColumn(alignVal) ? twipsPerPixelY : twipsPerPixelX);
}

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
  return WindowSize{imageWidth + 2 * twipsPerPixelX, imageHeight + 2 * twipsPerPixelY};
}

}  // namespace kav::menufile
