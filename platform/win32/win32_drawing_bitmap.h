// The bitmap the picture code draws into and decodes into. Internal to platform/win32/.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace kav::win32 {

// The description of width x height 32-bit pixels from the top (0xAARRGGBB: B, G, R, A in
// memory), as CreateDIBSection and GetDIBits take it.
inline BITMAPINFO drawingBitmapInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A 32-bit top-down DIB section of width x height such pixels; `bits` receives its pixels,
// which the caller writes. The caller deletes the bitmap. nullptr (and no bitmap left behind)
// when the system cannot make it.
inline HBITMAP createDrawingBitmap(int width, int height, void** bits) {
  BITMAPINFO info = drawingBitmapInfo(width, height);
  *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  if (bitmap != nullptr && *bits == nullptr) {
    DeleteObject(bitmap);
    bitmap = nullptr;
  }
  return bitmap;
}

}  // namespace kav::win32
