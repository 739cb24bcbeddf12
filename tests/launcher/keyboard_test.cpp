// The menu by keyboard: the selection that the arrow keys, Tab, Home and End move over the shown
// buttons, Enter and Space pressing the selected one, and the one selection that the keys share
// with the pointer. Every key goes through the mouse handlers, so each test compares what it
// shows, loads and plays with what the pointer does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "launcher_rig.h"

namespace kav::launcher::testing_rig {
namespace {

using Strings = std::vector<std::string>;

constexpr int kShift = key::kShiftMask;
constexpr int kAlt = 0x12;  // the Alt key's own code

// The four-button disc with over.wav, click.wav and exit.wav on it.
void fourButtonDisc(Rig& rig, const std::string& orientation = "0") {
  addFourButtonDisc(rig, orientation);
  rig.file("over.wav");
  rig.file("click.wav");
  rig.file("exit.wav");
}

// Every recorded call, written short, in order.
Strings everyCall(const Rig& rig) {
  Strings calls;
  for (const Call& call : rig.sys.calls()) calls.push_back(Rig::describe(call));
  return calls;
}

struct KeyStep {
  int key;
  int shift;
  const char* pictures;  // after the key went down and up
  int loads;             // pictures loaded
  bool overSound;        // "over.wav" started
  int selected;          // ButtonSel afterwards
};

// From start-up, where nothing is selected. Entering a button reloads the four normal images
// and then its hover image (none for b3); a key that selects the button already selected, or
// does nothing, loads and plays nothing.
const std::vector<KeyStep> kKeyWalk = {
    {key::kDown, 0, "ouuu", 5, true, 0},  // from nothing: the first
    {key::kDown, 0, "uouu", 5, true, 1},
    {key::kRight, 0, "uuou", 5, true, 2},
    {key::kRight, 0, "uuuu", 4, true, 3},  // no hover image: normal, sound all the same
    {key::kDown, 0, "ouuu", 5, true, 0},   // wraps round to the first
    {key::kUp, 0, "uuuu", 4, true, 3},     // and back to the last
    {key::kLeft, 0, "uuou", 5, true, 2},
    {key::kTab, 0, "uuuu", 4, true, 3},
    {key::kTab, 0, "ouuu", 5, true, 0},
    {key::kTab, kShift, "uuuu", 4, true, 3},
    {key::kTab, kShift, "uuou", 5, true, 2},
    {key::kHome, 0, "ouuu", 5, true, 0},
    {key::kHome, 0, "ouuu", 0, false, 0},  // already there: nothing, as a move within a button
    {key::kUp, kShift, "uuuu", 4, true, 3},  // Shift changes only Tab
    {key::kEnd, 0, "uuuu", 0, false, 3},
    {key::kLeft, 0, "uuou", 5, true, 2},
    {key::kEscape, 0, "uuou", 0, false, 2},  // Escape does nothing
    {key::kDown, key::kCtrlMask, "uuou", 0, false, 2},
    {key::kDown, key::kAltMask, "uuou", 0, false, 2},
    {'A', 0, "uuou", 0, false, 2},
};

TEST(LauncherKeyboard, KeysWalkTheSelectionOverAColumnAndARow) {
  for (const char* orientation : {"0", "1"}) {
    SCOPED_TRACE(std::string("orientation ") + orientation);
    Rig rig;
    fourButtonDisc(rig, orientation);
    ASSERT_FALSE(rig.load());
    // Nothing is selected at start-up: the menu looks as designed.
    ASSERT_EQ(pictures(rig), "uuuu");
    ASSERT_EQ(rig.form->ButtonSel, -1);

    for (std::size_t i = 0; i < kKeyWalk.size(); ++i) {
      const KeyStep& step = kKeyWalk[i];
      SCOPED_TRACE("step " + std::to_string(i));
      rig.sys.clearCalls();
      ASSERT_FALSE(rig.key(step.key, step.shift));
      EXPECT_EQ(pictures(rig), step.pictures);
      EXPECT_EQ(static_cast<int>(rig.sys.callsOf("loadPicture").size()), step.loads);
      EXPECT_EQ(rig.trace({"playSound"}),
                step.overSound ? Strings{"playSound over.wav 1"} : Strings{});
      EXPECT_EQ(rig.form->ButtonSel, step.selected);
      // The selected button is the entered one, as after the pointer entered it.
      EXPECT_EQ(rig.form->ButtonMInd, step.selected);
      EXPECT_TRUE(rig.sys.callsOf("shellExecute").empty());
    }
  }
}

TEST(LauncherKeyboard, FirstKeyFromNothingSelected) {
  struct Row {
    int key;
    int shift;
    int selected;
  };
  const std::vector<Row> rows = {
      {key::kDown, 0, 0}, {key::kRight, 0, 0}, {key::kTab, 0, 0},    {key::kHome, 0, 0},
      {key::kUp, 0, 3},   {key::kLeft, 0, 3},  {key::kTab, kShift, 3}, {key::kEnd, 0, 3},
  };
  for (bool returnHeld : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE("key " + std::to_string(row.key) + " shift " + std::to_string(row.shift) +
                   (returnHeld ? ", Return held before" : ""));
      Rig rig;
      fourButtonDisc(rig);
      ASSERT_FALSE(rig.load());
      // Return with nothing selected presses nothing, so it holds nothing either.
      if (returnHeld) rig.keyDown(key::kReturn);
      ASSERT_FALSE(rig.key(row.key, row.shift));
      EXPECT_EQ(rig.form->ButtonSel, row.selected);
    }
  }
}

// Enter or Space on the selected button makes exactly the calls of a mouse click on it, for a
// link that opens, a blank link and a sub-menu link.
TEST(LauncherKeyboard, EnterAndSpacePressLikeAMouseClick) {
  struct Row {
    const char* link;
    bool ends;
  };
  const std::vector<Row> rows = {{"docs\\b1.txt", false}, {"", true}, {"AutoSub.ini", false}};
  for (const Row& row : rows) {
    for (int pressKey : {key::kReturn, key::kSpace}) {
      SCOPED_TRACE(std::string("link '") + row.link + "', key " + std::to_string(pressKey));
      auto prepare = [&row](Rig& rig) {
        Menu main;
        for (int k = 0; k < 3; ++k) {
          const std::string name = "b" + std::to_string(k);
          rig.bmp(name + "u.bmp", 40, 20);
          rig.bmp(name + "o.bmp", 40, 20);
          rig.bmp(name + "d.bmp", 40, 20);
          main.buttons.emplace_back(name + "u.bmp", k == 1 ? row.link : "x.txt");
        }
        rig.disc(main);
        for (const char* sound : {"over.wav", "click.wav", "exit.wav", "change.wav"}) {
          rig.file(sound);
        }
        Menu sub;
        sub.caption = "Sub";
        rig.addButtons(sub, 2, 30, 30, "s");
        rig.menu("AutoSub.ini", sub);
        ASSERT_FALSE(rig.load());
      };

      Rig mouse;
      prepare(mouse);
      mouse.moveOver(1);
      mouse.sys.clearCalls();
      const bool mouseEnded = mouse.click(1);

      Rig keys;
      prepare(keys);
      ASSERT_FALSE(keys.key(key::kDown));
      ASSERT_FALSE(keys.key(key::kDown));
      ASSERT_EQ(keys.form->ButtonSel, 1);
      keys.sys.clearCalls();
      keys.keyDown(pressKey);
      // Held: the pressed image, and nothing carried out yet.
      EXPECT_EQ(keys.shows(1), "b1d.bmp");
      EXPECT_EQ(keys.trace({"shellExecute", "playSound", "unloadWindow"}), Strings{});
      const bool keysEnded = Rig::ends([&] { keys.keyUp(pressKey); });

      EXPECT_EQ(keysEnded, row.ends);
      EXPECT_EQ(mouseEnded, row.ends);
      EXPECT_EQ(everyCall(keys), everyCall(mouse));
      EXPECT_EQ(keys.form->window().caption(), mouse.form->window().caption());
      if (*row.link == 'd') {
        EXPECT_EQ(keys.trace({"shellExecute"}), Strings{"shellExecute docs\\b1.txt"});
        EXPECT_EQ(keys.shows(1), "b1u.bmp");  // normal after the release, as for the mouse
        EXPECT_EQ(keys.form->ButtonSel, 1);   // the next key goes on from here
      } else if (*row.link == 'A') {
        EXPECT_EQ(keys.form->window().caption(), "Sub");
        EXPECT_EQ(keys.form->ButtonSel, -1);  // nothing selected in the new menu
      } else {
        EXPECT_TRUE(keys.form->window().unloaded());
      }
    }
  }
}

TEST(LauncherKeyboard, AHeldKeyPressesOnceAndOnlyItsReleaseClicks) {
  Rig rig;
  fourButtonDisc(rig);
  ASSERT_FALSE(rig.load());
  ASSERT_FALSE(rig.key(key::kDown));
  ASSERT_FALSE(rig.key(key::kDown));
  rig.sys.clearCalls();

  // A release whose press went to another window does nothing.
  rig.keyUp(key::kReturn);
  EXPECT_EQ(everyCall(rig), Strings{});

  rig.keyDown(key::kSpace);
  EXPECT_EQ(pictures(rig), "uduu");
  // While held, no key selects or presses anything, and a second press key is no press.
  rig.keyDown(key::kSpace);
  rig.keyDown(key::kDown);
  rig.keyDown(key::kReturn);
  rig.keyUp(key::kReturn);
  EXPECT_EQ(pictures(rig), "uduu");
  EXPECT_EQ(rig.trace({"shellExecute", "playSound"}), Strings{});

  rig.keyUp(key::kSpace);
  EXPECT_EQ(rig.trace({"shellExecute", "playSound"}),
            Strings({"shellExecute b1.txt", "playSound click.wav 0"}));
  EXPECT_EQ(pictures(rig), "uuuu");
  rig.sys.clearCalls();
  rig.keyUp(key::kSpace);
  EXPECT_TRUE(rig.sys.callsOf("shellExecute").empty());
  // The selection stays on the pressed button: the next key goes on from it.
  ASSERT_FALSE(rig.key(key::kDown));
  EXPECT_EQ(pictures(rig), "uuou");
}

TEST(LauncherKeyboard, LosingTheFocusDuringAPressEndsItWithoutAClick) {
  // The release of Return may come after all (its press began here) or never (it went to the
  // window that took the focus).
  for (bool lateRelease : {true, false}) {
    SCOPED_TRACE(lateRelease ? "Return's release comes late" : "no release of Return");
    Rig rig;
    fourButtonDisc(rig);
    ASSERT_FALSE(rig.load());
    ASSERT_FALSE(rig.key(key::kDown));
    rig.keyDown(key::kReturn);
    ASSERT_EQ(pictures(rig), "duuu");
    rig.sys.clearCalls();

    rig.form->window().raiseLostFocus();
    EXPECT_EQ(pictures(rig), "uuuu");
    EXPECT_FALSE(rig.form->MouseHDown);
    if (lateRelease) rig.keyUp(key::kReturn);
    EXPECT_TRUE(rig.sys.callsOf("shellExecute").empty());
    // The keys work on without that release, and then the pointer.
    ASSERT_FALSE(rig.key(key::kDown));
    EXPECT_EQ(pictures(rig), "uouu");
    rig.moveOver(2);
    EXPECT_EQ(pictures(rig), "uuou");
    ASSERT_FALSE(rig.key(key::kDown));
    EXPECT_EQ(pictures(rig), "uuuu");
    EXPECT_EQ(rig.form->ButtonSel, 3);
    EXPECT_TRUE(rig.sys.callsOf("shellExecute").empty());
  }
}

TEST(LauncherKeyboard, OnePressAtATimeWhileAKeyHoldsAButton) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> whileHeld;  // with Enter held on b1
    std::function<void(Rig&)> afterRelease;
    int releaseShift;  // the shift state Enter is released in
    Strings opened;
    const char* pictures;
    int selected;
  };
  const std::vector<Case> cases = {
      {"a mouse click on b2 does nothing",
       [](Rig& r) {
         r.moveOver(2);
         EXPECT_FALSE(r.click(2));
       },
       [](Rig&) {}, 0, {"shellExecute b1.txt"}, "uuuu", 1},
      {"a mouse press held on b2 over Enter's release does nothing",
       [](Rig& r) { r.press(2); },
       [](Rig& r) {
         r.release(2);
         r.form->LButton[2].raiseClick();
       },
       0, {"shellExecute b1.txt"}, "uuuu", 1},
      {"Enter released with Alt down ends the press",
       [](Rig& r) { r.keyDown(kAlt, key::kAltMask); }, [](Rig&) {}, key::kAltMask,
       {"shellExecute b1.txt"}, "uuuu", 1},
      {"the pointer over the background keeps the selection",
       [](Rig& r) { r.moveOverBackground(); }, [](Rig&) {}, 0, {"shellExecute b1.txt"}, "uuuu",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    fourButtonDisc(rig);
    ASSERT_FALSE(rig.load());
    ASSERT_FALSE(rig.key(key::kDown));
    ASSERT_FALSE(rig.key(key::kDown));
    rig.sys.clearCalls();
    rig.keyDown(key::kReturn);
    c.whileHeld(rig);
    EXPECT_EQ(pictures(rig), "uduu");
    EXPECT_TRUE(rig.sys.callsOf("shellExecute").empty());
    rig.keyUp(key::kReturn, c.releaseShift);
    c.afterRelease(rig);
    EXPECT_EQ(rig.trace({"shellExecute"}), c.opened);
    EXPECT_EQ(pictures(rig), c.pictures);
    EXPECT_EQ(rig.form->ButtonSel, c.selected);
    EXPECT_FALSE(rig.form->MouseHDown);
    // The keys and the mouse work on: the next key goes on from b1.
    ASSERT_FALSE(rig.key(key::kDown));
    EXPECT_EQ(pictures(rig), "uuou");
  }
}

