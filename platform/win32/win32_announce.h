// Telling a screen reader what the program has just done, where no control shows it (the step
// that undo took back, the file WRITE wrote). Internal to platform/win32/.
//
// Implements Window::announce for a top-level window:
// - UI Automation's notification event (UiaRaiseNotificationEvent of uiautomationcore.dll,
//   Windows 10 1709 and later) with the window's host provider (UiaHostProviderFromHwnd), an
//   action completed, the latest of a burst kept. The DLL is loaded by its full path in the
//   system directory on the first announcement, so a program that announces nothing pays
//   nothing.
// - Where Windows has no such event, or it fails: EVENT_SYSTEM_ALERT on the window, for an
//   object of its own (kAnnouncementObjectId) whose name is the text and whose role is an alert;
//   the window's WM_GETOBJECT serves it (announcementGetObject).
// Text is ANSI; it reaches the reader converted from the ANSI code page.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace kav::win32 {

// The object id of the alert's object: a positive id, the program's own (the system's are
// zero or negative).
constexpr LONG kAnnouncementObjectId = 1;

// Tells a reader `text`, from the window `hwnd`.
void announce(HWND hwnd, const std::string& text);

// WM_GETOBJECT of the window `hwnd`: true when it asked for the alert's object of the latest
// announcement, which that window made; `result` is then the message's result.
bool announcementGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace kav::win32
