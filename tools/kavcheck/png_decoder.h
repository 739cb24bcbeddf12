// Whether a PNG file's pixels decode: the part of a PNG check that takes a real decoder.
//
// kavcheck checks a PNG's structure itself (formats/png_check.h); whether its compressed image
// data inflates to the rows its header promises takes a decoder. The host program decodes with
// libpng (decodesWithLibpng, linked statically), the Windows program with the launcher's own
// imaging component (programs/kavcheck_main.cpp), so each judges as the launcher on that
// system would.
#pragma once

#include <functional>
#include <string>

namespace kav::kavcheck {

// True when the PNG file `bytes`, which checkPng found sound and within the pixel limit,
// decodes whole.
using PngDecoder = std::function<bool(const std::string& bytes)>;

#ifndef _WIN32
// Decodes with libpng to 8-bit RGBA in memory, and forgets the pixels.
bool decodesWithLibpng(const std::string& bytes);
#endif

}  // namespace kav::kavcheck
