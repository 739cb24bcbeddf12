// How the portable model's pixels land on the monitor's physical pixels.
//
// Portable C++17 (no <windows.h>): the Win32 window peer uses it, and host tests check it.
//
// The model works in pixels of a 96-DPI screen (15 twips a pixel); a menu file's pixels are such
// pixels too. On a monitor of `dpi` dots per inch a window shows each model pixel as dpi / 96
// physical pixels. This is the one place where the two meet: window and control rectangles, the
// pointer's coordinates, and the size a picture is drawn at all go through it.
//
// Rectangles map edge by edge: an edge at model pixel p lies at physical pixel
// round(p * dpi / 96), a half rounded up. Two rectangles that touch in the model (one's right
// edge the other's left edge) therefore touch on the screen too, never overlapping and never
// leaving a gap, whatever the factor. A physical pixel maps back to the model pixel whose
// physical pixels hold it, so the pointer hits a control exactly where the control is drawn.
#pragma once

#include "platform/win32/portable/pixel_geometry.h"

namespace kav::win32 {

class DpiScale {
 public:
  static constexpr int kBaseDpi = 96;

  // A monitor of `dpi` dots per inch; anything below 1 counts as 96.
  explicit DpiScale(int dpi = kBaseDpi) : dpi_(dpi > 0 ? dpi : kBaseDpi) {}

  int dpi() const { return dpi_; }
  // Physical pixels per model pixel.
  double factor() const { return dpi_ / static_cast<double>(kBaseDpi); }
  // True when every model pixel is a whole number of physical pixels (96, 192, 288 DPI):
  // pictures are then scaled by repeating pixels, otherwise smoothly.
  bool wholeFactor() const { return dpi_ % kBaseDpi == 0; }

  // The physical place of the edge at model pixel `edge`.
  int toPhysical(int edge) const;
  // A model rectangle on the screen: its edges mapped, its size what lies between them.
  PixelRect toPhysical(const PixelRect& model) const;
  // The model pixel that the physical pixel `physical` belongs to: the last model pixel whose
  // left (or top) edge maps to `physical` or before it.
  int toModel(int physical) const;
  // A physical length or place in model pixels, fractions kept (for taking over a rectangle
  // that the system chose).
  double toModelExact(int physical) const { return physical / factor(); }
  // The physical thickness of a line `modelWidth` model pixels wide, at least 1.
  int thickness(int modelWidth) const;

  bool operator==(const DpiScale& other) const { return dpi_ == other.dpi_; }
  bool operator!=(const DpiScale& other) const { return dpi_ != other.dpi_; }

 private:
  int dpi_;
};

// The room a window's frame and title bar take at each side of its client area, in pixels.
struct FrameInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return left + right; }
  int height() const { return top + bottom; }
  bool operator==(const FrameInsets& other) const {
    return left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom;
  }
};

// A rectangle in model pixels with fractions, as the model takes a real rectangle over.
struct ModelRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The screen that windows are placed on: its width and height in the model's pixels (96-DPI
// pixels) and in physical ones. A zero size: none known.
struct ScreenSize {
  int modelWidth = 0;
  int modelHeight = 0;
  int physicalWidth = 0;
  int physicalHeight = 0;
};

// The real outer rectangle of a window whose outer rectangle in the model is `modelOuter`.
// `modelFrame` is the frame that the window's style has on a 96-DPI screen (the frame the model
// measured and allowed for), `realFrame` the one the system draws at the monitor's DPI.
//
// Size: the client area scales with the content; the frame around it is the system's own, so
// the client area is exactly `scale` times the model's client area (its edges mapped), whatever
// the frame's real size.
//
// Place: the window takes the same share of the screen's free room on each side as in the
// model, so a window at a corner or edge of the screen is flush with it and a centred one is
// centred, also where the real frame is not the model's frame scaled. Without a screen (or
// along a side where the window is exactly as large as the screen) the client area's edges
// are mapped and the frame put around them.
PixelRect physicalWindowRect(const PixelRect& modelOuter, const FrameInsets& modelFrame,
                             const FrameInsets& realFrame, const DpiScale& scale,
                             const ScreenSize& screen = ScreenSize{});

// The reverse: the model outer rectangle of a real outer rectangle (after a move by the user
// or the system, or the rectangle suggested when the window moved to a monitor of another DPI).
ModelRect modelWindowRect(const PixelRect& physicalOuter, const FrameInsets& modelFrame,
                          const FrameInsets& realFrame, const DpiScale& scale,
                          const ScreenSize& screen = ScreenSize{});

// The frame at 96 DPI of a style whose frame at `scale` is `realFrame`, for systems that cannot
// say it themselves: each side scaled back and rounded to the nearest pixel.
FrameInsets baseFrameOf(const FrameInsets& realFrame, const DpiScale& scale);

// A control's physical rectangle in its container (the window's client area or the frame it sits
// in): both mapped from client coordinates of the window, so that controls in different frames
// still line up.
PixelRect physicalControlRectInContainer(const Control& control, const DpiScale& scale);

}  // namespace kav::win32
