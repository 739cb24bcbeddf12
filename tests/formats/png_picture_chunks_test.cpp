// pictureChunks: the chunks of a PNG file that its decoder is given. Every ancillary kind is
// left out or kept as the contract says, an animated PNG comes out as its default image, image
// data split in many chunks comes out whole, damaged and cut-off files give nothing, and every
// picture decodes (with libpng, which applies the colour chunks) to the same pixels as before.
#include <gtest/gtest.h>
#include <png.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/png_check.h"
#include "formats/png_picture_chunks.h"
#include "tools/png_write.h"

namespace kav {
namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

std::string be32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
  return bytes;
}

// A chunk of `type` with `data`, its CRC right.
std::string chunk(const std::string& type, const std::string& data) {
  return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(pngCrc(type + data));
}

// The whole chunks of a sound PNG file, in order.
std::vector<std::string> chunksOf(const std::string& png) {
  std::vector<std::string> chunks;
  for (std::size_t at = 8; at < png.size();) {
    const std::size_t length = (std::uint32_t{static_cast<unsigned char>(png[at])} << 24) |
                               (std::uint32_t{static_cast<unsigned char>(png[at + 1])} << 16) |
                               (std::uint32_t{static_cast<unsigned char>(png[at + 2])} << 8) |
                               std::uint32_t{static_cast<unsigned char>(png[at + 3])};
    chunks.push_back(png.substr(at, 12 + length));
    at += 12 + length;
  }
  return chunks;
}

std::string fileOf(const std::vector<std::string>& chunks) {
  std::string png(kSignature, 8);
  for (const std::string& one : chunks) png += one;
  return png;
}

// A 7 x 5 RGBA picture of different pixels, as encodePng writes it: IHDR, IDAT, IEND.
std::string plainPicture() {
  std::vector<std::uint32_t> pixels;
  for (std::uint32_t i = 0; i < 35; ++i) pixels.push_back(0x40000000u * (i % 4) + 0x0F1F2Fu * i);
  return encodePng(rgbaImage(7, 5, pixels));
}

// plainPicture with `before` between IHDR and IDAT and `after` between IDAT and IEND.
std::string plainWith(const std::vector<std::string>& before,
                      const std::vector<std::string>& after = {}) {
  const std::vector<std::string> plain = chunksOf(plainPicture());
  std::vector<std::string> chunks = {plain[0]};
  chunks.insert(chunks.end(), before.begin(), before.end());
  chunks.push_back(plain[1]);
  chunks.insert(chunks.end(), after.begin(), after.end());
  chunks.push_back(plain[2]);
  return fileOf(chunks);
}

// A zlib stream of `text`, as iCCP, zTXt and iTXt hold it (stored, no compression).
std::string zlibStored(const std::string& text) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char c : text) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  const auto size = static_cast<std::uint16_t>(text.size());
  std::string stream = "\x78\x01\x01";
  stream += static_cast<char>(size & 0xFF);
  stream += static_cast<char>(size >> 8);
  stream += static_cast<char>(~size & 0xFF);
  stream += static_cast<char>((~size >> 8) & 0xFF);
  return stream + text + be32((b << 16) | a);
}

const std::string kGammaOne = chunk("gAMA", be32(100000));
const std::string kGammaTwo = chunk("gAMA", be32(45455));
const std::string kChromaticities =
    chunk("cHRM", be32(31270) + be32(32900) + be32(64000) + be32(33000) + be32(30000) +
                      be32(60000) + be32(15000) + be32(6000));
const std::string kStandardRgb = chunk("sRGB", std::string(1, '\1'));
const std::string kProfile = chunk("iCCP", std::string("icc\0\0", 5) + zlibStored("junk profile"));
const std::string kSignificantBits = chunk("sBIT", "\x05\x06\x05\x08");
const std::string kCodePoints = chunk("cICP", std::string("\x01\x0D\x00\x01", 4));

