#include "platform/win32/dpi_scale.h"

#include <cmath>

namespace kav::win32 {

namespace {

// Rounded towards minus infinity, also for negative numerators (places left of the screen).
long long floorDiv(long long numerator, long long denominator) {
  long long quotient = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
  return quotient;
}

}  // namespace

int DpiScale::toPhysical(int edge) const {
  // round(edge * dpi / 96) with a half rounded up, in whole numbers.
  return static_cast<int>(floorDiv(2LL * edge * dpi_ + kBaseDpi, 2LL * kBaseDpi));
}

PixelRect DpiScale::toPhysical(const PixelRect& model) const {
  const int left = toPhysical(model.left);
  const int top = toPhysical(model.top);
  return PixelRect{left, top, toPhysical(model.right()) - left, toPhysical(model.bottom()) - top};
}

int DpiScale::toModel(int physical) const {
  // The largest model pixel m with toPhysical(m) <= physical:
  // 2 m dpi + 96 < 192 (physical + 1), that is m dpi < 96 physical + 48.
  return static_cast<int>(floorDiv(static_cast<long long>(kBaseDpi) * physical + kBaseDpi / 2 - 1,
                                   dpi_));
}

int DpiScale::thickness(int modelWidth) const {
  const int physical = toPhysical(modelWidth) - toPhysical(0);
  return physical > 1 ? physical : 1;
}

PixelRect physicalWindowRect(const PixelRect& modelOuter, const FrameInsets& modelFrame,
                             const FrameInsets& realFrame, const DpiScale& scale) {
  const int clientLeft = modelOuter.left + modelFrame.left;
  const int clientTop = modelOuter.top + modelFrame.top;
  const int clientRight = modelOuter.right() - modelFrame.right;
  const int clientBottom = modelOuter.bottom() - modelFrame.bottom;
  const int left = scale.toPhysical(clientLeft) - realFrame.left;
  const int top = scale.toPhysical(clientTop) - realFrame.top;
  const int right = scale.toPhysical(clientRight) + realFrame.right;
  const int bottom = scale.toPhysical(clientBottom) + realFrame.bottom;
  return PixelRect{left, top, right - left, bottom - top};
}

ModelRect modelWindowRect(const PixelRect& physicalOuter, const FrameInsets& modelFrame,
                          const FrameInsets& realFrame, const DpiScale& scale) {
  const double clientLeft = scale.toModelExact(physicalOuter.left + realFrame.left);
  const double clientTop = scale.toModelExact(physicalOuter.top + realFrame.top);
  const double clientRight = scale.toModelExact(physicalOuter.right() - realFrame.right);
  const double clientBottom = scale.toModelExact(physicalOuter.bottom() - realFrame.bottom);
  const double left = clientLeft - modelFrame.left;
  const double top = clientTop - modelFrame.top;
  return ModelRect{left, top, clientRight + modelFrame.right - left,
                   clientBottom + modelFrame.bottom - top};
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
