// Fuzz target for kavcheck's pictures beside PNG: any bytes as a picture file to the host's
// decoder (GIF, JPEG, BMP, icons, cursors, metafiles), as an icon file and as the file
// autorun.inf's icon= line names.
//
// Invariants: a GIF or JPEG decoded is within the pixel limit (an icon 1 to 256 pixels a side); the
// icon files readIcons counts are icon files with an image that can be read; the decoders
// never read out of bounds or allocate past the limit (the sanitizers watch). libFuzzer runs it
// with -DKAV_FUZZ=ON; every test run replays the corpus.
#include <cstdint>
#include <optional>
#include <string>

#include "formats/png_check.h"
#include "tests/fuzz/fuzz_check.h"
#include "tools/kavcheck/autorun_inf.h"
#include "tools/kavcheck/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  using namespace kav::kavcheck;
  if (const std::optional<DecodedPicture> picture = hostDecoder(bytes)) {
    FUZZ_CHECK(picture->width >= 0 && picture->height >= 0);
    // Pixels decoded are bounded before they are allocated (a metafile's size is its frame's).
    const bool raster = bytes.compare(0, 3, "GIF") == 0 || bytes.compare(0, 2, "\xFF\xD8") == 0;
    if (raster) {
      FUZZ_CHECK(kav::withinPictureLimit(static_cast<std::uint64_t>(picture->width),
                                         static_cast<std::uint64_t>(picture->height)));
    }
  }
  if (const std::optional<DecodedPicture> icon = iconFilePicture(bytes)) {
    FUZZ_CHECK(icon->width >= 1 && icon->width <= 256 && icon->height >= 1 &&
               icon->height <= 256);
  }
  const IconsInFile icons = readIcons(bytes);
  FUZZ_CHECK(icons.count >= 0);
  FUZZ_CHECK(icons.kind != IconsInFile::Kind::None || icons.count == 0);
  if (icons.kind == IconsInFile::Kind::IconFile) {
    bool readable = false;
    const std::size_t images = static_cast<unsigned char>(bytes[4]) |
                               static_cast<unsigned char>(bytes[5]) << 8;
    for (std::size_t i = 0; i < images && !readable; ++i) {
      readable = iconImageReadable(bytes, static_cast<int>(i));
    }
    FUZZ_CHECK(readable && icons.count == 1);
  }
  FUZZ_CHECK(icons.kind != IconsInFile::Kind::Program ||
             static_cast<std::size_t>(icons.count) == icons.numbers.size());
  // Counted groups never outnumber the directory entries that could hold them.
  FUZZ_CHECK(static_cast<std::size_t>(icons.count) <= size / 8 + 1);
  return 0;
}
