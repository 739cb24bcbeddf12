// A check of a BMP file's headers, without decoding its pixels.
//
// Portable: works on the file's bytes, so a tool on any machine can tell whether the launcher's
// picture load will find a bitmap in a file.
#pragma once

#include <optional>
#include <string_view>

namespace kav {

struct BitmapInfo {
  int width;   // pixels
  int height;  // pixels, positive for bottom-up and top-down bitmaps alike
};

// The width and height of a BMP file ("BM", a file header and a BITMAPCOREHEADER, or a
// BITMAPINFOHEADER or one of its later versions) whose headers are sound and whose pixel data
// and colour table fit inside `bytes`. Nothing for anything else: not a BMP, cut short, a size
// of 0, an unknown header, bit count or compression, or headers that point past the file.
std::optional<BitmapInfo> checkBmp(std::string_view bytes);

}  // namespace kav