TEST(LauncherKeyboard, PointerAndKeysShareOneSelection) {
  Rig rig;
  fourButtonDisc(rig);
  ASSERT_FALSE(rig.load());

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* pictures;
    int selected;
  };
  const std::vector<Step> steps = {
      {"pointer enters b2", [&] { rig.moveOver(2); }, "uuou", 2},
      {"Down goes on from it", [&] { rig.key(key::kDown); }, "uuuu", 3},
      {"pointer enters b1", [&] { rig.moveOver(1); }, "uouu", 1},
      {"Up goes on from it", [&] { rig.key(key::kUp); }, "ouuu", 0},
      {"a move over b1 takes the selection back", [&] { rig.moveOver(1); }, "uouu", 1},
      {"pointer to the background", [&] { rig.moveOverBackground(); }, "uuuu", -1},
      {"Down from nothing: the first", [&] { rig.key(key::kDown); }, "ouuu", 0},
      {"Enter with the mouse held presses nothing",
       [&] {
         rig.press(0);
         rig.key(key::kReturn);
       },
       "duuu", 0},
      {"the mouse's release and click", [&] {
         rig.release(0);
         rig.form->LButton[0].raiseClick();
       },
       "uuuu", 0},
      {"Down after a click goes on from the clicked button", [&] { rig.key(key::kDown); },
       "uouu", 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(pictures(rig), step.pictures);
    EXPECT_EQ(rig.form->ButtonSel, step.selected);
  }
  EXPECT_EQ(rig.trace({"shellExecute"}), Strings{"shellExecute b0.txt"});
}

