#include "platform/win32/portable/picture_decoder.h"

#include "formats/bitmap_check.h"
#include "formats/png_check.h"

namespace kav::win32 {

PictureDecoder decoderFor(std::string_view bytes) {
  if (bytes.empty()) return PictureDecoder::None;
  if (hasPngSignature(bytes)) return PictureDecoder::Png;
  // The system's decoder trusts a bitmap's headers and would show memory beyond the file's
  // end in place of rows the file does not hold. Other formats are left to the decoder.
  if (bytes.compare(0, 2, "BM") == 0 && !checkBmp(bytes)) return PictureDecoder::None;
  return PictureDecoder::OleLoadPicture;
}

}  // namespace kav::win32
