// pngsame: whether the system's PNG decoder makes the same pixels of a PNG file's picture chunks
// (what the launcher's loader gives it) as of the whole file.
//
//   pngsame FILE...
//
// For each file it decodes the whole file's bytes with the Win32 layer's GDI+ decoder, as the
// loader did before it left out ancillary chunks, and loads the file as the launcher does
// (loadPictureFile: the chunks pictureChunks keeps), then compares the two bitmaps' pixels. One
// line a file: "NAME same W x H TRANSLUCENT", "NAME differs W x H" (the first differing pixel's
// index and both values), "NAME not decoded" when the whole file gives no picture, or "NAME not
// loaded" when the launcher's loader gives none. Exit code 0 when every file was compared, 2 on
// bad usage or an unreadable file.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "formats/png_check.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_picture.h"
#include "platform/win32/win32_png.h"

namespace {

// The 32-bit pixels of a DIB section, or nullptr.
const std::uint32_t* sectionPixels(HBITMAP bitmap) {
  DIBSECTION section{};
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof section, &section) != sizeof section ||
      section.dsBm.bmBitsPixel != 32) {
    return nullptr;
  }
  GdiFlush();
  return static_cast<const std::uint32_t*>(section.dsBm.bmBits);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pngsame FILE...\n");
    return 2;
  }
  CoInitialize(nullptr);
  for (int i = 1; i < argc; ++i) {
    const std::optional<std::string> bytes = kav::win32::readWholeFile(argv[i]);
    if (!bytes) {
      std::fprintf(stderr, "pngsame: cannot read %s\n", argv[i]);
      return 2;
    }
    const kav::PngCheck check = kav::checkPng(*bytes);
    const int width = check.info ? static_cast<int>(check.info->width) : 0;
    const int height = check.info ? static_cast<int>(check.info->height) : 0;
    const kav::win32::DecodedPng whole = kav::win32::decodePng(*bytes, width, height);
    const kav::PicturePtr loaded = kav::win32::loadPictureFile(*bytes, argv[i]);
    const std::uint32_t* before = sectionPixels(whole.bitmap);
    const std::uint32_t* now = nullptr;
    if (loaded) {
      now = sectionPixels(static_cast<const kav::win32::Win32Picture&>(*loaded).opaqueBitmap());
    }
    if (before == nullptr) {
      std::printf("%s not decoded\n", argv[i]);
    } else if (now == nullptr) {
      std::printf("%s not loaded\n", argv[i]);
    } else {
      const std::size_t count = static_cast<std::size_t>(width) * height;
      std::size_t differing = count;
      for (std::size_t p = 0; p < count && differing == count; ++p) {
        if (before[p] != now[p]) differing = p;
      }
      if (differing == count) {
        std::printf("%s same %d x %d %s\n", argv[i], width, height,
                    whole.translucent ? "translucent" : "opaque");
      } else {
        std::printf("%s differs %d x %d at %u: %08lx, now %08lx\n", argv[i], width, height,
                    static_cast<unsigned>(differing), static_cast<unsigned long>(before[differing]),
                    static_cast<unsigned long>(now[differing]));
      }
    }
    if (whole.bitmap != nullptr) DeleteObject(whole.bitmap);
  }
  return 0;
}
