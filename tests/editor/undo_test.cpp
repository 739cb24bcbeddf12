// The menu under edit as the one place the preview, WRITE and undo read: every change of the
// menu can be undone and done again, each returning the written file to what it was, and Dirty
// follows whether the menu differs from the one last read or written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_rig.h"

namespace kav::editor::testing_rig {
namespace {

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
}

void dragFirstButton(Rig& rig) {
  PictureBox& first = rig.slot(0);
  first.raiseMouseDown(1, 0, 30, 30);
  for (int i = 0; i < 7; ++i) first.raiseMouseMove(1, 0, 900, 600);
  first.raiseMouseUp(1, 0, 900, 600);
  first.raiseClick();
}

void holdNudge(Rig& rig, int index, int ticks) {
  rig.form->Nudge[index].raiseMouseDown(1, 0, 5, 5);
  for (int i = 0; i < ticks; ++i) rig.form->Timer1.tick();
  rig.form->Nudge[index].raiseMouseUp(1, 0, 5, 5);
}

struct Change {
  const char* what;
  std::function<void(Rig&)> make;
};

const std::vector<Change>& changes() {
  static const std::vector<Change> all = {
      {"the count", [](Rig& r) { r.form->HScroll1.setValue(2); }},
      {"the gap", [](Rig& r) { r.form->HScroll2.setValue(12); }},
      {"the background", [](Rig& r) { r.form->Text1.setText("other.bmp"); }},
      {"the caption", [](Rig& r) { r.form->Text6.setText("Other"); }},
      {"the exit flag", [](Rig& r) { r.form->Check1.setValue(1); }},
      {"the orientation", [](Rig& r) { r.form->Option2[1].setValue(true); }},
      {"the screen place", [](Rig& r) { r.form->Option1[4].setValue(true); }},
      {"one drag of the first button", dragFirstButton},
      {"one held nudge", [](Rig& r) { holdNudge(r, 8, 12); }},
      {"a nudge tap", [](Rig& r) { holdNudge(r, 3, 0); }},
      {"a button's image and link",
       [](Rig& r) {
         r.sys.inputBoxAnswers = {"new0u.bmp", "/new.txt"};
         r.slot(0).raiseClick();
       }},
      {"a button's link only",
       [](Rig& r) {
         r.sys.inputBoxAnswers = {"b1u.bmp", "auto2.ini"};
         r.slot(1).raiseClick();
       }},
  };
  return all;
}

TEST(EditorUndo, EveryChangeUndoesAndRedoesToTheSameWrittenFile) {
  for (const Change& change : changes()) {
    SCOPED_TRACE(change.what);
    Rig rig;
    start(rig);
    const std::string before = rig.form->ComposeMenuText();
    change.make(rig);
    const std::string after = rig.form->ComposeMenuText();
    ASSERT_NE(after, before) << "the change changed nothing";
    EXPECT_TRUE(rig.form->Dirty);

    ASSERT_TRUE(rig.form->Undo());
    EXPECT_EQ(rig.form->ComposeMenuText(), before);
    EXPECT_FALSE(rig.form->Dirty) << "back at the menu as read: nothing unsaved";
    EXPECT_FALSE(rig.form->Undo()) << "one change is one step";

    ASSERT_TRUE(rig.form->Redo());
    EXPECT_EQ(rig.form->ComposeMenuText(), after);
    EXPECT_TRUE(rig.form->Dirty);
    EXPECT_FALSE(rig.form->Redo());

    // WRITE writes what is shown, and undo to the written state leaves nothing unsaved.
    rig.form->Command2.raiseClick();
    EXPECT_EQ(rig.sys.fileContents(Rig::path("automenu.ini")), after + "\r\n");
    ASSERT_TRUE(rig.form->Undo());
    EXPECT_TRUE(rig.form->Dirty) << "the file holds the change";
    ASSERT_TRUE(rig.form->Redo());
    EXPECT_FALSE(rig.form->Dirty);
  }
}

TEST(EditorUndo, TheControlsAndThePreviewShowTheStateUndoneTo) {
  Rig rig;
  start(rig);
  const double top2 = rig.topPx(2);
  rig.form->HScroll2.setValue(20);
  rig.form->Option2[1].setValue(true);
  rig.form->Text1.setText("other.bmp");
  rig.sys.inputBoxAnswers = {"new0u.bmp", "/new.txt"};
  rig.slot(0).raiseClick();
  ASSERT_EQ(rig.shows(0), "new0u.bmp");

  rig.form->Undo();  // the image and link
  EXPECT_EQ(rig.shows(0), "b0u.bmp");
  EXPECT_EQ(rig.form->menu.links[0], "/b0.txt");
  rig.form->Undo();  // the background
  EXPECT_EQ(rig.form->Text1.text(), "logo.bmp");
  EXPECT_EQ(rig.background(), "logo.bmp");
  EXPECT_EQ(rig.previewClientWidthPx(), 300);
  rig.form->Undo();  // the orientation
  EXPECT_TRUE(rig.form->Option2[0].value());
  EXPECT_FALSE(rig.form->Option2[1].value());
  rig.form->Undo();  // the gap
  EXPECT_EQ(rig.form->HScroll2.value(), 5);
  EXPECT_EQ(rig.form->Label4.caption(), "5");
  EXPECT_EQ(rig.topPx(2), top2);
  EXPECT_FALSE(rig.form->Dirty);

  rig.form->Redo();
  rig.form->Redo();
  rig.form->Redo();
  EXPECT_EQ(rig.background(), "other.bmp");
  EXPECT_EQ(rig.form->Label4.caption(), "20");
  EXPECT_EQ(rig.topPx(2), rig.topPx(0)) << "a row";
  rig.form->Redo();
  EXPECT_EQ(rig.shows(0), "new0u.bmp");
}

TEST(EditorUndo, AChangeAfterAnUndoDropsTheStepsUndone) {
  Rig rig;
  start(rig);
  rig.form->HScroll2.setValue(7);
  rig.form->HScroll2.setValue(8);
  rig.form->Undo();
  rig.form->HScroll1.setValue(2);
  EXPECT_FALSE(rig.form->Redo());
  rig.form->Undo();
  EXPECT_EQ(rig.form->menu.gap, 7);
  EXPECT_EQ(rig.form->menu.count, 3);
}

TEST(EditorUndo, ATextTypedLetterByLetterIsOneStep) {
  Rig rig;
  start(rig);
  for (const char* text : {"M", "Ma", "Mai", "Main"}) rig.form->Text6.setText(text);
  rig.form->HScroll2.setValue(9);
  for (const char* text : {"l", "lo", "log", "logo.bm", "logo.bmp"}) {
    rig.form->Text1.setText(text);
  }
  rig.form->Undo();
  EXPECT_EQ(rig.form->Text1.text(), "logo.bmp") << "back to the name before the typing";
  EXPECT_EQ(rig.form->menu.gap, 9);
  rig.form->Undo();
  rig.form->Undo();
  EXPECT_EQ(rig.form->Text6.text(), "Menu");
  EXPECT_EQ(rig.preview().window().caption(), "Menu");
  EXPECT_FALSE(rig.form->Undo());
}

TEST(EditorUndo, AtLeastAHundredStepsGoBack) {
  Rig rig;
  start(rig);
  for (int step = 0; step < 150; ++step) rig.form->HScroll2.setValue(step % 2 == 0 ? 30 : 40);
  int undone = 0;
  while (rig.form->Undo()) ++undone;
  EXPECT_GE(undone, 100);
  EXPECT_LE(undone, 150);
  for (int i = 0; i < undone; ++i) ASSERT_TRUE(rig.form->Redo());
  EXPECT_EQ(rig.form->menu.gap, 40);
}

TEST(EditorUndo, AClickThatChangesNothingLeavesDirtyAsItWas) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
  };
  const std::vector<Case> cases = {
      {"Cancel in the image box", {""}},
      {"OK on the same image and link", {"b1u.bmp", "/b1.txt"}},
  };
  for (const Case& c : cases) {
    for (const bool dirtyBefore : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (dirtyBefore ? ", unsaved before" : ", saved before"));
      Rig rig;
      start(rig);
      if (dirtyBefore) rig.form->HScroll2.setValue(9);
      rig.sys.inputBoxAnswers = {c.answers.begin(), c.answers.end()};
      rig.slot(1).raiseMouseDown(1, 0, 30, 30);
      rig.slot(1).raiseMouseUp(1, 0, 30, 30);
      rig.slot(1).raiseClick();
      EXPECT_EQ(rig.form->Dirty, dirtyBefore);
      EXPECT_EQ(rig.form->Undo(), dirtyBefore) << "nothing to undo but the gap";
    }
  }
}

TEST(EditorPathCharacters, ATrailByteThatIsABackslashIsNoPathCharacter) {
  // In the Japanese code page "\x83\x5C" is one character (katakana so); only a "\" of its own is
  // a path character.
  struct Case {
    int codePage;
    std::vector<int> keys;
    bool refused;
  };
  const std::vector<Case> cases = {
      {932, {0x83, 0x5C}, false},
      {932, {0x95, 0x5C, 'u'}, false},
      {932, {0x83, 0x5C, '\\'}, true},
      {932, {'a', '\\'}, true},
      {1252, {0x83, 0x5C}, true},  // a single-byte code page: 0x83 is a character of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    for (const bool backgroundBox : {true, false}) {
      Rig rig;
      rig.sys.codePage = c.codePage;
      start(rig);
      TextBox& target = backgroundBox ? rig.form->Text1 : rig.form->Text5;
      for (int key : c.keys) target.userKeyPress(key);
      EXPECT_EQ(rig.sys.callsOf("sendBackspace").size(), c.refused ? 1u : 0u);
    }
  }
}

}  // namespace
}  // namespace kav::editor::testing_rig
