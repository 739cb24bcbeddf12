#include "platform/win32/win32_services.h"

#include <ole2.h>

#include <algorithm>
#include <cmath>

#include "platform/controls.h"
#include "platform/win32/portable/ansi_text.h"
#include "platform/win32/system_library.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_commands.h"
#include "platform/win32/win32_picture.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_window.h"

namespace kav::win32 {

namespace {

// Owned by a shown window, a message box stays above it, even when that window is topmost.
// Without an owner the box must be topmost itself, so that no window can hide it: Windows makes
// it so for MB_TOPMOST, Wine only for MB_SYSTEMMODAL (which on Windows means just that: modal
// to nothing, topmost).
UINT modalBoxStyle(HWND owner) {
  return MB_SETFOREGROUND | (owner == nullptr ? MB_TOPMOST | MB_SYSTEMMODAL : 0);
}

// Every window's peer in a Windows program is the one attachWindow made: a Win32WindowPeer (the
// programs are built without run-time type information, so this is no dynamic_cast).
Win32WindowPeer* peerOf(Window& window) { return static_cast<Win32WindowPeer*>(window.peer()); }

// The services of this process (there is one), for the message loop.
Win32Services* processServices = nullptr;

void dispatch(MSG& message) {
  if (processServices != nullptr && processServices->shortcutKey(message)) return;
  if (processServices != nullptr && processServices->dialogKey(message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

}  // namespace

// --- Process
// --------------------------------------------------------------------------------------

void hardenProcess() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  // Windows XP SP1 and later: the current directory leaves the DLL search path.
  using SetDllDirectoryAFunction = BOOL(WINAPI*)(LPCSTR);
  if (auto setDllDirectory = systemFunction<SetDllDirectoryAFunction>(kernel, "SetDllDirectoryA")) {
    setDllDirectory("");
  }
  // Windows 8, and 7/Vista with KB2533623: DLLs by name come from the system directory only.
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
  constexpr DWORD kLoadLibrarySearchSystem32 = 0x00000800;
  if (auto setDefault =
          systemFunction<SetDefaultDllDirectoriesFunction>(kernel, "SetDefaultDllDirectories")) {
    setDefault(kLoadLibrarySearchSystem32);
  }
  SetErrorMode(SEM_FAILCRITICALERRORS);
}

std::unique_ptr<Services> createWin32Services(std::string programTitle) {
  return std::make_unique<Win32Services>(std::move(programTitle));
}

int runMessageLoop() {
  MSG message;
  for (;;) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);  // WM_QUIT
    if (got == -1) return 1;
    dispatch(message);
  }
}

// --- Services
// -------------------------------------------------------------------------------------

Win32Services::Win32Services(std::string programTitle) : title_(std::move(programTitle)) {
  processServices = this;
  // Pictures (OleLoadPicture), the shell (ShellExecuteA) and the accessible objects need COM on
  // this thread, in the single-threaded apartment the shell asks for. OLE itself (drag and
  // drop, the clipboard's objects) only the Open dialog needs: it starts OLE when it first
  // opens, so start-up pays for neither OLE nor shell32.dll. A failure leaves those calls to
  // fail on their own.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

  systemDpi_ = systemDpi();

  // The instance marker: a mutex named after the program, in this logon session. It lives as
  // long as the process, so a later copy finds it.
  std::string markerName = std::string("Local\\Kavetta ") + title_;
  std::replace(markerName.begin() + 6, markerName.end(), '\\', '_');
  SetLastError(ERROR_SUCCESS);
  instanceMarker_ = CreateMutexA(nullptr, FALSE, markerName.c_str());
  const DWORD error = GetLastError();
  // ERROR_ACCESS_DENIED: the mutex exists but was made by someone we may not open it for.
  previousInstance_ = error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
}

Win32Services::~Win32Services() {
  if (instanceMarker_ != nullptr) CloseHandle(instanceMarker_);
  if (processServices == this) processServices = nullptr;
}

bool Win32Services::dialogKey(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  for (const Win32WindowPeer* peer : windows_) {
    if (peer->hwnd() == root && peer->hasChildWindows()) {
      return IsDialogMessageA(root, &message) != FALSE;
    }
  }
  return false;
}

bool Win32Services::shortcutKey(const MSG& message) {
  int keyCode = 0;
  int shift = 0;
  if (!keyPressOf(message, keyCode, shift)) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  for (Win32WindowPeer* peer : windows_) {
    if (peer->hwnd() != root) continue;
    const Control* focus = peer->controlOfWindow(message.hwnd);
    return peer->guarded([&] { return peer->window().raiseShortcut(keyCode, shift, focus); });
  }
  return false;
}

HWND Win32Services::modalOwner() const {
  HWND active = GetActiveWindow();  // a window of this thread, or nullptr
  if (active != nullptr && IsWindowVisible(active)) return active;
  const Win32WindowPeer* latest = nullptr;
  for (const Win32WindowPeer* peer : windows_) {
    if (peer->hwnd() == nullptr || !IsWindowVisible(peer->hwnd())) continue;
    if (latest == nullptr || peer->shownOrder() > latest->shownOrder()) latest = peer;
  }
  return latest != nullptr ? latest->hwnd() : nullptr;
}

int Win32Services::messageBox(const std::string& text, int style,
                              const std::optional<std::string>& title) {
  HWND owner = modalOwner();
  return MessageBoxA(owner, text.c_str(), title ? title->c_str() : title_.c_str(),
                     static_cast<UINT>(style) | modalBoxStyle(owner));
}

PicturePtr Win32Services::loadPicture(const std::string& path) {
  // The file system is asked every time, so a file that changed or went is seen at once; only
  // the reading of an unchanged file, and the decoding of bytes decoded before, are spared.
  const std::optional<FileStamp> stamp = win32::fileStamp(path);
  if (!stamp) return nullptr;
  if (PicturePtr known = pictures_.find(path, *stamp)) return known;
  std::optional<std::string> bytes = win32::readWholeFile(path);
  if (!bytes) return nullptr;
  if (PicturePtr known = pictures_.find(path, *stamp, *bytes)) return known;
  PicturePtr picture = loadPictureFile(*bytes, path);
  pictures_.remember(path, *stamp, std::move(*bytes), picture);
  return picture;
}

std::string Win32Services::presentFileName(const std::string& path) {
  return win32::presentFileName(path);
}

bool Win32Services::isFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::uint64_t> Win32Services::fileSize(const std::string& path) {
  const std::optional<FileStamp> stamp = win32::fileStamp(path);
  if (!stamp) return std::nullopt;
  return stamp->size;
}

std::optional<FileStamp> Win32Services::fileStamp(const std::string& path) {
  return win32::fileStamp(path);
}

std::optional<std::string> Win32Services::readWholeFile(const std::string& path) {
  return win32::readWholeFile(path);
}

void Win32Services::playSound(const std::string& path, unsigned flags) {
  if (!soundLoaded_) {
    soundLoaded_ = true;
    // winmm.dll is no DLL that Windows always loads from its own directory: load it by its
    // full path there, so a winmm.dll beside the program is never used.
    sndPlaySound_ = systemFunction<SndPlaySoundA>(loadSystemLibrary("winmm.dll"), "sndPlaySoundA");
  }
  if (sndPlaySound_ != nullptr) sndPlaySound_(path.c_str(), flags);
}

int Win32Services::shellExecute(Window& owner, const std::string& file,
                                const std::string& directory, int showCommand) {
  Win32WindowPeer* peer = peerOf(owner);
  // shell32.dll (always the system's own) is loaded at the first open, not at start-up. Without
  // it nothing opens: 0, as ShellExecuteA gives without memory.
  using ShellExecuteAFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
  static const ShellExecuteAFunction shellExecuteA =
      systemFunction<ShellExecuteAFunction>(loadSystemLibrary("shell32.dll"), "ShellExecuteA");
  if (shellExecuteA == nullptr) return 0;
  HINSTANCE result =
      shellExecuteA(peer != nullptr ? peer->hwnd() : nullptr, nullptr, file.c_str(), nullptr,
                    directory.empty() ? nullptr : directory.c_str(), showCommand);
  return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

void Win32Services::setWindowPos(Window& window, int insertAfter, int x, int y, int cx, int cy,
                                 unsigned flags) {
  Win32WindowPeer* peer = peerOf(window);
  if (peer == nullptr || peer->hwnd() == nullptr) return;
  HWND after = insertAfter == zorder::kTopmost ? HWND_TOPMOST
               : insertAfter == zorder::kNoTopmost
                   ? HWND_NOTOPMOST
                   : reinterpret_cast<HWND>(static_cast<INT_PTR>(insertAfter));
  // The place and size come in pixels of the model; the window's are physical.
  const PixelRect rect = peer->physicalRect(PixelRect{x, y, cx, cy});
  SetWindowPos(peer->hwnd(), after, rect.left, rect.top, rect.width, rect.height, flags);
  peer->realWindowPlaced(flags);
}

TwipsSize Win32Services::outerSizeForClient(const Window& window, Twips clientWidth,
                                            Twips clientHeight) {
  // A fraction of a pixel above a whole one (the factors' rounding) counts as none.
  const int width = static_cast<int>(std::ceil(clientWidth / kTwipsPerPixel - 1e-6));
  const int height = static_cast<int>(std::ceil(clientHeight / kTwipsPerPixel - 1e-6));
  auto* peer = static_cast<const Win32WindowPeer*>(window.peer());  // see peerOf
  SIZE outer{width, height};
  if (peer != nullptr) {
    outer = peer->outerSizeForClient(width, height);
  } else {
    const FrameInsets frame =
        baseFrame(window.caption().empty() ? WS_BORDER : WS_CAPTION, 0, systemDpi_);
    outer = SIZE{width + frame.width(), height + frame.height()};
  }
  return TwipsSize{outer.cx * kTwipsPerPixel, outer.cy * kTwipsPerPixel};
}

// The screen in 96-DPI pixels: its physical size scaled back by the system's resolution, which
// is the primary monitor's.
Twips Win32Services::screenWidth() {
  return GetSystemMetrics(SM_CXSCREEN) * (kTwipsPerPixel * DpiScale::kBaseDpi) / systemDpi_;
}

Twips Win32Services::screenHeight() {
  return GetSystemMetrics(SM_CYSCREEN) * (kTwipsPerPixel * DpiScale::kBaseDpi) / systemDpi_;
}

std::string Win32Services::programDirectory() {
  // A path longer than MAX_PATH is possible on newer Windows: grow until it fits.
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    if (path.size() >= 32768) return std::string();  // longer than any Windows path
    path.resize(path.size() * 2);
  }
  return directoryOfPath(path, leadBytesOf(*this));
}

std::string Win32Services::commandLine() {
  const char* full = GetCommandLineA();
  return argumentsOfCommandLine(full != nullptr ? full : "");
}

void Win32Services::eventPass() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The program is ending: leave that to the message loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    dispatch(message);
  }
}

