// The Win32 layer's choice of decoder for a picture file: a PNG, by its signature whatever its
// name, goes to Windows' imaging component and never to OleLoadPicture, which on Windows reads
// no PNG (Wine's does, drawing its transparent pixels white).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/test_platform.h"
#include "platform/win32/portable/picture_decoder.h"
#include "tools/png_write.h"

namespace kav::win32 {
namespace {

TEST(PictureDecoder, APngGoesToTheImagingComponentByItsSignature) {
  const std::string png = encodePng(rgbaImage(2, 2, std::vector<std::uint32_t>(4, 0x80FF0000u)));
  const std::string bmp = kav::testing::makeBmp(3, 2);
  struct Row {
    const char* what;
    std::string bytes;
    PictureDecoder decoder;
  };
  const Row rows[] = {
      {"a PNG", png, PictureDecoder::Png},
      // Damage and size are the PNG path's to judge: still never OleLoadPicture.
      {"a PNG cut off", png.substr(0, 20), PictureDecoder::Png},
      {"the signature alone", png.substr(0, 8), PictureDecoder::Png},
      {"a PNG with one signature byte wrong", "\x89PNG\r\n\x1a\r" + png.substr(8),
       PictureDecoder::OleLoadPicture},
      {"a bitmap", bmp, PictureDecoder::OleLoadPicture},
      {"a bitmap cut short", bmp.substr(0, bmp.size() - 4), PictureDecoder::None},
      {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", PictureDecoder::OleLoadPicture},
      {"a JPEG", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(20, '\0'),
       PictureDecoder::OleLoadPicture},
      {"nothing", "", PictureDecoder::None},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(decoderFor(row.bytes), row.decoder);
  }
}

}  // namespace
}  // namespace kav::win32
