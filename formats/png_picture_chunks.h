// The chunks of a PNG file that its picture is made of, as the loaders hand it to a decoder.
//
// A PNG may carry any number of ancillary chunks (text, times, an animation's frames, a
// program's private data) beside its picture. Windows' decoders read each of them, at a cost
// per chunk, so a file of tens of thousands of small ones would hold the window back for many
// seconds; none of them changes the picture the launcher shows. pictureChunks copies a file's
// chunks whole (length, type, data, CRC: no CRC is made anew), in their order, leaving out every
// ancillary chunk but those that say how its colours are to be read:
//
// - kept: the critical chunks IHDR, PLTE, every IDAT, IEND, and any other chunk whose type is
//   not four letters with a small first one (an unknown critical chunk, a type no PNG has), so
//   that the decoder refuses such a file as it did; tRNS (the transparency); and the first of
//   each colour-space chunk, gAMA, cHRM, sRGB, iCCP, sBIT and cICP, which Windows' decoders
//   apply (gAMA at least, documented) and which a PNG holds at most once;
// - left out: every other ancillary chunk, among them an animated PNG's acTL, fcTL and fdAT, so
//   an animation shows its default image (the IDAT one) as a decoder without animation shows
//   it, and whatever follows IEND.
//
// Portable C++17; the Win32 picture loader and kavcheck's host decoder call it on bytes checkPng
// (png_check.h) found sound.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kav {

// The PNG file `png` with only its picture's chunks (see above): the signature, then the chunks
// kept, up to and including IEND. Nothing when `png` has no PNG signature, when a chunk runs
// past the end of the bytes, or when no IEND comes; CRCs are not checked here.
std::optional<std::string> pictureChunks(std::string_view png);

}  // namespace kav
