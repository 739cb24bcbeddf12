// The operations both programs ask of the windowing system, as one interface.
//
// Everything here is portable C++17. The Win32 implementation lives in platform/win32/, the
// recording test implementation in platform/testing/. Callers never see a native handle.
//
// Contracts shared by every operation:
// - Text is 8-bit ANSI bytes in std::string, exactly as the menu files hold them. No UTF-8 step.
// - Sizes and places are twips unless a name says pixels.
// - Paths are Windows paths ("D:\MENU\automenu.ini"); names ignore case on Windows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/ansi_chars.h"
#include "formats/file_presence.h"
#include "formats/whole_files.h"
#include "formats/windows_names.h"
#include "platform/twips.h"

namespace kav {

class Control;
class Window;

// Message box style codes (added together) and the one result callers test.
namespace mb {
constexpr int kOkOnly = 0;
constexpr int kYesNo = 4;
constexpr int kStop = 16;
constexpr int kQuestion = 32;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
constexpr int kYesNoQuestion = kYesNo + kQuestion;  // 36
constexpr int kResultOk = 1;
constexpr int kResultYes = 6;
constexpr int kResultNo = 7;
}  // namespace mb

// sndPlaySoundA flags.
namespace snd {
constexpr unsigned kSync = 0;   // returns when the sound has ended
constexpr unsigned kAsync = 1;  // returns at once
}  // namespace snd

// ShellExecuteA show commands and the result codes callers rely on.
namespace shell {
constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;
}  // namespace shell

// SetWindowPos insert-after values and flags.
namespace zorder {
constexpr int kTopmost = -1;
constexpr int kNoTopmost = -2;
constexpr unsigned kShowNoActivate = 0x50;  // SWP_SHOWWINDOW + SWP_NOACTIVATE
}  // namespace zorder

// An input box's "Browse..." button: the text it puts into the box, or nothing to leave it.
using BrowseFunction = std::function<std::optional<std::string>()>;

// What the system's Open dialog offers (Services::chooseFileToOpen).
struct FileChoice {
  std::string title;             // the dialog's title
  std::string initialDirectory;  // where it starts
  // The "Files of type" list: a description and its patterns ("*.bmp;*.png"), the first one
  // chosen at the start.
  std::vector<std::pair<std::string, std::string>> filters;
};

// One item of a pop-up menu (Services::popUpMenu): its id (> 0), its caption ("&" before the
// letter that chooses it), and whether it can be chosen now (else it shows greyed).
struct PopUpItem {
  int id;
  std::string caption;
  bool enabled = true;
};

// A width and a height, twips.
struct TwipsSize {
  Twips width = 0;
  Twips height = 0;
};

// A rectangle on the screen, twips from the screen's top left corner.
struct TwipsRect {
  Twips left = 0;
  Twips top = 0;
  Twips width = 0;
  Twips height = 0;
};

// What the file system tells of a file in one query (GetFileAttributesEx): its size in bytes and
// its last-write time (the system's 100-nanosecond units; only compared, never shown). A file
// rewritten keeps its stamp only when both are the same.
struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t writeTime = 0;
  bool operator==(const FileStamp& other) const {
    return size == other.size && writeTime == other.writeTime;
  }
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// A loaded picture. Immutable; shared by every control that shows it. Implementations derive
// from it to hold their native bitmap.
class Picture {
 public:
  Picture(int widthPixels, int heightPixels, std::string source)
      : widthPixels_(widthPixels), heightPixels_(heightPixels), source_(std::move(source)) {}
  virtual ~Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int widthPixels() const { return widthPixels_; }
  int heightPixels() const { return heightPixels_; }
  // The path it was loaded from, or a name for a built-in picture. For tests and diagnostics.
  const std::string& source() const { return source_; }

 private:
  int widthPixels_;
  int heightPixels_;
  std::string source_;
};
using PicturePtr = std::shared_ptr<const Picture>;

// Pictures the programs carry inside themselves.
enum class BuiltInPicture {
  // The editor's stand-in for a background that is not loaded: 269 x 221 pixels, two framed
  // boxes, "NO IMAGE" above and a short help text below.
  NoImage,
  // The editor's picture of a button that has no image yet: a 32 x 32, 16-colour icon with
  // transparent parts.
  DefaultButton,
};

class Services : public WholeFiles {
 public:
  // The title a message box bears when it is given none ("Kavetta Vurorur" in the launcher).
  virtual const std::string& programTitle() const = 0;