struct Case {
  const char* name;
  std::string input;
  std::string expected;  // the bytes the decoder is given
  bool decodes = true;   // libpng makes a picture of it (else it refuses it, before and after)
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> cases() {
  const std::string plain = plainPicture();
  const std::vector<std::string> parts = chunksOf(plain);
  std::vector<Case> rows;
  // Every ancillary kind a decoder may pass over, before and after the image data.
  const std::vector<std::pair<const char*, std::string>> leftOut = {
      {"tEXt", chunk("tEXt", std::string("Title\0Button", 12))},
      {"zTXt", chunk("zTXt", std::string("Comment\0\0", 9) + zlibStored("a comment"))},
      {"iTXt", chunk("iTXt", std::string("Author\0\0\0de\0Autor\0Kim", 21))},
      {"tIME", chunk("tIME", "\x07\xE8\x01\x02\x03\x04\x05")},
      {"pHYs", chunk("pHYs", be32(3780) + be32(3780) + "\x01")},
      {"bKGD", chunk("bKGD", std::string("\0\x10\0\x20\0\x30", 6))},
      {"hIST", chunk("hIST", std::string("\0\x01", 2))},
      {"sPLT", chunk("sPLT", std::string("s\0\x08\x01\x02\x03\x04\0\0", 9))},
      {"eXIf", chunk("eXIf", "MM\0*")},
      {"oFFs", chunk("oFFs", be32(1) + be32(2) + "\x00")},
      {"sCAL", chunk("sCAL", std::string("\x01" "1\0" "1", 4))},
      {"dSIG", chunk("dSIG", "signature")},
      {"a private chunk", chunk("prVt", "whatever a program keeps")},
      {"an empty one", chunk("zzZz", "")},
  };
  for (const auto& [name, one] : leftOut) {
    rows.push_back({name, plainWith({one}, {one}), plain});
  }
  // What the picture is read with is kept where it stands.
  const std::vector<std::pair<const char*, std::string>> keptOnce = {
      {"gAMA", kGammaOne},         {"cHRM", kChromaticities}, {"sRGB", kStandardRgb},
      {"iCCP", kProfile},          {"sBIT", kSignificantBits}, {"cICP", kCodePoints},
  };
  for (const auto& [name, one] : keptOnce) {
    rows.push_back({name, plainWith({one}), plainWith({one})});
  }
  rows.push_back({"every colour chunk, each kept once, the first",
                  plainWith({kGammaOne, kChromaticities, kStandardRgb, kProfile, kSignificantBits,
                             kCodePoints, kGammaTwo, kStandardRgb, kCodePoints}),
                  plainWith({kGammaOne, kChromaticities, kStandardRgb, kProfile, kSignificantBits,
                             kCodePoints})});
  // A palette picture: PLTE and tRNS kept, whatever lies between them.
  PngImage palette;
  palette.width = 4;
  palette.height = 2;
  palette.colourType = 3;
  palette.bitDepth = 8;
  palette.rows = {0, 1, 2, 1, 2, 1, 0, 0};
  palette.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  palette.transparency = {0, 128};
  const std::vector<std::string> p = chunksOf(encodePng(palette));  // IHDR PLTE tRNS IDAT IEND
  const std::string text = chunk("tEXt", std::string("k\0v", 3));
  rows.push_back({"a palette and its transparency",
                  fileOf({p[0], text, p[1], text, p[2], text, p[3], text, p[4]}), fileOf(p)});
  // Chunks the decoder is to refuse, as it did: an unknown critical one, a type no PNG has.
  rows.push_back({"an unknown critical chunk", plainWith({chunk("ABCD", "x")}),
                  plainWith({chunk("ABCD", "x")}), false});
  rows.push_back({"a type of no letters", plainWith({chunk("a1b2", "x")}),
                  plainWith({chunk("a1b2", "x")}), false});
  // An animated PNG: its default image, the IDAT one, and nothing of its frames.
  const std::string control = chunk("acTL", be32(2) + be32(0));
  const auto frame = [](std::uint32_t sequence) {
    return chunk("fcTL", be32(sequence) + be32(7) + be32(5) + std::string(14, '\0'));
  };
  const std::string frameBytes = parts[1].substr(8, parts[1].size() - 12);
  rows.push_back({"an animated PNG",
                  fileOf({parts[0], control, frame(0), parts[1], frame(1),
                          chunk("fdAT", be32(2) + frameBytes), parts[2]}),
                  plain});
  // The image data in 1000 chunks of a few bytes each: all of it, as it was.
  PngImage large = rgbaImage(64, 64, std::vector<std::uint32_t>(64 * 64, 0xFF102030u));
  for (std::size_t i = 0; i < large.rows.size(); ++i) large.rows[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::string> l = chunksOf(encodePng(large));
  const std::string data = l[1].substr(8, l[1].size() - 12);
  std::vector<std::string> split = {l[0]};
  const std::size_t piece = (data.size() + 999) / 1000;
  for (std::size_t at = 0; at < data.size(); at += piece) {
    split.push_back(chunk("IDAT", data.substr(at, piece)));
  }
  split.push_back(l[2]);
  rows.push_back({"image data in many chunks", fileOf(split), fileOf(split)});
  // 60,000 small chunks before the image data, and bytes after IEND.
  std::vector<std::string> many(60000, text);
  rows.push_back({"60,000 small chunks", plainWith(many), plain});
  rows.push_back({"bytes after IEND", plain + "trailing bytes", plain});
  return rows;
}

class PictureChunksTest : public ::testing::TestWithParam<Case> {};

// The pixels libpng makes of a PNG file, 8-bit RGBA; gAMA, cHRM, sRGB and iCCP applied as its
// simplified reader applies them. Empty when it makes none.
std::vector<std::uint8_t> decodedPixels(const std::string& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
  return pixels;
}

TEST_P(PictureChunksTest, GivesTheDecoderThePicturesChunks) {
  const Case& c = GetParam();
  ASSERT_EQ(checkPng(c.input).fault, PngFault::None);
  const std::optional<std::string> kept = pictureChunks(c.input);
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(*kept == c.expected) << "kept " << kept->size() << " bytes of " << c.input.size()
                                   << ", expected " << c.expected.size();
  EXPECT_EQ(checkPng(*kept).fault, PngFault::None);
}

TEST_P(PictureChunksTest, DecodesToTheSamePixelsAsTheWholeFile) {
  const Case& c = GetParam();
  const std::optional<std::string> kept = pictureChunks(c.input);
  ASSERT_TRUE(kept.has_value());
  const std::vector<std::uint8_t> before = decodedPixels(c.input);
  EXPECT_EQ(before.empty(), !c.decodes);
  EXPECT_EQ(decodedPixels(*kept), before);
}

INSTANTIATE_TEST_SUITE_P(Chunks, PictureChunksTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char ch : std::string(info.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return std::to_string(info.index) + "_" + name;
                         });

// The colour chunks matter: the same pixels read with another gamma are other pixels, so the
// identity above would catch a colour chunk left out.
TEST(PictureChunks, AGammaChunkChangesThePixelsLibpngMakes) {
  EXPECT_NE(decodedPixels(plainWith({kGammaOne})), decodedPixels(plainPicture()));
}

TEST(PictureChunks, GivesNothingForDamagedOrCutOffBytes) {
  const std::string plain = plainPicture();
  EXPECT_FALSE(pictureChunks(""));
  EXPECT_FALSE(pictureChunks("GIF89a"));
  EXPECT_FALSE(pictureChunks("\x89PNG\r\n\x1a\x0a" + chunk("IHDR", std::string(13, '\0'))));
  // A length that runs past the end, the largest one too.
  std::string huge = plain;
  huge.replace(8 + 25, 4, be32(0xFFFFFFFFu));
  EXPECT_FALSE(pictureChunks(huge));
  // Cut off anywhere before the end of IEND.
  for (std::size_t size = 0; size < plain.size(); ++size) {
    EXPECT_FALSE(pictureChunks(plain.substr(0, size))) << "cut at " << size;
  }
  EXPECT_TRUE(pictureChunks(plain));
}

}  // namespace
}  // namespace kav
