// What a screen reader is told by the panel, as the test platform's peers record it
// (TestPlatform::readerEvents): the sliders' values as they change, the keyboard given to the
// panel only once a menu is read, the words after undo, redo and WRITE, and the keyboard taken
// off a screen place an undo unselected.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_rig.h"

namespace kav::editor::testing_rig {
namespace {

using Events = std::vector<std::string>;

// Three buttons, the caption "Menu", a gap of 5, the first button at 10, 10.
void start(Rig& rig) {
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  rig.bmp("other.bmp", 200, 100);
  rig.bmp("new0u.bmp", 60, 30);
  Menu menu;
  menu.caption = "Menu";
  menu.top = "10";
  menu.left = "10";
  rig.addButtons(menu, 3);
  rig.menu("automenu.ini", menu);
  rig.load();
  rig.sys.clearCalls();
  rig.sys.clearReaderEvents();
}

TEST(EditorReader, AMenuReadAtStartUpIsHeardWithItsValuesBeforeTheKeyboardComes) {
  struct Case {
    const char* what;
    const char* caption;
    const char* background;
    Events expected;
  };
  const Case cases[] = {
      // The caption's handler gives the panel the keyboard: only after the count and the gap.
      {"a caption", "Three", "logo.bmp",
       {"value Form2 HScroll2 7", "value Form2 HScroll1 3", "activate Form2"}},
      {"another background", "", "other.bmp",
       {"value Form2 HScroll2 7", "value Form2 HScroll1 3", "activate Form2"}},
      // Nothing of the menu asks for the keyboard: the panel shows without taking it.
      {"no caption, the usual background", "", "logo.bmp",
       {"value Form2 HScroll2 7", "value Form2 HScroll1 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.usedBefore();
    rig.bmp("logo.bmp", 300, 200);
    rig.bmp("other.bmp", 200, 100);
    Menu menu;
    menu.caption = c.caption;
    menu.background = c.background;
    menu.gap = "7";
    rig.addButtons(menu, 3);
    rig.menu("automenu.ini", menu);
    rig.load();
    EXPECT_EQ(rig.sys.readerEvents(), c.expected);
  }
}

TEST(EditorReader, AMenuOpenedWithCtrlOIsHeardWithItsValuesBeforeTheKeyboardComes) {
  Rig rig;
  start(rig);
  Menu other;
  other.caption = "Other";
  other.gap = "9";
  rig.addButtons(other, 5);
  rig.menu("automenu2.ini", other);
  rig.sys.fileChoices = {Rig::path("automenu2.ini")};
  rig.form->Shortcut('O', key::kCtrlMask, nullptr);
  // A new menu first (the count 1, the gap 5, the caption gone), then the file's values.
  EXPECT_EQ(rig.sys.readerEvents(),
            (Events{"value Form2 HScroll1 1", "value Form2 HScroll2 9", "value Form2 HScroll1 5",
                    "activate Form2"}));
}

// Each change of the menu: what a reader hears as it is made, at its undo and at its redo.
TEST(EditorReader, EveryStepSaysWhatUndoTookBackAndRedoMadeAgain) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> make;
    Events onChange, onUndo, onRedo;
  };
  const Case cases[] = {
      {"the count by the slider's arrow",
       [](Rig& r) { r.sys.userScrolls(r.form->HScroll1, 2); },
       {"value Form2 HScroll1 2"},
       {"value Form2 HScroll1 3", "announce Form2 Undo: number of buttons, 2"},
       {"value Form2 HScroll1 2", "announce Form2 Redo: number of buttons, 2"}},
      {"the gap set by the program", [](Rig& r) { r.form->HScroll2.setValue(12); },
       {"value Form2 HScroll2 12"},
       {"value Form2 HScroll2 5", "announce Form2 Undo: gap between buttons, 12"},
       {"value Form2 HScroll2 12", "announce Form2 Redo: gap between buttons, 12"}},
      {"the screen place", [](Rig& r) { r.form->Option1[4].setValue(true); }, {},
       {"announce Form2 Undo: screen place, Bottom right"},
       {"announce Form2 Redo: screen place, Bottom right"}},
      {"the orientation", [](Rig& r) { r.form->Option2[1].setValue(true); }, {},
       {"announce Form2 Undo: orientation, Vertical"},
       {"announce Form2 Redo: orientation, Vertical"}},
      // The text boxes' handlers give the panel the keyboard, as when the author types.
      {"the caption", [](Rig& r) { r.form->Text6.setText("Other"); }, {"activate Form2"},
       {"activate Form2", "announce Form2 Undo: caption, Other"},
       {"activate Form2", "announce Form2 Redo: caption, Other"}},
      {"the caption emptied", [](Rig& r) { r.form->Text6.setText(""); }, {"activate Form2"},
       {"activate Form2", "announce Form2 Undo: caption, none"},
       {"activate Form2", "announce Form2 Redo: caption, none"}},
      {"the background", [](Rig& r) { r.form->Text1.setText("other.bmp"); }, {"activate Form2"},
       {"activate Form2", "announce Form2 Undo: background, other.bmp"},
       {"activate Form2", "announce Form2 Redo: background, other.bmp"}},
      {"the exit flag", [](Rig& r) { r.form->Check1.setValue(1); }, {},
       {"announce Form2 Undo: exit when any button is clicked, ticked"},
       {"announce Form2 Redo: exit when any button is clicked, ticked"}},
      {"a nudge key", [](Rig& r) { r.form->Frame1_KeyDown(key::kRight, 0); }, {},
       {"announce Form2 Undo: first button's place, left 11, top 10"},
       {"announce Form2 Redo: first button's place, left 11, top 10"}},
      {"a button's picture and link",
       [](Rig& r) {
         r.sys.inputBoxAnswers = {"new0u.bmp", "/new.txt"};
         r.slot(0).raiseClick();
       },
       {},
       {"announce Form2 Undo: button 1 picture, new0u.bmp"},
       {"announce Form2 Redo: button 1 picture, new0u.bmp"}},
      {"a button's link only",
       [](Rig& r) {
         r.sys.inputBoxAnswers = {"b1u.bmp", "auto2.ini"};
         r.sys.messageBoxAnswers = {mb::kResultNo};  // not made now
         r.slot(1).raiseClick();
       },
       {},
       {"announce Form2 Undo: button 2 link, auto2.ini"},
       {"announce Form2 Redo: button 2 link, auto2.ini"}},
      {"a button inserted",
       [](Rig& r) {
         MenuUnderEdit next = r.form->menu;
         next.insertButtonBefore(1);
         r.form->ChangeButtons(next);
       },
       {"value Form2 HScroll1 4"},
       {"value Form2 HScroll1 3", "announce Form2 Undo: number of buttons, 4"},
       {"value Form2 HScroll1 4", "announce Form2 Redo: number of buttons, 4"}},
      {"two buttons swapped",
       [](Rig& r) {
         MenuUnderEdit next = r.form->menu;
         next.swapWithNext(0);
         r.form->ChangeButtons(next);
       },
       {},
       {"announce Form2 Undo: order of the buttons"},
       {"announce Form2 Redo: order of the buttons"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    start(rig);
    c.make(rig);
    EXPECT_EQ(rig.sys.readerEvents(), c.onChange);
    rig.sys.clearReaderEvents();
    ASSERT_TRUE(rig.form->Shortcut('Z', key::kCtrlMask, nullptr));
    EXPECT_EQ(rig.sys.readerEvents(), c.onUndo);
    rig.sys.clearReaderEvents();
    ASSERT_TRUE(rig.form->Shortcut('Y', key::kCtrlMask, nullptr));
    EXPECT_EQ(rig.sys.readerEvents(), c.onRedo);
    // The system menu's commands say the same.
    rig.sys.clearReaderEvents();
    rig.form->SystemMenu_Click(Panel::kUndo);
    EXPECT_EQ(rig.sys.readerEvents(), c.onUndo);
  }
}

TEST(EditorReader, AnUndoThatUnselectsTheFocusedOptionGivesTheKeyboardToTheSelectedOne) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> make;
    std::function<const Control*(Rig&)> focus;  // where the keyboard is at Ctrl+Z
    Events onUndo;
  };
  const Case cases[] = {
      {"Bottom right undone, the focus on it",
       [](Rig& r) { r.form->Option1[4].setValue(true); },
       [](Rig& r) { return &r.form->Option1[4]; },
       {"focus Form2 Option1(0)", "announce Form2 Undo: screen place, Bottom right"}},
      {"Vertical undone, the focus on it", [](Rig& r) { r.form->Option2[1].setValue(true); },
       [](Rig& r) { return &r.form->Option2[1]; },
       {"focus Form2 Option2(0)", "announce Form2 Undo: orientation, Vertical"}},
      // The option the keyboard is on stays selected: it says what it is.
      {"Bottom right undone, the focus on Centre",
       [](Rig& r) { r.form->Option1[4].setValue(true); },
       [](Rig& r) { return &r.form->Option1[0]; },
       {"announce Form2 Undo: screen place, Bottom right"}},
      {"the count undone, the focus on its slider",
       [](Rig& r) { r.form->HScroll1.setValue(2); },
       [](Rig& r) { return &r.form->HScroll1; },
       {"value Form2 HScroll1 3", "announce Form2 Undo: number of buttons, 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    start(rig);
    c.make(rig);
    rig.sys.clearReaderEvents();
    ASSERT_TRUE(rig.form->Shortcut('Z', key::kCtrlMask, c.focus(rig)));
    EXPECT_EQ(rig.sys.readerEvents(), c.onUndo);
  }
}

TEST(EditorReader, WriteSaysWhichFileItWroteAndAFailedWriteSaysNothingMore) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> make;
    Events expected;
  };
  const Case cases[] = {
      {"the INI File Name", [](Rig& r) { r.form->Text5.setText("autosub.ini"); },
       {"announce Form2 Menu written to D:\\MENU\\autosub.ini"}},
      {"Default ticked", [](Rig& r) {
         r.form->Text5.setText("autosub.ini");
         r.form->Check2.setValue(1);
       },
       {"announce Form2 Menu written to D:\\MENU\\automenu.ini"}},
      // The message box says it; the reader hears that box.
      {"a write that fails", [](Rig& r) { r.sys.failWrites = true; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    start(rig);
    rig.form->HScroll2.setValue(6);
    c.make(rig);
    rig.sys.clearReaderEvents();
    rig.sys.clearCalls();
    rig.form->Command2.raiseClick();
    EXPECT_EQ(rig.sys.readerEvents(), c.expected);
    // WRITE itself stays as silent on the screen as before, unless it failed.
    EXPECT_EQ(rig.messageBoxes().size(), c.expected.empty() ? 1u : 0u);
  }
}

}  // namespace
}  // namespace kav::editor::testing_rig
