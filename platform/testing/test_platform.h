// The test platform: "just enough to make a program think it has a working Windows".
//
// - Records every Services call in order (calls()), with its arguments as text.
// - Answers message boxes, input boxes and shell opens from scripts; unscripted answers are
//   OK (1) for message boxes, empty text for input boxes and 42 (success) for shell opens.
// - Holds an in-memory file system with Windows path semantics: drive letters, "\" (and "/")
//   as separators, names that ignore case but keep the case they were made with, directories,
//   hidden and system files. Parent directories are made on demand.
// - Loads pictures from the BMP and PNG files in it, so a test can hold a real small bitmap
//   (makeBmp) or PNG (encodePng, tools/png_write.h); a BMP whose headers do not fit the file
//   (see checkBmp), a PNG that checkPng finds faulty or past the pixel limit, and any other
//   content is no picture. Which decoder a file goes to is told by its signature, as on Win32.
//   Like the Win32 platform it asks for the file's stamp at each load, reads only a file whose
//   stamp changed, and gives out the same Picture again for bytes it decoded before.
// - Counts what the programs asked of the file system: each file's reads and stamp queries.
// - Has a fixed screen, 1024 x 768 pixels at 15 twips per pixel unless a test changes it.
// - Ends the program by throwing ProgramEnded, which only tests catch.
// - Runs queued test events at each event pass.
// - attachWindow gives a window a peer that behaves like a real window where the programs
//   rely on it: a window with a caption is at least titleBarPixels tall.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/picture_cache.h"
#include "platform/services.h"

namespace kav::testing {

// A picture made by pictureFromPixels: its pixels stay readable for tests.
class PixelPicture : public Picture {
 public:
  PixelPicture(int width, int height, std::vector<std::uint32_t> pixels)
      : Picture(width, height, "pixels"), pixels_(std::move(pixels)) {}
  // 0xRRGGBB of pixel (x, y), rows from the top.
  std::uint32_t pixel(int x, int y) const {
    return pixels_.at(static_cast<std::size_t>(y) * widthPixels() + x);
  }

 private:
  std::vector<std::uint32_t> pixels_;
};

// Thrown by TestPlatform::endProgram. Only test code catches it.
struct ProgramEnded {};

// One recorded Services call.
struct Call {
  std::string name;               // the Services member: "messageBox", "playSound", ...
  std::vector<std::string> args;  // its arguments as text, in order (see each member)
  bool operator==(const Call& other) const { return name == other.name && args == other.args; }
};

// File attributes as Windows numbers them.
namespace attr {
constexpr unsigned kNormal = 0;
constexpr unsigned kReadOnly = 1;  // a file that writeWholeFile will not replace
constexpr unsigned kHidden = 2;
constexpr unsigned kSystem = 4;
}  // namespace attr

// A valid Windows BMP of width x height pixels, 24 bits per pixel, every pixel `rgb`
// (0xRRGGBB). Bottom-up rows, each padded to 4 bytes.
std::string makeBmp(int width, int height, std::uint32_t rgb = 0x808080);

class TestPlatform : public Services {
 public:
  explicit TestPlatform(std::string programTitle = "Kavetta Vurorur");

  // --- Environment the program sees ----------------------------------------------------------
  std::string programDir = "D:\\MENU";
  std::string currentDir = "C:\\";  // relative paths resolve against it
  std::string commandLineText;
  bool anotherInstanceRunning = false;
  int screenWidthPixels = 1024;
  int screenHeightPixels = 768;
  // The work area in pixels (left, top, width, height); a width of 0 means the whole screen.
  int workAreaPixels[4] = {0, 0, 0, 0};
  double tppX = 15;
  double tppY = 15;
  // Outer height in pixels of a window with a title bar and an empty client area.
  int titleBarPixels = 26;
  // Outer width in pixels of a window with a title bar and an empty client area: its two side
  // borders. A window without a title bar has a border of one pixel all round.
  int frameWidthPixels = 6;
  // The font's simple rule for textExtent: every character (byte) of a line this many pixels
  // wide, the line this many pixels high, whatever the control's font. The panel's table fits
  // texts measured so; a test that widens the font sees what a larger system font does.
  int textCharPixels = 5;
  int textLinePixels = 13;
  // When true every writeWholeFile fails (a full or read-only disc).
  bool failWrites = false;
  // The system's ANSI code page, for isLeadByte: 932 (Japanese), 936 (Simplified Chinese), 949
  // (Korean) and 950 (Traditional Chinese) have lead bytes; any other is single-byte. The file
  // system below splits and compares paths byte by byte whatever it is.
  int codePage = 1252;

