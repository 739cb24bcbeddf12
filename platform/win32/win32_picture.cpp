#include "platform/win32/win32_picture.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "formats/png_check.h"
#include "formats/png_picture_chunks.h"
#include "platform/win32/portable/alpha_pixels.h"
#include "platform/win32/portable/dpi_scale.h"
#include "platform/win32/portable/picture_decoder.h"
#include "platform/win32/system_library.h"
#include "platform/win32/win32_drawing_bitmap.h"
#include "platform/win32/win32_png.h"

namespace kav::win32 {

namespace {

// HIMETRIC (0.01 mm) to pixels at `pixelsPerInch`, rounded to the nearest pixel.
int himetricToPixels(long himetric, int pixelsPerInch) {
  return MulDiv(static_cast<int>(himetric), pixelsPerInch, 2540);
}

}  // namespace

Win32Picture::Win32Picture(IPicture* picture, int widthPixels, int heightPixels, std::string source,
                           bool translucent)
    : Picture(widthPixels, heightPixels, std::move(source)),
      picture_(picture),
      translucent_(translucent) {
  SHORT type = PICTYPE_UNINITIALIZED;
  DWORD attributes = 0;
  OLE_HANDLE handle = 0;
  if (SUCCEEDED(picture_->get_Type(&type)) && type == PICTYPE_BITMAP &&
      SUCCEEDED(picture_->get_Attributes(&attributes)) && (attributes & PICTURE_TRANSPARENT) == 0 &&
      SUCCEEDED(picture_->get_Handle(&handle))) {
    opaqueBitmap_ = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
  }
  OLE_XSIZE_HIMETRIC width = 0;
  OLE_YSIZE_HIMETRIC height = 0;
  if (SUCCEEDED(picture_->get_Width(&width))) himetricWidth_ = width;
  if (SUCCEEDED(picture_->get_Height(&height))) himetricHeight_ = height;
}

Win32Picture::~Win32Picture() {
  if (source_ != nullptr) {
    SelectObject(source_, sourcePrevious_);
    DeleteDC(source_);
  }
  if (scaled_ != nullptr) DeleteObject(scaled_);
  picture_->Release();
}

bool isTranslucent(const Picture& picture) {
  const auto* win32Picture = static_cast<const Win32Picture*>(&picture);  // see Win32Picture
  return win32Picture != nullptr && win32Picture->translucent() &&
         win32Picture->opaqueBitmap() != nullptr;
}

HDC Win32Picture::sourceDc() const {
  if (source_ != nullptr || opaqueBitmap_ == nullptr) return source_;
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return nullptr;
  sourcePrevious_ = SelectObject(dc, opaqueBitmap_);
  if (sourcePrevious_ == nullptr) {
    DeleteDC(dc);
    return nullptr;
  }
  source_ = dc;
  return source_;
}

HBITMAP Win32Picture::smoothlyScaled(int width, int height) const {
  if (scaled_ != nullptr && scaledWidth_ == width && scaledHeight_ == height) return scaled_;
  if (scaled_ != nullptr) DeleteObject(scaled_);
  scaled_ = nullptr;
  BITMAP own{};
  if (opaqueBitmap_ == nullptr || GetObjectA(opaqueBitmap_, sizeof own, &own) == 0 ||
      own.bmWidth <= 0 || own.bmHeight == 0 ||
      !withinPictureLimit(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) {
    return nullptr;
  }
  const int ownWidth = own.bmWidth;
  const int ownHeight = std::abs(own.bmHeight);
  // The picture's own pixels as 32-bit pixels from the top: a translucent picture's DIB section
  // (made by this program, from the top) as it is; any other bitmap (of any depth or
  // orientation, a palette's too) read out by the system, opaque.
  std::unique_ptr<std::uint32_t[]> read;
  const std::uint32_t* pixels = nullptr;
  DIBSECTION section{};
  if (translucent_) {
    if (GetObjectA(opaqueBitmap_, sizeof section, &section) != sizeof section ||
        section.dsBm.bmBits == nullptr || section.dsBm.bmBitsPixel != 32) {
      return nullptr;
    }
    GdiFlush();
    pixels = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
  } else {
    const std::size_t count = static_cast<std::size_t>(ownWidth) * ownHeight;
    read.reset(new (std::nothrow) std::uint32_t[count]);
    if (!read) return nullptr;
    BITMAPINFO info = drawingBitmapInfo(ownWidth, ownHeight);
    HDC screen = GetDC(nullptr);
    // GetDIBits reads no bitmap that a device context holds: out of the drawing one meanwhile.
    if (source_ != nullptr) SelectObject(source_, sourcePrevious_);
    const int rows = screen != nullptr ? GetDIBits(screen, opaqueBitmap_, 0, ownHeight,
                                                   read.get(), &info, DIB_RGB_COLORS)
                                       : 0;
    if (source_ != nullptr) SelectObject(source_, opaqueBitmap_);
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    if (rows != ownHeight) return nullptr;
    for (std::size_t i = 0; i < count; ++i) read[i] |= 0xFF000000u;
    pixels = read.get();
  }
  void* bits = nullptr;
  HBITMAP bitmap = createDrawingBitmap(width, height, &bits);
  if (bitmap == nullptr) return nullptr;
  GdiFlush();
  scaleSmoothly(pixels, ownWidth, ownHeight, static_cast<std::uint32_t*>(bits), width, height);
  scaled_ = bitmap;
  scaledWidth_ = width;
  scaledHeight_ = height;
  return scaled_;
}

namespace {
PicturePtr pictureOfHandle(SHORT type, HANDLE handle, int width, int height,
                           const std::string& source, bool translucent = false);

// A PNG file's picture: its structure and size checked first, so a damaged file or one past
// the pixel limit is never handed to the decoder, which is given only the chunks the picture
// is made of (png_picture_chunks.h), so that ancillary chunks of any number cost it nothing.
PicturePtr loadPng(const std::string& bytes, const std::string& source) {
  const PngCheck check = checkPng(bytes);
  if (check.fault != PngFault::None || !check.info) return nullptr;
  const std::optional<std::string> picture = pictureChunks(bytes);
  if (!picture) return nullptr;
  const int width = static_cast<int>(check.info->width);
  const int height = static_cast<int>(check.info->height);
  const DecodedPng decoded = decodePng(*picture, width, height);
  if (decoded.bitmap == nullptr) return nullptr;
  return pictureOfHandle(PICTYPE_BITMAP, decoded.bitmap, width, height, source,
                         decoded.translucent);
}
}  // namespace

PicturePtr loadPictureFile(const std::string& bytes, const std::string& source) {
  if (bytes.size() > static_cast<std::size_t>(LONG_MAX)) return nullptr;
  switch (decoderFor(bytes)) {
    case PictureDecoder::None:
      return nullptr;
    case PictureDecoder::Png:
      return loadPng(bytes, source);
    case PictureDecoder::OleLoadPicture:
      break;
  }
  IStream* stream = streamOfBytes(bytes);
  if (stream == nullptr) return nullptr;
  IPicture* picture = nullptr;
  const HRESULT loaded = OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE,
                                        IID_IPicture, reinterpret_cast<void**>(&picture));
  stream->Release();
  if (FAILED(loaded) || picture == nullptr) return nullptr;

  SHORT type = PICTYPE_UNINITIALIZED;
  picture->get_Type(&type);
  int width = -1;
  int height = -1;
  if (type == PICTYPE_BITMAP) {
    // The bitmap's own pixels: its HIMETRIC size converted back could be a pixel off.
    OLE_HANDLE handle = 0;
    BITMAP bitmap{};
    if (SUCCEEDED(picture->get_Handle(&handle)) &&
        GetObjectA(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof bitmap,
                   &bitmap) != 0) {
      width = bitmap.bmWidth;
      height = std::abs(bitmap.bmHeight);
    }
  } else if (type == PICTYPE_ICON || type == PICTYPE_METAFILE || type == PICTYPE_ENHMETAFILE) {
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    HDC screen = GetDC(nullptr);
    if (screen != nullptr && SUCCEEDED(picture->get_Width(&himetricWidth)) &&
        SUCCEEDED(picture->get_Height(&himetricHeight))) {
      width = himetricToPixels(himetricWidth, GetDeviceCaps(screen, LOGPIXELSX));
      height = himetricToPixels(himetricHeight, GetDeviceCaps(screen, LOGPIXELSY));
    }
    if (screen != nullptr) ReleaseDC(nullptr, screen);
  }
  if (width < 0 || height < 0) {
    picture->Release();
    return nullptr;
  }
  return std::make_shared<Win32Picture>(picture, width, height, source);
}

namespace {

// A picture that takes over `handle` (a bitmap or an icon of `type`).
PicturePtr pictureOfHandle(SHORT type, HANDLE handle, int width, int height,
                           const std::string& source, bool translucent) {
  PICTDESC description{};
  description.cbSizeofstruct = sizeof description;
  description.picType = static_cast<UINT>(type);
  if (type == PICTYPE_ICON) {
    description.icon.hicon = static_cast<HICON>(handle);
  } else {
    description.bmp.hbitmap = static_cast<HBITMAP>(handle);
  }
  IPicture* picture = nullptr;
  // TRUE: the picture owns the handle and destroys it with itself.
  if (FAILED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE,
                                      reinterpret_cast<void**>(&picture))) ||
      picture == nullptr) {
    if (type == PICTYPE_ICON) {
      DestroyIcon(static_cast<HICON>(handle));
    } else {
      DeleteObject(handle);
    }
    return nullptr;
  }
  return std::make_shared<Win32Picture>(picture, width, height, source, translucent);
}

}  // namespace

