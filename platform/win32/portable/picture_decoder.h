// Which of the system's decoders the Win32 layer hands a picture file to.
//
// Portable C++17 (no <windows.h>): loadPictureFile (win32_picture.h) follows it, and host tests
// check it. Windows' OleLoadPicture reads BMP, GIF, JPEG, icons and metafiles, not PNG (Wine's
// reads PNG too, without its transparency): a PNG, told by its signature bytes whatever its
// name, goes to Windows' imaging component instead, and never to OleLoadPicture.
#pragma once

#include <string_view>

namespace kav::win32 {

enum class PictureDecoder {
  None,            // no picture: empty, or a BMP whose headers do not fit the file
  Png,             // GDI+, after checkPng (win32_png.h)
  OleLoadPicture,  // every other file; the system's decoder judges it
};

PictureDecoder decoderFor(std::string_view bytes);

}  // namespace kav::win32
