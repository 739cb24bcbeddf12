// Switching to another menu in the same window: caption, background, buttons, exit flag, size
// and place replaced; the messages and ends of a switch; and a switch that stops part-way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "launcher_rig.h"

namespace kav::launcher::testing_rig {
namespace {

using Strings = std::vector<std::string>;

// The main menu: `count` buttons of 40 x 20 pixels in a column, a caption, background
// logo.bmp of 300 x 200 at the top-left corner; button 0 links to `subLink`. change.wav,
// exit.wav and click.wav are on the disc.
void mainDisc(Rig& rig, int count, const std::string& subLink = "AutoSub.ini") {
  Menu main;
  rig.addButtons(main, count);
  main.buttons[0].second = subLink;
  rig.disc(main);
  rig.file("change.wav");
  rig.file("exit.wav");
  rig.file("click.wav");
}

// A sub-menu: `count` buttons <prefix>0u.bmp ... of 30 x 30 pixels, a background of 200 x 100,
// top-right.
Menu subMenu(Rig& rig, int count, const std::string& prefix = "s",
             const std::string& background = "subbg.bmp") {
  Menu sub;
  sub.caption = "Sub";
  sub.background = background;
  sub.position = "2";
  sub.top = "3";
  sub.left = "4";
  sub.exitFlag = "0";
  rig.addButtons(sub, count, 30, 30, prefix);
  rig.bmp(background, 200, 100);
  return sub;
}

TEST(LauncherSwitchMenu, FiveButtonsToThree) {
  Rig rig;
  mainDisc(rig, 5);
  Menu sub = subMenu(rig, 3);
  sub.gap = "10";
  sub.exitFlag = "1";
  rig.menu("AutoSub.ini", sub);
  ASSERT_FALSE(rig.load());
  ASSERT_EQ(rig.form->LButton.count(), 5);
  rig.sys.clearCalls();

  ASSERT_FALSE(rig.click(0));
  MenuWindow& form = *rig.form;
  EXPECT_TRUE(rig.messages().empty());
  EXPECT_EQ(form.NewINI, "D:\\MENU\\AutoSub.ini");
  EXPECT_EQ(form.NewLogo, "D:\\MENU\\subbg.bmp");
  EXPECT_EQ(form.window().caption(), "Sub");
  EXPECT_EQ(form.DisplayPos, 2);
  EXPECT_EQ(form.ExitIt, "1");
  EXPECT_EQ(form.ButtNo, 2);
  EXPECT_EQ(form.LButton.count(), 3);
  EXPECT_FALSE(form.LButton.exists(3));
  EXPECT_FALSE(form.LButton.exists(4));
  EXPECT_EQ(rig.background(), "subbg.bmp");
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(form.LButton[k].visible());
    EXPECT_EQ(rig.shows(k), "s" + std::to_string(k) + "u.bmp");
    EXPECT_EQ(form.LButton[k].tag, "D:\\MENU\\s" + std::to_string(k) + "u.bmp");
    EXPECT_EQ(form.ButtonLink[k], "s" + std::to_string(k) + ".txt");
    EXPECT_EQ(form.LButton[k].left(), 4 * 15);
    EXPECT_EQ(form.LButton[k].top(), 3 * 15 + k * (30 + 10) * 15);
  }
  // A 200 x 100 client area in a frame of 6 x 26, top-right of the 1024 x 768 screen.
  EXPECT_EQ(rig.widthPx(), 206);
  EXPECT_EQ(rig.heightPx(), 126);
  EXPECT_EQ(rig.leftPx(), 1024 - 206);
  EXPECT_EQ(rig.topPx(), 0);
  // The state of the buttons' feedback is left at rest.
  EXPECT_EQ(form.ButtonMInd, -1);
  EXPECT_FALSE(form.MouseHDown);
  EXPECT_FALSE(form.AllDefault);
  // The background, then change.wav while the buttons load; no event pass, no z-order, no
  // click sound, no start sound.
  EXPECT_EQ(rig.trace({"readWholeFile", "loadPicture", "playSound", "eventPass", "setWindowPos",
                       "shellExecute"}),
            Strings({"loadPicture b0u.bmp",  // the release before the click
                     "readWholeFile AutoSub.ini", "loadPicture subbg.bmp",
                     "playSound change.wav 1", "loadPicture s0u.bmp", "loadPicture s1u.bmp",
                     "loadPicture s2u.bmp"}));
  EXPECT_TRUE(rig.sys.isTopmost(form.window()));
}

TEST(LauncherSwitchMenu, EmptyCaptionLosesTheTitleBar) {
  Rig rig;
  mainDisc(rig, 2);
  Menu sub = subMenu(rig, 1);
  sub.caption = "";
  rig.menu("AutoSub.ini", sub);
  ASSERT_FALSE(rig.load());
  ASSERT_FALSE(rig.click(0));
  EXPECT_EQ(rig.form->window().caption(), "");
  EXPECT_EQ(rig.widthPx(), 202);
  EXPECT_EQ(rig.heightPx(), 102);
}

TEST(LauncherSwitchMenu, MissingBackgroundKeepsTheOldOneAndGoesOn) {
  Rig rig;
  mainDisc(rig, 2);
  Menu sub = subMenu(rig, 2);
  sub.background = "nobg.bmp";
  rig.menu("AutoSub.ini", sub);
  ASSERT_FALSE(rig.load());
  ASSERT_FALSE(rig.click(0));

  EXPECT_EQ(rig.messages(),
            Strings{"Logo image: \r\nD:\\MENU\\nobg.bmp\r\n is missing, background image cannot "
                    "be changed..."});
  // The report comes in the background step, and change.wav only after it.
  EXPECT_EQ(rig.trace({"messageBox", "playSound"}),
            Strings({"messageBox 0 Kavetta Vurorur", "playSound change.wav 1"}));
  EXPECT_EQ(rig.background(), "logo.bmp");
  EXPECT_EQ(rig.form->ButtNo, 1);
  EXPECT_EQ(rig.shows(1), "s1u.bmp");
  EXPECT_TRUE(rig.form->LButton[1].visible());
  // Sized from the old background, placed by the new position code.
  EXPECT_EQ(rig.widthPx(), 306);
  EXPECT_EQ(rig.heightPx(), 226);
  EXPECT_EQ(rig.leftPx(), 1024 - 306);
}

TEST(LauncherSwitchMenu, ReportedFailuresThatEndTheProgram) {
  struct Row {
    const char* what;
    int buttons;                  // of the sub-menu
    const char* removed;          // file taken from the disc; "" for none
    bool writeSubMenu;
    std::string text;
    std::string neverLookedUp;
  };
  const std::vector<Row> rows = {
      {"menu file missing", 1, "", false, "That INI File does not exist...", ""},
      {"21 buttons: refused before the 21st image is looked up", 21, "", true,
       "No more than 20 buttons allowed. Please define fewer and restart", "D:\\MENU\\s20u.bmp"},
      {"button image missing", 3, "s1u.bmp", true,
       "Could not find button image: \rD:\\MENU\\s1u.bmp\rExiting...", "D:\\MENU\\s2u.bmp"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rig rig;
    mainDisc(rig, 2);
    Menu sub = subMenu(rig, row.buttons);
    if (row.writeSubMenu) rig.menu("AutoSub.ini", sub);
    if (*row.removed) rig.sys.removeFile(Rig::path(row.removed));
    ASSERT_FALSE(rig.load());
    rig.sys.clearCalls();

    EXPECT_TRUE(rig.click(0));
    EXPECT_EQ(rig.messages(), Strings{row.text});
    EXPECT_EQ(rig.trace({"messageBox", "unloadWindow", "playSound", "endProgram"}).back(),
              "endProgram");
    EXPECT_EQ(rig.trace({"messageBox"}), Strings{"messageBox 0 Kavetta Vurorur"});
    // The window is not closed: no exit sound.
    EXPECT_TRUE(rig.sys.callsOf("unloadWindow").empty());
    EXPECT_FALSE(rig.called("playSound", "D:\\MENU\\exit.wav"));
    if (!row.neverLookedUp.empty()) {
      EXPECT_FALSE(rig.called("presentFileName", row.neverLookedUp));
    }
  }
}

TEST(LauncherSwitchMenu, ButtonCountsAndFileEndings) {
  struct Row {
    const char* what;
    int buttons;
    Menu::Ending ending;
  };
  for (const Row& row : {Row{"20 buttons", 20, Menu::Ending::Editor},
                         Row{"no button", 0, Menu::Ending::Editor},
                         Row{"ends with the last link line's CR LF", 3, Menu::Ending::LineEnd},
                         Row{"ends without a line end", 3, Menu::Ending::NoLineEnd},
                         Row{"one button, ends after its link", 1, Menu::Ending::LineEnd}}) {
    SCOPED_TRACE(row.what);
    Rig rig;
    mainDisc(rig, 4);
    Menu sub = subMenu(rig, row.buttons);
    sub.ending = row.ending;
    rig.menu("AutoSub.ini", sub);
    ASSERT_FALSE(rig.load());
    ASSERT_FALSE(rig.click(0));

    MenuWindow& form = *rig.form;
    EXPECT_TRUE(rig.messages().empty());
    EXPECT_EQ(form.ButtNo, row.buttons - 1);
    EXPECT_EQ(form.LButton.count(), row.buttons == 0 ? 1 : row.buttons);
    EXPECT_EQ(form.LButton[0].visible(), row.buttons > 0);
    for (int k = 0; k < row.buttons; ++k) {
      EXPECT_TRUE(form.LButton[k].visible());
      EXPECT_EQ(rig.shows(k), "s" + std::to_string(k) + "u.bmp");
      EXPECT_EQ(form.ButtonLink[k], "s" + std::to_string(k) + ".txt");
    }
    EXPECT_EQ(rig.background(), "subbg.bmp");
  }
}

TEST(LauncherSwitchMenu, GapUsesTheFactorOfTheLayoutDirection) {
  for (const char* orientation : {"0", "1"}) {
    SCOPED_TRACE(orientation);
    Rig rig;
    rig.sys.tppX = 15;
    rig.sys.tppY = 12;
    mainDisc(rig, 1);
    Menu sub = subMenu(rig, 3);
    sub.gap = "10";
    sub.orientation = orientation;
    rig.menu("AutoSub.ini", sub);
    ASSERT_FALSE(rig.load());
    ASSERT_FALSE(rig.click(0));

    const MenuWindow& form = *rig.form;
    const bool row = orientation[0] == '1';
    EXPECT_EQ(form.ButtonGap, row ? 10 * 15 : 10 * 12);
    for (int k = 1; k < 3; ++k) {
      SCOPED_TRACE(k);
      const PictureBox& previous = form.LButton[k - 1];
      const PictureBox& slot = form.LButton[k];
      if (row) {
        EXPECT_EQ(slot.left(), previous.left() + 30 * 15 + 10 * 15);
        EXPECT_EQ(slot.top(), 3 * 12);
      } else {
        EXPECT_EQ(slot.top(), previous.top() + 30 * 12 + 10 * 12);
        EXPECT_EQ(slot.left(), 4 * 15);
      }
    }
  }
}

TEST(LauncherSwitchMenu, PositionCodeFourStaysTopmost) {
  Rig rig;
  mainDisc(rig, 2);
  Menu sub = subMenu(rig, 1);
  sub.position = "4";
  rig.menu("AutoSub.ini", sub);
  ASSERT_FALSE(rig.load());
  ASSERT_FALSE(rig.click(0));
  EXPECT_EQ(rig.leftPx(), 1024 - 206);
  EXPECT_EQ(rig.topPx(), 768 - 126);
  EXPECT_EQ(rig.sys.callsOf("setWindowPos").size(), 1u);  // the one at start-up
  EXPECT_TRUE(rig.sys.isTopmost(rig.form->window()));
}

TEST(LauncherSwitchMenu, TheNewExitFlagAppliesToTheNextOpen) {
  Rig rig;
  mainDisc(rig, 2);
  Menu sub = subMenu(rig, 1);
  sub.exitFlag = "1";
  rig.menu("AutoSub.ini", sub);
  ASSERT_FALSE(rig.load());
  ASSERT_EQ(rig.form->ExitIt, "0");
  ASSERT_FALSE(rig.click(0));
  rig.sys.clearCalls();
  EXPECT_TRUE(rig.click(0));
  EXPECT_EQ(rig.trace({"shellExecute", "unloadWindow", "endProgram"}),
            Strings({"shellExecute s0.txt", "unloadWindow", "endProgram"}));
}

TEST(LauncherSwitchMenu, SwitchingBackRebuildsTheMainMenu) {
  Rig rig;
  mainDisc(rig, 5);
  Menu sub = subMenu(rig, 2);
  sub.buttons[1].second = "automenu.ini";
  rig.menu("AutoSub.ini", sub);
  ASSERT_FALSE(rig.load());
  ASSERT_FALSE(rig.click(0));
  ASSERT_EQ(rig.form->ButtNo, 1);
  ASSERT_FALSE(rig.click(1));

  MenuWindow& form = *rig.form;
  EXPECT_EQ(form.NewINI, "D:\\MENU\\automenu.ini");
  EXPECT_EQ(form.window().caption(), "Main");
  EXPECT_EQ(form.ButtNo, 4);
  EXPECT_EQ(form.LButton.count(), 5);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rig.shows(k), "b" + std::to_string(k) + "u.bmp");
    EXPECT_EQ(form.LButton[k].top(), k * 20 * 15);
    EXPECT_TRUE(form.LButton[k].visible());
  }
  EXPECT_EQ(rig.background(), "logo.bmp");
  EXPECT_EQ(rig.widthPx(), 306);
  EXPECT_EQ(rig.leftPx(), 0);
  // And on to the sub-menu again: every switch reads its file afresh.
  ASSERT_FALSE(rig.click(0));
  EXPECT_EQ(rig.form->ButtNo, 1);
  EXPECT_EQ(rig.sys.callsOf("readWholeFile").size(), 4u);
}