TEST(LauncherKeyboard, SwitchLeavesNothingSelected) {
  Rig rig;
  Menu main;
  rig.addButtons(main, 3);
  main.buttons[2].second = "AutoSub.ini";
  rig.disc(main);
  Menu sub;
  sub.caption = "Sub";
  rig.addButtons(sub, 2, 30, 30, "s");
  sub.buttons[1].second = "automenu.ini";
  rig.menu("AutoSub.ini", sub);
  ASSERT_FALSE(rig.load());

  // By the pointer: the next key starts from nothing in the new menu.
  rig.moveOver(2);
  ASSERT_FALSE(rig.click(2));
  ASSERT_EQ(rig.form->window().caption(), "Sub");
  EXPECT_EQ(rig.form->ButtonSel, -1);
  ASSERT_FALSE(rig.key(key::kUp));
  EXPECT_EQ(rig.form->ButtonSel, 1);

  // By the keys, back to the main menu: all normal, nothing selected, Down takes the first.
  ASSERT_FALSE(rig.key(key::kReturn));
  ASSERT_EQ(rig.form->window().caption(), "Main");
  EXPECT_EQ(rig.form->ButtonSel, -1);
  EXPECT_EQ(rig.shows(0), "b0u.bmp");
  EXPECT_EQ(rig.shows(2), "b2u.bmp");
  rig.sys.clearCalls();
  ASSERT_FALSE(rig.key(key::kReturn));  // nothing selected: nothing pressed
  EXPECT_EQ(everyCall(rig), Strings{});
  ASSERT_FALSE(rig.key(key::kDown));
  EXPECT_EQ(rig.form->ButtonSel, 0);
}

TEST(LauncherKeyboard, KeysDoNothingWhenASwitchLeftNoButtonShown) {
  Rig rig;
  Menu main;
  rig.addButtons(main, 3);
  main.buttons[0].second = "AutoSub.ini";
  rig.disc(main);
  Menu sub;
  sub.buttons.emplace_back("bad.bmp", "x.txt");
  rig.file("bad.bmp", "not a picture");  // the switch stops after the old buttons went
  rig.menu("AutoSub.ini", sub);
  ASSERT_FALSE(rig.load());
  ASSERT_FALSE(rig.key(key::kDown));
  ASSERT_FALSE(rig.key(key::kReturn));
  ASSERT_EQ(rig.form->ButtNo, 2);
  ASSERT_FALSE(rig.form->LButton[0].visible());
  rig.sys.clearCalls();

  for (int code : {key::kDown, key::kUp, key::kTab, key::kHome, key::kEnd, key::kReturn,
                   key::kSpace}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(rig.key(code));
  }
  EXPECT_EQ(everyCall(rig), Strings{});
}

}  // namespace
}  // namespace kav::launcher::testing_rig
