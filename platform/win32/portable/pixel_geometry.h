// Where the portable model's twips land in pixels, and which control the mouse is over.
//
// Portable C++17 (no <windows.h>): the Win32 window peer uses it, and host tests check it.
//
// Every conversion is the one the programs rely on: a pixel value is the twips value divided by
// the twips-per-pixel factor of its direction (x and widths horizontal, y and heights vertical),
// rounded to the nearest whole pixel, a half to the even neighbour (kav::roundHalfEven).
#pragma once

#include "platform/controls.h"

namespace kav::win32 {

// A rectangle in pixels: left and top, then width and height.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }
  int bottom() const { return top + height; }
  // True when pixel (x, y) lies inside: left <= x < right, top <= y < bottom.
  bool contains(int x, int y) const { return x >= left && x < right() && y >= top && y < bottom(); }
  bool operator==(const PixelRect& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
  bool operator!=(const PixelRect& other) const { return !(*this == other); }
};

// The window's outer place and size in screen pixels, as its model holds them.
PixelRect windowPixelRect(const Window& window);

// The outer rectangle to give the real window: the model's, except that a window with a title
// bar is never lower than `minimumCaptionedHeight` (its title bar and frame around an empty
// client area). Without a caption the model's rectangle is used as it is.
PixelRect realWindowRect(const Window& window, int minimumCaptionedHeight);

// A control's rectangle in pixels of its window's client area. A control inside a frame is
// offset by the frames it sits in.
PixelRect controlPixelRect(const Control& control);

// A control's rectangle in pixels of its container: the frame it sits in, or the window.
PixelRect controlPixelRectInContainer(const Control& control);

// True when the control and every frame it sits in are visible.
bool shownOnWindow(const Control& control);

// Controls the window draws itself (windowless): images, labels, picture boxes, shapes and
// lines. Every other kind is a real child window that the system draws and gives its mouse.
bool drawnByWindow(const Control& control);

// The windowless controls that receive the mouse: images, labels and picture boxes. Shapes and
// lines are drawing only; the mouse goes to what lies below them.
bool takesMouse(const Control& control);

// The control that receives the mouse at client pixel (x, y) of the window: the topmost shown
// and enabled picture box there (a later-created one lies above an earlier one), else the
// topmost such image or label (the same rule among them), else nullptr.
Control* mouseTargetAt(const Window& window, int x, int y);

// The same, among the controls that lie straight on `area` only: a frame, whose real window
// received the mouse message, or nullptr for the window's own client area. (x, y) are still
// client pixels of the window.
Control* mouseTargetIn(const Window& window, const Control* area, int x, int y);

}  // namespace kav::win32