// A switch that stops at a step that fails: nothing is reported, what it changed before stays,
// no handler can reach a slot that is gone, and the next switch works.
// A sub-menu made where lines end with a lone CR switches as one with CR LF; one whose lines end
// with a lone LF is a single line: the switch takes it as the caption and stops there.
TEST(LauncherSwitchMenu, LoneCrOrLfLineEnds) {
  for (const char* lineEnd : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(lineEnd)));
    Rig rig;
    mainDisc(rig, 2);
    Menu sub = subMenu(rig, 3);
    sub.gap = "10";
    rig.sys.addFile(Rig::path("AutoSub.ini"), kav::testing::withLineEnds(sub.text(), lineEnd));
    ASSERT_FALSE(rig.load());
    ASSERT_FALSE(rig.click(0));
    MenuWindow& form = *rig.form;
    EXPECT_TRUE(rig.messages().empty());
    if (std::string(lineEnd) == "\n") {
      EXPECT_EQ(form.window().caption(), kav::testing::withLineEnds(sub.text(), "\n"));
      EXPECT_EQ(form.NewLogo, "D:\\MENU\\logo.bmp");  // the main menu's still
      EXPECT_EQ(form.ButtNo, 1);
      EXPECT_EQ(form.LButton.count(), 2);
      EXPECT_EQ(rig.shows(1), "b1u.bmp");
      EXPECT_EQ(rig.background(), "logo.bmp");
      continue;
    }
    EXPECT_EQ(form.window().caption(), "Sub");
    EXPECT_EQ(form.NewLogo, "D:\\MENU\\subbg.bmp");
    EXPECT_EQ(form.DisplayPos, 2);
    EXPECT_EQ(form.ButtNo, 2);
    EXPECT_EQ(form.LButton.count(), 3);
    EXPECT_EQ(rig.background(), "subbg.bmp");
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(rig.shows(k), "s" + std::to_string(k) + "u.bmp");
      EXPECT_EQ(form.ButtonLink[k], "s" + std::to_string(k) + ".txt");
      EXPECT_EQ(form.LButton[k].top(), 3 * 15 + k * (30 + 10) * 15);
    }
  }
}

