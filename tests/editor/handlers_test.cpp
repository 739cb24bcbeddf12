// The panel's handlers: the path characters, the nudge pad and its timer, the readme, and EXIT
// with its question.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_rig.h"

namespace kav::editor::testing_rig {
namespace {

void startEmpty(Rig& rig) {
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  rig.load();
}

TEST(EditorPanelHandlers, PathCharactersAreRefusedWithAMessageAndABackspace) {
  struct Case {
    const char* box;
    int key;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"Text1", '/', true}, {"Text1", '\\', true}, {"Text1", ':', true}, {"Text1", 'a', false},
      {"Text5", ':', true}, {"Text5", '/', true},  {"Text5", '.', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + static_cast<char>(c.key));
    Rig rig;
    startEmpty(rig);
    rig.sys.clearCalls();
    TextBox& box = std::string(c.box) == "Text1" ? rig.form->Text1 : rig.form->Text5;
    box.userKeyPress(c.key);
    std::vector<std::string> calls;
    for (const Call& call : rig.sys.calls()) calls.push_back(call.name);
    if (!c.refused) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls, (std::vector<std::string>{"messageBox", "sendBackspace"}));
    const std::string where = std::string(c.box) == "Text1"
                                  ? "You have to move the image to the"
                                  : "You have to save the INI file to the";
    EXPECT_EQ(rig.messageBoxes()[0].args,
              (std::vector<std::string>{"You cannot enter path information into this box\r\n"
                                        "So just don't you try...\r\n\r\n" +
                                            where + "\r\ndirectory where this program is, Sorry.",
                                        "0", "Kavetta Vurorur Programmer"}));
  }
}

TEST(EditorPanelHandlers, TheOtherBoxesLetPathCharactersThrough) {
  Rig rig;
  startEmpty(rig);
  rig.sys.clearCalls();
  rig.form->Text6.userKeyPress('/');
  rig.form->Text4.userKeyPress('\\');
  EXPECT_TRUE(rig.sys.calls().empty());
}

// A press on nudge arrow `index`, `ticks` ticks of the timer, then (when `release`) the release.
void hold(Rig& rig, int index, int ticks, bool release = true) {
  rig.form->Nudge[index].raiseMouseDown(1, 0, 5, 5);
  for (int i = 0; i < ticks; ++i) rig.form->Timer1.tick();
  if (release) rig.form->Nudge[index].raiseMouseUp(1, 0, 5, 5);
}