  // --- File system ------------------------------------------------------------------------------
  // Path rules: "X:\..." is absolute; "\..." starts at the root of currentDir's drive; "X:name"
  // resolves against currentDir when it is on drive X, else against X's root; "\\srv\share\..."
  // is absolute; anything else resolves against currentDir. "\" and "/" separate, doubled
  // separators count once. As on Windows (formats/windows_names.h), a path is read up to its
  // first NUL byte, the last name loses its ending blanks and dots and a name before it one
  // ending dot, "." is dropped and ".." goes up (never above the root), before any name is
  // looked up. A name with * ? " < > |, a control character or ":" names nothing. A path ending
  // in a separator names only a directory.
  //
  // Setup that cannot exist on Windows (a file inside a file, a file over a directory, an
  // invalid path) throws std::invalid_argument.
  // Creates or replaces a file (and its parent directories).
  void addFile(const std::string& path, const std::string& bytes,
               unsigned attributes = attr::kNormal);
  // Creates a directory and its parents; an existing one is left as it is.
  void addDirectory(const std::string& path);
  // Makes an existing directory one where no file can be created or replaced (a CD, a folder
  // the user may not write to); its files can still be read.
  void makeDirectoryReadOnly(const std::string& path);
  // Makes an existing file one that is there but cannot be read (the user may not read it, or
  // the disc fails under it): the file-presence test finds it, every read of it fails and it
  // loads no picture.
  void makeFileUnreadable(const std::string& path);
  // Gives an existing file the last-write time `time` (in fileStamp's units). Every file made
  // or replaced (addFile, writeWholeFile) has a time of its own, later than any before, so a
  // test sets one only for a file that changed and kept its time.
  void setWriteTime(const std::string& path, std::uint64_t time);
  // Removes a file, or a directory with everything in it; nothing there is no error.
  void removeFile(const std::string& path);
  // The bytes of a file, or nothing when there is no such file.
  std::optional<std::string> fileContents(const std::string& path) const;
  // True for a file of any attributes; false for a directory or nothing.
  bool fileExists(const std::string& path) const;
  // True for a directory, including the root of any drive.
  bool directoryExists(const std::string& path) const;

  // --- Scripts ------------------------------------------------------------------------------------
  std::deque<int> messageBoxAnswers;
  // Runs inside every messageBox call, while the box is open: what Windows does meanwhile, such
  // as ending the mouse capture of the window that holds it.
  std::function<void()> whileMessageBoxOpen;
  std::deque<std::string> inputBoxAnswers;
  // For each input box that has a "Browse..." button, in order: true presses it (before any
  // typing), and the text it puts into the box is then the answer (OK), taking no entry of
  // inputBoxAnswers; false, or none left, answers from inputBoxAnswers alone.
  std::deque<bool> inputBoxBrowses;
  std::deque<int> shellResults;
  // When true, a shell open without a scripted result answers from the file system, as Windows'
  // shell does: a path with a drive ("X:\...", or "\..." on the current drive) that names no
  // file or directory gives shell::kFileNotFound when its directory is there, and 3 (the path
  // is not found) when it is not; a name without an extension is also found with .com, .exe,
  // .bat or .cmd after it, as the shell searches; a name in quotes is never found
  // (shell::kFileNotFound); anything else succeeds (42).
  bool shellFindsFiles = false;
  // The Open dialog's answers, in order: a full path, or nothing for Cancel. Unscripted: Cancel.
  std::deque<std::optional<std::string>> fileChoices;
  // The ids popUpMenu answers, in order.
  std::deque<int> popUpChoices;
  // Programs startProgram may start: a path (as the file system names it) that is a file
  // starts. The ones it started and that still run, by number.
  std::map<int, std::string> runningPrograms;
  // Runs at the next eventPass (events queued during a pass run at the pass after it).
  void queueEvent(std::function<void()> event);
  // The user closes `window` by its close box or Alt+F4, as the Win32 platform handles it: the
  // window's close request first, then, when it lets the window close, unloadWindow.
  void userCloses(Window& window);