  // Modal message box. CR, LF or CR LF in `text` starts a new line. `style` adds the codes of
  // kav::mb. No `title` means programTitle(). Returns the pressed button (mb::kResultYes...).
  virtual int messageBox(const std::string& text, int style = mb::kOkOnly,
                         const std::optional<std::string>& title = std::nullopt) = 0;

  // Modal input box with `prompt`, a text box holding `defaultText`, OK and Cancel, and with
  // `browse` a "Browse..." button that puts the text browse() gives into the text box.
  // Returns the text entered, or empty text on Cancel.
  virtual std::string inputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText,
                               const BrowseFunction& browse = nullptr) = 0;

  // Loads the picture file at `path`. nullptr for a missing file or a file that holds no picture
  // this platform can read (a BMP that promises more than the file holds is none). Each call
  // asks the file system once for the file's stamp (fileStamp); when that is the stamp of the
  // picture it gave out before for the same path, it gives out that very Picture again without
  // reading the file. Otherwise it reads the file, and bytes decoded before for that path again
  // give out their Picture (see PictureCache). So a file changed on the disc shows at the next
  // load, and a control that already shows the Picture need not be set, nor drawn, again.
  virtual PicturePtr loadPicture(const std::string& path) = 0;

  // A picture the program carries (see BuiltInPicture); nullptr when it cannot be made.
  virtual PicturePtr builtInPicture(BuiltInPicture which) = 0;

  // A picture of width x height opaque pixels, row by row from the top, each 0xRRGGBB.
  // nullptr when `pixels` does not hold width x height values or the picture cannot be made.
  virtual PicturePtr pictureFromPixels(int width, int height,
                                       const std::vector<std::uint32_t>& pixels) = 0;

  // File-presence test: the name, without its directory, of the ordinary file `path` names;
  // empty text when there is none, and for directories, hidden files and system files.
  // Callers apply their own length threshold (see isPresent).
  virtual std::string presentFileName(const std::string& path) = 0;
  // True when `path` names a folder that is there (a drive's root too).
  virtual bool isFolder(const std::string& path) = 0;

  // The size in bytes of the file `path` names, whether or not it can be read; nothing when
  // there is no such file (or it is a directory). Tells a file too large for readWholeFile from
  // one that failed.
  virtual std::optional<std::uint64_t> fileSize(const std::string& path) = 0;
  // The size and last-write time of the file `path` names, in one query of the file system,
  // whether or not it can be read; nothing when there is no such file (or it is a directory).
  virtual std::optional<FileStamp> fileStamp(const std::string& path) = 0;

  // Whole-file read and write: see WholeFiles (formats/whole_files.h).

  // sndPlaySoundA(path, flags). A new sound stops one still playing. Failure is silent.
  virtual void playSound(const std::string& path, unsigned flags) = 0;

  // ShellExecuteA(owner, no verb, file, no parameters, directory, showCommand). Returns the
  // shell's result code: > 32 success, shell::kFileNotFound, shell::kNoAssociation, ...
  virtual int shellExecute(Window& owner, const std::string& file, const std::string& directory,
                           int showCommand) = 0;

  // The system's Open dialog for one existing file, owned by the program's active window (an
  // input box that asks for it, say): its full path, or nothing when the user cancels (or the
  // dialog cannot be shown).
  virtual std::optional<std::string> chooseFileToOpen(const FileChoice& choice) = 0;

  // A pop-up (context) menu of `items`, its top left corner at (x, y), twips in `owner`'s client
  // area, chosen from with the mouse or the keys: the id of the item chosen, 0 for none
  // (Escape, a click elsewhere). Returns when the menu has closed.
  virtual int popUpMenu(Window& owner, Twips x, Twips y, const std::vector<PopUpItem>& items) = 0;

