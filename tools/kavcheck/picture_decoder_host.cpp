// The host's picture decoder: libpng, giflib and libjpeg-turbo, with icons, cursors and
// metafiles read by their headers. See picture_decoder.h.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// Before jpeglib.h, which needs FILE and size_t.
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include "formats/bitmap_check.h"
#include "formats/png_check.h"
#include "formats/png_picture_chunks.h"
#include "tools/kavcheck/picture_decoder.h"

namespace kav::kavcheck {

namespace {

// libpng's errors end the read by a jump back to decodePng.
void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

struct PngSource {
  const std::string* bytes;
  std::size_t at;
};

void pngRead(png_structp png, png_bytep out, png_size_t length) {
  PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (source->bytes->size() - source->at < length) png_error(png, "cut off");
  std::memcpy(out, source->bytes->data() + source->at, length);
  source->at += length;
}

// Every row decoded, one at a time; transparent when some pixel is not fully opaque: an alpha
// below its full value, or a palette index with a tRNS alpha below 255 or past the palette
// (which Windows' imaging component shows as transparent).
std::optional<DecodedPicture> decodePng(const std::string& bytes) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  PngSource source{&bytes, 0};
  // Declared before the jump back can come, and volatile where read after it.
  std::vector<png_byte> row;
  std::vector<int> alphaOf;  // a palette's alpha, per index
  volatile bool transparent = false;
  DecodedPicture picture;
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_read_fn(png, &source, pngRead);
  // A CRC that does not match is an error, as checkPng and Windows' decoder have it.
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // Bounded again here, whatever the caller checked: the row below is the picture's width.
  if (!withinPictureLimit(width, height)) png_error(png, "too large");
  const int colourType = png_get_color_type(png, info);
  const bool palette = colourType == PNG_COLOR_TYPE_PALETTE;
  int paletteSize = 0;
  if (palette) {
    png_colorp entries = nullptr;
    png_get_PLTE(png, info, &entries, &paletteSize);
    alphaOf.assign(256, 0);
    for (int i = 0; i < paletteSize; ++i) alphaOf[static_cast<std::size_t>(i)] = 255;
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alphas, &alphaCount, nullptr) != 0) {
      for (int i = 0; i < alphaCount && i < paletteSize; ++i) {
        alphaOf[static_cast<std::size_t>(i)] = alphas[i];
      }
    }
    png_set_packing(png);  // one index a byte
  } else {
    png_set_expand(png);  // gray below 8 bits to 8, tRNS to an alpha channel
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t channels = png_get_channels(png, info);
  const std::size_t depthBytes = png_get_bit_depth(png, info) == 16 ? 2 : 1;
  const bool hasAlpha = !palette && (channels == 2 || channels == 4);
  row.assign(png_get_rowbytes(png, info), 0xFF);
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, row.data(), nullptr);
      if (transparent) continue;
      for (png_uint_32 x = 0; x < width; ++x) {
        if (palette) {
          if (alphaOf[row[x]] != 255) transparent = true;
        } else if (hasAlpha) {
          const std::size_t at = (x * channels + channels - 1) * depthBytes;
          if (row[at] != 0xFF || (depthBytes == 2 && row[at + 1] != 0xFF)) transparent = true;
        }
      }
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.transparent = transparent;
  return picture;
}

struct GifSource {
  const std::string* bytes;
  std::size_t at;
};

int gifRead(GifFileType* gif, GifByteType* out, int length) {
  GifSource* source = static_cast<GifSource*>(gif->UserData);
  const std::size_t left = source->bytes->size() - source->at;
  const std::size_t taken = std::min(left, static_cast<std::size_t>(length < 0 ? 0 : length));
  std::memcpy(out, source->bytes->data() + source->at, taken);
  source->at += taken;
  return static_cast<int>(taken);
}

// The GIF's first image decoded line by line; the picture the size of its logical screen.
std::optional<DecodedPicture> decodeGif(const std::string& bytes) {
  GifSource source{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, gifRead, &error);
  if (gif == nullptr) return std::nullopt;
  std::optional<DecodedPicture> picture;
  bool transparent = false;
  bool failed = !withinPictureLimit(static_cast<std::uint64_t>(gif->SWidth),
                                    static_cast<std::uint64_t>(gif->SHeight));
  while (!failed && !picture) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) break;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) break;
      // A graphic control extension: its first byte's low bit marks a transparent colour.
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 1 && (block[1] & 1)) {
        transparent = true;
      }
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
          failed = true;
          break;
        }
      }
    } else if (record == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) break;
      const int width = gif->Image.Width;
      const int height = gif->Image.Height;
      if (!withinPictureLimit(static_cast<std::uint64_t>(width < 0 ? 0 : width),
                              static_cast<std::uint64_t>(height < 0 ? 0 : height))) {
        break;
      }
      std::vector<GifPixelType> line(static_cast<std::size_t>(width));
      bool whole = true;
      for (int y = 0; y < height && whole; ++y) {
        whole = DGifGetLine(gif, line.data(), width) != GIF_ERROR;
      }
      if (!whole) break;
      picture = DecodedPicture{gif->SWidth, gif->SHeight, transparent};
    } else {
      break;  // the end, or no record a GIF has, before any image
    }
  }
  DGifCloseFile(gif, &error);
  return picture;
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

