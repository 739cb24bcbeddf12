// The resolution of the monitor a window is on, and what the system draws at it: frames, title
// bars and the dialog font. Internal to platform/win32/.
//
// Windows XP has none of the per-monitor functions: every one newer than XP is looked up at run
// time (GetDpiForSystem, GetDpiForWindow, AdjustWindowRectExForDpi of Windows 10 1607), and
// without it the system's resolution serves (LOGPIXELSX of the screen), which is the monitor's
// own on every system that knows no other.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/controls.h"
#include "platform/win32/portable/dpi_scale.h"

namespace kav::win32 {

// The system's resolution: the one the screen's device context reports, and the one the
// primary monitor had when the user logged on.
int systemDpi();

// The resolution of the monitor that `hwnd` is on.
int dpiOfWindow(HWND hwnd);

// The frame and title bar of a window of `style` and `exStyle` (no menu) at `dpi`, as the
// system draws them there.
FrameInsets frameAt(DWORD style, DWORD exStyle, int dpi);

// The same frame on a 96-DPI screen: the frame the model allows for.
FrameInsets baseFrame(DWORD style, DWORD exStyle, int dpi);

// The primary screen that the programs place their windows on, in 96-DPI pixels (scaled back by
// the system's resolution, as Services::screenWidth gives it) and in physical ones.
ScreenSize primaryScreen();

// The dialog font (DEFAULT_GUI_FONT's face and size) made for `dpi`; the caller deletes it.
// nullptr when the system cannot make it: the stock font is the fallback.
HFONT createDialogFont(int dpi);

// A font of the model (its face, points and styles) made for `dpi`; the caller deletes it.
// nullptr when the system cannot make it.
HFONT createFontAt(const Font& font, int dpi);

}  // namespace kav::win32