void Win32Services::attachWindow(Window& window) {
  if (window.peer() != nullptr) return;
  auto peer = std::make_unique<Win32WindowPeer>(*this, window);
  Win32WindowPeer& created = *peer;
  window.setPeer(std::move(peer));
  if (!created.create()) fatalError("The window could not be created.");
}

void Win32Services::unloadWindow(Window& window) {
  if (window.unloaded()) return;
  Win32WindowPeer* peer = peerOf(window);
  if (peer != nullptr) {
    if (peer->unloading()) return;  // the unload already runs further up this call stack
    peer->setUnloading(true);
  }
  window.runUnload();
  if (peer != nullptr) {
    peer->destroy();
    peer->setUnloading(false);
  }
}

void Win32Services::endProgram() { ExitProcess(0); }

void Win32Services::windowCreated(Win32WindowPeer& peer) { windows_.push_back(&peer); }

void Win32Services::windowDestroyed(Win32WindowPeer& peer) {
  const auto known = std::find(windows_.begin(), windows_.end(), &peer);
  if (known == windows_.end()) return;
  windows_.erase(known);
  if (windows_.empty()) PostQuitMessage(0);
}

void Win32Services::fatalError(const std::string& what) {
  HWND owner = modalOwner();
  // The first line as the terminate handler's message (quiet_terminate.cpp) has it, so the
  // program carries that text once.
  std::string text = "The program has met an error it cannot recover from and ends.";
  text += "\r\n";
  text += what;
  MessageBoxA(owner, text.c_str(), title_.c_str(), MB_ICONSTOP | modalBoxStyle(owner));
  ExitProcess(1);
}

}  // namespace kav::win32
