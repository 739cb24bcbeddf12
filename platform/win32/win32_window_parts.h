// What the files of the window peer (win32_window.cpp, win32_window_painting.cpp,
// win32_frame_and_link.cpp) share: the decoding of a message's key and mouse facts, and the
// model's rectangles and colours as GDI takes them. Internal to platform/win32/.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/controls.h"
#include "platform/win32/portable/pixel_geometry.h"

namespace kav::win32 {

// The shift state of a key message, as the portable key events take it (1 Shift, 2 Ctrl, 4 Alt).
inline int keyShiftState() {
  int shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= key::kShiftMask;
  if (GetKeyState(VK_CONTROL) < 0) shift |= key::kCtrlMask;
  if (GetKeyState(VK_MENU) < 0) shift |= key::kAltMask;
  return shift;
}

// Bit 30 of a WM_KEYDOWN's lParam: the key was already down, so this is a repeat of a held key.
inline bool isRepeat(LPARAM lParam) { return (static_cast<DWORD>(lParam) & 0x40000000u) != 0; }

// The client-area mouse messages the router turns into control events.
inline bool isMouseMessage(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

// WM_GETDLGCODE's question (`lParam`) is whether the window wants this Enter key press.
inline bool asksForEnter(LPARAM lParam) {
  const MSG* asked = reinterpret_cast<const MSG*>(lParam);
  return asked != nullptr && asked->message == WM_KEYDOWN && asked->wParam == VK_RETURN;
}

inline RECT toRect(const PixelRect& rect) {
  return RECT{rect.left, rect.top, rect.right(), rect.bottom()};
}

}  // namespace kav::win32
