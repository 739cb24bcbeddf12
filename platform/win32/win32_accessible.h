// A window's client area for screen readers, when the program shows it items that it draws
// itself (kav::AccessibleItems). Internal to platform/win32/.
//
// Implements, for one top-level window:
// - WM_GETOBJECT for OBJID_CLIENT: an IAccessible of the window's own, made with
//   LresultFromObject. oleacc.dll is loaded by its full path in the system directory, and only
//   when the first such request comes, so a start-up that no reader asks about pays nothing.
//   Its children are simple elements, ids 1 to n for items 0 to n - 1: role push button; state
//   focusable, focused (the window has the keyboard focus and the item is selected),
//   hot-tracked (the pointer is over it), pressed; description the item's own (none when
//   empty); location its rectangle on the screen;
//   default action the items' action name, which posts the press to the window, so it runs as
//   a window event of its own after the reader's call has returned; a press the items refuse
//   (AccessibleItems::takePress) answers E_FAIL. accSelect with SELFLAG_TAKEFOCUS selects an
//   item as an arrow key would.
// - the program's changes as WinEvents (NotifyWinEvent): the focus on a child (or on the client
//   itself) while the window has the keyboard focus, also each time the window gets it back
//   with a child selected (after the system's own focus event for the window); a child's state
//   change (pressed, released) and description change; the reorder and name change of the
//   client.
// - for a control's child window (a text box, a button, a scroll bar): the system's own object
//   for it (CreateStdAccessibleObject) with the name, description and value the program gives
//   the control (Control::accessibleName, accessibleDescription, accessibleValue), so a reader
//   says the label drawn beside a text box and a scroll bar's value as the program counts it;
//   a link label's window is a link (role link, default action "Click").
// Text is converted from the ANSI code page to UTF-16 (MultiByteToWideChar, CP_ACP).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>

#include "platform/accessible_items.h"
#include "platform/controls.h"
#include "platform/win32/portable/pixel_geometry.h"

namespace kav::win32 {

class ClientAccessible;
class ControlAccessible;

// Posted to a link's window by a reader's default action: the window clicks its label.
constexpr UINT kLinkClickMessage = WM_APP + 0x2A1;

// WM_GETOBJECT of the child window `hwnd` of `control`: true when answered, with the message's
// `result`. The object is made on the first request and kept in `object` (one reference) until
// disconnectControlObject, which the owner calls when the control or its window goes.
bool controlGetObject(HWND hwnd, const Control& control, WPARAM wParam, LPARAM lParam,
                      ControlAccessible*& object, LRESULT& result);
void disconnectControlObject(ControlAccessible*& object);

class WindowAccessibility {
 public:
  // Where a control lies in client pixels of the real window: the peer's own rule, the one it
  // draws by and routes the mouse by, so the rectangles a reader is told follow it.
  using ClientRectOf = std::function<PixelRect(const Control&)>;

  WindowAccessibility(Window& window, ClientRectOf clientRectOf);
  ~WindowAccessibility();
  WindowAccessibility(const WindowAccessibility&) = delete;
  WindowAccessibility& operator=(const WindowAccessibility&) = delete;

  // The real window exists: the program's changes are announced from now on.
  void attach(HWND hwnd);
  // The real window goes: an object served before answers no more, nothing is announced.
  void detach();

  // WM_GETOBJECT: true when answered, with the message's `result`.
  bool getObject(WPARAM wParam, LPARAM lParam, LRESULT& result);
  // A message the window procedure received: true when it was a press posted by the object
  // (it has then run).
  bool pressMessage(UINT message, WPARAM wParam);

 private:
  void announce(AccessibleItems::Change change, int item);

  Window& window_;
  ClientRectOf clientRectOf_;
  HWND hwnd_ = nullptr;
  ClientAccessible* object_ = nullptr;  // one reference held; nullptr until first asked for
};

}  // namespace kav::win32