TEST(EditorPanelHandlers, NudgeTiming) {
  struct Case {
    const char* what;
    int index;
    int ticks;
    double dx, dy;  // pixels the first button moved
  };
  const std::vector<Case> cases = {
      // A tap shorter than the first tick still makes its one step, at the release.
      {"a release before the first tick", 8, 0, 1, 1},
      {"a tap up", 1, 0, 0, -1},
      {"tick 1 steps", 5, 1, 1, 0},
      {"ticks 2 to 9 pause", 3, 9, -1, 0},
      {"tick 10 steps again", 1, 10, 0, -2},
      {"a one-second hold: ticks 1 and 10 to 25", 8, 25, 17, 17},
      {"up and left", 0, 12, -4, -4},
      {"up and right", 2, 11, 3, -3},
      {"down and left", 6, 1, -1, 1},
      {"down", 7, 30, 0, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    startEmpty(rig);
    rig.form->Dirty = false;
    const double left = rig.leftPx(0);
    const double top = rig.topPx(0);
    hold(rig, c.index, c.ticks);
    EXPECT_EQ(rig.leftPx(0) - left, c.dx);
    EXPECT_EQ(rig.topPx(0) - top, c.dy);
    // The release refreshes the preview, stops the repeat, and the moved button is unsaved.
    EXPECT_TRUE(rig.form->Dirty);
    EXPECT_EQ(rig.form->Timer1.interval(), 0);
    EXPECT_EQ(rig.form->L, 0);
    EXPECT_EQ(rig.form->Nudge[c.index].borderStyle(), 0);
  }
}

TEST(EditorPanelHandlers, ThePressedArrowHasABorderAndTheTimerRuns) {
  Rig rig;
  startEmpty(rig);
  hold(rig, 5, 3, false);
  EXPECT_EQ(rig.form->Nudge[5].borderStyle(), 1);
  EXPECT_EQ(rig.form->Timer1.interval(), 40);
  EXPECT_EQ(rig.form->Indexnudge, 5);
  // The other buttons follow only at the release.
  rig.form->HScroll1.setValue(2);
  const double second = rig.leftPx(1);
  hold(rig, 5, 1, false);
  EXPECT_EQ(rig.leftPx(1), second);
  rig.form->Nudge[5].raiseMouseUp(1, 0, 5, 5);
  EXPECT_EQ(rig.leftPx(1), rig.leftPx(0));
}

TEST(EditorPanelHandlers, APressWhileTheCounterIsPastNineMovesAtEveryTick) {
  Rig rig;
  startEmpty(rig);
  hold(rig, 5, 12, false);  // the release is never seen
  const double left = rig.leftPx(0);
  hold(rig, 7, 3);
  EXPECT_EQ(rig.leftPx(0), left);
  EXPECT_EQ(rig.topPx(0) - 8, 3);
}

TEST(EditorPanelHandlers, TheCounterNeverOverflowsOnALongHold) {
  Rig rig;
  startEmpty(rig);
  hold(rig, 5, 40000, false);
  EXPECT_GT(rig.form->L, 9);
  EXPECT_EQ(rig.leftPx(0) - 8, 40000 - 8);
}

TEST(EditorPanelHandlers, TheCentreCellGivesHandyHintsAndMovesNothing) {
  Rig rig;
  startEmpty(rig);
  rig.sys.clearCalls();
  rig.form->Nudge[4].raiseMouseDown(1, 0, 5, 5);
  const auto boxes = rig.messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].args,
            (std::vector<std::string>{
                "If you hold the arrows down the button will continue to move.\r\n"
                "You can also move the buttons directly on the form,\r\n"
                "by clicking and dragging the topmost button.\r\n\r\n"
                "By keys: on this pad the arrow keys move the first button\r\n"
                "one pixel, Shift+arrows ten pixels. On the preview (F6)\r\n"
                "Ctrl+arrows move it one pixel, Ctrl+Shift+arrows ten.",
                "64", "Handy Hints"}));
  EXPECT_EQ(rig.form->Nudge[4].borderStyle(), 0);
  for (int i = 0; i < 20; ++i) rig.form->Timer1.tick();
  EXPECT_EQ(rig.leftPx(0), 8);
  EXPECT_EQ(rig.topPx(0), 8);
}

TEST(EditorPanelHandlers, ViewReadme) {
  Rig rig;
  startEmpty(rig);
  rig.sys.clearCalls();
  rig.form->Command6.raiseClick();
  ASSERT_EQ(rig.messageBoxes().size(), 1u);
  EXPECT_EQ(rig.messageBoxes()[0].args,
            (std::vector<std::string>{
                "Readme File is missing, please visit our site to get the latest version.", "0",
                "Kavetta Vurorur Programmer"}));
  EXPECT_TRUE(rig.sys.callsOf("shellExecute").empty());

  rig.sys.addFile(Rig::path("kavread.txt"), "read me\r\n");
  rig.sys.clearCalls();
  rig.sys.shellResults = {2};  // a failing shell shows nothing
  rig.form->Command6.raiseClick();
  EXPECT_TRUE(rig.messageBoxes().empty());
  const auto opened = rig.sys.callsOf("shellExecute");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].args,
            (std::vector<std::string>{"Form2", "D:\\MENU\\kavread.txt", "", "3"}));
}

