// What the launcher says and measures, in one place: the texts of its messages, the thresholds
// and limits it applies to the files of a disc, the sizes its window starts from, and where the
// window goes for each position code. The launcher shows and applies these; the editor places
// its preview by the same rule; kavcheck quotes the texts and applies the same limits, so that
// what it reports is what the launcher will do.
//
// Texts are 8-bit ANSI, exactly as the launcher shows them. A message's pieces are joined as
// the functions below join them (some by a carriage return alone, as the launcher shows them).
// Places and sizes are twips unless a name says pixels.
#pragma once

#include <cstddef>
#include <string>

#include "formats/file_presence.h"
#include "formats/whole_files.h"
#include "platform/twips.h"

namespace kav::menufile {

// --- Thresholds and limits ------------------------------------------------------------------------

// A button's normal image is present when the file-presence test gives a name of at least 3
// characters ("a.b"); every other file the launcher looks for needs kav::kPresentNameMinimum
// (4, formats/file_presence.h).
inline constexpr std::size_t kButtonImageNameMinimum = 3;
using kav::kPresentNameMinimum;

// The largest file the launcher reads (a menu file, a picture): kav::kMaxWholeFileBytes, 64 MiB
// (formats/whole_files.h).
using kav::kMaxWholeFileBytes;

// --- Sizes -----------------------------------------------------------------------------------------

// The background Image1 as the launcher's window is created, before a picture is loaded: a
// background file that holds no picture leaves the window sized from this.
inline constexpr Twips kBackgroundWidthAsCreated = 975;
inline constexpr Twips kBackgroundHeightAsCreated = 375;

// The outer height in pixels of a window with a plain title bar and a fixed single frame and no
// client area, at 96 DPI: what the launcher measures as YOffSet on such a screen.
inline constexpr int kTitleBarPixels = 26;
// The outer width in pixels of such a window: its two side frames, at 96 DPI.
inline constexpr int kFramePixels = 6;

// The twips per pixel of a screen at 96 DPI.
inline constexpr double kTwipsPerPixelAt96Dpi = 15;

// --- Where the window goes ------------------------------------------------------------------------

// The place of a window of outer size width x height on a screen of screenWidth x
// screenHeight for a position code: 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right,
// any other value centred. A window larger than the screen gets a negative left or top.
struct WindowPlace {
  Twips left;
  Twips top;
};
WindowPlace placeByPositionCode(double positionCode, Twips screenWidth, Twips screenHeight,
                                Twips width, Twips height);

// --- Message texts --------------------------------------------------------------------------------

namespace says {

// Started from the root of a drive (a program directory of fewer than 4 characters): the text,
// and the title before the program directory. Style 16.
inline constexpr const char* kRootDirectory =
    "This Software is not designed to run from the Root Directory\r"
    "Please place the program and its files in a subdirectory and try again";
inline constexpr const char* kRootDirectoryTitle = "Current Directory Sensed as: ";

// The end of the start-up's two messages about a missing file.
inline constexpr const char* kIsMissingExiting = " is missing, Exiting...";

// No "automenu.ini" at start-up: kMenuMissingStart, the name in double quotes, then
// kIsMissingExiting.
inline constexpr const char* kMenuMissingStart = "Initialisation File ";
std::string menuMissing();

// A 21st image line, at start-up and on a switch: kTwentyButtonsStart, then the rest.
inline constexpr const char* kTwentyButtonsStart = "No more than 20 buttons allowed";
std::string twentyButtons();

// A button's normal image missing: kButtonImageMissingStart, then ": ", a CR, the image's
// path, a CR and "Exiting...".
inline constexpr const char* kButtonImageMissingStart = "Could not find button image";
std::string buttonImageMissing(const std::string& imagePath);

// The background missing at start-up: kLogoMissingStart, the path in double quotes, then
// kIsMissingExiting.
inline constexpr const char* kLogoMissingStart = "Logo Image ";
std::string logoMissing(const std::string& backgroundPath);

// The background missing on a switch, which goes on with the old one: pieces joined by CR LF.
std::string logoMissingOnSwitch(const std::string& backgroundPath);

// A sub-menu link to a file that is not there.
inline constexpr const char* kSubMenuMissing = "That INI File does not exist...";

// After an open by the shell: the file was not found (style 16), or no program is associated
// with it (style 48); the text, a CR LF and the file; the title kShellFailureTitle.
inline constexpr const char* kShellFileNotFound = "Kavetta cannot find the specified file";
inline constexpr const char* kShellNoAssociation =
    "You do not appear to have a program able to open the file";
inline constexpr const char* kShellFailureTitle = "Kavetta";
std::string shellFileNotFound(const std::string& file);
std::string shellNoAssociation(const std::string& file);

}  // namespace says

}  // namespace kav::menufile
