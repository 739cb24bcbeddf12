// kavcheck's fault table for pictures (the background, the buttons' normal, hover and pressed
// images) and sounds: one fault on the good disc a row, each with every finding it gives and the
// launcher's own outcome beside them (fault_table.h).
#include <sys/stat.h>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kavcheck/fault_table.h"
#include "tests/kavcheck/icon_files.h"
#include "tests/kavcheck/picture_files.h"

namespace kav::kavcheck::testing {

using namespace std::string_literals;

namespace {

// A grey PNG of one bit a pixel (64 MB as the launcher holds a picture of 8192 x 2048), quick
// to write and to decode.
std::string largeGreyPng(std::uint32_t width, std::uint32_t height) {
  PngImage image;
  image.width = width;
  image.height = height;
  image.colourType = 0;
  image.bitDepth = 1;
  image.rows.assign((width + 7) / 8 * height, 0xA5);
  return encodePng(image);
}

// The good disc's main menu with 20 buttons of 60 x 20 pixels in a column without gaps, each
// button K's pictures bKu.png, bKo.png and bKd.png, or `shared` ("b") for all of them; the
// first `large` buttons' hover pictures 8192 x 2048 pixels.
void twentyButtons(DiscTest& d, int large, const std::string& shared = std::string()) {
  std::vector<std::string> lines = withLine(header("Test"), 4, "0");
  const std::string big = largeGreyPng(8192, 2048);
  const std::string small = pngOf(60, 20);
  for (int k = 1; k <= 20; ++k) {
    const std::string stem = shared.empty() ? "b" + std::to_string(k) : shared;
    lines.push_back(stem + "u.png");
    lines.push_back(k == 1 ? "autosub.ini" : "");
    d.write("MENU/" + stem + "u.png", small);
    d.write("MENU/" + stem + "o.png", k <= large ? big : small);
    d.write("MENU/" + stem + "d.png", small);
  }
  d.write("MENU/back.bmp", bmpBytes(200, 420));
  d.write("MENU/automenu.ini", menuFile(lines));
}

}  // namespace

const std::vector<Fault>& pictureFaults() {
  static const std::vector<Fault> rows = {
    {"BackgroundPngWithTransparentPixels",
     [](DiscTest& d) {
       d.write("MENU/back.png", pngOf(200, 150));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 2, "back.png")));
     },
     {"MENU\\automenu.ini:2: note [background-transparent]: the background \"back.png\" is a PNG "
      "with transparent pixels: the window colour shows through them"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"HoverImageHoldsNoPicture",
     [](DiscTest& d) { d.write("MENU/b2o.bmp", "not a picture"); },
     {"MENU\\automenu.ini:13: warning [optional-image-no-picture]: button 2's hover image "
      "\"b2o.bmp\" holds no picture the launcher can load: the button keeps its picture"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // GIF, JPEG and icon files go to the system's loader, as BMP files do, whatever their
    // names. (The test platform's loader reads only BMP and PNG: slot 2 then shows slot 1's
    // picture, as it does for a file that holds none; the real launcher shows a sound one.)
    {"ButtonImageIsADamagedGif",
     [](DiscTest& d) { d.write("MENU/b2u.bmp", "GIF89a" + std::string(40, '\0')); },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.bmp\" holds "
      "no picture the launcher can load (a damaged GIF file): at start-up the button shows the "
      "first button's picture; a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonImageIsAGif",
     [](DiscTest& d) { d.write("MENU/b2u.bmp", gifOf(60, 20)); },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonImageIsAGifNamedPng",
     [](DiscTest& d) { pngButton(d, gifOf(60, 20)); },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonImageIsAGifCutShort",
     [](DiscTest& d) { d.write("MENU/b2u.bmp", gifOf(60, 20).substr(0, 40)); },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.bmp\" holds "
      "no picture the launcher can load (a damaged GIF file): at start-up the button shows the "
      "first button's picture; a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonImageIsAJpeg",
     [](DiscTest& d) { d.write("MENU/b2u.bmp", jpegOf(60, 20)); },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonImageIsAJpegCutShort",
     [](DiscTest& d) {
       const std::string jpeg = jpegOf(60, 20);
       d.write("MENU/b2u.bmp", jpeg.substr(0, jpeg.size() / 2));
     },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.bmp\" holds "
      "no picture the launcher can load (a damaged JPEG file): at start-up the button shows the "
      "first button's picture; a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonImageIsAJpegWithGarbage",
     [](DiscTest& d) { d.write("MENU/b2u.bmp", "\xFF\xD8\xFF" + std::string(60, '\x42')); },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.bmp\" holds "
      "no picture the launcher can load (a damaged JPEG file): at start-up the button shows the "
      "first button's picture; a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonImageIsAnIcon",
     [](DiscTest& d) { d.write("MENU/b2u.bmp", iconFileOf({16, 32})); },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonImageIsACursor",
     [](DiscTest& d) { d.write("MENU/b2u.bmp", iconFileOf({32}, {}, 2)); },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonImageIsAnIconOfJunk",
     [](DiscTest& d) { d.write("MENU/b2u.bmp", iconFileOf({32}, std::string(64, '\xFF'))); },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.bmp\" holds "
      "no picture the launcher can load: at start-up the button shows the first button's picture; "
      "a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // The icon's 32 x 32 image is the window's size. (The test platform's loader reads no icon:
    // its window takes the default size.)
    {"BackgroundIsAnIcon",
     [](DiscTest& d) { d.write("MENU/back.bmp", iconFileOf({16, 32})); },
     {"MENU\\automenu.ini:2: note [background-transparent]: the background \"back.bmp\" has "
      "transparent pixels: the window colour shows through them",
      "MENU\\automenu.ini:11: warning [button-outside]: button 1 at 10, 10 (60 x 20 pixels) lies "
      "partly outside the 32 x 32 background"
      ": the part outside is cut off",
      "MENU\\automenu.ini:13: error [button-outside]: button 2 at 10, 40 (60 x 20 pixels) lies "
      "wholly outside the 32 x 32 background"
      ": it cannot be seen or clicked, yet the arrow keys, Tab, Home "
      "and End select it, Enter presses it, and a screen reader names it",
      "MENU\\automenu.ini:15: error [button-outside]: button 3 at 10, 70 (60 x 20 pixels) lies "
      "wholly outside the 32 x 32 background"
      ": it cannot be seen or clicked, yet the arrow keys, Tab, Home "
      "and End select it, Enter presses it, and a screen reader names it",
      "MENU\\autosub.ini:2: note [background-transparent]: the background \"back.bmp\" has "
      "transparent pixels: the window colour shows through them",
      "MENU\\autosub.ini:11: warning [button-outside]: button 1 at 10, 10 (60 x 20 pixels) lies "
      "partly outside the 32 x 32 background"
      ": the part outside is cut off"},
     1,
     "shows 3 buttons in 71 x 51; button 1: shows 0 buttons in 71 x 51"},
    // Transparency is judged by the pixels: an RGBA PNG whose pixels are all opaque is opaque;
    // palette indices past the palette are transparent (as Windows' imaging component shows
    // them).
    {"BackgroundRgbaPngFullyOpaque",
     [](DiscTest& d) {
       d.write("MENU/back.png", encodePng(rgbaImage(200, 150, std::vector<std::uint32_t>(
                                                                  200 * 150, 0xFF336699u))));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 2, "back.png")));
     },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"Background16BitRgbaPngFullyOpaque",
     [](DiscTest& d) {
       PngImage image;
       image.width = 200;
       image.height = 150;
       image.bitDepth = 16;
       image.colourType = 6;
       image.rows.assign(200 * 150 * 8, 0xFF);
       d.write("MENU/back.png", encodePng(image));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 2, "back.png")));
     },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"BackgroundPaletteIndicesPastThePalette",
     [](DiscTest& d) {
       PngImage image;
       image.width = 200;
       image.height = 150;
       image.colourType = 3;
       image.palette = {10, 20, 30};
       image.rows.assign(200 * 150, 0x01);  // index 1 of a palette of one
       d.write("MENU/back.png", encodePng(image));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 2, "back.png")));
     },
     {"MENU\\automenu.ini:2: note [background-transparent]: the background \"back.png\" is a PNG "
      "with transparent pixels: the window colour shows through them"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"MissingButtonImage",
     [](DiscTest& d) { d.remove("MENU/b2u.bmp"); },
     {"MENU\\automenu.ini:13: error [missing-button-image]: button 2's image \"b2u.bmp\" is "
      "missing: the launcher says \"Could not find button image\" and ends"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\b2u.bmp\rExiting...\", ends"},
    {"ButtonImageNoPicture",
     [](DiscTest& d) { d.write("MENU/b2u.bmp", "not a picture"); },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.bmp\" holds "
      "no picture the launcher can load: at start-up the button shows the first button's picture; "
      "a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonImageNameHoldsWildcard",
     [](DiscTest& d) {
       d.writeButton("b*2");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "b*2u.bmp")));
     },
     {"MENU\\automenu.ini:13: error [missing-button-image]: button 2's image \"b*2u.bmp\" is "
      "missing (it holds *, which no file name on Windows can hold): the launcher says \"Could "
      "not find button image\" and ends"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\b*2u.bmp\rExiting...\", ends"},
    {"MultiplicationSignIsNoCapitalOfTheDivisionSign",
     [](DiscTest& d) {
       d.write("MENU/\xC3\xB7t2u.bmp", bmpBytes(60, 20));  // the division sign in UTF-8
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\xD7t2u.bmp")));
     },
     {"MENU\\automenu.ini:13: error [missing-button-image]: button 2's image \"\xC3\x97t2u.bmp\" "
      "is missing: the launcher says \"Could not find button image\" and ends"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\\xD7t2u.bmp\rExiting...\", ends"},
    {"MissingBackground",
     [](DiscTest& d) { d.remove("MENU/back.bmp"); },
     {"MENU\\automenu.ini:2: error [missing-background]: the background \"back.bmp\" is missing: "
      "at start-up the launcher says \"Logo Image ... is missing, Exiting...\" and ends; a switch "
      "to this menu reports it and keeps the old background",
      "MENU\\autosub.ini:2: error [missing-background]: the background \"back.bmp\" is missing: a "
      "switch to this menu reports it and keeps the old background"},
     1,
     "says \"Logo Image \"D:\\MENU\\back.bmp\" is missing, Exiting...\", ends"},
    {"BackgroundCutShort",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(200, 150).substr(0, 2000)); },
     {"MENU\\automenu.ini:2: error [background-no-picture]: the background \"back.bmp\" holds no "
      "picture the launcher can load: at start-up the window takes a default size of 65 x 25 "
      "pixels; a switch to this menu stops here, part-way: the old menu's buttons are gone and "
      "none of this menu's is shown",
      "MENU\\autosub.ini:2: error [background-no-picture]: the background \"back.bmp\" holds no "
      "picture the launcher can load: a switch to this menu stops here, part-way: the old menu's "
      "buttons are gone and none of this menu's is shown"},
     1,
     "shows 3 buttons in 71 x 51; button 1: shows 0 buttons in 71 x 51"},
    {"NoHoverImage",
     [](DiscTest& d) { d.remove("MENU/b2o.bmp"); },
     {"MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no hover image \"b2o.bmp\": "
      "it keeps its normal image when the pointer is on it"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"FolderNameEndingWithABlankIsKept",
     [](DiscTest& d) {
       d.write("MENU/art/back.bmp", bmpBytes(200, 150));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 2, "art \\back.bmp")));
     },
     {"MENU\\automenu.ini:2: error [missing-background]: the background \"art \\back.bmp\" is "
      "missing: at start-up the launcher says \"Logo Image ... is missing, Exiting...\" and ends; "
      "a switch to this menu reports it and keeps the old background"},
     1,
     "says \"Logo Image \"D:\\MENU\\art \\back.bmp\" is missing, Exiting...\", ends"},
    {"NoSound",
     [](DiscTest& d) { d.remove("MENU/over.wav"); },
     {"MENU: note [no-sound]: no over.wav: no sound when the pointer enters a button"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"SoundNotWav",
     [](DiscTest& d) { d.write("MENU/exit.wav", "noise"); },
     {"MENU\\exit.wav: warning [sound-not-wav]: not a WAV file: the launcher plays no sound when "
      "the menu closes"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonImageUnreadable",
     [](DiscTest& d) { d.makeUnreadable("MENU/b2u.bmp"); },
     {"MENU\\automenu.ini:13: error [unreadable]: button 2's image \"b2u.bmp\" cannot be read "
      "(Permission denied), so it is not checked"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"SoundUnreadable",
     [](DiscTest& d) { d.makeUnreadable("MENU/exit.wav"); },
     {"MENU\\exit.wav: error [unreadable]: the sound cannot be read (Permission denied), so it is "
      "not checked"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // A name that is there but is no file, as a picture, a sub-menu or autorun.inf: said so.
    {"ButtonImageIsAFifo",
     [](DiscTest& d) {
       d.remove("MENU/b2u.bmp");
       ::mkfifo((d.root() / "MENU/b2u.bmp").c_str(), 0644);
     },
     {"MENU\\automenu.ini:13: error [missing-button-image]: button 2's image \"b2u.bmp\" is "
      "missing (\"MENU\\b2u.bmp\" is a FIFO, not a file): the launcher says \"Could not find "
      "button image\" and ends"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\b2u.bmp\rExiting...\", ends"},
    {"BackgroundIsADevice",
     [](DiscTest& d) {
       d.remove("MENU/back.bmp");
       std::filesystem::create_symlink("/dev/null", d.root() / "MENU/back.bmp");
     },
     {"MENU\\automenu.ini:2: error [missing-background]: the background \"back.bmp\" is missing "
      "(\"MENU\\back.bmp\" is a device, not a file): at start-up the launcher says \"Logo Image "
      "... is missing, Exiting...\" and ends; a switch to this menu reports it and keeps the old "
      "background",
      "MENU\\autosub.ini:2: error [missing-background]: the background \"back.bmp\" is missing "
      "(\"MENU\\back.bmp\" is a device, not a file): a switch to this menu reports it and keeps "
      "the old background",
      "MENU\\back.bmp: warning [link-outside]: links outside the disc folder to \"/dev/null\", a "
      "disc image may not hold it"},
     1,
     "says \"Logo Image \"D:\\MENU\\back.bmp\" is missing, Exiting...\", ends"},
    {"ButtonImageLinksIntoAClosedFolder",
     [](DiscTest& d) {
       d.write("closed/b2u.bmp", bmpBytes(60, 20));
       d.remove("MENU/b2u.bmp");
       std::filesystem::create_symlink(d.root() / "closed/b2u.bmp", d.root() / "MENU/b2u.bmp");
       d.makeUnreadable("closed");
     },
     {"MENU\\automenu.ini:13: error [unreadable]: button 2's image \"b2u.bmp\" is not checked: "
      "\"MENU\\b2u.bmp\" cannot be read (Permission denied)"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\b2u.bmp\rExiting...\", ends"},
    {"FirstButtonImageNoPicture",
     [](DiscTest& d) { d.write("MENU/b1u.bmp", "not a picture"); },
     {"MENU\\automenu.ini:11: error [button-image-no-picture]: button 1's image \"b1u.bmp\" holds "
      "no picture the launcher can load: at start-up the button shows no picture, takes no space "
      "and cannot be clicked (yet the arrow keys, Tab, Home and End select it, Enter presses it, "
      "and a screen reader names it), and the buttons after it move up into its place; a switch "
      "to this menu stops here, part-way",
      "MENU\\autosub.ini:11: error [button-image-no-picture]: button 1's image \"b1u.bmp\" holds "
      "no picture the launcher can load: a switch to this menu stops here, part-way"},
     1,
     "shows 2 buttons in 206 x 176"},
    // Button 2 as PNG files (b2u.png, b2o.png, b2d.png): what the launcher and kavcheck make
    // of a sound one, one cut off and one past the pixel limit.
    {"PngButton",
     [](DiscTest& d) { pngButton(d, pngOf(60, 20)); },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"PngButtonCutOff",
     [](DiscTest& d) { pngButton(d, pngOf(60, 20).substr(0, 70)); },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.png\" holds "
      "no picture the launcher can load (a PNG file cut off: its IDAT chunk runs past the end of "
      "the file): at start-up the button shows the first button's picture; a switch to this "
      "menu stops here, part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // Cut inside the CRC of its last chunk: cut off, and nothing is read past its end.
    {"PngButtonCutInsideACrc",
     [](DiscTest& d) {
       const std::string png = pngOf(60, 20);
       pngButton(d, png.substr(0, png.size() - 2));
     },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.png\" holds "
      "no picture the launcher can load (a PNG file cut off before its end (IEND)): at start-up "
      "the button shows the first button's picture; a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // A palette of 16 bits a sample is a header no PNG has.
    {"PngButtonPaletteOf16Bits",
     [](DiscTest& d) {
       std::string png = pngOf(60, 20);
       png[24] = 16;  // bit depth
       png[25] = 3;   // colour type: palette
       const std::uint32_t crc = pngCrc(std::string_view(png).substr(12, 17));
       for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
       pngButton(d, png);
     },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.png\" holds "
      "no picture the launcher can load (a PNG file whose header (IHDR) holds values no PNG has): "
      "at start-up the button shows the first button's picture; a switch to this menu stops here, "
      "part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"PngButtonPastThePixelLimit",
     [](DiscTest& d) { pngButton(d, pngWithSize(pngOf(60, 20), 8193, 20)); },
     {"MENU\\automenu.ini:13: error [button-image-no-picture]: button 2's image \"b2u.png\" holds "
      "no picture the launcher can load (a PNG of 8193 x 20 pixels, more than the launcher "
      "loads: at most 8192 a side and 16777216 in all): at start-up the button shows the first "
      "button's picture; a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // The launcher keeps each picture it has decoded: pointed at and pressed, every button's
    // pictures are held at once. (The test platform's pictures take no memory: its launcher
    // shows them all.)
    {"PicturesNeedMoreMemoryThanA32BitProgramHas",
     [](DiscTest& d) { twentyButtons(d, 20); },
     {"MENU\\automenu.ini: warning [pictures-out-of-memory]: the menu's 61 pictures take 1281 MB "
      "as the launcher holds them (4 bytes a pixel, each kept once shown), more than the 1024 MB "
      "a 32-bit program can count on: a picture it finds no room for is not shown, and its "
      "button keeps the picture it shows"},
     0,
     "shows 20 buttons in 206 x 446; button 1: shows 1 button in 206 x 446"},
    {"PicturesWithinWhatA32BitProgramHas",
     [](DiscTest& d) { twentyButtons(d, 15); },
     {},
     0,
     "shows 20 buttons in 206 x 446; button 1: shows 1 button in 206 x 446"},
    // One file named by every button is held once.
    {"PicturesSharedByEveryButton",
     [](DiscTest& d) { twentyButtons(d, 20, "b"); },
     {},
     0,
     "shows 20 buttons in 206 x 446; button 1: shows 1 button in 206 x 446"},
    // The switch stops at the background, before the button whose picture is missing.
    {"SubMenuBackgroundNoPictureBeforeAMissingButton",
     [](DiscTest& d) {
       d.write("MENU/sback.bmp", "not a picture");
       std::vector<std::string> lines = withLine(subMenuLines(), 2, "sback.bmp");
       d.write("MENU/autosub.ini", menuFile(withLine(lines, 11, "nothere.bmp")));
     },
     {"MENU\\autosub.ini:2: error [background-no-picture]: the background \"sback.bmp\" holds no "
      "picture the launcher can load: a switch to this menu stops here, part-way: the old menu's "
      "buttons are gone and none of this menu's is shown"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 0 buttons in 206 x 176"},
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Pictures, FaultTest, ::testing::ValuesIn(pictureFaults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace kav::kavcheck::testing
