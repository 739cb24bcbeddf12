// The headers of a Windows bitmap file (BMP), checked against the file's size before anything
// decodes it.
//
// A system decoder trusts a BMP's headers: given a file cut short on the disc, or one whose
// headers claim more pixel rows than the file carries, it reads beyond the file's bytes and
// shows whatever memory lies there. checkBmp tells such a file from a sound one, from the bytes
// alone. Portable C++17; the launcher's picture loader and the disc checker both call it.
#pragma once

#include <optional>
#include <string_view>

namespace kav {

// The size of a bitmap, in pixels.
struct BitmapInfo {
  int width;
  int height;  // rows; positive also for a top-down bitmap
};

// The width and height of the BMP file `bytes` when its headers fit the file: a file header
// ("BM"), an info header of a size Windows knows (12, 40, 52, 56, 108 or 124 bytes) that lies
// whole in the file, one plane, a bit depth and compression that go together, the colour masks
// and colour table the header promises, and every pixel row (bytes per row rounded up to four)
// between the offset of the pixels and the end of the file. Compressed (RLE) pixels must fit
// the size the header gives them. Nothing for anything else: not a BMP, cut short, lying
// headers, rows whose size overflows.
std::optional<BitmapInfo> checkBmp(std::string_view bytes);

}  // namespace kav
