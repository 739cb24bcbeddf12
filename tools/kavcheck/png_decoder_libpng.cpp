#include "tools/kavcheck/png_decoder.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "formats/png_check.h"

namespace kav::kavcheck {

bool decodesWithLibpng(const std::string& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return false;
  // Bounded again here, whatever the caller checked: the buffer below is the picture's size.
  if (!withinPictureLimit(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  // On failure png_image_finish_read frees what the image holds itself.
  return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

}  // namespace kav::kavcheck