  // Starts the program at `path` with `directory` as its working directory and `arguments`
  // (ANSI text, empty for none) after its quoted path on its command line. A number > 0 that
  // names it for programRunning and endStartedProgram; 0 when it did not start.
  virtual int startProgram(const std::string& path, const std::string& directory,
                           const std::string& arguments = std::string()) = 0;
  // True while the program `started` runs.
  virtual bool programRunning(int started) = 0;
  // Asks the program `started` to close its windows, ends it when it has not gone after a few
  // seconds, and returns once it is gone; nothing when it is gone already.
  virtual void endStartedProgram(int started) = 0;

  // SetWindowPos(window, insertAfter, x, y, cx, cy, flags), all in pixels. See placeInZOrder
  // for the usual caller.
  virtual void setWindowPos(Window& window, int insertAfter, int x, int y, int cx, int cy,
                            unsigned flags) = 0;

  // The outer size `window` needs so that its client area holds clientWidth x clientHeight
  // twips: that area rounded up to whole pixels, plus the title bar and borders this system
  // draws for the window's style (with or without a caption). Not recorded in tests.
  virtual TwipsSize outerSizeForClient(const Window& window, Twips clientWidth,
                                       Twips clientHeight) = 0;

  // The room one line of `text` takes when `control` draws it: in the control's font (the
  // window's dialog font unless the control has its own) at the resolution of the monitor its
  // window is on, in twips of the model (96-DPI pixels), each side rounded up to a whole model
  // pixel. The text is measured as given: take mnemonic marks out first (shownCaption).
  // Not recorded in tests.
  virtual TwipsSize textExtent(const Control& control, const std::string& text) = 0;

  // The whole screen, in twips, and the twips-per-pixel factors (1440 / DPI).
  virtual Twips screenWidth() = 0;
  virtual Twips screenHeight() = 0;
  // The screen's work area: the whole screen less the task bar and the other bars docked at
  // its edges, in the units of screenWidth and screenHeight. Without such bars, the whole
  // screen.
  virtual TwipsRect workArea() { return TwipsRect{0, 0, screenWidth(), screenHeight()}; }
  virtual double twipsPerPixelX() = 0;
  virtual double twipsPerPixelY() = 0;

  // The running program's directory, without a trailing "\" except at the root of a drive
  // ("D:\", 3 characters).
  virtual std::string programDirectory() = 0;

  // True when another copy of this program is already running.
  virtual bool previousInstance() = 0;

  // True when `byte` is the first byte of a two-byte character in the system's ANSI code page
  // (always false in a single-byte code page such as 1252). See formats/ansi_chars.h.
  virtual bool isLeadByte(unsigned char byte) = 0;

  // The command line: the text after the program name, with the separating blanks removed.
  virtual std::string commandLine() = 0;

  // Sends one Backspace key press to the control that has the focus.
  virtual void sendBackspace() = 0;

  // Handles the pending window events once; their handlers may run inside this call.
  virtual void eventPass() = 0;

  // Makes `window` real: gives it and its controls their platform peers. Called once for each
  // window, after the window and its controls have been built and before its load handler runs.
  virtual void attachWindow(Window& window) = 0;

  // Closes `window` after running its unload handler. The window is gone afterwards; when it was
  // the program's last window the program ends once the current handler returns.
  virtual void unloadWindow(Window& window) = 0;

  // Ends the program at once. No unload handler runs. Tests see it as a thrown ProgramEnded.
  [[noreturn]] virtual void endProgram() = 0;
};

// The platform's lead-byte test as a predicate for the text rules of formats/ansi_chars.h.
// It refers to `sys`, which must outlive it.
LeadBytePredicate leadBytesOf(Services& sys);

// Round to the nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(double value);

// True when the file-presence test gives a name of at least `minimumLength` characters.
bool isPresent(Services& sys, const std::string& path,
               std::size_t minimumLength = kPresentNameMinimum);

// Puts `window` into (zorder::kTopmost) or out of (zorder::kNoTopmost) the topmost band at its
// own place and size: SetWindowPos with the window's left and width divided by the horizontal
// factor, top and height by the vertical factor, each rounded half-even, and
// zorder::kShowNoActivate.
void placeInZOrder(Services& sys, Window& window, int insertAfter);

}  // namespace kav
