// The mouse rules of the windowless controls: which control a move reaches, the hold that a press
// starts, Click after a release over the same control, DblClick in place of the second press, and
// a lost capture ending the hold. Each case feeds a sequence of client-pixel mouse events into
// the router of a small menu window and compares the events its controls raised.
#include "platform/win32/portable/mouse_router.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace kav::win32 {
namespace {

using mouse::kLeft;
using mouse::kMiddle;
using mouse::kRight;

// Passes the removal of a control to the router, as the Win32 peer does.
class ForgettingPeer : public WindowPeer {
 public:
  MouseRouter* router = nullptr;
  void windowChanged(Property) override {}
  void activate() override {}
  void controlAdded(Control&) override {}
  void controlChanged(Control&, Property) override {}
  void controlRemoved(Control& control) override {
    if (router != nullptr) router->forget(control);
  }
};

// A menu window at 15 twips per pixel: the background Image1 (0,0 300x200 pixels) and the
// button slots LButton(0) at 20,20 and LButton(1) right below it at 20,50, each 100x30, with
// no gap. Pixel 400,100 lies outside every control.
class MenuWindow {
 public:
  MenuWindow() : window("Form1", 15, 15), background(window, "Image1"), buttons(window, "LButton") {
    background.move(0, 0, 300 * 15, 200 * 15);
    buttons[0].move(20 * 15, 20 * 15, 100 * 15, 30 * 15);
    buttons.load(1);
    buttons[1].move(20 * 15, 50 * 15, 100 * 15, 30 * 15);
    buttons[1].setVisible(true);
    auto peer = std::make_unique<ForgettingPeer>();
    peer_ = peer.get();
    window.setPeer(std::move(peer));
    router = std::make_unique<MouseRouter>(window, [this](bool capture) {
      events.push_back(capture ? "capture" : "release capture");
    });
    peer_->router = router.get();
    wire();
  }
  // The controls go after the router: their removal must not reach it.
  ~MenuWindow() { peer_->router = nullptr; }

  // Each event as "<control> <event> <button> <shift> <x twips>,<y twips>".
  void wire() {
    const auto text = [](int b, int s, Twips x, Twips y) {
      return " " + std::to_string(b) + " " + std::to_string(s) + " " +
             std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    };
    background.onMouseMove = [this, text](int b, int s, Twips x, Twips y) {
      events.push_back("Image1 MouseMove" + text(b, s, x, y));
    };
    background.onMouseDown = [this, text](int b, int s, Twips x, Twips y) {
      events.push_back("Image1 MouseDown" + text(b, s, x, y));
    };
    background.onMouseUp = [this, text](int b, int s, Twips x, Twips y) {
      events.push_back("Image1 MouseUp" + text(b, s, x, y));
    };
    background.onClick = [this] { events.push_back("Image1 Click"); };
    buttons.onMouseMove = [this, text](int i, int b, int s, Twips x, Twips y) {
      events.push_back("LButton(" + std::to_string(i) + ") MouseMove" + text(b, s, x, y));
    };
    buttons.onMouseDown = [this, text](int i, int b, int s, Twips x, Twips y) {
      events.push_back("LButton(" + std::to_string(i) + ") MouseDown" + text(b, s, x, y));
    };
    buttons.onMouseUp = [this, text](int i, int b, int s, Twips x, Twips y) {
      events.push_back("LButton(" + std::to_string(i) + ") MouseUp" + text(b, s, x, y));
    };
    buttons.onClick = [this](int i) {
      events.push_back("LButton(" + std::to_string(i) + ") Click");
    };
    buttons.onDblClick = [this](int i) {
      events.push_back("LButton(" + std::to_string(i) + ") DblClick");
    };
  }

  Window window;
  Image background;
  ControlArray<PictureBox> buttons;
  std::unique_ptr<MouseRouter> router;
  std::vector<std::string> events;

