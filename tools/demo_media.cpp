// Pictures and sounds for the demo disc. See demo_media.h.
#include "tools/demo_media.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>

namespace kav::tools {
namespace {

// Draws pictures on an in-memory RGB canvas, synthesises short tones, and turns both into complete
// file contents held in strings, which writeFile puts on disk. Every drawing call ends in
// Canvas::set, which does the clipping, so shapes and text may run over an edge. Text goes through
// glyphFor, which finds a character in the font table, and its lit pixels become filled squares.
// bmpBytes and toneWavBytes build their headers field by field with putLittleEndian, so the output
// does not depend on the machine's byte order.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphSpacing = 1;  // blank font columns after each glyph

// The pixel font: seven rows of five columns per glyph, '#' for a lit pixel.
struct Glyph {
  char character;
  // Top row first. Each string must hold kGlyphWidth characters, because drawText indexes the
  // columns without looking for the string's end.
  const char* rows[kGlyphHeight];
};

constexpr Glyph kFont[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'<', {"   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "}},
    {'>', {" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "}},
};

// Searches the table from the start, so a new glyph can go at any position. Small letters find
// their capital; a space has no entry and takes the null path, which drawText treats as a gap.
const Glyph* glyphFor(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& glyph : kFont) {
    if (glyph.character == upper) return &glyph;
  }
  return nullptr;  // blank
}

std::uint8_t mix(std::uint8_t from, std::uint8_t to, double t) {
  // to - from is worked out as an int, so a falling blend works too: from 200 to 100 at t = 0.25
  // gives 200 - 25 = 175. Clamping t keeps the result between the two ends, so it fits a byte.
  return static_cast<std::uint8_t>(std::lround(from + (to - from) * std::clamp(t, 0.0, 1.0)));
}

// Appends the low `bytes` bytes of value, lowest first: 54 in four bytes becomes 36 00 00 00 in
// hex. At most 4 may be asked for, since shifting a 32-bit value by 32 or more is undefined.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

Rgb blend(Rgb from, Rgb to, double t) {
  return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t)};
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

Rgb Canvas::pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

void Canvas::set(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Canvas::fillRect(int left, int top, int width, int height, Rgb colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) set(x, y, colour);
  }
}

void Canvas::frameRect(int left, int top, int width, int height, int thickness, Rgb colour) {
  fillRect(left, top, width, thickness, colour);
  fillRect(left, top + height - thickness, width, thickness, colour);
  fillRect(left, top, thickness, height, colour);
  fillRect(left + width - thickness, top, thickness, height, colour);
}

void Canvas::verticalGradient(Rgb top, Rgb bottom) {
  for (int y = 0; y < height_; ++y) {
    // Dividing by height_ - 1 makes the last row exactly `bottom`: five rows get t = 0, 0.25, 0.5,
    // 0.75 and 1. A canvas of one row would divide by zero, so it takes `top`.
    const Rgb row = blend(top, bottom, height_ > 1 ? double(y) / (height_ - 1) : 0.0);
    fillRect(0, y, width_, 1, row);
  }
}

void Canvas::drawText(int x, int y, const std::string& text, int scale, Rgb colour) {
  int penX = x;
  for (char c : text) {
    if (const Glyph* glyph = glyphFor(c)) {
      for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < kGlyphWidth; ++column) {
          if (glyph->rows[row][column] == '#') {
            fillRect(penX + column * scale, y + row * scale, scale, scale, colour);
          }
        }
      }
    }
    // The pen moves on even when no glyph was found, which makes the blank and keeps the drawn
    // text in step with textWidth, which counts every byte of the text.
    penX += (kGlyphWidth + kGlyphSpacing) * scale;
  }
}

void Canvas::drawTextCentred(int y, const std::string& text, int scale, Rgb colour) {
  drawText((width_ - textWidth(text, scale)) / 2, y, text, scale, colour);
}

