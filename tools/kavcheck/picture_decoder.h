// What the launcher's picture loader makes of a picture file: the part of the picture checks
// that takes a real decoder.
//
// kavcheck checks a BMP's and a PNG's structure itself (formats/); whether a PNG's compressed
// data inflates, whether a GIF or JPEG decodes, what size an icon or a metafile shows at and
// whether a picture has transparent pixels take a decoder. The host program decodes with
// libpng, giflib and libjpeg-turbo (linked statically) and reads icons, cursors and metafiles
// by their headers as the system's loader reads them (hostDecoder); the Windows program with
// the launcher's own loader (programs/kavcheck_main.cpp), so each judges as the launcher on
// that system would.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kav::kavcheck {

// A picture as the launcher shows it: its size in pixels at 96 DPI, and whether some pixel
// lets what lies beneath it show through.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  bool transparent = false;
};

// The picture the launcher makes of the file `bytes` (any kind: the launcher tells PNG by its
// signature, hands every other file to OleLoadPicture), or nothing when it makes none. Called
// for a PNG only after checkPng found it sound and within the pixel limit.
using PictureDecoder = std::function<std::optional<DecodedPicture>(const std::string& bytes)>;

// The picture of an icon or cursor file (.ico, .cur) as OleLoadPicture makes it: the image 32
// pixels wide when the file holds several and one is, else the first; its size the entry's (0
// standing for 256). Nothing when the header or the chosen image cannot be read (an image is a
// device-independent bitmap whose colours and mask lie whole in its entry, or a sound PNG).
std::optional<DecodedPicture> iconFilePicture(std::string_view bytes);

// True when the image of entry `entry` of an icon file lies whole in `bytes` and can be read
// (see iconFilePicture).
bool iconImageReadable(std::string_view bytes, int entry);

// True when `image`, the bytes of one icon's image (an entry of an icon file, or a program's
// icon resource), can be read: a device-independent bitmap of a sane size whose colours and
// mask lie whole in `image`, or a sound PNG.
bool iconImageBytesReadable(std::string_view image);

#ifndef _WIN32
// The host's decoder: PNG with libpng, from the chunks the launcher's decoder is given
// (pictureChunks), transparency judged by the decoded pixels (an alpha below full, a palette
// index with a tRNS alpha below full or past the palette); GIF with
// giflib (its first image; transparent when a graphic control extension says so), JPEG with
// libjpeg-turbo (a file cut short is no picture), BMP by checkBmp, icons and cursors by
// iconFilePicture, placeable WMF and EMF files by their headers' frames.
std::optional<DecodedPicture> hostDecoder(const std::string& bytes);
#endif

}  // namespace kav::kavcheck
