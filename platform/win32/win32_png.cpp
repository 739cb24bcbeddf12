#include "platform/win32/win32_png.h"

#include <cstdint>
#include <cstring>

#include "platform/win32/portable/alpha_pixels.h"
#include "platform/win32/system_library.h"
#include "platform/win32/win32_drawing_bitmap.h"

namespace kav::win32 {

namespace {

// The few declarations of the GDI+ flat API used here (gdiplusflat.h), with the values of
// gdiplusenums.h and gdipluspixelformats.h.
using GpStatus = int;
constexpr GpStatus kOk = 0;
struct GpBitmap;
struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GpRect {
  INT X, Y, Width, Height;
};
struct BitmapData {
  UINT Width;
  UINT Height;
  INT Stride;
  INT PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};
constexpr UINT kImageLockModeRead = 1;
constexpr UINT kImageLockModeUserInputBuf = 4;
// PixelFormat32bppARGB: 32 bits, straight (not premultiplied) alpha, B G R A in memory.
constexpr INT kPixelFormat32bppArgb = 10 | (32 << 8) | 0x00040000 | 0x00020000 | 0x00200000;

using StartupFunction = GpStatus(WINAPI*)(ULONG_PTR*, const GdiplusStartupInput*, void*);
using CreateBitmapFromStreamFunction = GpStatus(WINAPI*)(IStream*, GpBitmap**);
using GetImageSizeFunction = GpStatus(WINAPI*)(GpBitmap*, UINT*);
using LockBitsFunction = GpStatus(WINAPI*)(GpBitmap*, const GpRect*, UINT, INT, BitmapData*);
using UnlockBitsFunction = GpStatus(WINAPI*)(GpBitmap*, BitmapData*);
using DisposeImageFunction = GpStatus(WINAPI*)(GpBitmap*);

// GDI+, loaded and started on the first PNG; never shut down (it ends with the process).
struct Gdiplus {
  bool tried = false;
  bool started = false;
  CreateBitmapFromStreamFunction createBitmapFromStream = nullptr;
  GetImageSizeFunction getImageWidth = nullptr;
  GetImageSizeFunction getImageHeight = nullptr;
  LockBitsFunction lockBits = nullptr;
  UnlockBitsFunction unlockBits = nullptr;
  DisposeImageFunction disposeImage = nullptr;
};

Gdiplus& gdiplus() {
  static Gdiplus loaded;
  if (loaded.tried) return loaded;
  loaded.tried = true;
  HMODULE module = loadSystemLibrary("gdiplus.dll");
  if (module == nullptr) return loaded;
  const auto startup = systemFunction<StartupFunction>(module, "GdiplusStartup");
  loaded.createBitmapFromStream =
      systemFunction<CreateBitmapFromStreamFunction>(module, "GdipCreateBitmapFromStream");
  loaded.getImageWidth = systemFunction<GetImageSizeFunction>(module, "GdipGetImageWidth");
  loaded.getImageHeight = systemFunction<GetImageSizeFunction>(module, "GdipGetImageHeight");
  loaded.lockBits = systemFunction<LockBitsFunction>(module, "GdipBitmapLockBits");
  loaded.unlockBits = systemFunction<UnlockBitsFunction>(module, "GdipBitmapUnlockBits");
  loaded.disposeImage = systemFunction<DisposeImageFunction>(module, "GdipDisposeImage");
  if (startup == nullptr || loaded.createBitmapFromStream == nullptr ||
      loaded.getImageWidth == nullptr || loaded.getImageHeight == nullptr ||
      loaded.lockBits == nullptr || loaded.unlockBits == nullptr ||
      loaded.disposeImage == nullptr) {
    return loaded;
  }
  ULONG_PTR token = 0;
  const GdiplusStartupInput input;
  loaded.started = startup(&token, &input, nullptr) == kOk;
  return loaded;
}

// Copies the decoded pixels of `image` (width x height) into a new 32-bit DIB section.
DecodedPng copyPixels(const Gdiplus& api, GpBitmap* image, int width, int height) {
  DecodedPng decoded;
  void* bits = nullptr;
  HBITMAP bitmap = createDrawingBitmap(width, height, &bits);
  if (bitmap == nullptr) return decoded;
  // GDI+ writes the pixels, converted to straight 32-bit ARGB, straight into the section.
  const GpRect whole{0, 0, width, height};
  BitmapData data{};
  data.Width = static_cast<UINT>(width);
  data.Height = static_cast<UINT>(height);
  data.Stride = width * 4;
  data.PixelFormat = kPixelFormat32bppArgb;
  data.Scan0 = bits;
  if (api.lockBits(image, &whole, kImageLockModeRead | kImageLockModeUserInputBuf,
                   kPixelFormat32bppArgb, &data) != kOk) {
    DeleteObject(bitmap);
    return decoded;
  }
  api.unlockBits(image, &data);
  decoded.translucent = premultiplyPixels(static_cast<std::uint32_t*>(bits),
                                          static_cast<std::size_t>(width) * height);
  decoded.bitmap = bitmap;
  decoded.width = width;
  decoded.height = height;
  return decoded;
}

}  // namespace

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

DecodedPng decodePng(const std::string& bytes, int width, int height) {
  Gdiplus& api = gdiplus();
  if (!api.started || width <= 0 || height <= 0) return DecodedPng{};
  IStream* stream = streamOfBytes(bytes);
  if (stream == nullptr) return DecodedPng{};
  GpBitmap* image = nullptr;
  DecodedPng decoded;
  if (api.createBitmapFromStream(stream, &image) == kOk && image != nullptr) {
    UINT decodedWidth = 0;
    UINT decodedHeight = 0;
    if (api.getImageWidth(image, &decodedWidth) == kOk &&
        api.getImageHeight(image, &decodedHeight) == kOk &&
        decodedWidth == static_cast<UINT>(width) && decodedHeight == static_cast<UINT>(height)) {
      decoded = copyPixels(api, image, width, height);
    }
    api.disposeImage(image);
  }
  stream->Release();
  return decoded;
}

}  // namespace kav::win32
