#include "platform/win32/win32_dpi.h"

#include "platform/win32/system_library.h"

namespace kav::win32 {

namespace {

HMODULE user32() { return GetModuleHandleA("user32.dll"); }

FrameInsets insetsOf(const RECT& adjusted) {
  return FrameInsets{-adjusted.left, -adjusted.top, adjusted.right, adjusted.bottom};
}

// AdjustWindowRectExForDpi (Windows 10 1607), nullptr before.
using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
AdjustForDpi adjustForDpi() {
  static const AdjustForDpi function =
      systemFunction<AdjustForDpi>(user32(), "AdjustWindowRectExForDpi");
  return function;
}

}  // namespace

int systemDpi() {
  using GetDpiForSystemFunction = UINT(WINAPI*)();
  static const GetDpiForSystemFunction getDpiForSystem =
      systemFunction<GetDpiForSystemFunction>(user32(), "GetDpiForSystem");
  if (getDpiForSystem != nullptr) {
    const UINT dpi = getDpiForSystem();
    if (dpi > 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : DpiScale::kBaseDpi;
}

int dpiOfWindow(HWND hwnd) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const GetDpiForWindowFunction getDpiForWindow =
      systemFunction<GetDpiForWindowFunction>(user32(), "GetDpiForWindow");
  if (getDpiForWindow != nullptr && hwnd != nullptr) {
    const UINT dpi = getDpiForWindow(hwnd);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return systemDpi();
}

FrameInsets frameAt(DWORD style, DWORD exStyle, int dpi) {
  RECT rect{0, 0, 0, 0};
  if (AdjustForDpi adjust = adjustForDpi()) {
    if (adjust(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi))) return insetsOf(rect);
    rect = RECT{0, 0, 0, 0};
  }
  // The system's own resolution, the only one this Windows draws frames at.
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  return insetsOf(rect);
}

FrameInsets baseFrame(DWORD style, DWORD exStyle, int dpi) {
  if (dpi == DpiScale::kBaseDpi) return frameAt(style, exStyle, dpi);
  if (AdjustForDpi adjust = adjustForDpi()) {
    RECT rect{0, 0, 0, 0};
    if (adjust(&rect, style, FALSE, exStyle, DpiScale::kBaseDpi)) return insetsOf(rect);
  }
  return baseFrameOf(frameAt(style, exStyle, dpi), DpiScale(dpi));
}

ScreenSize primaryScreen() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const int dpi = systemDpi();
  return ScreenSize{MulDiv(width, DpiScale::kBaseDpi, dpi), MulDiv(height, DpiScale::kBaseDpi, dpi),
                    width, height};
}

HFONT createDialogFont(int dpi) {
  LOGFONTA font{};
  if (GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) == 0) return nullptr;
  // The stock font is made for the system's resolution.
  font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi());
  font.lfWidth = 0;
  return CreateFontIndirectA(&font);
}

HFONT createFontAt(const Font& font, int dpi) {
  const int height = -MulDiv(static_cast<int>(font.points * 100 + 0.5), dpi, 7200);
  return CreateFontA(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                     font.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     font.name.c_str());
}

}  // namespace kav::win32
