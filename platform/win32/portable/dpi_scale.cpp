#include "platform/win32/portable/dpi_scale.h"

#include <cmath>

namespace kav::win32 {

namespace {

// floor((value * multiplier + offset) / divisor) for a divisor and a multiplier of at least 1
// and an offset of at least 0 (rest * multiplier + offset, below, fits an int for any DPI
// below 2^22), as the int that the exact whole number wraps to modulo 2^32, in 32-bit
// arithmetic alone (a 64-bit division would bring the C runtime's
// division helpers in). With value = whole * divisor + rest (0 <= rest < divisor), the
// quotient is whole * multiplier + floor((rest * multiplier + offset) / divisor).
int scaledFloor(int value, int multiplier, int offset, int divisor) {
  int whole = value / divisor;
  int rest = value % divisor;
  if (rest < 0) {
    rest += divisor;
    --whole;
  }
  const unsigned quotient = static_cast<unsigned>(whole) * static_cast<unsigned>(multiplier) +
                            static_cast<unsigned>((rest * multiplier + offset) / divisor);
  return static_cast<int>(quotient);
}

}  // namespace

int DpiScale::toPhysical(int edge) const {
  // round(edge * dpi / 96) with a half rounded up, in whole numbers.
  return scaledFloor(edge, dpi_, kBaseDpi / 2, kBaseDpi);
}

PixelRect DpiScale::toPhysical(const PixelRect& model) const {
  const int left = toPhysical(model.left);
  const int top = toPhysical(model.top);
  return PixelRect{left, top, toPhysical(model.right()) - left, toPhysical(model.bottom()) - top};
}

int DpiScale::toModel(int physical) const {
  // The largest model pixel m with toPhysical(m) <= physical:
  // 2 m dpi + 96 < 192 (physical + 1), that is m dpi < 96 physical + 48.
  return scaledFloor(physical, kBaseDpi, kBaseDpi / 2 - 1, dpi_);
}

int DpiScale::thickness(int modelWidth) const {
  const int physical = toPhysical(modelWidth) - toPhysical(0);
  return physical > 1 ? physical : 1;
}

namespace {

// The place along one side (left or top): the share `modelPlace / modelFree` of the free room,
// rounded to the nearest pixel; nullopt-like false when the model has no free room to share.
bool sharedPlace(double modelPlace, int modelFree, int physicalFree, double& place) {
  if (modelFree == 0) return false;
  place = modelPlace * physicalFree / modelFree;
  return true;
}

int nearest(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

PixelRect physicalWindowRect(const PixelRect& modelOuter, const FrameInsets& modelFrame,
                             const FrameInsets& realFrame, const DpiScale& scale,
                             const ScreenSize& screen) {
  const int clientLeft = modelOuter.left + modelFrame.left;
  const int clientTop = modelOuter.top + modelFrame.top;
  const int clientRight = modelOuter.right() - modelFrame.right;
  const int clientBottom = modelOuter.bottom() - modelFrame.bottom;
  PixelRect rect;
  rect.left = scale.toPhysical(clientLeft) - realFrame.left;
  rect.top = scale.toPhysical(clientTop) - realFrame.top;
  rect.width = scale.toPhysical(clientRight) + realFrame.right - rect.left;
  rect.height = scale.toPhysical(clientBottom) + realFrame.bottom - rect.top;
  double place = 0;
  if (screen.modelWidth > 0 &&
      sharedPlace(modelOuter.left, screen.modelWidth - modelOuter.width,
                  screen.physicalWidth - rect.width, place)) {
    rect.left = nearest(place);
  }
  if (screen.modelHeight > 0 &&
      sharedPlace(modelOuter.top, screen.modelHeight - modelOuter.height,
                  screen.physicalHeight - rect.height, place)) {
    rect.top = nearest(place);
  }
  return rect;
}

ModelRect modelWindowRect(const PixelRect& physicalOuter, const FrameInsets& modelFrame,
                          const FrameInsets& realFrame, const DpiScale& scale,
                          const ScreenSize& screen) {
  const double clientLeft = scale.toModelExact(physicalOuter.left + realFrame.left);
  const double clientTop = scale.toModelExact(physicalOuter.top + realFrame.top);
  const double clientRight = scale.toModelExact(physicalOuter.right() - realFrame.right);
  const double clientBottom = scale.toModelExact(physicalOuter.bottom() - realFrame.bottom);
  ModelRect rect;
  rect.left = clientLeft - modelFrame.left;
  rect.top = clientTop - modelFrame.top;
  rect.width = clientRight + modelFrame.right - rect.left;
  rect.height = clientBottom + modelFrame.bottom - rect.top;
  // The share of the free room, back: physical free room to model free room.
  const double modelFreeWidth = screen.modelWidth - rect.width;
  const double modelFreeHeight = screen.modelHeight - rect.height;
  const int physicalFreeWidth = screen.physicalWidth - physicalOuter.width;
  const int physicalFreeHeight = screen.physicalHeight - physicalOuter.height;
  if (screen.modelWidth > 0 && physicalFreeWidth != 0 && modelFreeWidth != 0) {
    rect.left = physicalOuter.left * modelFreeWidth / physicalFreeWidth;
  }
  if (screen.modelHeight > 0 && physicalFreeHeight != 0 && modelFreeHeight != 0) {
    rect.top = physicalOuter.top * modelFreeHeight / physicalFreeHeight;
  }
  return rect;
}

FrameInsets baseFrameOf(const FrameInsets& realFrame, const DpiScale& scale) {
  const auto side = [&](int physical) {
    return static_cast<int>(std::floor(scale.toModelExact(physical) + 0.5));
  };
  return FrameInsets{side(realFrame.left), side(realFrame.top), side(realFrame.right),
                     side(realFrame.bottom)};
}

PixelRect physicalControlRectInContainer(const Control& control, const DpiScale& scale) {
  PixelRect rect = scale.toPhysical(controlPixelRect(control));
  if (const Control* frame = control.container()) {
    const PixelRect origin = scale.toPhysical(controlPixelRect(*frame));
    rect.left -= origin.left;
    rect.top -= origin.top;
  }
  return rect;
}

}  // namespace kav::win32