  // --- Record -------------------------------------------------------------------------------------
  const std::vector<Call>& calls() const { return calls_; }
  // The recorded calls of one member, in order.
  std::vector<Call> callsOf(std::string_view name) const;
  // Forgets the recorded calls and the file counts below.
  void clearCalls();
  // How often the programs read each file's bytes: readWholeFile, a picture load that reads the
  // file, a sound played from a file that is there. By the path as the program gave it; a path
  // that names no file is not counted. Not in calls().
  const std::map<std::string, int>& fileReads() const { return fileReads_; }
  // How often the programs asked for each file's stamp: fileStamp, and the one query of each
  // picture load. By the path as given, whether or not a file is there. Not in calls().
  const std::map<std::string, int>& fileStampQueries() const { return fileStampQueries_; }
  // How often each window (by its name) was given another place or size, as the Win32 platform
  // moves its window each time (SetWindowPos). Not in calls().
  const std::map<std::string, int>& windowPlacements() const { return windowPlacements_; }
  void windowPlaced(const Window& window) { ++windowPlacements_[window.name()]; }
  // Whether the last setWindowPos put `window` into the topmost band; false before any.
  bool isTopmost(const Window& window) const;
  // What the windows' peers tell a screen reader, in order, as the Win32 platform tells it:
  //   "activate Form2"            the window takes the keyboard (Window::show, activate): the
  //                               reader hears the control that gets the focus;
  //   "value Form2 HScroll1 3"    a scroll bar of a shown window shows another value: the
  //                               value-change event;
  //   "focus Form2 Option1(0)"    Window::focusControl;
  //   "announce Form2 <text>"     Window::announce.
  // Not in calls().
  const std::vector<std::string>& readerEvents() const { return readerEvents_; }
  void clearReaderEvents() { readerEvents_.clear(); }
  // The user moves `bar` to `value` (an arrow key, a click on its track, the thumb let go), as
  // the Win32 platform reports it: HScrollBar::userScrolled, then the thumb shown at the value
  // kept, with its value-change event when that value is another.
  void userScrolls(HScrollBar& bar, int value);
  // For the window peers: one of the events above.
  void tellReader(std::string event) { readerEvents_.push_back(std::move(event)); }

