// Fuzz target for the PNG check: any bytes as a PNG file, and the same bytes behind the PNG
// signature so that most inputs reach the chunk walk; a file the check passes is decoded with
// libpng, as the host kavcheck decodes it.
//
// Invariants: a file that passes has a header within the pixel limit; bytes after IEND never
// change a pass; a passing file that ends with its only IEND chunk, cut by a byte, never passes; the decoder, given only what the
// check passed, never reads out of bounds or allocates past the limit (the sanitizers watch).
// libFuzzer runs it with -DKAV_FUZZ=ON; every test run replays the corpus.
#include <cstdint>
#include <string>

#include "formats/png_check.h"
#include "tests/fuzz/fuzz_check.h"
#include "tools/kavcheck/picture_decoder.h"

namespace {

void checkBytes(const std::string& bytes) {
  const kav::PngCheck check = kav::checkPng(bytes);
  if (check.fault != kav::PngFault::None) return;
  FUZZ_CHECK(kav::hasPngSignature(bytes) && check.info.has_value());
  FUZZ_CHECK(kav::withinPictureLimit(check.info->width, check.info->height));
  const kav::PngCheck longer = kav::checkPng(bytes + std::string(5, '\x42'));
  FUZZ_CHECK(longer.fault == kav::PngFault::None && longer.info->width == check.info->width &&
             longer.info->height == check.info->height);
  const std::string iend("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  if (bytes.size() >= iend.size() && bytes.find(iend) == bytes.size() - iend.size()) {
    FUZZ_CHECK(kav::checkPng(bytes.substr(0, bytes.size() - 1)).fault != kav::PngFault::None);
  }
  // What decodes is the size its header gives.
  const std::optional<kav::kavcheck::DecodedPicture> decoded = kav::kavcheck::hostDecoder(bytes);
  FUZZ_CHECK(!decoded || (static_cast<std::uint32_t>(decoded->width) == check.info->width &&
                          static_cast<std::uint32_t>(decoded->height) == check.info->height));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  checkBytes(bytes);
  checkBytes(std::string("\x89PNG\r\n\x1a\n", 8) + bytes);
  return 0;
}
