// Turns the mouse of one window's client area into the mouse events of its windowless controls
// (images and picture boxes), with the rules the programs rely on:
//
// - A move reaches the control under the pointer (mouseTargetAt), or nothing.
// - A press starts a hold on the control under the pointer. Until every mouse button is
//   released, that control receives every move, press and release, wherever the pointer is,
//   and no other control gets anything. A press over no control holds on to nothing, so nothing
//   receives the moves of that hold.
// - A primary-button press and its release give MouseDown, MouseUp, then Click when the
//   release lies inside the pressed control's own rectangle (as it is at the release), whatever
//   lies above the control there: a control dragged over another keeps its click, as a push
//   button decides it. A release outside that rectangle gives no Click. Other buttons give
//   MouseDown and MouseUp only.
// - In a window that reports double-clicks (Window::doubleClicks), the second press of a
//   double-click on the same control gives DblClick instead of MouseDown, and its release
//   MouseUp alone, without Click. In one that does not, it is an ordinary press.
// - When the system takes the capture away during a hold (another window grabbed the mouse),
//   the holding control receives a MouseUp for each button still held, and no Click, so the
//   program never stays in a pressed state waiting for a release that will not come.
//
// Positions arrive in client pixels and leave as twips from the control's top-left corner, in
// the VB argument form: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
//
// Handlers run inside these calls and may do anything, including pumping events (which calls
// back into the router) and destroying controls (the peer then calls forget()).
//
// Portable C++17: the Win32 window peer feeds it window messages; host tests feed it directly.
#pragma once

#include <functional>
#include <vector>

#include "platform/controls.h"

namespace kav::win32 {

namespace mouse {
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 4;
// The shift state of a mouse event is that of a key event (platform/controls.h).
constexpr int kShift = key::kShiftMask;
constexpr int kCtrl = key::kCtrlMask;
constexpr int kAlt = key::kAltMask;
}  // namespace mouse

class MouseRouter {
 public:
  // `setCapture(true)` asks the platform to send the window every mouse message from now on
  // (a hold began); `setCapture(false)` gives that up (the last button was released).
  MouseRouter(Window& window, std::function<void(bool capture)> setCapture);
  MouseRouter(const MouseRouter&) = delete;
  MouseRouter& operator=(const MouseRouter&) = delete;

  // Positions are client pixels of the window. `area` is where the system delivered the message
  // outside a hold: a frame's real window, or nullptr for the window's own client area; only
  // the controls straight on it can be under the pointer there.
  //
  // The pointer moved to (x, y); `buttons` are the mouse buttons now down.
  void moved(int x, int y, int buttons, int shift, const Control* area = nullptr);
  // `button` went down at (x, y). `secondClick`: the system reports it as the second press of a
  // double-click.
  void pressed(int button, int x, int y, int shift, bool secondClick,
               const Control* area = nullptr);
  // `button` went up at (x, y). (A hold has the capture: the window gets the release wherever
  // the pointer is.)
  void released(int button, int x, int y, int shift);
  // The capture was taken away by the system while a hold may be on.
  void captureLost(int x, int y, int shift);
  // `control` is being destroyed: no event may reach it any more.
  void forget(const Control& control);

  // True from a press until every button is released: the window must keep the capture.
  bool holding() const { return holding_; }

 private:
  // A control an event sequence is about to reach; cleared by forget() when it goes away.
  struct Watch {
    Watch(MouseRouter& router, Control* control);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    MouseRouter& router;
    Control* control;
  };

  Twips xTwips(const Control& control, int x) const;
  Twips yTwips(const Control& control, int y) const;
  void endHold();

  Window& window_;
  std::function<void(bool)> setCapture_;
  bool holding_ = false;
  int heldButtons_ = 0;
  Control* holder_ = nullptr;  // the control of the current hold, nullptr for none
  bool clickArmed_ = false;    // the primary button went down on holder_ by a single press
  Control* lastPrimaryPress_ = nullptr;  // the control a double-click's second press must hit
  std::vector<Watch*> watches_;
};

}  // namespace kav::win32