PicturePtr pictureOfPixels(int width, int height, const std::uint32_t* pixels,
                           const std::string& source) {
  if (width <= 0 || height <= 0 || pixels == nullptr) return nullptr;
  void* bits = nullptr;
  HBITMAP bitmap = createDrawingBitmap(width, height, &bits);
  if (bitmap == nullptr) return nullptr;
  // 0xRRGGBB is the byte order B, G, R, 0 of a 32-bit DIB pixel on this little-endian machine.
  std::memcpy(bits, pixels, static_cast<std::size_t>(width) * height * 4);
  GdiFlush();
  return pictureOfHandle(PICTYPE_BITMAP, bitmap, width, height, source);
}

PicturePtr pictureOfIconResource(int resourceId, int width, int height,
                                 const std::string& source) {
  HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId), IMAGE_ICON,
                           width, height, LR_DEFAULTCOLOR);
  if (icon == nullptr) return nullptr;
  return pictureOfHandle(PICTYPE_ICON, icon, width, height, source);
}

PicturePtr noImagePicture(int dpi) {
  constexpr int kWidth = 269;
  constexpr int kHeight = 221;
  // Drawn at the screen's resolution, so its text is as sharp as any other; its size in the
  // model stays 269 x 221.
  const DpiScale scale(dpi);
  const auto at = [&](int modelPixel) { return scale.toPhysical(modelPixel); };
  void* bits = nullptr;
  HBITMAP bitmap = createDrawingBitmap(at(kWidth), at(kHeight), &bits);
  if (bitmap == nullptr) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) {
    DeleteObject(bitmap);
    return nullptr;
  }
  HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
  RECT whole{0, 0, at(kWidth), at(kHeight)};
  FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // Two boxes, each framed by a line two pixels wide.
  const RECT upper{at(4), at(4), at(kWidth - 4), at(76)};
  const RECT lower{at(4), at(84), at(kWidth - 4), at(kHeight - 4)};
  for (const RECT& box : {upper, lower}) {
    for (int ring = 0; ring < scale.thickness(2); ++ring) {
      RECT frame{box.left + ring, box.top + ring, box.right - ring, box.bottom - ring};
      FrameRect(dc, &frame, black);
    }
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  HFONT heading = CreateFontA(-at(32), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                              VARIABLE_PITCH | FF_SWISS, "Arial");
  HFONT body = CreateFontA(-at(13), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           VARIABLE_PITCH | FF_SWISS, "Arial");
  HGDIOBJ previousFont = SelectObject(dc, heading != nullptr ? static_cast<HGDIOBJ>(heading)
                                                             : GetStockObject(DEFAULT_GUI_FONT));
  RECT headingBox = upper;
  DrawTextA(dc, "NO IMAGE", -1, &headingBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, body != nullptr ? static_cast<HGDIOBJ>(body) : GetStockObject(DEFAULT_GUI_FONT));
  const char* const lines[] = {"Background logo image not found",
                               "Please type the name and path into",
                               "the \"Bitmap to be used\" field and",
                               "click on \"More Info\" for... well...", "more info."};
  constexpr int kLineHeight = 22;
  int top = 84 + (kHeight - 4 - 84 - 5 * kLineHeight) / 2;
  for (const char* line : lines) {
    RECT lineBox{at(4 + 4), at(top), at(kWidth - 4 - 4), at(top + kLineHeight)};
    DrawTextA(dc, line, -1, &lineBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    top += kLineHeight;
  }
  SelectObject(dc, previousFont);
  SelectObject(dc, previousBitmap);
  DeleteDC(dc);
  if (heading != nullptr) DeleteObject(heading);
  if (body != nullptr) DeleteObject(body);
  return pictureOfHandle(PICTYPE_BITMAP, bitmap, kWidth, kHeight, "builtin:NoImage");
}

namespace {

// The memory device context pictures are drawn from, made once: each drawing selects its bitmap
// into it and back out. nullptr when it cannot be made.
HDC pictureSource() {
  static HDC source = CreateCompatibleDC(nullptr);
  return source;
}

using AlphaBlendFunction = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int,
                                         BLENDFUNCTION);

// AlphaBlend of msimg32.dll, loaded on the first translucent picture; nullptr without it.
AlphaBlendFunction alphaBlend() {
  static bool tried = false;
  static AlphaBlendFunction function = nullptr;
  if (!tried) {
    tried = true;
    function = systemFunction<AlphaBlendFunction>(loadSystemLibrary("msimg32.dll"), "AlphaBlend");
  }
  return function;
}

// Blends the premultiplied bitmap that `source` holds (width x height) over `dc` at x, y,
// cx x cy: whole pixels repeated or left out, as AlphaBlend stretches. False when it could not.
bool blendFrom(HDC dc, HDC source, int width, int height, int x, int y, int cx, int cy) {
  const AlphaBlendFunction blend = alphaBlend();
  if (blend == nullptr || source == nullptr) return false;
  BLENDFUNCTION function{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  return blend(dc, x, y, cx, cy, source, 0, 0, width, height, function) != FALSE;
}

// Copies the picture's bitmap smoothly scaled to cx x cy (see smoothlyScaled) to `dc` at x, y,
// blended when `translucent`. False when it could not.
bool drawScaled(HDC dc, const Win32Picture& picture, int x, int y, int cx, int cy,
                bool translucent) {
  HBITMAP scaled = picture.smoothlyScaled(cx, cy);
  HDC source = pictureSource();
  if (scaled == nullptr || source == nullptr) return false;
  HGDIOBJ previous = SelectObject(source, scaled);
  if (previous == nullptr) return false;
  const bool drawn = translucent ? blendFrom(dc, source, cx, cy, x, y, cx, cy)
                                 : BitBlt(dc, x, y, cx, cy, source, 0, 0, SRCCOPY) != FALSE;
  SelectObject(source, previous);
  return drawn;
}

}  // namespace

void drawPicture(HDC dc, const Picture& picture, int x, int y, int cx, int cy, bool smooth) {
  const auto* win32Picture = static_cast<const Win32Picture*>(&picture);
  if (win32Picture == nullptr || cx <= 0 || cy <= 0) return;
  if (isTranslucent(picture)) {
    const int width = picture.widthPixels();
    const int height = picture.heightPixels();
    if (smooth && (cx != width || cy != height) &&
        drawScaled(dc, *win32Picture, x, y, cx, cy, true)) {
      return;
    }
    if (blendFrom(dc, win32Picture->sourceDc(), width, height, x, y, cx, cy)) return;
    // Without AlphaBlend: the pixels as they are, premultiplied, below.
  }
  if (HBITMAP bitmap = win32Picture->opaqueBitmap()) {
    if (HDC source = win32Picture->sourceDc()) {
      // The bitmap's own pixels: a picture drawn here for the screen's DPI has more of them
      // than its size in the model.
      BITMAP own{};
      const bool known = GetObjectA(bitmap, sizeof own, &own) != 0;
      const int width = known ? own.bmWidth : picture.widthPixels();
      const int height = known ? std::abs(own.bmHeight) : picture.heightPixels();
      // Smoothed by the program's own scaling, not the system's HALFTONE stretch, which
      // depends on the clipping and the place: every window that shows the picture at this
      // size shows the same pixels (the launcher and the editor's preview alike).
      if (cx == width && cy == height) {
        BitBlt(dc, x, y, cx, cy, source, 0, 0, SRCCOPY);
      } else if (!smooth || !drawScaled(dc, *win32Picture, x, y, cx, cy, false)) {
        const int previousMode = SetStretchBltMode(dc, smooth ? HALFTONE : COLORONCOLOR);
        // HALFTONE needs the brush origin set after the mode.
        if (smooth) SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, x, y, cx, cy, source, 0, 0, width, height, SRCCOPY);
        if (previousMode != 0) SetStretchBltMode(dc, previousMode);
      }
      return;
    }
    // The bitmap is selected into another device context: let the picture draw itself.
  }
  // Render's source rectangle is HIMETRIC with y growing upwards: start at the bottom edge and
  // go up by the height, so the picture is not drawn upside down.
  const long width = win32Picture->himetricWidth();
  const long height = win32Picture->himetricHeight();
  win32Picture->picture()->Render(dc, x, y, cx, cy, 0, height, width, -height, nullptr);
}

}  // namespace kav::win32
