// The launcher's message texts and window placement. See launcher_facts.h.
#include "menufile/launcher_facts.h"

#include "menufile/menufile.h"

namespace kav::menufile {

// Codes are compared as exact doubles, so 0, 5 or 1.5 all fall through to the centred place. On a
// screen 12000 wide, a window 9000 wide leaves 3000 free: codes 2 and 4 give left 3000, a centred
// window 1500.
WindowPlace placeByPositionCode(double positionCode, Twips screenWidth, Twips screenHeight,
                                Twips width, Twips height) {
  const Twips freeWidth = screenWidth - width;
  const Twips freeHeight = screenHeight - height;
  if (positionCode == 1) return WindowPlace{0, 0};
  if (positionCode == 2) return WindowPlace{freeWidth, 0};
  if (positionCode == 3) return WindowPlace{0, freeHeight};
  if (positionCode == 4) return WindowPlace{freeWidth, freeHeight};
  return WindowPlace{freeWidth / 2, freeHeight / 2};
}

namespace says {

namespace {
// Joins only the texts whose pieces are parted by CR LF; buttonImageMissing spells out its lone
// carriage returns, so this constant can't stand in there.
constexpr const char* kLineBreak = "\r\n";
}  // namespace

std::string menuMissing() {
  return std::string(kMenuMissingStart) + "\"" + kDefaultMenuName + "\"" + kIsMissingExiting;
}

std::string twentyButtons() {
  return std::string(kTwentyButtonsStart) + ". Please define fewer and restart";
}

std::string buttonImageMissing(const std::string& imagePath) {
  // The pieces are joined by a carriage return alone.
  return std::string(kButtonImageMissingStart) + ": \r" + imagePath + "\rExiting...";
}

std::string logoMissing(const std::string& backgroundPath) {
  return std::string(kLogoMissingStart) + "\"" + backgroundPath + "\"" + kIsMissingExiting;
}

// Unlike logoMissing, this puts the path on a line of its own without quotes, and leaves out
// kIsMissingExiting because the launcher keeps running.
std::string logoMissingOnSwitch(const std::string& backgroundPath) {
  return std::string("Logo image: ") + kLineBreak + backgroundPath + kLineBreak +
         " is missing, background image cannot be changed...";
}

std::string shellFileNotFound(const std::string& file) {
  return std::string(kShellFileNotFound) + ":" + kLineBreak + file;
}

std::string shellNoAssociation(const std::string& file) {
  return std::string(kShellNoAssociation) + ":" + kLineBreak + file;
}

}  // namespace says

}  // namespace kav::menufile