  // --- Services -----------------------------------------------------------------------------------
  // Recorded arguments are listed with each member.
  const std::string& programTitle() const override { return title_; }
  // {text, style, the title shown (programTitle when none is given)}
  int messageBox(const std::string& text, int style = mb::kOkOnly,
                 const std::optional<std::string>& title = std::nullopt) override;
  // {prompt, title, defaultText}
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText,
                       const BrowseFunction& browse = nullptr) override;
  // {path}
  PicturePtr loadPicture(const std::string& path) override;
  // {"NoImage" or "DefaultButton"}. Stand-ins of the real sizes: 269 x 221 and 32 x 32 pixels,
  // their source "builtin:NoImage" and "builtin:DefaultButton".
  PicturePtr builtInPicture(BuiltInPicture which) override;
  // {width, height}. A Picture whose pixels() are kept, source "pixels".
  PicturePtr pictureFromPixels(int width, int height,
                               const std::vector<std::uint32_t>& pixels) override;
  // {path}
  std::string presentFileName(const std::string& path) override;
  bool isFolder(const std::string& path) override;
  // {path}. Hidden, system and unreadable files have their size too.
  std::optional<std::uint64_t> fileSize(const std::string& path) override;
  // {path}. The size and the write time; hidden, system and unreadable files have them too.
  std::optional<FileStamp> fileStamp(const std::string& path) override;
  // {path}. Refuses a file larger than kMaxWholeFileBytes, as the programs' platform does.
  std::optional<std::string> readWholeFile(const std::string& path) override;
  // {path, bytes}. Fails for failWrites, a path that names no file, a file name that names a
  // device (isDeviceName), a missing or read-only directory, and a read-only file.
  bool writeWholeFile(const std::string& path, const std::string& bytes) override;
  // {path, flags}
  void playSound(const std::string& path, unsigned flags) override;
  // {owner window name, file, directory, showCommand}
  int shellExecute(Window& owner, const std::string& file, const std::string& directory,
                   int showCommand) override;
  // {title, initialDirectory, each filter as "description|patterns"}
  std::optional<std::string> chooseFileToOpen(const FileChoice& choice) override;
  // {path, directory}: starts when `path` names a file.
  // Recorded as the owner's name, x and y, and each item's caption (" (greyed)" after one that
  // cannot be chosen); answered from popUpChoices (0 when none is left).
  int popUpMenu(Window& owner, Twips x, Twips y, const std::vector<PopUpItem>& items) override;
  // Recorded as path and directory, and the arguments after them when there are any.
  int startProgram(const std::string& path, const std::string& directory,
                   const std::string& arguments) override;
  // Not recorded.
  bool programRunning(int started) override { return runningPrograms.count(started) != 0; }
  // {number, path}; only for a program still running.
  void endStartedProgram(int started) override;
  // {window name, insertAfter, x, y, cx, cy, flags}. SWP_SHOWWINDOW (0x40) makes the window
  // visible and SWP_HIDEWINDOW (0x80) hidden, as with a real window; place and size stay.
  void setWindowPos(Window& window, int insertAfter, int x, int y, int cx, int cy,
                    unsigned flags) override;
  // The client area in whole pixels plus titleBarPixels and frameWidthPixels (a window with a
  // caption) or one pixel all round (one without).
  TwipsSize outerSizeForClient(const Window& window, Twips clientWidth,
                               Twips clientHeight) override;
  // Not recorded: the characters times textCharPixels by textLinePixels.
  TwipsSize textExtent(const Control& control, const std::string& text) override;
  // Not recorded: screenWidth, screenHeight, workArea, twipsPerPixelX, twipsPerPixelY.
  Twips screenWidth() override { return screenWidthPixels * tppX; }
  Twips screenHeight() override { return screenHeightPixels * tppY; }
  TwipsRect workArea() override {
    if (workAreaPixels[2] == 0) return Services::workArea();
    return TwipsRect{workAreaPixels[0] * tppX, workAreaPixels[1] * tppY, workAreaPixels[2] * tppX,
                     workAreaPixels[3] * tppY};
  }
  double twipsPerPixelX() override { return tppX; }
  double twipsPerPixelY() override { return tppY; }
  // {}
  std::string programDirectory() override;
  // {}
  bool previousInstance() override;
  // Not recorded.
  bool isLeadByte(unsigned char byte) override;
  // {}
  std::string commandLine() override;
  // {}
  void sendBackspace() override;
  // {}
  void eventPass() override;
  // {window name}
  void attachWindow(Window& window) override;
  // {window name}
  void unloadWindow(Window& window) override;
  // {}
  [[noreturn]] void endProgram() override;

 private:
  struct Entry {
    std::string name;  // last component, with its original case
    bool directory = false;
    unsigned attributes = attr::kNormal;
    bool readOnlyDirectory = false;
    bool unreadable = false;
    std::string bytes;
    std::uint64_t writeTime = 0;
  };
  // Full path, upper case, "\" separators; empty when `path` names nothing.
  std::string key(const std::string& path) const;
  // The ordinary, hidden or system file `path` names; nullptr for a directory or nothing.
  const Entry* findFile(const std::string& path) const;
  // Makes the missing directories above `path`, named as `path` spells them.
  void makeParents(const std::string& path);
  void record(std::string name, std::vector<std::string> args);
  // The stamp of the file `path` names, counted as one query; nothing when no file is there.
  std::optional<FileStamp> queryStamp(const std::string& path);

  std::string title_;
  std::map<std::string, Entry> files_;
  std::uint64_t clock_ = 0;  // the last write time given to a file
  std::map<std::string, int> fileReads_;
  std::map<std::string, int> fileStampQueries_;
  std::map<std::string, int> windowPlacements_;
  PictureCache pictures_;
  std::deque<std::function<void()>> events_;
  // Events ever queued and ever taken from the queue: the front event is number eventsTaken_.
  std::uint64_t eventsQueued_ = 0;
  std::uint64_t eventsTaken_ = 0;
  std::vector<Call> calls_;
  std::vector<std::string> readerEvents_;
  std::map<const Window*, bool> topmost_;
  int programsStarted_ = 0;
};

}  // namespace kav::testing
