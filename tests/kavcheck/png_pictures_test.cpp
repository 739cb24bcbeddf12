// kavcheck on PNG pictures: the good disc with its first button and its background as PNG files,
// each row one change, with the complete list of findings it gives. The host kavcheck decodes
// with libpng, as these tests do.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/png_check.h"
#include "tests/kavcheck/disc_fixture.h"
#include "tools/kavcheck/disc_check.h"
#include "tools/kavcheck/picture_decoder.h"
#include "tools/png_write.h"

namespace kav::kavcheck {
namespace {

using testing::bmpBytes;
using testing::DiscTest;
using testing::mainMenuLines;
using testing::menuFile;

std::string pngOf(std::uint32_t width, std::uint32_t height, std::uint32_t pixel = 0x80FF0000u) {
  return encodePng(rgbaImage(width, height, std::vector<std::uint32_t>(width * height, pixel)));
}

void putBe32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// The offset of the first IDAT chunk's length in a file that encodePng wrote (after the
// signature, IHDR and the chunks before IDAT).
std::size_t idatAt(const std::string& bytes) { return bytes.find("IDAT") - 4; }

// `bytes` with the IDAT chunk's data byte `at` changed and its CRC made right again: the file's
// structure is sound, its compressed data is not.
std::string withDataByte(std::string bytes, std::size_t at, char value) {
  const std::size_t chunk = idatAt(bytes);
  const std::uint32_t length = static_cast<std::uint32_t>(
      (static_cast<unsigned char>(bytes[chunk]) << 24) |
      (static_cast<unsigned char>(bytes[chunk + 1]) << 16) |
      (static_cast<unsigned char>(bytes[chunk + 2]) << 8) |
      static_cast<unsigned char>(bytes[chunk + 3]));
  bytes[chunk + 8 + at] = value;
  putBe32(bytes, chunk + 8 + length, pngCrc(std::string_view(bytes).substr(chunk + 4, 4 + length)));
  return bytes;
}

std::string withHeader(std::string bytes, std::uint32_t width, std::uint32_t height) {
  putBe32(bytes, 16, width);
  putBe32(bytes, 20, height);
  putBe32(bytes, 29, pngCrc(std::string_view(bytes).substr(12, 17)));
  return bytes;
}

PngImage image(std::uint32_t width, std::uint32_t height, int colourType, int bitDepth) {
  PngImage made;
  made.width = width;
  made.height = height;
  made.colourType = colourType;
  made.bitDepth = bitDepth;
  const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  made.rows.assign((width * channels * bitDepth + 7) / 8 * height, 0x01);
  return made;
}

std::vector<std::string> findingLines(const CheckResult& result) {
  std::vector<std::string> lines;
  for (const Finding& finding : result.report.findings) {
    lines.push_back(std::string(severityName(finding.severity)) + " " + finding.file + ":" +
                    std::to_string(finding.line) + " " + finding.check + ": " + finding.message);
  }
  return lines;
}

class PngDisc : public DiscTest {
 protected:
  // The good disc with button 1 of the main menu as b1u.png, b1o.png and b1d.png (60 x 20, half
  // transparent) and the background as back.png (200 x 150, opaque RGB).
  void writePngDisc() {
    writeGoodDisc();
    std::vector<std::string> lines = mainMenuLines();
    lines.at(1) = "back.png";
    lines.at(10) = "b1u.png";
    write("MENU/automenu.ini", menuFile(lines));
    PngImage background = image(200, 150, 2, 8);
    write("MENU/back.png", encodePng(background));
    for (const char* name : {"b1u.png", "b1o.png", "b1d.png"}) {
      write(std::string("MENU/") + name, pngOf(60, 20));
    }
  }
  CheckResult check() {
    CheckOptions options;
    options.decodes = hostDecoder;
    return checkDisc(root(), options);
  }
};

TEST_F(PngDisc, EachPngGivesItsFindings) {
  const std::string sound = pngOf(60, 20);
  PngImage palette = image(60, 20, 3, 4);
  palette.palette = {0, 0, 0, 255, 0, 0};
  palette.transparency = {0};
  PngImage interlaced = image(60, 20, 6, 8);
  interlaced.interlaced = true;
  std::string wrongSignature = sound;
  wrongSignature[7] = '\r';
  std::string badCrc = sound;
  badCrc[idatAt(sound) + 8 + 3] ^= 0x10;
  // The sub-menu links back here, so a switch reads this menu too.
  const std::string atStartUp =
      "holds no picture the launcher can load (%s): at start-up the button shows no picture, "
      "takes no space and cannot be clicked (yet the arrow keys, Tab, Home and End select it, "
      "Enter presses it, and a screen reader names it), and the buttons after it move up into "
      "its place; a switch to this menu stops here, part-way";
  const auto noPicture = [&](const std::string& reason) {
    std::string text = atStartUp;
    return "error MENU\\automenu.ini:11 button-image-no-picture: button 1's image \"b1u.png\" " +
           text.replace(text.find("%s"), 2, reason);
  };
  struct Row {
    const char* what;
    const char* file;  // below MENU
    std::string bytes;
    std::vector<std::string> findings;
  };
  const std::vector<Row> rows = {
      {"a sound PNG", "b1u.png", sound, {}},
      {"16 bits a sample", "b1u.png", encodePng(image(60, 20, 6, 16)), {}},
      {"interlaced", "b1u.png", encodePng(interlaced), {}},
      {"a palette with a transparent colour", "b1u.png", encodePng(palette), {}},
      // Windows' own loader reads a bitmap by its bytes, whatever its name.
      {"a BMP named .png", "b1u.png", bmpBytes(60, 20), {}},
      {"cut off", "b1u.png", sound.substr(0, sound.size() - 30),
       {noPicture("a PNG file cut off: its IDAT chunk runs past the end of the file")}},
      {"a damaged byte", "b1u.png", badCrc,
       {noPicture("a damaged PNG file: the CRC of its IDAT chunk does not match its bytes")}},
      {"compressed data that does not inflate", "b1u.png", withDataByte(sound, 2, '\x07'),
       {noPicture("a PNG file whose image data does not decode")}},
      {"a wrong signature behind a .png name", "b1u.png", wrongSignature,
       {noPicture("its name ends in .png, but it is no PNG file")}},
      {"over the pixel limit", "b1u.png", withHeader(sound, 40000, 40000),
       {noPicture("a PNG of 40000 x 40000 pixels, more than the launcher loads: at most 8192 a "
                  "side and 16777216 in all")}},
      // Its size feeds the layout: 10 + 250 pixels do not fit the 200-pixel background.
      {"wider than the background", "b1u.png", pngOf(250, 20),
       {"warning MENU\\automenu.ini:11 button-outside: button 1 at 10, 10 (250 x 20 pixels) lies "
        "partly outside the 200 x 150 background"
        ": the part outside is cut off"}},
      {"a damaged hover picture", "b1o.png", badCrc,
       {"warning MENU\\automenu.ini:11 optional-image-no-picture: button 1's hover image "
        "\"b1o.png\" holds no picture the launcher can load (a damaged PNG file: the CRC of its "
        "IDAT chunk does not match its bytes): the button keeps its picture"}},
      {"a background with an alpha channel", "back.png", pngOf(200, 150),
       {"note MENU\\automenu.ini:2 background-transparent: the background \"back.png\" is a PNG "
        "with transparent pixels: the window colour shows through them"}},
      {"a background over the limit", "back.png", withHeader(sound, 9000, 10),
       {"error MENU\\automenu.ini:2 background-no-picture: the background \"back.png\" holds no "
        "picture the launcher can load (a PNG of 9000 x 10 pixels, more than the launcher "
        "loads: at most 8192 a side and 16777216 in all): at start-up the window takes a "
        "default size of 65 x 25 pixels; a switch to this menu stops here, part-way: the old "
        "menu's buttons are gone and none of this menu's is shown"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SetUp();
    writePngDisc();
    write(std::string("MENU/") + row.file, row.bytes);
    EXPECT_EQ(findingLines(check()), row.findings);
    TearDown();
  }
}

// Without a decoder a PNG's structure is still checked.
TEST_F(PngDisc, WithoutADecoderTheStructureIsChecked) {
  writePngDisc();
  CheckOptions structureOnly;
  structureOnly.decodes = nullptr;
  write("MENU/b1u.png", withDataByte(pngOf(60, 20), 2, '\x07'));
  EXPECT_TRUE(findingLines(checkDisc(root(), structureOnly)).empty());
  write("MENU/b1u.png", pngOf(60, 20).substr(0, 50));
  EXPECT_EQ(checkDisc(root(), structureOnly).report.findings.at(0).check,
            "button-image-no-picture");
}

}  // namespace
}  // namespace kav::kavcheck
