// Pictures and sounds for the demo disc, drawn and synthesised from nothing.
//
// Canvas: an 8-bit RGB picture with a few drawing operations and text in a built-in 5 x 7 pixel
// font; written as a 24-bit uncompressed bottom-up BMP, the format every Windows reads.
// Tones: 8-bit unsigned PCM mono WAV files of short sine sweeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kav::tools {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// Linear blend from `from` (t = 0) to `to` (t = 1).
Rgb blend(Rgb from, Rgb to, double t);

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb pixel(int x, int y) const;
  // Pixels outside the canvas are ignored by every drawing operation.
  void set(int x, int y, Rgb colour);
  void fillRect(int left, int top, int width, int height, Rgb colour);
  // A frame `thickness` pixels wide just inside the rectangle.
  void frameRect(int left, int top, int width, int height, int thickness, Rgb colour);
  // Each row blends from `top` (first row) to `bottom` (last row).
  void verticalGradient(Rgb top, Rgb bottom);

  // Text in the pixel font, each font pixel drawn as a `scale` x `scale` square, with its top
  // left at x, y. Letters are drawn as capitals; a character the font lacks is drawn as a blank.
  void drawText(int x, int y, const std::string& text, int scale, Rgb colour);
  // The same, centred horizontally on the canvas.
  void drawTextCentred(int y, const std::string& text, int scale, Rgb colour);
  // The width and height in pixels drawText gives.
  static int textWidth(const std::string& text, int scale);
  static int textHeight(int scale);

  // The canvas as the bytes of a 24-bit BMP file.
  std::string bmpBytes() const;

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;  // row by row, top row first
};

// A WAV file (8-bit unsigned PCM, mono, 22050 Hz) of a sine tone sweeping from `startHz` to
// `endHz` over `milliseconds`, at `volume` (0 to 1), with short fades at both ends.
std::string toneWavBytes(double startHz, double endHz, int milliseconds, double volume);

// Writes `bytes` as the whole file `path`. False when it cannot be written.
bool writeFile(const std::string& path, const std::string& bytes);

}  // namespace kav::tools
