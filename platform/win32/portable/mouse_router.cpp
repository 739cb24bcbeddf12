#include "platform/win32/portable/mouse_router.h"

#include <algorithm>

#include "platform/win32/portable/pixel_geometry.h"

namespace kav::win32 {

MouseRouter::Watch::Watch(MouseRouter& r, Control* c) : router(r), control(c) {
  router.watches_.push_back(this);
}

MouseRouter::Watch::~Watch() {
  auto& watches = router.watches_;
  watches.erase(std::remove(watches.begin(), watches.end(), this), watches.end());
}

MouseRouter::MouseRouter(Window& window, std::function<void(bool)> setCapture)
    : window_(window), setCapture_(std::move(setCapture)) {}

Twips MouseRouter::xTwips(const Control& control, int x) const {
  return (x - controlPixelRect(control).left) * window_.twipsPerPixelX();
}

Twips MouseRouter::yTwips(const Control& control, int y) const {
  return (y - controlPixelRect(control).top) * window_.twipsPerPixelY();
}

void MouseRouter::moved(int x, int y, int buttons, int shift, const Control* area) {
  Control* target = holding_ ? holder_ : mouseTargetIn(window_, area, x, y);
  if (target == nullptr) return;
  target->raiseMouseMove(buttons, shift, xTwips(*target, x), yTwips(*target, y));
}

void MouseRouter::pressed(int button, int x, int y, int shift, bool secondClick,
                          const Control* area) {
  if (holding_) {
    // A further button during a hold belongs to the holding control too.
    heldButtons_ |= button;
    if (holder_ != nullptr) {
      holder_->raiseMouseDown(button, shift, xTwips(*holder_, x), yTwips(*holder_, y));
    }
    return;
  }
  Control* target = mouseTargetIn(window_, area, x, y);
  // The system pairs presses by time and place in the whole window; a double-click also needs
  // both presses on the same control.
  const bool doubleClick = secondClick && window_.doubleClicks() && button == mouse::kLeft &&
                           target != nullptr && target == lastPrimaryPress_;
  holding_ = true;
  heldButtons_ = button;
  holder_ = target;
  clickArmed_ = button == mouse::kLeft && !doubleClick;
  if (button == mouse::kLeft) lastPrimaryPress_ = doubleClick ? nullptr : target;
  setCapture_(true);
  if (target == nullptr) return;
  if (doubleClick) {
    target->raiseDblClick();
  } else {
    target->raiseMouseDown(button, shift, xTwips(*target, x), yTwips(*target, y));
  }
}

void MouseRouter::released(int button, int x, int y, int shift) {
  // A release whose press this window never saw (pressed elsewhere) reaches nothing.
  if (!holding_ || (heldButtons_ & button) == 0) return;
  heldButtons_ &= ~button;
  Control* holder = holder_;
  // The click is the holder's while the release lies inside its own rectangle, even where
  // another control lies above it there.
  const bool click = button == mouse::kLeft && clickArmed_ && holder != nullptr &&
                     shownOnWindow(*holder) && holder->enabled() &&
                     controlPixelRect(*holder).contains(x, y);
  if (button == mouse::kLeft) clickArmed_ = false;
  if (heldButtons_ == 0) endHold();
  if (holder == nullptr) return;
  Watch watch(*this, holder);
  holder->raiseMouseUp(button, shift, xTwips(*holder, x), yTwips(*holder, y));
  if (click && watch.control != nullptr) watch.control->raiseClick();
}

void MouseRouter::captureLost(int x, int y, int shift) {
  if (!holding_) return;
  Control* holder = holder_;
  const int held = heldButtons_;
  holding_ = false;
  heldButtons_ = 0;
  holder_ = nullptr;
  clickArmed_ = false;
  if (holder == nullptr) return;
  Watch watch(*this, holder);
  for (const int button : {mouse::kLeft, mouse::kRight, mouse::kMiddle}) {
    if ((held & button) == 0 || watch.control == nullptr) continue;
    watch.control->raiseMouseUp(button, shift, xTwips(*watch.control, x),
                                yTwips(*watch.control, y));
  }
}

void MouseRouter::forget(const Control& control) {
  if (holder_ == &control) holder_ = nullptr;
  if (lastPrimaryPress_ == &control) lastPrimaryPress_ = nullptr;
  for (Watch* watch : watches_) {
    if (watch->control == &control) watch->control = nullptr;
  }
}

void MouseRouter::endHold() {
  holding_ = false;
  heldButtons_ = 0;
  holder_ = nullptr;
  clickArmed_ = false;
  setCapture_(false);
}

}  // namespace kav::win32