// F1 opens guide.html beside the editor at the part about the control with the focus; without
// guide.html, the quick start as "View Readme File" opens it.
TEST(EditorPanelHandlers, F1OpensTheGuideAtTheFocusedControlsPart) {
  Rig rig;
  startEmpty(rig);
  Panel& form = *rig.form;
  rig.sys.addFile(Rig::path("kavread.txt"), "read me\r\n");
  rig.sys.clearCalls();
  EXPECT_TRUE(form.Shortcut(key::kF1, 0, &form.HScroll2));
  ASSERT_EQ(rig.sys.callsOf("shellExecute").size(), 1u);
  EXPECT_EQ(rig.sys.callsOf("shellExecute")[0].args[1], "D:\\MENU\\kavread.txt");

  rig.sys.addFile(Rig::path("guide.html"), "<html>\r\n");
  const struct {
    const Control* focus;
    const char* part;
  } cases[] = {
      {&form.HScroll1, "panel-no-of-buttons"},   // named by the label beside it
      {&form.HScroll2, "panel-gap-between-buttons"},
      {&form.Text1, "panel-bitmap-to-be-used"},
      {&form.Text6, "panel-caption-blank-no-title-bar"},
      {&form.Check1, "panel-exit-when-any-button-is-clicked"},
      {&form.Option2[1], "panel-button-orientation"},  // by its frame
      {&form.Check2, "panel-ini-file-name"},           // the part it shares
      {&form.Text5, "panel-ini-file-name"},
      {&form.Frame1, "panel-buttons"},
      {&form.Option1[3], "panel-where"},
      {&form.Label8, "panel-more-info"},
      {&form.Command2, "panel-write"},  // "&WRITE"
      {&form.Command1, "panel-exit"},
      {&form.Text4, "panel-information"},
      {nullptr, "s4"},  // the panel's own section
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    rig.sys.clearCalls();
    EXPECT_TRUE(form.Shortcut(key::kF1, 0, c.focus));
    const auto opened = rig.sys.callsOf("shellExecute");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args, (std::vector<std::string>{
                                  "Form2", std::string("file:///D:/MENU/guide.html#") + c.part,
                                  "", "1"}));
  }
  // Shift+F1 is no such key.
  rig.sys.clearCalls();
  EXPECT_FALSE(form.Shortcut(key::kF1, key::kShiftMask, &form.Text1));
  EXPECT_TRUE(rig.sys.callsOf("shellExecute").empty());
}

