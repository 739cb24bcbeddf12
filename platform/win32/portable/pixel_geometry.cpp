#include "platform/win32/portable/pixel_geometry.h"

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

PixelRect controlPixelRectInContainer(const Control& control) {
  const Window& window = control.owner();
  return toPixels(control.left(), control.top(), control.width(), control.height(),
                  window.twipsPerPixelX(), window.twipsPerPixelY());
}

PixelRect controlPixelRect(const Control& control) {
  const Window& window = control.owner();
  PixelRect rect = controlPixelRectInContainer(control);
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

bool drawnByWindow(const Control& control) {
  switch (control.kind()) {
    case ControlKind::Image:
    case ControlKind::Label:
    case ControlKind::PictureBox:
    case ControlKind::Shape:
    case ControlKind::Line:
      return true;
    default:
      return false;
  }
}

bool takesMouse(const Control& control) {
  return drawnByWindow(control) && control.kind() != ControlKind::Shape &&
         control.kind() != ControlKind::Line;
}

namespace {

Control* topmostAt(const Window& window, int x, int y, bool anyArea, const Control* area) {
  const std::vector<Control*>& controls = window.controls();
  // Picture boxes lie above every other windowless control; look for one first, topmost (last
  // created) first.
  for (const bool pictureBoxes : {true, false}) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      Control& control = **it;
      if (!takesMouse(control)) continue;
      if ((control.kind() == ControlKind::PictureBox) != pictureBoxes) continue;
      if (!anyArea && control.container() != area) continue;
      if (!control.enabled() || !shownOnWindow(control)) continue;
      if (controlPixelRect(control).contains(x, y)) return &control;
    }
  }
  return nullptr;
}

}  // namespace

Control* mouseTargetAt(const Window& window, int x, int y) {
  return topmostAt(window, x, y, true, nullptr);
}

Control* mouseTargetIn(const Window& window, const Control* area, int x, int y) {
  return topmostAt(window, x, y, false, area);
}

}  // namespace kav::win32