int Canvas::textWidth(const std::string& text, int scale) {
  if (text.empty()) return 0;
  // The gap after the last glyph is left out: two characters at scale 2 give 2 * 6 * 2 - 2 = 22
  // pixels, two glyphs of 10 and one gap of 2.
  return static_cast<int>(text.size()) * (kGlyphWidth + kGlyphSpacing) * scale -
         kGlyphSpacing * scale;
}

int Canvas::textHeight(int scale) { return kGlyphHeight * scale; }

std::string Canvas::bmpBytes() const {
  // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up to
  // 16, so each row then ends in one zero byte.
  const int rowBytes = (width_ * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes) * height_;
  const std::uint32_t headerBytes = 14 + 40;
  std::string out = "BM";
  putLittleEndian(out, headerBytes + pixelBytes, 4);
  putLittleEndian(out, 0, 4);  // reserved
  putLittleEndian(out, headerBytes, 4);
  putLittleEndian(out, 40, 4);  // BITMAPINFOHEADER
  putLittleEndian(out, static_cast<std::uint32_t>(width_), 4);
  putLittleEndian(out, static_cast<std::uint32_t>(height_), 4);  // positive: bottom-up
  putLittleEndian(out, 1, 2);                                      // planes
  putLittleEndian(out, 24, 2);                                     // bits per pixel
  putLittleEndian(out, 0, 4);                                      // BI_RGB
  putLittleEndian(out, pixelBytes, 4);
  putLittleEndian(out, 3780, 4);  // 96 DPI in pixels per metre
  putLittleEndian(out, 3780, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, 0, 4);
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb p = pixel(x, y);
      out += static_cast<char>(p.b);
      out += static_cast<char>(p.g);
      out += static_cast<char>(p.r);
    }
    out.append(static_cast<size_t>(rowBytes - width_ * 3), '\0');
  }
  return out;
}

std::string toneWavBytes(double startHz, double endHz, int milliseconds, double volume) {
  constexpr std::uint32_t kRate = 22050;
  const std::uint32_t samples = kRate * static_cast<std::uint32_t>(milliseconds) / 1000;
  const double fade = kRate * 0.005;  // 5 ms in and out, so the tone does not click
  std::string data;
  data.reserve(samples);
  double phase = 0;
  const double pi = std::acos(-1.0);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double t = samples > 1 ? double(i) / (samples - 1) : 0.0;
    // The phase is summed step by step so that the wave stays continuous while the frequency
    // changes. At a steady 440 Hz each sample adds about 0.125 radians.
    phase += 2 * pi * (startHz + (endHz - startHz) * t) / kRate;
    // Rises from 0 over the first 110 samples or so and falls back to 0 at the last one. A tone
    // shorter than both fades together peaks below full volume.
    const double envelope = std::min({1.0, i / fade, (samples - 1 - i) / fade});
    const double value = std::sin(phase) * volume * envelope;
    // Unsigned 8-bit sound rests at 128, so the samples run from 1 to 255. The clamp makes a
    // volume above 1 flatten the peaks where the byte would otherwise wrap.
    data += static_cast<char>(std::lround(128 + 127 * std::clamp(value, -1.0, 1.0)));
  }
  std::string out = "RIFF";
  putLittleEndian(out, 36 + samples, 4);
  out += "WAVEfmt ";
  putLittleEndian(out, 16, 4);     // format chunk size
  putLittleEndian(out, 1, 2);      // PCM
  putLittleEndian(out, 1, 2);      // mono
  putLittleEndian(out, kRate, 4);  // samples per second
  putLittleEndian(out, kRate, 4);  // bytes per second
  putLittleEndian(out, 1, 2);      // block align
  putLittleEndian(out, 8, 2);      // bits per sample
  out += "data";
  putLittleEndian(out, samples, 4);
  return out + data;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  // Binary mode stops Windows from turning each 0x0A byte into CR LF, which would corrupt pictures
  // and sounds.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the check because buffered bytes may be written only now; a failure here, as in
  // opening or writing, leaves the stream in the failed state that the return reports.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace kav::tools
