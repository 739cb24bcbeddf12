// Fuzz target for checkBmp: any bytes as a BMP file, and the same bytes behind a "BM" so that
// most inputs reach the header checks.
//
// Invariants: a bitmap that passes has a positive size and, unless run-length coded, room in
// the file for its rows; more bytes at the end never turn a pass into a failure or change the
// size; fewer bytes never turn a failure into a pass. libFuzzer runs it with -DKAV_FUZZ=ON;
// every test run replays the corpus.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "formats/bitmap_check.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void checkBytes(const std::string& bytes) {
  const std::optional<kav::BitmapInfo> info = kav::checkBmp(bytes);
  if (!info) {
    // Taking bytes away never helps.
    if (!bytes.empty()) FUZZ_CHECK(!kav::checkBmp(bytes.substr(0, bytes.size() - 1)));
    return;
  }
  FUZZ_CHECK(bytes.size() >= 14 + 12 && bytes.compare(0, 2, "BM") == 0);
  FUZZ_CHECK(info->width > 0 && info->height > 0);
  // Every uncompressed row holds at least four bytes, so the rows alone fit the file. A
  // run-length stream may be far shorter than its rows.
  const bool runLength =
      bytes[14] != 12 && (bytes[30] == 1 || bytes[30] == 2) && bytes[31] == 0 && bytes[32] == 0;
  if (!runLength) FUZZ_CHECK(4 * static_cast<std::uint64_t>(info->height) <= bytes.size());
  const std::optional<kav::BitmapInfo> longer = kav::checkBmp(bytes + std::string(7, '\x77'));
  FUZZ_CHECK(longer && longer->width == info->width && longer->height == info->height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  checkBytes(bytes);
  checkBytes("BM" + bytes);
  return 0;
}