void jpegError(j_common_ptr jpeg) {
  std::longjmp(reinterpret_cast<JpegError*>(jpeg->err)->back, 1);
}
void jpegMessage(j_common_ptr) {}

// Every scanline decoded; a file that ends early (which libjpeg only warns of, filling the
// rest with grey) is no picture, as the launcher's loader has it.
std::optional<DecodedPicture> decodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct jpeg;
  JpegError error;
  jpeg.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegError;
  error.manager.output_message = jpegMessage;
  std::vector<JSAMPLE> row;
  if (setjmp(error.back) != 0) {
    jpeg_destroy_decompress(&jpeg);
    return std::nullopt;
  }
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&jpeg, TRUE) != JPEG_HEADER_OK ||
      !withinPictureLimit(jpeg.image_width, jpeg.image_height)) {
    jpeg_destroy_decompress(&jpeg);
    return std::nullopt;
  }
  jpeg_start_decompress(&jpeg);
  row.resize(static_cast<std::size_t>(jpeg.output_width) * jpeg.output_components);
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&jpeg, rows, 1);
  }
  const bool cutShort = error.manager.num_warnings != 0;
  jpeg_finish_decompress(&jpeg);
  const DecodedPicture picture{static_cast<int>(jpeg.image_width),
                               static_cast<int>(jpeg.image_height), false};
  jpeg_destroy_decompress(&jpeg);
  if (cutShort) return std::nullopt;
  return picture;
}

std::int64_t signed32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return static_cast<std::int32_t>(value);
}

std::int64_t signed16(std::string_view bytes, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                   static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Pixels at 96 DPI of a length in HIMETRIC (0.01 mm), rounded.
int himetricToPixels(std::int64_t himetric) {
  return static_cast<int>((himetric * 96 + 1270) / 2540);
}

// A placeable Windows metafile: its bounding box in units of its own per inch; the metafile
// header after it. An enhanced metafile: its header record with the " EMF" signature, its
// frame in HIMETRIC.
std::optional<DecodedPicture> metafilePicture(std::string_view bytes) {
  if (bytes.size() >= 40 && bytes.compare(0, 4, "\xD7\xCD\xC6\x9A") == 0) {
    const std::int64_t width = signed16(bytes, 10) - signed16(bytes, 6);
    const std::int64_t height = signed16(bytes, 12) - signed16(bytes, 8);
    const std::int64_t inch = static_cast<unsigned char>(bytes[14]) |
                              static_cast<unsigned char>(bytes[15]) << 8;
    const std::int64_t type = signed16(bytes, 22);
    const std::int64_t headerWords = signed16(bytes, 24);
    if (inch == 0 || width <= 0 || height <= 0 || (type != 1 && type != 2) ||
        headerWords != 9) {
      return std::nullopt;
    }
    return DecodedPicture{static_cast<int>((width * 96 + inch / 2) / inch),
                          static_cast<int>((height * 96 + inch / 2) / inch), true};
  }
  if (bytes.size() >= 88 && signed32(bytes, 0) == 1 && bytes.compare(40, 4, " EMF") == 0) {
    const std::int64_t width = signed32(bytes, 32) - signed32(bytes, 24);
    const std::int64_t height = signed32(bytes, 36) - signed32(bytes, 28);
    const std::int64_t size = signed32(bytes, 48);
    if (width <= 0 || height <= 0 || size < 88 || static_cast<std::uint64_t>(size) > bytes.size()) {
      return std::nullopt;
    }
    return DecodedPicture{himetricToPixels(width), himetricToPixels(height), true};
  }
  return std::nullopt;
}

}  // namespace

std::optional<DecodedPicture> hostDecoder(const std::string& bytes) {
  // A PNG is decoded from the chunks the launcher hands its decoder.
  if (hasPngSignature(bytes)) {
    const std::optional<std::string> picture = pictureChunks(bytes);
    return picture ? decodePng(*picture) : std::nullopt;
  }
  if (const std::optional<BitmapInfo> bitmap = checkBmp(bytes)) {
    return DecodedPicture{bitmap->width, bitmap->height, false};
  }
  if (bytes.compare(0, 6, "GIF87a") == 0 || bytes.compare(0, 6, "GIF89a") == 0) {
    return decodeGif(bytes);
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) return decodeJpeg(bytes);
  if (std::optional<DecodedPicture> icon = iconFilePicture(bytes)) return icon;
  return metafilePicture(bytes);
}

}  // namespace kav::kavcheck
