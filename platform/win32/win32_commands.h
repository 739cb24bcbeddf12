// The program's own commands in a window's system menu and on keys that work wherever the
// focus is in the window. Internal to platform/win32/.
//
// Implements:
// - Window::systemMenuItems as items of the window's system menu (GetSystemMenu), below a
//   separator; WM_SYSCOMMAND of one of them runs Window::raiseSystemMenu.
// - Window::onShortcut: the message loop offers every key press (WM_KEYDOWN, WM_SYSKEYDOWN)
//   for one of the program's windows, or for a control in it, to that window first.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/controls.h"

namespace kav::win32 {

// Adds the window's items to the system menu of `hwnd`.
void addSystemMenuItems(HWND hwnd, const Window& window);

// A WM_SYSCOMMAND's wParam: the id of one of the window's items, or 0 for a command of the
// system's own.
int systemMenuItemOf(WPARAM command, const Window& window);

// The key press `message` is for: its virtual-key code and the shift state (key::kShiftMask
// ...), or false when it is no key press.
bool keyPressOf(const MSG& message, int& keyCode, int& shift);

}  // namespace kav::win32