// The first `count` lines of `text`, each with its CR LF.
std::string firstLines(const std::string& text, int count) {
  std::size_t end = 0;
  for (int k = 0; k < count; ++k) end = text.find("\r\n", end) + 2;
  return text.substr(0, end);
}

TEST(LauncherSwitchMenu, StoppedPartWay) {
  // Each header line takes effect as it is read, up to the first one missing or without a
  // number; the gap (line 4) takes effect with the orientation (line 7). The main menu has
  // caption Main, position 1, the first button at 0, 0, a column, gap 0 and exit flag 0; the
  // sub-menu caption Sub, position 2, the first button at top 3 and left 4 pixels, a row, gap 6
  // and exit flag 1.
  struct Row {
    const char* what;
    std::function<std::string(Rig&, Menu&)> fileText;  // the sub-menu's bytes
    const char* caption;      // after the stop
    bool oldButtonsShown;     // a stop in the header leaves the old buttons as they were
    int slots;                // slots that exist after the stop
    const char* background;
    double firstTop, firstLeft;  // slot 0's place, twips
    double orientation;
    double gap;                  // twips
    const char* exitFlag;
  };
  const std::vector<Row> rows = {
      {"header ends after line 3",
       [](Rig&, Menu&) { return std::string("Half\r\nsubbg.bmp\r\n2\r\n"); }, "Half", true, 2,
       "logo.bmp", 0, 0, 0, 0, "0"},
      {"line 4 holds no number",
       [](Rig&, Menu& sub) {
         sub.gap = "wide";
         return sub.text();
       },
       "Sub", true, 2, "logo.bmp", 0, 0, 0, 0, "0"},
      {"line 5 holds no number",
       [](Rig&, Menu& sub) {
         sub.top = "x";
         return sub.text();
       },
       "Sub", true, 2, "logo.bmp", 0, 0, 0, 0, "0"},
      {"line 6 holds no number",
       [](Rig&, Menu& sub) {
         sub.left = "-";
         return sub.text();
       },
       "Sub", true, 2, "logo.bmp", 45, 0, 0, 0, "0"},
      {"line 7 holds no number",
       [](Rig&, Menu& sub) {
         sub.orientation = "";
         return sub.text();
       },
       "Sub", true, 2, "logo.bmp", 45, 60, 0, 0, "0"},
      {"file ends after line 8",
       [](Rig&, Menu& sub) { return firstLines(sub.text(), 8); }, "Sub", true, 2, "logo.bmp", 45,
       60, 1, 90, "1"},
      {"file ends after line 9",
       [](Rig&, Menu& sub) { return firstLines(sub.text(), 9); }, "Sub", true, 2, "logo.bmp", 45,
       60, 1, 90, "1"},
      {"background holds no picture",
       [](Rig& rig, Menu& sub) {
         rig.file("subbg.bmp", "junk");
         return sub.text();
       },
       "Sub", false, 1, "logo.bmp", 45, 60, 1, 90, "1"},
      {"sixth button image holds no picture: more slots than ButtNo counts",
       [](Rig& rig, Menu& sub) {
         rig.file("s5u.bmp", "junk");
         return sub.text();
       },
       "Sub", false, 6, "subbg.bmp", 45, 60, 1, 90, "1"},
      {"file ends where a link line is expected",
       [](Rig&, Menu& sub) {
         std::string text = sub.text();
         const std::string last = "s5u.bmp\r\ns5.txt\r\n\r\n\r\n";
         return text.substr(0, text.size() - last.size()) + "s5u.bmp";
       },
       "Sub", false, 6, "subbg.bmp", 45, 60, 1, 90, "1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rig rig;
    mainDisc(rig, 2);
    Menu sub = subMenu(rig, 6);
    sub.gap = "6";
    sub.orientation = "1";
    sub.exitFlag = "1";
    rig.sys.addFile(Rig::path("AutoSub.ini"), row.fileText(rig, sub));
    Menu good = subMenu(rig, 4, "g", "goodbg.bmp");
    good.caption = "Good";
    good.position = "3";
    rig.menu("AutoGood.ini", good);
    ASSERT_FALSE(rig.load());
    const double left = rig.leftPx(), top = rig.topPx();
    const double width = rig.widthPx(), height = rig.heightPx();

    ASSERT_FALSE(rig.click(0));
    MenuWindow& form = *rig.form;
    EXPECT_TRUE(rig.messages().empty());
    EXPECT_EQ(form.window().caption(), row.caption);
    // Lines 2 and 3 took effect when they were read (the main menu has logo.bmp and code 1),
    // although the window was not placed again.
    EXPECT_EQ(form.NewLogo, "D:\\MENU\\subbg.bmp");
    EXPECT_EQ(form.DisplayPos, 2);
    EXPECT_EQ(form.ButtNo, 1);  // still the old menu's count
    EXPECT_EQ(form.LButton.count(), row.slots);
    EXPECT_EQ(form.LButton[0].top(), row.firstTop);
    EXPECT_EQ(form.LButton[0].left(), row.firstLeft);
    EXPECT_EQ(form.AlignVal, row.orientation);
    EXPECT_EQ(form.ButtonGap, row.gap);
    EXPECT_EQ(form.ExitIt, row.exitFlag);
    EXPECT_EQ(form.LButton[0].visible(), row.oldButtonsShown);
    if (row.oldButtonsShown) {
      EXPECT_TRUE(form.LButton[1].visible());
      EXPECT_EQ(rig.shows(1), "b1u.bmp");
    }
    if (!row.oldButtonsShown) {
      for (int index : form.LButton.indexes()) EXPECT_FALSE(form.LButton[index].visible());
    }
    EXPECT_EQ(rig.background(), row.background);
    EXPECT_EQ(rig.leftPx(), left);
    EXPECT_EQ(rig.topPx(), top);
    EXPECT_EQ(rig.widthPx(), width);
    EXPECT_EQ(rig.heightPx(), height);

    // Every handler on every slot number: none may reach a slot that is gone.
    for (int k = 0; k < MenuWindow::kMaxButtons; ++k) {
      SCOPED_TRACE(k);
      rig.moveOverBackground();
      form.LButton_MouseMove(k, 0, 0, 0, 0);
      form.LButton_MouseDown(k, 1, 0, 0, 0);
      form.LButton_MouseMove(k, 1, 0, 0, 0);
      form.LButton_MouseUp(k, 1, 0, 0, 0);
      form.ResetButtonImages();
    }

    // The next switch opens its file and builds its menu in full.
    rig.sys.clearCalls();
    form.NewINI = "AutoGood.ini";
    ASSERT_FALSE(Rig::ends([&] { form.SwitchMenu(); }));
    EXPECT_EQ(rig.trace({"readWholeFile"}), Strings{"readWholeFile AutoGood.ini"});
    EXPECT_EQ(form.window().caption(), "Good");
    EXPECT_EQ(form.ButtNo, 3);
    EXPECT_EQ(form.LButton.count(), 4);
    for (int k = 0; k < 4; ++k) {
      EXPECT_TRUE(form.LButton[k].visible());
      EXPECT_EQ(rig.shows(k), "g" + std::to_string(k) + "u.bmp");
      EXPECT_EQ(form.LButton[k].top(), (3 + 30 * k) * 15);
    }
    EXPECT_EQ(rig.leftPx(), 0);
    EXPECT_EQ(rig.topPx(), 768 - 126);
  }
}

}  // namespace
}  // namespace kav::launcher::testing_rig