// The tips of the controls whose look does not say what they do: the nudge pad, the five
// places, "Default" and "More Info"; none elsewhere.
TEST(EditorPanelHandlers, TheControlsWithoutWordsHaveTips) {
  Rig rig;
  startEmpty(rig);
  Panel& form = *rig.form;
  const struct {
    const Control& control;
    const char* tip;
  } cases[] = {
      {form.Frame1, "Arrows move the first button one pixel, with Shift ten; Enter gives a hint"},
      {form.Option1[0], "Centre"},
      {form.Option1[1], "Top left"},
      {form.Option1[2], "Top right"},
      {form.Option1[3], "Bottom left"},
      {form.Option1[4], "Bottom right"},
      {form.Check2, "Ticked: WRITE writes automenu.ini, the menu the launcher starts with. "
                    "Cleared: WRITE writes the INI File Name."},
      {form.Label8, "Shows the Information frame"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.control.toolTip(), c.tip) << c.control.name();
  EXPECT_EQ(form.Command2.toolTip(), "");
  EXPECT_EQ(form.Text1.toolTip(), "");
}

// Every way the author ends the editor: EXIT, the panel's close box (or Alt+F4, or the system
// menu's Close, which the platform turns into the same close request) and Alt+F4 on the preview.
TEST(EditorPanelHandlers, ExitAndClosingAskExactlyWhileDirty) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> change;
    bool asks;
  };
  const std::vector<Case> cases = {
      {"right after start-up", [](Rig&) {}, false},
      {"the count", [](Rig& r) { r.form->HScroll1.setValue(4); }, true},
      {"the gap", [](Rig& r) { r.form->HScroll2.setValue(0); }, true},
      {"the position", [](Rig& r) { r.form->Option1[2].setValue(true); }, true},
      {"the orientation", [](Rig& r) { r.form->Option2[1].setValue(true); }, true},
      {"a nudge", [](Rig& r) { hold(r, 5, 1); }, true},
      // Whatever WRITE writes is unsaved work once changed.
      {"the caption only", [](Rig& r) { r.form->Text6.setText("New"); }, true},
      {"the exit flag only", [](Rig& r) { r.form->Check1.setValue(1); }, true},
      {"a background whose file is missing",
       [](Rig& r) { r.form->Text1.setText("gone.bmp"); }, true},
      // Where the menu is written is no part of it.
      {"the file name only", [](Rig& r) { r.form->Text5.setText("x.ini"); }, false},
      {"Default only", [](Rig& r) { r.form->Check2.setValue(1); }, false},
      {"a change, then WRITE", [](Rig& r) {
         r.form->HScroll1.setValue(4);
         r.form->Command2.raiseClick();
       }, false},
      {"a change, then undone", [](Rig& r) {
         r.form->HScroll2.setValue(9);
         r.form->Undo();
       }, false},
      {"a change undone, then done again", [](Rig& r) {
         r.form->HScroll2.setValue(9);
         r.form->Undo();
         r.form->Redo();
       }, true},
      {"a change, WRITE, another change undone", [](Rig& r) {
         r.form->HScroll2.setValue(9);
         r.form->Command2.raiseClick();
         r.form->HScroll1.setValue(3);
         r.form->Undo();
       }, false},
      {"a change, WRITE, undone to before the write", [](Rig& r) {
         r.form->HScroll2.setValue(9);
         r.form->Command2.raiseClick();
         r.form->Undo();
       }, true},
  };
  struct Way {
    const char* what;
    std::function<void(Rig&)> end;
  };
  const std::vector<Way> ways = {
      {"EXIT", [](Rig& r) { r.form->Command1.raiseClick(); }},
      {"the panel's close box", [](Rig& r) { r.sys.userCloses(r.form->window()); }},
      {"Alt+F4 on the preview", [](Rig& r) { r.sys.userCloses(r.preview().window()); }},
  };
  for (const Way& way : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way.what) + " after " + c.what);
      for (const int answer : {mb::kResultNo, mb::kResultYes}) {
        Rig rig;
        startEmpty(rig);
        c.change(rig);
        rig.sys.clearCalls();
        rig.sys.messageBoxAnswers = {answer};
        const bool ended = Rig::ends([&] { way.end(rig); });
        const auto boxes = rig.messageBoxes();
        if (!c.asks) {
          EXPECT_TRUE(boxes.empty());
          EXPECT_TRUE(ended);
          continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        // Yes and No with the question icon, No the default button: Enter keeps the work.
        EXPECT_EQ(boxes[0].args,
                  (std::vector<std::string>{"Are you sure you want to exit without Writing INI?",
                                            "292", "Confirm Scrap Modifications"}));
        EXPECT_EQ(ended, answer == mb::kResultYes);
        EXPECT_TRUE(rig.sys.callsOf("writeWholeFile").empty());
        if (!ended) {
          // No: both windows stay as they were, and the work is still unsaved.
          EXPECT_FALSE(rig.form->window().unloaded());
          EXPECT_FALSE(rig.preview().window().unloaded());
          EXPECT_TRUE(rig.preview().window().visible());
          EXPECT_TRUE(rig.form->Dirty);
          EXPECT_TRUE(rig.sys.callsOf("unloadWindow").empty());
        }
      }
    }
  }
}

// A second close asked while the question is open (Alt+F4 on the preview, which the box does
// not block) waits for the first answer: one question, and No keeps the editor.
TEST(EditorPanelHandlers, ACloseAskedWhileTheQuestionIsOpenAsksNothingMore) {
  Rig rig;
  startEmpty(rig);
  rig.form->HScroll1.setValue(3);
  rig.sys.clearCalls();
  rig.sys.messageBoxAnswers = {mb::kResultNo};
  bool secondClosed = true;
  rig.sys.whileMessageBoxOpen = [&] {
    rig.sys.whileMessageBoxOpen = nullptr;
    secondClosed = rig.preview().window().userAsksToClose();
  };
  EXPECT_FALSE(Rig::ends([&] { rig.sys.userCloses(rig.form->window()); }));
  EXPECT_FALSE(secondClosed);
  EXPECT_EQ(rig.messageBoxes().size(), 1u);
  EXPECT_FALSE(rig.form->window().unloaded());
}

}  // namespace
}  // namespace kav::editor::testing_rig
