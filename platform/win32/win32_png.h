// Decoding a PNG file on Win32 through Windows' own imaging component, GDI+ (gdiplus.dll),
// loaded from the system directory the first time a PNG is met: a menu without PNG pictures
// never loads it. Internal to platform/win32/.
//
// Implements: decodePng, from bytes that checkPng (formats/png_check.h) has found sound and
// within the pixel limit.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After <windows.h>, which it needs.
#include <objidl.h>

#include <string>

namespace kav::win32 {

struct DecodedPng {
  HBITMAP bitmap = nullptr;  // a 32-bit top-down DIB section of premultiplied pixels; the caller's
  int width = 0;
  int height = 0;
  bool translucent = false;  // some pixel is not fully opaque
};

// A stream over a copy of `bytes`, as the system's decoders read a file; nullptr without memory.
IStream* streamOfBytes(const std::string& bytes);

// Decodes the PNG file `bytes`, every pixel premultiplied by its alpha. No bitmap when GDI+
// cannot be loaded, cannot decode the bytes (damaged compressed data), or gives another size
// than the header's `width` x `height`.
DecodedPng decodePng(const std::string& bytes, int width, int height);

}  // namespace kav::win32
