// Pictures on Win32: loading a picture file with the system's own picture loader and drawing
// it. Internal to platform/win32/.
//
// Implements:
// - loadPictureFile: a PNG (told by its signature) through GDI+ (win32_png.h), after checkPng
//   has found it sound and within the pixel limit, given only its picture's chunks
//   (pictureChunks); BMP, GIF, JPEG, ICO, WMF and EMF files
//   through OleLoadPicture (oleaut32), from bytes read by the caller; nullptr for anything
//   else, and for a BMP whose headers do not fit the file (checkBmp).
// - pictures made here: from pixels, from an icon resource, and the "NO IMAGE" placeholder.
// - drawPicture: bitmaps with BitBlt/StretchBlt (exact pixels, or halftone when asked),
//   bitmaps with an alpha channel (PNG) with AlphaBlend (msimg32.dll, loaded on first use),
//   transparent and vector pictures through IPicture::Render.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After <windows.h>, which they need.
#include <ole2.h>
#include <olectl.h>

#include <cstdint>
#include <string>

#include "platform/services.h"

namespace kav::win32 {

// A picture held by its IPicture, released with the picture. Its size in pixels: a bitmap's
// own size, any other picture's HIMETRIC size at the screen's resolution. Every Picture of a
// Windows program is one of these (this file's loaders make them all), so the drawing code
// takes a Picture as a Win32Picture without asking (the programs are built without run-time
// type information).
class Win32Picture : public Picture {
 public:
  // Takes over the one reference to `picture` the caller holds. `translucent`: the picture is
  // a bitmap of premultiplied 32-bit pixels, some not fully opaque, drawn by blending.
  Win32Picture(IPicture* picture, int widthPixels, int heightPixels, std::string source,
               bool translucent = false);
  ~Win32Picture() override;

  IPicture* picture() const { return picture_; }
  // The bitmap to copy pixels from (or, for a translucent picture, to blend them from); nullptr
  // for icons, metafiles and transparent GIFs, which only IPicture::Render draws right.
  HBITMAP opaqueBitmap() const { return opaqueBitmap_; }
  // True for a bitmap of premultiplied pixels that blends over what lies beneath it.
  bool translucent() const { return translucent_; }
  // The opaque bitmap smoothly scaled to width x height (scaleSmoothly; a translucent picture's
  // pixels premultiplied still), as a 32-bit DIB section kept for the next drawing at that
  // size; nullptr without memory or without a bitmap (icons, metafiles).
  HBITMAP smoothlyScaled(int width, int height) const;
  // A memory device context that holds the opaque bitmap, made at the first drawing and kept
  // with the picture, so drawing it selects nothing; nullptr without a bitmap or when the
  // bitmap is held by another device context.
  HDC sourceDc() const;
  // The picture's own size, HIMETRIC (0.01 mm), as Render takes it.
  long himetricWidth() const { return himetricWidth_; }
  long himetricHeight() const { return himetricHeight_; }

 private:
  IPicture* picture_;
  HBITMAP opaqueBitmap_ = nullptr;
  long himetricWidth_ = 0;
  long himetricHeight_ = 0;
  bool translucent_ = false;
  mutable HDC source_ = nullptr;
  mutable HGDIOBJ sourcePrevious_ = nullptr;
  mutable HBITMAP scaled_ = nullptr;
  mutable int scaledWidth_ = 0;
  mutable int scaledHeight_ = 0;
};

// True when `picture` blends over what lies beneath it: some pixels are transparent or half so.
bool isTranslucent(const Picture& picture);

// Makes a picture of the file bytes `bytes` (read from `source`, which only names it).
// nullptr when the bytes are no picture the system can read, a BMP that promises more than
// the bytes hold, or a PNG that is damaged, cut off, or larger than the pixel limit.
PicturePtr loadPictureFile(const std::string& bytes, const std::string& source);

// A picture of width x height opaque pixels (0xRRGGBB, rows from the top), as a bitmap of its
// own. nullptr when the system cannot make it.
PicturePtr pictureOfPixels(int width, int height, const std::uint32_t* pixels,
                           const std::string& source);

// The icon resource `resourceId` of the running program at width x height pixels, transparent
// where the icon is. nullptr when the program has no such icon.
PicturePtr pictureOfIconResource(int resourceId, int width, int height, const std::string& source);

// The editor's stand-in for a background that is not loaded, drawn here: 269 x 221 pixels on
// white, two black-framed boxes, "NO IMAGE" in bold 32-pixel Arial in the upper one and five
// lines of 13-pixel Arial in the lower one, all in black. Pixels of the model: its bitmap is
// drawn at `dpi`, so it holds DPI / 96 times as many in each direction.
PicturePtr noImagePicture(int dpi);

// Draws `picture` scaled to cx x cy pixels with its top-left corner at (x, y) of `dc`: a
// bitmap by repeating or leaving out whole pixels, or, when `smooth`, by averaging them
// (HALFTONE), for a factor that is no whole number. A translucent picture blends over what the
// device context holds, scaled by the same rule. A Picture made elsewhere than this file's
// functions draws nothing.
void drawPicture(HDC dc, const Picture& picture, int x, int y, int cx, int cy,
                 bool smooth = false);

}  // namespace kav::win32
