#include "platform/win32/pixel_geometry.h"

#include <algorithm>

namespace kav::win32 {

namespace {

PixelRect toPixels(Twips left, Twips top, Twips width, Twips height, double tppX, double tppY) {
  return PixelRect{roundHalfEven(left / tppX), roundHalfEven(top / tppY),
                   roundHalfEven(width / tppX), roundHalfEven(height / tppY)};
}

}  // namespace

PixelRect windowPixelRect(const Window& window) {
  return toPixels(window.left(), window.top(), window.width(), window.height(),
                  window.twipsPerPixelX(), window.twipsPerPixelY());
}

PixelRect realWindowRect(const Window& window, int minimumCaptionedHeight) {
  PixelRect rect = windowPixelRect(window);
  if (!window.caption().empty()) rect.height = std::max(rect.height, minimumCaptionedHeight);
  return rect;
}

PixelRect controlPixelRect(const Control& control) {
  const Window& window = control.owner();
  PixelRect rect = toPixels(control.left(), control.top(), control.width(), control.height(),
                            window.twipsPerPixelX(), window.twipsPerPixelY());
  for (const Control* frame = control.container(); frame != nullptr; frame = frame->container()) {
    rect.left += roundHalfEven(frame->left() / window.twipsPerPixelX());
    rect.top += roundHalfEven(frame->top() / window.twipsPerPixelY());
  }
  return rect;
}

bool shownOnWindow(const Control& control) {
  for (const Control* c = &control; c != nullptr; c = c->container()) {
    if (!c->visible()) return false;
  }
  return true;
}

Control* mouseTargetAt(const Window& window, int x, int y) {
  const std::vector<Control*>& controls = window.controls();
  // Picture boxes lie above every image, so look for one first, topmost (last created) first.
  for (const ControlKind kind : {ControlKind::PictureBox, ControlKind::Image}) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      Control& control = **it;
      if (control.kind() != kind) continue;
      if (!control.enabled() || !shownOnWindow(control)) continue;
      if (controlPixelRect(control).contains(x, y)) return &control;
    }
  }
  return nullptr;
}

}  // namespace kav::win32
