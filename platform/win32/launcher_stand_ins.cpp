// What the launcher links in place of the editor's parts of the Win32 layer (kav_win32_editor):
// the launcher's menu window has no control that is a child window (its buttons are pictures
// the window draws), and it never asks for an input box, the Open dialog, a pop-up menu, a
// file written, a program started, an announcement, a text measured, the work area, a
// Backspace sent, a built-in picture or one of pixels. So that it carries none of their code,
// these stand-ins take their place: each does nothing and answers "none" (no child window, no
// text, no choice, no picture, nothing written, nothing started). The link-time optimiser then
// drops the calls to them. A program that needs any of these links kav_win32_editor instead.
#include "platform/win32/win32_announce.h"
#include "platform/win32/win32_child_windows.h"
#include "platform/win32/win32_services.h"

namespace kav::win32 {

// --- Child windows: none ---------------------------------------------------------------------

ChildWindows::ChildWindows(Win32WindowPeer& peer) : peer_(peer) {}
ChildWindows::~ChildWindows() = default;
bool ChildWindows::isChildWindowKind(ControlKind) { return false; }
bool ChildWindows::isChildWindow(const Control&) { return false; }
bool ChildWindows::registerFrameClass() { return false; }
bool ChildWindows::registerLinkClass() { return false; }
Control* ChildWindows::controlOf(HWND) { return nullptr; }
bool ChildWindows::getObject(HWND, WPARAM, LPARAM, LRESULT&) { return false; }
void ChildWindows::forgetObject(HWND) {}
void ChildWindows::add(Control&) {}
void ChildWindows::changed(Control&, Property) {}
void ChildWindows::remove(const Control&) {}
void ChildWindows::rescale() {}
bool ChildWindows::notify(UINT, WPARAM, LPARAM) { return false; }
HWND ChildWindows::windowOf(const Control&) const { return nullptr; }
HBRUSH ChildWindows::background(HDC, HWND) { return nullptr; }
int ChildWindows::defaultButtonId() const { return 0; }

// --- Announcements: none (the launcher's window tells a reader nothing beyond its buttons) ----

void announce(HWND, const std::string&) {}
bool announcementGetObject(HWND, WPARAM, LPARAM, LRESULT&) { return false; }

// --- The editor's services: nothing done, nothing given ---------------------------------------

std::string Win32Services::inputBox(const std::string&, const std::string&, const std::string&,
                                    const BrowseFunction&) {
  return std::string();
}
PicturePtr Win32Services::builtInPicture(BuiltInPicture) { return nullptr; }
PicturePtr Win32Services::pictureFromPixels(int, int, const std::vector<std::uint32_t>&) {
  return nullptr;
}
bool Win32Services::writeWholeFile(const std::string&, const std::string&) { return false; }
std::optional<std::string> Win32Services::chooseFileToOpen(const FileChoice&) {
  return std::nullopt;
}
int Win32Services::popUpMenu(Window&, Twips, Twips, const std::vector<PopUpItem>&) { return 0; }
int Win32Services::startProgram(const std::string&, const std::string&, const std::string&) {
  return 0;
}
bool Win32Services::programRunning(int) { return false; }
void Win32Services::endStartedProgram(int) {}
TwipsSize Win32Services::textExtent(const Control&, const std::string&) { return TwipsSize{}; }
TwipsRect Win32Services::workArea() { return Services::workArea(); }
void Win32Services::sendBackspace() {}

}  // namespace kav::win32