 private:
  ForgettingPeer* peer_ = nullptr;
};

// One mouse event as the window reports it.
struct Input {
  enum Kind { Move, Press, SecondPress, Release, CaptureLost } kind;
  int button;  // for Move: the buttons held
  int x;
  int y;
  int shift = 0;
};

void feed(MenuWindow& menu, const std::vector<Input>& inputs) {
  for (const Input& in : inputs) {
    switch (in.kind) {
      case Input::Move:
        menu.router->moved(in.x, in.y, in.button, in.shift);
        break;
      case Input::Press:
        menu.router->pressed(in.button, in.x, in.y, in.shift, false);
        break;
      case Input::SecondPress:
        menu.router->pressed(in.button, in.x, in.y, in.shift, true);
        break;
      case Input::Release:
        menu.router->released(in.button, in.x, in.y, in.shift);
        break;
      case Input::CaptureLost:
        menu.router->captureLost(in.x, in.y, in.shift);
        break;
    }
  }
}

struct MouseCase {
  const char* name;
  std::vector<Input> inputs;
  std::vector<std::string> expected;
};

const MouseCase kMouseCases[] = {
    {"moves reach the control under the pointer; the buttons lie above the background",
     {{Input::Move, 0, 5, 5},
      {Input::Move, 0, 25, 22},
      {Input::Move, 0, 25, 49},
      {Input::Move, 0, 25, 50},
      {Input::Move, 0, 400, 100}},
     {"Image1 MouseMove 0 0 75,75", "LButton(0) MouseMove 0 0 75,30",
      "LButton(0) MouseMove 0 0 75,435", "LButton(1) MouseMove 0 0 75,0"}},
    {"a primary press and release gives MouseDown, MouseUp, Click",
     {{Input::Press, kLeft, 30, 30}, {Input::Release, kLeft, 31, 32}},
     {"capture", "LButton(0) MouseDown 1 0 150,150", "release capture",
      "LButton(0) MouseUp 1 0 165,180", "LButton(0) Click"}},
    {"during a hold the pressed control gets every move, wherever the pointer is",
     {{Input::Press, kLeft, 30, 30},
      {Input::Move, kLeft, 30, 60},
      {Input::Move, kLeft, 5, 5},
      {Input::Move, kLeft, 500, -40},
      {Input::Release, kLeft, 500, -40}},
     {"capture", "LButton(0) MouseDown 1 0 150,150", "LButton(0) MouseMove 1 0 150,600",
      "LButton(0) MouseMove 1 0 -225,-225", "LButton(0) MouseMove 1 0 7200,-900", "release capture",
      "LButton(0) MouseUp 1 0 7200,-900"}},
    {"a release over another control gives the pressed control MouseUp and no Click",
     {{Input::Press, kLeft, 30, 30}, {Input::Release, kLeft, 30, 60}},
     {"capture", "LButton(0) MouseDown 1 0 150,150", "release capture",
      "LButton(0) MouseUp 1 0 150,600"}},
    {"other buttons give MouseDown and MouseUp only",
     {{Input::Press, kRight, 30, 30},
      {Input::Release, kRight, 30, 30},
      {Input::Press, kMiddle, 30, 60},
      {Input::Release, kMiddle, 30, 60}},
     {"capture", "LButton(0) MouseDown 2 0 150,150", "release capture",
      "LButton(0) MouseUp 2 0 150,150", "capture", "LButton(1) MouseDown 4 0 150,150",
      "release capture", "LButton(1) MouseUp 4 0 150,150"}},
    {"the second press of a double-click is DblClick, its release MouseUp alone",
     {{Input::Press, kLeft, 30, 30},
      {Input::Release, kLeft, 30, 30},
      {Input::SecondPress, kLeft, 31, 31},
      {Input::Release, kLeft, 31, 31}},
     {"capture", "LButton(0) MouseDown 1 0 150,150", "release capture",
      "LButton(0) MouseUp 1 0 150,150", "LButton(0) Click", "capture", "LButton(0) DblClick",
      "release capture", "LButton(0) MouseUp 1 0 165,165"}},
    {"a double-click whose presses land on two controls is two clicks",
     {{Input::Press, kLeft, 30, 48},
      {Input::Release, kLeft, 30, 48},
      {Input::SecondPress, kLeft, 30, 51},
      {Input::Release, kLeft, 30, 51}},
     {"capture", "LButton(0) MouseDown 1 0 150,420", "release capture",
      "LButton(0) MouseUp 1 0 150,420", "LButton(0) Click", "capture",
      "LButton(1) MouseDown 1 0 150,15", "release capture", "LButton(1) MouseUp 1 0 150,15",
      "LButton(1) Click"}},
    {"a right-button double-click is two plain presses",
     {{Input::Press, kRight, 30, 30},
      {Input::Release, kRight, 30, 30},
      {Input::SecondPress, kRight, 30, 30},
      {Input::Release, kRight, 30, 30}},
     {"capture", "LButton(0) MouseDown 2 0 150,150", "release capture",
      "LButton(0) MouseUp 2 0 150,150", "capture", "LButton(0) MouseDown 2 0 150,150",
      "release capture", "LButton(0) MouseUp 2 0 150,150"}},
    {"a press over no control holds on to nothing: no control gets that hold's moves",
     {{Input::Press, kLeft, 400, 100},
      {Input::Move, kLeft, 30, 30},
      {Input::Release, kLeft, 30, 30},
      {Input::Move, 0, 30, 31}},
     {"capture", "release capture", "LButton(0) MouseMove 0 0 150,165"}},
    {"a further button during a hold belongs to the holding control",
     {{Input::Press, kLeft, 30, 30},
      {Input::Press, kRight, 30, 60},
      {Input::Release, kRight, 30, 60},
      {Input::Release, kLeft, 30, 30}},
     {"capture", "LButton(0) MouseDown 1 0 150,150", "LButton(0) MouseDown 2 0 150,600",
      "LButton(0) MouseUp 2 0 150,600", "release capture", "LButton(0) MouseUp 1 0 150,150",
      "LButton(0) Click"}},
    {"a right-button release during a left-button hold reaches the held control, and the "
     "hold goes on",
     {{Input::Press, kLeft, 30, 30},
      {Input::Press, kRight, 30, 30},
      {Input::Release, kRight, 30, 60},
      {Input::Move, kLeft, 30, 60},
      {Input::Release, kLeft, 30, 30}},
     {"capture", "LButton(0) MouseDown 1 0 150,150", "LButton(0) MouseDown 2 0 150,150",
      "LButton(0) MouseUp 2 0 150,600", "LButton(0) MouseMove 1 0 150,600", "release capture",
      "LButton(0) MouseUp 1 0 150,150", "LButton(0) Click"}},
    {"a lost capture ends the hold with MouseUp and no Click",
     {{Input::Press, kLeft, 30, 30},
      {Input::CaptureLost, 0, 30, 30},
      {Input::Release, kLeft, 30, 30},
      {Input::Move, 0, 30, 60}},
     {"capture", "LButton(0) MouseDown 1 0 150,150", "LButton(0) MouseUp 1 0 150,150",
      "LButton(1) MouseMove 0 0 150,150"}},
    {"a release whose press the window never saw reaches nothing",
     {{Input::Release, kLeft, 30, 30}, {Input::CaptureLost, 0, 30, 30}},
     {}},
    {"the shift state is passed on",
     {{Input::Move, 0, 30, 30, mouse::kShift | mouse::kCtrl}},
     {"LButton(0) MouseMove 0 3 150,150"}},
};

TEST(MouseRouter, FollowsTheMouseRulesOfWindowlessControls) {
  for (const MouseCase& c : kMouseCases) {
    SCOPED_TRACE(c.name);
    MenuWindow menu;
    feed(menu, c.inputs);
    EXPECT_EQ(menu.events, c.expected);
  }
}

TEST(MouseRouter, HiddenAndDisabledControlsLetTheMouseThrough) {
  MenuWindow menu;
  menu.buttons[0].setVisible(false);
  menu.buttons[1].setEnabled(false);
  feed(menu, {{Input::Move, 0, 30, 30}, {Input::Move, 0, 30, 60}});
  EXPECT_EQ(menu.events, (std::vector<std::string>{"Image1 MouseMove 0 0 450,450",
                                                   "Image1 MouseMove 0 0 450,900"}));
}

TEST(MouseRouter, ALaterPictureBoxLiesAboveAnEarlierOneAndEveryImage) {
  MenuWindow menu;
  menu.buttons.load(2);
  menu.buttons[2].move(60 * 15, 20 * 15, 100 * 15, 30 * 15);  // overlaps the right of slot 0
  menu.buttons[2].setVisible(true);
  Image laterImage(menu.window, "Image2");  // created last, still below every picture box
  laterImage.move(0, 0, 300 * 15, 200 * 15);
  laterImage.onMouseMove = [&menu](int, int, Twips, Twips) { menu.events.push_back("Image2"); };
  feed(menu, {{Input::Move, 0, 30, 30}, {Input::Move, 0, 70, 30}, {Input::Move, 0, 5, 5}});
  EXPECT_EQ(menu.events, (std::vector<std::string>{"LButton(0) MouseMove 0 0 150,150",
                                                   "LButton(2) MouseMove 0 0 150,150", "Image2"}));
}

// The click belongs to the pressed control while the release lies inside its own rectangle,
// also where another control lies above it there; outside it no click comes.
TEST(MouseRouter, AReleaseInsideThePressedControlIsItsClickWhateverLiesAboveIt) {
  struct Case {
    const char* name;
    int releaseX, releaseY;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"over slot 2, which lies above the right of slot 0", 70, 30,
       {"capture", "LButton(0) MouseDown 1 0 150,150", "release capture",
        "LButton(0) MouseUp 1 0 750,150", "LButton(0) Click"}},
      {"over slot 2 beyond slot 0's edge", 125, 30,
       {"capture", "LButton(0) MouseDown 1 0 150,150", "release capture",
        "LButton(0) MouseUp 1 0 1575,150"}},
      {"over the background", 10, 10,
       {"capture", "LButton(0) MouseDown 1 0 150,150", "release capture",
        "LButton(0) MouseUp 1 0 -150,-150"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuWindow menu;
    menu.buttons.load(2);
    menu.buttons[2].move(60 * 15, 20 * 15, 100 * 15, 30 * 15);
    menu.buttons[2].setVisible(true);
    feed(menu, {{Input::Press, kLeft, 30, 30}, {Input::Release, kLeft, c.releaseX, c.releaseY}});
    EXPECT_EQ(menu.events, c.expected);
  }
}

// A control moved during its hold (a dragged button) is judged where it is at the release.
TEST(MouseRouter, AControlDraggedOverAnotherKeepsItsClick) {
  MenuWindow menu;
  menu.buttons.onMouseMove = [&menu](int index, int, int, Twips, Twips) {
    menu.buttons[index].move(20 * 15, 45 * 15, 100 * 15, 30 * 15);  // over most of slot 1
  };
  feed(menu, {{Input::Press, kLeft, 30, 30},
              {Input::Move, kLeft, 30, 60},
              {Input::Release, kLeft, 30, 60}});
  EXPECT_EQ(menu.events, (std::vector<std::string>{"capture", "LButton(0) MouseDown 1 0 150,150",
                                                   "release capture",
                                                   "LButton(0) MouseUp 1 0 150,225",
                                                   "LButton(0) Click"}));
}

// A window that reports no double-clicks (the editor's) makes every press a press.
TEST(MouseRouter, WithoutDoubleClicksTheSecondPressIsAPressAndItsReleaseAClick) {
  MenuWindow menu;
  menu.window.setDoubleClicks(false);
  feed(menu, {{Input::Press, kLeft, 30, 30},
              {Input::Release, kLeft, 30, 30},
              {Input::SecondPress, kLeft, 31, 31},
              {Input::Release, kLeft, 31, 31}});
  EXPECT_EQ(menu.events,
            (std::vector<std::string>{"capture", "LButton(0) MouseDown 1 0 150,150",
                                      "release capture", "LButton(0) MouseUp 1 0 150,150",
                                      "LButton(0) Click", "capture",
                                      "LButton(0) MouseDown 1 0 165,165", "release capture",
                                      "LButton(0) MouseUp 1 0 165,165", "LButton(0) Click"}));
}

TEST(MouseRouter, ControlsInAFrameGetTheMouseThroughTheFramesWindowAndKeepTheirHold) {
  MenuWindow menu;
  Frame frame(menu.window, "Frame1");
  frame.move(150 * 15, 100 * 15, 100 * 15, 80 * 15);  // over the background, beside the buttons
  Image nudge(menu.window, "Nudge");
  nudge.setContainer(&frame);
  nudge.move(10 * 15, 10 * 15, 20 * 15, 20 * 15);
  nudge.onMouseDown = [&menu](int b, int, Twips x, Twips y) {
    menu.events.push_back("Nudge MouseDown " + std::to_string(b) + " " +
                          std::to_string(static_cast<int>(x)) + "," +
                          std::to_string(static_cast<int>(y)));
  };
  nudge.onMouseUp = [&menu](int, int, Twips, Twips) { menu.events.push_back("Nudge MouseUp"); };
  nudge.onClick = [&menu] { menu.events.push_back("Nudge Click"); };
  // Over the frame's ground the background under the frame gets nothing; the nudge cell gets the
  // press through the frame's window, and its release through the window that holds the capture.
  feed(menu, {{Input::Move, 0, 155, 105}});
  menu.router->moved(155, 105, 0, 0, &frame);
  menu.router->pressed(kLeft, 165, 115, 0, false, &frame);
  menu.router->released(kLeft, 166, 116, 0);
  EXPECT_EQ(menu.events, (std::vector<std::string>{"Image1 MouseMove 0 0 2325,1575", "capture",
                                                   "Nudge MouseDown 1 75,75", "release capture",
                                                   "Nudge MouseUp", "Nudge Click"}));
}

TEST(MouseRouter, NoEventReachesAControlRemovedByAHandler) {
  MenuWindow menu;
  // A release handler that rebuilds the buttons (as a menu switch does) removes the slot that
  // was pressed: its Click must not run, and the next hold must not reach it either.
  menu.buttons.onMouseUp = [&menu](int index, int, int, Twips, Twips) {
    menu.events.push_back("LButton(" + std::to_string(index) + ") MouseUp");
    menu.buttons.unload(1);
  };
  feed(menu,
       {{Input::Press, kLeft, 30, 60}, {Input::Release, kLeft, 30, 60}, {Input::Move, 0, 30, 60}});
  EXPECT_EQ(menu.events, (std::vector<std::string>{"capture", "LButton(1) MouseDown 1 0 150,150",
                                                   "release capture", "LButton(1) MouseUp",
                                                   "Image1 MouseMove 0 0 450,900"}));
}

TEST(MouseRouter, AControlRemovedDuringAHoldEndsItsEvents) {
  MenuWindow menu;
  feed(menu, {{Input::Press, kLeft, 30, 60}});
  menu.buttons.unload(1);
  feed(menu, {{Input::Move, kLeft, 30, 30}, {Input::Release, kLeft, 30, 30}});
  EXPECT_EQ(menu.events, (std::vector<std::string>{"capture", "LButton(1) MouseDown 1 0 150,150",
                                                   "release capture"}));
  EXPECT_FALSE(menu.router->holding());
}

TEST(MouseRouter, AHandlerThatPumpsEventsSeesTheHoldAlreadyOver) {
  MenuWindow menu;
  // The click of slot 0 runs an event pass in which a new press and release on slot 1 arrive.
  menu.buttons.onClick = [&menu](int index) {
    menu.events.push_back("LButton(" + std::to_string(index) + ") Click");
    if (index == 0) feed(menu, {{Input::Press, kLeft, 30, 60}, {Input::Release, kLeft, 30, 60}});
  };
  feed(menu, {{Input::Press, kLeft, 30, 30}, {Input::Release, kLeft, 30, 30}});
  EXPECT_EQ(menu.events, (std::vector<std::string>{
                             "capture", "LButton(0) MouseDown 1 0 150,150", "release capture",
                             "LButton(0) MouseUp 1 0 150,150", "LButton(0) Click", "capture",
                             "LButton(1) MouseDown 1 0 150,150", "release capture",
                             "LButton(1) MouseUp 1 0 150,150", "LButton(1) Click"}));
}

}  // namespace
}  // namespace kav::win32
