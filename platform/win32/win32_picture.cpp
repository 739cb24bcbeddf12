#include "platform/win32/win32_picture.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kav::win32 {

namespace {

// HIMETRIC (0.01 mm) to pixels at `pixelsPerInch`, rounded to the nearest pixel.
int himetricToPixels(long himetric, int pixelsPerInch) {
  return MulDiv(static_cast<int>(himetric), pixelsPerInch, 2540);
}

IStream* streamOfBytes(const std::string& bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (memory == nullptr) return nullptr;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, bytes.data(), bytes.size());
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  // TRUE: the stream frees the memory when it is released.
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream)) || stream == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  return stream;
}

}  // namespace

Win32Picture::Win32Picture(IPicture* picture, int widthPixels, int heightPixels, std::string source)
    : Picture(widthPixels, heightPixels, std::move(source)), picture_(picture) {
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

Win32Picture::~Win32Picture() { picture_->Release(); }

PicturePtr loadPictureFile(const std::string& bytes, const std::string& source) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(LONG_MAX)) return nullptr;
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

void drawPicture(HDC dc, const Picture& picture, int x, int y, int cx, int cy) {
  const auto* win32Picture = dynamic_cast<const Win32Picture*>(&picture);
  if (win32Picture == nullptr || cx <= 0 || cy <= 0) return;
  if (HBITMAP bitmap = win32Picture->opaqueBitmap()) {
    HDC source = CreateCompatibleDC(dc);
    if (source != nullptr) {
      HGDIOBJ previous = SelectObject(source, bitmap);
      if (previous != nullptr) {
        const int width = picture.widthPixels();
        const int height = picture.heightPixels();
        if (cx == width && cy == height) {
          BitBlt(dc, x, y, cx, cy, source, 0, 0, SRCCOPY);
        } else {
          SetStretchBltMode(dc, COLORONCOLOR);
          StretchBlt(dc, x, y, cx, cy, source, 0, 0, width, height, SRCCOPY);
        }
        SelectObject(source, previous);
        DeleteDC(source);
        return;
      }
      DeleteDC(source);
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
