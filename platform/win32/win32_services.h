// The Win32 implementation of kav::Services. Internal to platform/win32/: other code gets it
// from createWin32Services (win32_platform.h).
//
// Implements every Services operation with the ANSI Win32 functions:
//   messageBox      MessageBoxA, owned by the program's active or shown window
//   inputBox        runInputBox (an in-memory dialog)
//   loadPicture     GetFileAttributesExA, and only for a file changed since its last load
//                   readWholeFile + OleLoadPicture
//   builtInPicture  the placeholder drawn with GDI, the default button from icon resource 101
//   pictureFromPixels a DIB section
//   presentFileName GetFileAttributesA, FindFirstFileA; isFolder GetFileAttributesA; fileSize, fileStamp
//                   GetFileAttributesExA;
//                   readWholeFile/writeWholeFile CreateFileA, MoveFileExA
//   playSound       sndPlaySoundA of winmm.dll, loaded by its full path in the system directory
//   shellExecute    ShellExecuteA; setWindowPos SetWindowPos
//   chooseFileToOpen GetOpenFileNameA of comdlg32.dll, loaded by its full path on first use
//   popUpMenu       CreatePopupMenu and TrackPopupMenu (TPM_RETURNCMD) at the point in the owner
//   startProgram, programRunning, endStartedProgram CreateProcessA, WaitForSingleObject,
//                   WM_CLOSE to the program's windows and TerminateProcess when they stay
//   outerSizeForClient the window's frame at 96 DPI around the client area (the window peers
//                   put the real frame around the scaled client area)
//   screen metrics  GetSystemMetrics and the system's DPI: the screen in pixels of a 96-DPI
//                   screen, 15 twips a pixel whatever the monitor (the window peers map the
//                   model's pixels to physical ones, win32_window.h)
//   programDirectory GetModuleFileNameA; previousInstance a named mutex made at creation
//   isLeadByte      IsDBCSLeadByte (the system's ANSI code page)
//   commandLine     GetCommandLineA; sendBackspace SendInput
//   eventPass       PeekMessageA/TranslateMessage/DispatchMessageA until the queue is empty
//   attachWindow/unloadWindow the window peers of win32_window.h; endProgram ExitProcess
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <vector>

#include "platform/picture_cache.h"
#include "platform/services.h"
#include "platform/win32/win32_programs.h"

namespace kav::win32 {

class Win32WindowPeer;

class Win32Services : public Services {
 public:
  explicit Win32Services(std::string programTitle);
  ~Win32Services() override;

  const std::string& programTitle() const override { return title_; }
  int messageBox(const std::string& text, int style,
                 const std::optional<std::string>& title) override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText,
                       const BrowseFunction& browse = nullptr) override;
  PicturePtr loadPicture(const std::string& path) override;
  PicturePtr builtInPicture(BuiltInPicture which) override;
  PicturePtr pictureFromPixels(int width, int height,
                               const std::vector<std::uint32_t>& pixels) override;
  std::string presentFileName(const std::string& path) override;
  bool isFolder(const std::string& path) override;
  std::optional<std::uint64_t> fileSize(const std::string& path) override;
  std::optional<FileStamp> fileStamp(const std::string& path) override;
  std::optional<std::string> readWholeFile(const std::string& path) override;
  bool writeWholeFile(const std::string& path, const std::string& bytes) override;
  void playSound(const std::string& path, unsigned flags) override;
  int shellExecute(Window& owner, const std::string& file, const std::string& directory,
                   int showCommand) override;
  std::optional<std::string> chooseFileToOpen(const FileChoice& choice) override;
  int popUpMenu(Window& owner, Twips x, Twips y, const std::vector<PopUpItem>& items) override;
  int startProgram(const std::string& path, const std::string& directory,
                   const std::string& arguments) override;
  bool programRunning(int started) override;
  void endStartedProgram(int started) override;
  void setWindowPos(Window& window, int insertAfter, int x, int y, int cx, int cy,
                    unsigned flags) override;
  TwipsSize textExtent(const Control& control, const std::string& text) override;
  TwipsSize outerSizeForClient(const Window& window, Twips clientWidth,
                               Twips clientHeight) override;
  Twips screenWidth() override;
  Twips screenHeight() override;
  TwipsRect workArea() override;
  double twipsPerPixelX() override { return kTwipsPerPixel; }
  double twipsPerPixelY() override { return kTwipsPerPixel; }
  std::string programDirectory() override;
  bool previousInstance() override { return previousInstance_; }
  bool isLeadByte(unsigned char byte) override { return IsDBCSLeadByte(byte) != FALSE; }
  std::string commandLine() override;
  void sendBackspace() override;
  void eventPass() override;
  void attachWindow(Window& window) override;
  void unloadWindow(Window& window) override;
  [[noreturn]] void endProgram() override;

  // --- For the window peers -------------------------------------------------------------------
  void windowCreated(Win32WindowPeer& peer);
  // The real window is gone; when it was the last one the message loop ends.
  void windowDestroyed(Win32WindowPeer& peer);
  // The window a modal box belongs to: the program's active window, else its window shown last;
  // nullptr when none of its windows is shown.
  HWND modalOwner() const;
  // Tab, the arrow keys and mnemonics move the focus among the child windows of the program's
  // window that `message` is for, as in a dialog. True when the message was such a key.
  bool dialogKey(MSG& message);
  // A key press for one of the program's windows or its controls, offered to that window's
  // shortcuts first (Window::onShortcut). True when the window took it.
  bool shortcutKey(const MSG& message);
  // An error that no handler can deal with: shows it and ends the program.
  [[noreturn]] void fatalError(const std::string& what);

 private:
  std::string title_;
  // The model's unit: a pixel of a 96-DPI screen, in twips.
  static constexpr double kTwipsPerPixel = 15;
  int systemDpi_ = 96;
  HANDLE instanceMarker_ = nullptr;
  bool previousInstance_ = false;
  bool soundLoaded_ = false;
  using SndPlaySoundA = BOOL(WINAPI*)(LPCSTR, UINT);
  SndPlaySoundA sndPlaySound_ = nullptr;
  std::vector<Win32WindowPeer*> windows_;  // live real windows, in creation order
  PictureCache pictures_;                  // decoded pictures by path, stamp and bytes
  StartedPrograms programs_;
};

}  // namespace kav::win32
