// The rules of a menu on a disc that more than one program needs: which links name another menu,
// how a link becomes the file and working directory the shell opens, the names of a button's
// hover and pressed images, where each button after the first one lies, where the button list
// ends, how large the menu window is, and the files the launcher looks for by name. The
// launcher, the editor and the disc checker all call these; none keeps a copy.
//
// Text is 8-bit ANSI as the menu files hold it, walked by whole characters of the system's ANSI
// code page: the rules that look for a character or count characters take the platform's
// lead-byte test (leadBytesOf(sys), formats/ansi_chars.h), so in a double-byte code page a
// trail byte equal to "\" or "/" is never taken for a separator, and a character of two bytes
// counts as one. Places and sizes are twips.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ansi_chars.h"
#include "platform/twips.h"

namespace kav::menufile {

// The most buttons a menu holds; a 21st image line is refused.
inline constexpr int kMaxButtons = 20;

// The launcher's button list ends at the first image line that holds no character at all (or at
// the end of the file). A line of blanks is an image name.
inline bool endsButtonList(const std::string& imageLine) { return imageLine.empty(); }

// The sounds the launcher plays from its program directory when they are present.
namespace sound {
inline constexpr const char* kStart = "start.wav";    // the menu is first shown
inline constexpr const char* kOver = "over.wav";      // the pointer enters a button
inline constexpr const char* kClick = "click.wav";    // after a link has been opened
inline constexpr const char* kChange = "change.wav";  // another menu replaces the shown one
inline constexpr const char* kExit = "exit.wav";      // the window closes
inline constexpr const char* kAll[] = {kStart, kOver, kClick, kChange, kExit};
}  // namespace sound

// A link of the form auto...ini (its first four characters "auto" and its last three "ini",
// letters compared without regard to ASCII case) names another menu file in the program
// directory.
bool isSubMenuLink(const std::string& link, const LeadBytePredicate& isLeadByte);

// A web or mail address the shell opens as such: "www." at its start, or a scheme of two or more
// characters (a letter, then letters, digits, "+", "-" or ".") before a ":" ("http:",
// "mailto:"); "C:\x" names a drive, no scheme. Letters in any ASCII case.
bool isAddress(const std::string& link);

// A link that names a menu file the launcher will not open as a menu: its file name (after its
// last "\", "/" or "%", with the blanks and dots Windows drops at the end left out) ends in
// ".ini", and the link as written is no sub-menu link ("lektion1.ini", "%automenu.ini",
// "autox.ini."). The launcher opens such a file as a document (Notepad) or does not find it.
bool namesMenuFileButIsNoSubMenuLink(const std::string& link, const LeadBytePredicate& isLeadByte);

// The sub-menu name the launcher would open for a menu file named `name`: its file name as
// above, ".ini" after it unless it ends so, "auto" before it unless it begins so
// ("lektion1.ini" -> "autolektion1.ini", "autox.ini." -> "autox.ini", "lektion2" ->
// "autolektion2.ini").
std::string subMenuNameFor(const std::string& name, const LeadBytePredicate& isLeadByte);

// The "%" rule: a link that starts with "%" stands for the program directory less its drive
// (its first two characters), then "\", then the rest of the link ("%setup.exe" in D:\MENU
// gives "\MENU\setup.exe"). Any other link is returned as it is.
std::string expandProgramDirectory(const std::string& link, const std::string& programDirectory,
                                   const LeadBytePredicate& isLeadByte);

// The "%" rule with the part of the program directory that stands for the drive given:
// `drive` is a leading part of `programDirectory` ("D:" on a disc; "C:\PHYSIK7B" when the
// editor tries a disc kept in that folder), and the link stands for the rest, "\", and the
// link less its "%".
std::string expandProgramDirectory(const std::string& link, const std::string& programDirectory,
                                   const std::string& drive, const LeadBytePredicate& isLeadByte);

// The launcher started by the editor's F5 is told the folder that is the disc's root, so that
// its "\" and "%" links resolve from there as they will on the burnt disc: its command line is
// kTryRootSwitch followed by that folder ("/TRYROOT=C:\PHYSIK7B"), a line no disc's
// autorun.inf gives.
inline constexpr const char* kTryRootSwitch = "/TRYROOT=";
// The command line of such a try.
inline std::string tryCommandLine(const std::string& discRoot) {
  return std::string(kTryRootSwitch) + discRoot;
}
// The part of `programDirectory` that stands for the drive: the disc's root a try's
// `commandLine` names when it is `programDirectory` or lies above it (without its last "\"),
// else the program directory's first two characters, its drive.
std::string driveOfProgramDirectory(const std::string& programDirectory,
                                    const std::string& commandLine,
                                    const LeadBytePredicate& isLeadByte);

// How many bytes of `path` the folder `folder` ("D:\MENU", "D:\MENU\" or "D:\") takes when
// `path` lies below it: the folder and the "\" after it; npos when it does not. Whole characters
// compare, single bytes without regard to ASCII case, as Windows compares names.
std::size_t folderPrefixLength(const std::string& path, std::string folder,
                               const LeadBytePredicate& isLeadByte);

// What the shell opens for a link (after expandProgramDirectory).
struct LinkTarget {
  std::string file;       // the file, folder or address handed to the shell
  std::string directory;  // its working directory; empty for none
};

// The working directory is the link up to and including its last "\" or "/" character (none
// without one). A link that starts with "\" gets the drive of the program directory (its first
// two characters) in front of both. `link` must not be empty.
LinkTarget linkTarget(const std::string& link, const std::string& programDirectory,
                      const LeadBytePredicate& isLeadByte);
// The same with the part that stands for the drive given (driveOfProgramDirectory): a link that
// starts with "\" gets `drive` in front.
LinkTarget linkTargetOnDrive(const std::string& link, const std::string& drive,
                             const LeadBytePredicate& isLeadByte);

// True when the last four characters of `name` are ".png", letters in any ASCII case: such a
// normal image has PNG hover and pressed images.
bool endsInPng(const std::string& name, const LeadBytePredicate& isLeadByte);

// The hover or pressed image of a button: its normal image's path without the last five
// characters, whatever they are, followed by the letter ("o" hover, "d" pressed) and the ending
// ".png" when the normal image's name ends in ".png" (any case), ".bmp" for every other name
// ("b0u.png" -> "b0o.png", "b0u.gif" -> "b0o.bmp"). A path shorter than five characters loses
// all of them.
std::string derivedImagePath(const std::string& normalPath, char letter,
                             const LeadBytePredicate& isLeadByte);
// Every name the launcher looks for as the hover or pressed image, in the order it looks: for
// a normal image whose name ends in ".jpg", ".jpeg" or ".gif" (any case) first the same
// ending ("Beenden u.jpg" -> "Beenden o.jpg", "b0u.jpeg" -> "b0o.jpeg": the path less the
// ending and the one character before it, the letter, the ending as written), then the name
// of derivedImagePath, which every disc before used; for any other name derivedImagePath's
// alone. The launcher shows the first that is present; Browse copies every one present;
// kavcheck checks the one the launcher would show.
std::vector<std::string> derivedImageNames(const std::string& normalPath, char letter,
                                           const LeadBytePredicate& isLeadByte);
inline std::vector<std::string> hoverImageNames(const std::string& normalPath,
                                                const LeadBytePredicate& isLeadByte) {
  return derivedImageNames(normalPath, 'o', isLeadByte);
}
inline std::vector<std::string> pressedImageNames(const std::string& normalPath,
                                                  const LeadBytePredicate& isLeadByte) {
  return derivedImageNames(normalPath, 'd', isLeadByte);
}
// The first of `names` that `isPresent` finds; the last of them when none is present (the name
// a message about the missing picture gives). `names` must not be empty.
std::string firstPresentName(const std::vector<std::string>& names,
                             const std::function<bool(const std::string&)>& isPresent);
inline std::string hoverImagePath(const std::string& normalPath,
                                  const LeadBytePredicate& isLeadByte) {
  return derivedImagePath(normalPath, 'o', isLeadByte);
}
inline std::string pressedImagePath(const std::string& normalPath,
                                    const LeadBytePredicate& isLeadByte) {
  return derivedImagePath(normalPath, 'd', isLeadByte);
}

// The position of the last character of `text` that is one of the single-byte `separators`
// (such as "\" and ":", where the file-name part of a path begins), or npos when there is none.
// A trail byte is never a separator.
inline std::size_t lastSeparatorIn(std::string_view text, std::string_view separators,
                                   const LeadBytePredicate& isLeadByte) {
  return lastCharacterIn(text, separators, isLeadByte);
}

// The slot whose picture a button slot shows at start-up when its own image file holds no
// picture: every slot after the first is made as a copy of the first, after the first has taken
// its picture, so it keeps the first slot's picture (slot 0); the first keeps none (nothing).
inline std::optional<int> slotShownForNoPicture(int slot) {
  return slot == 0 ? std::nullopt : std::optional<int>(0);
}

// Orientation of menu line 7: 0 lays the buttons out in a column, any other value in a row.
inline bool isColumn(double alignVal) { return alignVal == 0; }

// The gap between neighbouring buttons in twips: `gapPixels` times the vertical factor in a
// column, the horizontal factor in a row.
Twips gapTwips(double gapPixels, double alignVal, double twipsPerPixelX, double twipsPerPixelY);

// Where a button goes that follows one at (left, top) of outer size width x height: below it
// in a column, right of it in a row, `gap` twips between; the other coordinate stays.
struct ButtonPlace {
  Twips left;
  Twips top;
};
ButtonPlace placeAfter(double alignVal, Twips left, Twips top, Twips width, Twips height,
                       Twips gap);

// The menu window's outer size for a background of imageWidth x imageHeight twips: its client
// area is exactly the background. With a title bar (a caption that is not empty) the frame
// around it is `titleBarFrame`, the outer size less the client area that the system's title bar
// and borders take for the window's style and DPI; without one, a border of one pixel all round.
struct WindowSize {
  Twips width;
  Twips height;
};
WindowSize menuWindowSize(Twips imageWidth, Twips imageHeight, bool hasTitleBar,
                          WindowSize titleBarFrame, double twipsPerPixelX, double twipsPerPixelY);

}  // namespace kav::menufile
