// What the accessible objects of win32_accessible.cpp and win32_control_accessible.cpp share:
// oleacc.dll's functions, and the text and VARIANT values they answer readers with. Internal to
// platform/win32/.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After <windows.h>, which they need.
#include <ole2.h>
#include <oleacc.h>

#include <string>

namespace kav::win32 {

using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using AccessibleObjectFromWindowFunction = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);

// oleacc.dll, loaded on the first request for an accessible object.
struct Oleacc {
  bool tried = false;
  LresultFromObjectFunction lresultFromObject = nullptr;
  AccessibleObjectFromWindowFunction accessibleObjectFromWindow = nullptr;
  CreateStdAccessibleObjectFunction createStdAccessibleObject = nullptr;
};

// oleacc.dll by its full path in the system directory, loaded on the first call; a function
// it lacks (or all, without it) is nullptr.
Oleacc& oleacc();

// ANSI text as a BSTR, through the ANSI code page; nullptr when it cannot be made.
BSTR ansiToBstr(const std::string& text);

// `value` as VT_EMPTY, and as the VT_I4 `id`.
void setEmpty(VARIANT* value);
void setId(VARIANT* value, LONG id);

}  // namespace kav::win32
