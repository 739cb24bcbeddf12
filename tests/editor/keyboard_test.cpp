// The editor by keyboard alone and for a screen reader: the preview's keys (selection with its
// focus rectangle, Enter and Space as a click, Ctrl+arrows moving the first button, each one
// undo step), the nudge pad's keys, and the preview's buttons as a reader is shown them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor_rig.h"
#include "platform/accessible_items.h"
#include "tests/accessible_events.h"

namespace kav::editor::testing_rig {
namespace {

using Strings = std::vector<std::string>;
using Change = AccessibleItems::Change;

constexpr int kShift = key::kShiftMask;
constexpr int kCtrl = key::kCtrlMask;
constexpr int kAlt = key::kAltMask;

// A started editor: a 300 x 200 background, 3 buttons of 40 x 20 pixels at 10, 10, gap 5; the
// third one without a link.
void start(Rig& rig) {
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  Menu menu;
  menu.top = "10";
  menu.left = "10";
  menu.gap = "5";
  rig.addButtons(menu, 3);
  menu.buttons[2].second = "";
  rig.menu("automenu.ini", menu);
  rig.load();
  rig.sys.clearCalls();
}

struct Key {
  int code;
  int shift;
};

// How many steps the undo history holds back from the present one (undoing them all).
int undoSteps(Rig& rig) {
  int steps = 0;
  while (rig.form->Undo()) ++steps;
  return steps;
}

TEST(EditorPreviewKeys, SelectClickAndMoveAsATable) {
  struct Case {
    std::vector<Key> keys;
    int selected;      // the slot selected after the keys, -1 for none
    size_t imageBoxes;  // the image boxes asked
    double left, top;  // the first button's place after the keys, pixels
    int undoSteps;
  };
  const std::vector<Case> cases = {
      {{{key::kDown, 0}}, 0, 0, 10, 10, 0},
      {{{key::kDown, 0}, {key::kDown, 0}, {key::kDown, 0}, {key::kDown, 0}}, 0, 0, 10, 10, 0},
      {{{key::kUp, 0}}, 2, 0, 10, 10, 0},
      {{{key::kRight, 0}, {key::kRight, 0}, {key::kLeft, 0}}, 0, 0, 10, 10, 0},
      {{{key::kEnd, 0}, {key::kHome, 0}}, 0, 0, 10, 10, 0},
      {{{key::kTab, 0}, {key::kTab, 0}}, 1, 0, 10, 10, 0},
      {{{key::kTab, kShift}}, 2, 0, 10, 10, 0},
      // Enter or Space (pressed and released) is a click on the selected button; nothing
      // selected: nothing asked.
      {{{key::kDown, 0}, {key::kReturn, 0}}, 0, 1, 10, 10, 0},
      {{{key::kEnd, 0}, {key::kSpace, 0}}, 2, 1, 10, 10, 0},
      {{{key::kReturn, 0}, {key::kSpace, 0}}, -1, 0, 10, 10, 0},
      // Ctrl+arrows: one pixel each, each an undo step; with Shift ten.
      {{{key::kDown, kCtrl}, {key::kDown, kCtrl}, {key::kDown, kCtrl}, {key::kRight, kCtrl},
        {key::kRight, kCtrl}},
       -1, 0, 12, 13, 5},
      {{{key::kLeft, kCtrl | kShift}, {key::kUp, kCtrl | kShift}}, -1, 0, 0, 0, 2},
      {{{key::kDown, 0}, {key::kUp, kCtrl}}, 0, 0, 10, 9, 1},
      // Alt and other keys do nothing here.
      {{{key::kDown, kAlt}, {key::kEscape, 0}, {'A', 0}}, -1, 0, 10, 10, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    Rig rig;
    start(rig);
    rig.sys.inputBoxAnswers = {"", "", ""};  // each image box cancelled
    for (const Key& k : c.keys) {
      rig.preview().window().raiseKeyDown(k.code, k.shift);
      rig.preview().window().raiseKeyUp(k.code, k.shift);
    }
    EXPECT_EQ(rig.preview().ButtonSel, c.selected);
    EXPECT_EQ(rig.preview().window().focusRectangle(),
              c.selected >= 0 ? &rig.slot(c.selected) : nullptr);
    EXPECT_EQ(rig.sys.callsOf("inputBox").size(), c.imageBoxes);
    EXPECT_EQ(rig.leftPx(0), c.left);
    EXPECT_EQ(rig.topPx(0), c.top);
    // The other buttons lined up after the first one, as on the pad's release.
    EXPECT_EQ(rig.topPx(1), c.top + 20 + 5);
    EXPECT_EQ(rig.form->Dirty, c.undoSteps > 0);
    EXPECT_EQ(undoSteps(rig), c.undoSteps);
  }
}

TEST(EditorPreviewKeys, EnterDoesWhatAClickDoes) {
  Rig rig;
  start(rig);
  rig.bmp("new1u.bmp", 50, 30);
  rig.sys.inputBoxAnswers = {"new1u.bmp", "%setup.exe"};
  rig.preview().window().raiseKeyDown(key::kDown, 0);
  rig.preview().window().raiseKeyDown(key::kDown, 0);
  rig.preview().window().raiseKeyDown(key::kReturn, 0);
  EXPECT_TRUE(rig.sys.callsOf("inputBox").empty()) << "asked before the key's release";
  rig.preview().window().raiseKeyUp(key::kReturn, 0);
  EXPECT_EQ(rig.form->menu.images[1], "new1u.bmp");
  EXPECT_EQ(rig.form->menu.links[1], "%setup.exe");
  EXPECT_EQ(rig.shows(1), "new1u.bmp");
  EXPECT_EQ(undoSteps(rig), 1);
}

TEST(EditorPreviewKeys, ASelectionOnAButtonNoLongerShownGoes) {
  Rig rig;
  start(rig);
  rig.preview().window().raiseKeyDown(key::kEnd, 0);
  ASSERT_EQ(rig.preview().ButtonSel, 2);
  rig.form->HScroll1.setValue(2);
  EXPECT_EQ(rig.preview().ButtonSel, -1);
  EXPECT_EQ(rig.preview().window().focusRectangle(), nullptr);
}

TEST(EditorNudgePadKeys, ArrowsMoveTheFirstButtonEnterGivesTheHint) {
  Rig rig;
  start(rig);
  Frame& pad = rig.form->Frame1;
  EXPECT_TRUE(pad.tabStop());
  pad.raiseKeyDown(key::kDown, 0);
  pad.raiseKeyDown(key::kRight, kShift);
  pad.raiseKeyDown(key::kLeft, kCtrl);
  EXPECT_EQ(rig.leftPx(0), 19);
  EXPECT_EQ(rig.topPx(0), 11);
  EXPECT_EQ(rig.leftPx(1), 19);
  EXPECT_EQ(rig.topPx(1), 11 + 20 + 5);
  EXPECT_TRUE(rig.messageBoxes().empty());
  pad.raiseKeyDown(key::kReturn, 0);
  ASSERT_EQ(rig.messageBoxes().size(), 1u);
  EXPECT_EQ(rig.messageBoxes()[0].args[2], "Handy Hints");
  pad.raiseKeyDown('X', 0);
  pad.raiseKeyDown(key::kUp, kAlt);
  EXPECT_EQ(rig.topPx(0), 11);
  EXPECT_EQ(undoSteps(rig), 3);
  EXPECT_EQ(rig.topPx(0), 10);
}

class EditorPreviewReader : public ::testing::Test {
 protected:
  void SetUp() override {
    start(rig);
    items = rig.preview().window().accessibleItems();
    ASSERT_NE(items, nullptr);
    kav::testing::recordChanges(*items, events);
  }

  Strings names() const { return kav::testing::itemNames(*items); }

  Rig rig;
  AccessibleItems* items = nullptr;
  Strings events;
};

TEST_F(EditorPreviewReader, OnePushButtonPerShownButtonNamedByPictureAndLink) {
  EXPECT_EQ(items->windowName(), "Preview");  // the menu has no caption
  EXPECT_EQ(names(), (Strings{"Button 1 of 3: b0u.bmp, opens /b0.txt",
                              "Button 2 of 3: b1u.bmp, opens /b1.txt",
                              "Button 3 of 3: b2u.bmp, no link: closes the menu"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(&items->control(i), &rig.slot(i));
  EXPECT_EQ(items->actionName(), "Press");
  // A count change replaces the items, and is announced.
  rig.form->HScroll1.setValue(2);
  EXPECT_EQ(items->count(), 2);
  EXPECT_EQ(events, (Strings{"reorder -1", "rename -1"}));
  rig.form->Text6.setText("Main");
  EXPECT_EQ(items->windowName(), "Preview: Main");
}

// What a reader is told, action by action: the selection when the preview gets the keyboard
// focus back (F6, a box closed), each press and release as a state change, and each move of a
// button as a change of its description, its place in the menu file's pixels.
TEST(EditorPreviewReaderEvents, TheEventsEachActionRaises) {
  struct Row {
    const char* action;
    std::function<void(Rig&, AccessibleItems&)> run;
    Strings events;
    int pressedAfter;   // the item pressed after the action; -1 for none
    size_t imageBoxes;  // the image boxes asked
    Strings places;     // the items' descriptions after the action
  };
  const auto keys = [](std::vector<Key> strokes, int held = 0) {
    return [strokes, held](Rig& r, AccessibleItems&) {
      Window& preview = r.preview().window();
      for (const Key& k : strokes) {
        preview.raiseKeyDown(k.code, k.shift);
        preview.raiseKeyUp(k.code, k.shift);
      }
      if (held != 0) preview.raiseKeyDown(held, 0);
    };
  };
  const Strings asStarted = {"at left 10, top 10", "at left 10, top 35", "at left 10, top 60"};
  const std::vector<Row> rows = {
      {"focus back, nothing selected",
       [](Rig&, AccessibleItems& items) { items.focusReturned(); }, {}, -1, 0, asStarted},
      {"Down, focus back (F6 into the preview, a box closed)",
       [&](Rig& r, AccessibleItems& items) {
         keys({{key::kDown, 0}})(r, items);
         items.focusReturned();
       },
       {"focus 0", "focus 0"}, -1, 0, asStarted},
      {"Down, Return held", keys({{key::kDown, 0}}, key::kReturn), {"focus 0", "state 0"}, 0, 0,
       asStarted},
      {"Down, Return pressed and released", keys({{key::kDown, 0}, {key::kReturn, 0}}),
       {"focus 0", "state 0", "state 0"}, -1, 1, asStarted},
      {"End, Space held, the focus lost",
       [&](Rig& r, AccessibleItems& items) {
         keys({{key::kEnd, 0}}, key::kSpace)(r, items);
         r.preview().window().raiseLostFocus();
       },
       {"focus 2", "state 2", "state 2"}, -1, 0, asStarted},
      {"a click on the second button",
       [](Rig& r, AccessibleItems&) {
         r.slot(1).raiseMouseDown(1, 0, 30, 30);
         r.slot(1).raiseMouseUp(1, 0, 30, 30);
         r.slot(1).raiseClick();
       },
       {"state 1", "state 1"}, -1, 1, asStarted},
      {"Ctrl+Right", keys({{key::kRight, kCtrl}}), {"describe 0", "describe 1", "describe 2"}, -1,
       0, {"at left 11, top 10", "at left 11, top 35", "at left 11, top 60"}},
      {"Ctrl+Shift+Up", keys({{key::kUp, kCtrl | kShift}}),
       {"describe 0", "describe 1", "describe 2"}, -1, 0,
       {"at left 10, top 0", "at left 10, top 25", "at left 10, top 50"}},
      {"a row instead of a column",
       [](Rig& r, AccessibleItems&) { r.form->Option2[1].setValue(true); },
       {"describe 1", "describe 2"}, -1, 0,
       {"at left 10, top 10", "at left 55, top 10", "at left 100, top 10"}},
      // The first button follows the pointer from the 7th move of the hold; the others line up
      // behind it at the release.
      {"a drag of the first button 10 pixels right",
       [](Rig& r, AccessibleItems&) {
         PictureBox& first = r.slot(0);
         first.raiseMouseDown(1, 0, 300, 150);
         for (int i = 0; i < 7; ++i) first.raiseMouseMove(1, 0, 450, 150);
         first.raiseMouseUp(1, 0, 300, 150);
         first.raiseClick();
       },
       {"state 0", "describe 0", "state 0", "describe 1", "describe 2"}, -1, 0,
       {"at left 20, top 10", "at left 20, top 35", "at left 20, top 60"}},
      // Other items are new items, read anew with their places.
      {"two buttons instead of three",
       [](Rig& r, AccessibleItems&) { r.form->HScroll1.setValue(2); },
       {"reorder -1", "rename -1"}, -1, 0, {"at left 10, top 10", "at left 10, top 35"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    Rig rig;
    start(rig);
    rig.sys.inputBoxAnswers = {""};  // the image box cancelled
    AccessibleItems& items = *rig.preview().window().accessibleItems();
    Strings events;
    kav::testing::recordChanges(items, events);
    row.run(rig, items);
    EXPECT_EQ(events, row.events);
    int pressed = -1;
    for (int i = 0; i < items.count(); ++i) pressed = items.pressed(i) ? i : pressed;
    EXPECT_EQ(pressed, row.pressedAfter);
    EXPECT_EQ(rig.sys.callsOf("inputBox").size(), row.imageBoxes);
    Strings places;
    for (int i = 0; i < items.count(); ++i) places.push_back(items.description(i));
    EXPECT_EQ(places, row.places);
  }
}

TEST_F(EditorPreviewReader, FocusFollowsTheSelection) {
  rig.preview().window().raiseKeyDown(key::kDown, 0);
  rig.preview().window().raiseKeyDown(key::kEnd, 0);
  EXPECT_TRUE(items->selected(2));
  EXPECT_FALSE(items->selected(0));
  EXPECT_TRUE(items->select(1));
  EXPECT_EQ(rig.preview().ButtonSel, 1);
  EXPECT_EQ(events, (Strings{"focus 0", "focus 2", "focus 1"}));
}

TEST_F(EditorPreviewReader, PressDoesWhatEnterDoesAndOneAtATime) {
  rig.sys.inputBoxAnswers = {"none.bmp", "/b1.txt"};
  bool refusedWhileOpen = false;
  // Asked while "Image not found!" is open, in the middle of the press's work.
  rig.sys.whileMessageBoxOpen = [&] { refusedWhileOpen = !items->takePress(); };
  ASSERT_TRUE(items->takePress());
  items->runTakenPress(1);
  EXPECT_TRUE(refusedWhileOpen);
  EXPECT_EQ(rig.preview().ButtonSel, 1);
  EXPECT_EQ(rig.sys.callsOf("inputBox").size(), 2u);
  EXPECT_EQ(events.front(), "focus 1");
  EXPECT_TRUE(items->takePress());
}

}  // namespace
}  // namespace kav::editor::testing_rig
