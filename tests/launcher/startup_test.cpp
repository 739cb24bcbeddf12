// Start-up of the launcher: the checks that end it, "/R", reading "automenu.ini" into buttons and
// background, and what a short or odd file gives.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "launcher_rig.h"

namespace kav::launcher::testing_rig {
namespace {

using Strings = std::vector<std::string>;

TEST(LauncherStartUp, TheWindowAsCreated) {
  Rig rig;
  MenuWindow form(rig.sys);
  EXPECT_EQ(form.window().caption(), "");
  EXPECT_EQ(form.window().width(), 2190);
  EXPECT_EQ(form.window().height(), 0);
  EXPECT_EQ(form.window().left(), 2040);
  EXPECT_EQ(form.window().top(), 1500);
  EXPECT_FALSE(form.window().visible());
  EXPECT_EQ(form.Image1.left(), 0);
  EXPECT_EQ(form.Image1.top(), 0);
  EXPECT_EQ(form.Image1.width(), 975);
  EXPECT_EQ(form.Image1.height(), 375);
  EXPECT_EQ(form.Image1.picture(), nullptr);
  EXPECT_EQ(form.LButton.count(), 1);
  EXPECT_FALSE(form.LButton[0].visible());
  EXPECT_EQ(form.LButton[0].borderStyle(), 0);
  EXPECT_TRUE(form.LButton[0].autoSize());
  EXPECT_EQ(form.LButton[0].picture(), nullptr);
  EXPECT_EQ(form.ButtNo, 0);
  EXPECT_EQ(form.ButtonMInd, 0);
  EXPECT_EQ(form.YOffSet, 0);
  EXPECT_EQ(form.ExitIt, "");
  EXPECT_FALSE(form.AllDefault);
  EXPECT_FALSE(form.MouseHDown);
  // Double-clicks have no handler: the second press of a double-click opens nothing.
  EXPECT_FALSE(static_cast<bool>(form.LButton.onDblClick));
}

// Each check that ends start-up: its message, what runs between the message and the end, and
// what it must not have looked at.
struct EndingCheck {
  const char* what;
  std::function<void(Rig&)> arrange;  // on a disc with 3 buttons, a background and exit.wav
  std::string text;
  std::string styleAndTitle;            // "messageBox <style> <title shown>"
  Strings tail;                         // unloadWindow, playSound, endProgram after the message
  std::string neverLookedUp;            // a path that no call may name; "" for none
};

TEST(LauncherStartUp, ChecksThatEndTheProgram) {
  const std::string rootText =
      "This Software is not designed to run from the Root Directory\r"
      "Please place the program and its files in a subdirectory and try again";
  const Strings messageThenEnd = {"endProgram"};
  const std::vector<EndingCheck> checks = {
      {"started from the root of a drive",
       [](Rig& rig) { rig.sys.programDir = "D:\\"; },
       rootText, "messageBox 16 Current Directory Sensed as: D:\\", messageThenEnd,
       "D:\\automenu.ini"},
      {"menu file missing", [](Rig& rig) { rig.sys.removeFile(Rig::path("automenu.ini")); },
       "Initialisation File \"automenu.ini\" is missing, Exiting...",
       "messageBox 0 Kavetta Vurorur", messageThenEnd, ""},
      {"menu file hidden", [](Rig& rig) {
         rig.sys.addFile(Rig::path("automenu.ini"), "x", kav::testing::attr::kHidden);
       },
       "Initialisation File \"automenu.ini\" is missing, Exiting...",
       "messageBox 0 Kavetta Vurorur", messageThenEnd, ""},
      {"21 image lines: refused before the 21st is looked up",
       [](Rig& rig) {
         Menu menu;
         rig.addButtons(menu, 21);
         rig.menu("automenu.ini", menu);
       },
       "No more than 20 buttons allowed. Please define fewer and restart",
       "messageBox 0 Kavetta Vurorur", messageThenEnd, "D:\\MENU\\b20u.bmp"},
      {"button image missing", [](Rig& rig) { rig.sys.removeFile(Rig::path("b1u.bmp")); },
       "Could not find button image: \rD:\\MENU\\b1u.bmp\rExiting...",
       "messageBox 0 Kavetta Vurorur", messageThenEnd, "D:\\MENU\\b2u.bmp"},
      {"background missing: the window closes with the exit sound, then the end",
       [](Rig& rig) { rig.sys.removeFile(Rig::path("logo.bmp")); },
       "Logo Image \"D:\\MENU\\logo.bmp\" is missing, Exiting...",
       "messageBox 0 Kavetta Vurorur",
       {"unloadWindow", "playSound exit.wav 0", "endProgram"}, ""},
      {"background name of 3 characters counts as missing",
       [](Rig& rig) {
         Menu menu;
         menu.background = "l.b";
         rig.addButtons(menu, 1);
         rig.menu("automenu.ini", menu);
         rig.bmp("l.b", 30, 20);
       },
       "Logo Image \"D:\\MENU\\l.b\" is missing, Exiting...", "messageBox 0 Kavetta Vurorur",
       {"unloadWindow", "playSound exit.wav 0", "endProgram"}, ""},
      {"button image and background missing: the button image is reported",
       [](Rig& rig) {
         rig.sys.removeFile(Rig::path("b2u.bmp"));
         rig.sys.removeFile(Rig::path("logo.bmp"));
       },
       "Could not find button image: \rD:\\MENU\\b2u.bmp\rExiting...",
       "messageBox 0 Kavetta Vurorur", messageThenEnd, "D:\\MENU\\logo.bmp"},
  };

  for (const EndingCheck& check : checks) {
    SCOPED_TRACE(check.what);
    Rig rig;
    Menu menu;
    rig.addButtons(menu, 3);
    rig.disc(menu);
    rig.file("exit.wav");
    rig.file("start.wav");
    check.arrange(rig);

    ASSERT_TRUE(rig.load());
    ASSERT_EQ(rig.messages(), Strings{check.text});
    Strings expected = {check.styleAndTitle};
    expected.insert(expected.end(), check.tail.begin(), check.tail.end());
    EXPECT_EQ(rig.trace({"messageBox", "unloadWindow", "playSound", "endProgram"}), expected);
    EXPECT_FALSE(rig.form->window().visible());
    if (!check.neverLookedUp.empty()) {
      for (const Call& call : rig.sys.calls()) {
        for (const std::string& argument : call.args) EXPECT_NE(argument, check.neverLookedUp);
      }
    }
  }
}

// Also with "/R": the test for another copy comes first.
TEST(LauncherStartUp, AnotherCopyRunningEndsSilentlyBeforeReading) {
  for (const char* commandLine : {"", "/R"}) {
    SCOPED_TRACE(commandLine);
    Rig rig;
    Menu menu;
    rig.addButtons(menu, 1);
    rig.disc(menu);
    rig.sys.anotherInstanceRunning = true;
    rig.sys.commandLineText = commandLine;
    ASSERT_TRUE(rig.load());
    EXPECT_TRUE(rig.messages().empty());
    EXPECT_TRUE(rig.sys.callsOf("readWholeFile").empty());
    EXPECT_TRUE(rig.sys.callsOf("unloadWindow").empty());
    EXPECT_EQ(rig.form->window().caption(), "Kavetta");
  }
}

TEST(LauncherStartUp, OnlyAnExactUpperCaseSlashRHidesAndStops) {
  struct Row {
    const char* commandLine;
    bool stops;
  };
  for (const Row& row : {Row{"/R", true}, Row{"/r", false}, Row{"/R2", false}, Row{"R", false},
                         Row{"", false}}) {
    SCOPED_TRACE(row.commandLine);
    Rig rig;
    Menu menu;
    rig.addButtons(menu, 2);
    rig.disc(menu);
    rig.file("start.wav");
    rig.sys.commandLineText = row.commandLine;

    ASSERT_FALSE(rig.load());
    EXPECT_EQ(rig.form->window().visible(), !row.stops);
    EXPECT_EQ(rig.sys.callsOf("readWholeFile").empty(), row.stops);
    EXPECT_EQ(rig.sys.callsOf("playSound").empty(), row.stops);
    EXPECT_EQ(rig.sys.callsOf("setWindowPos").empty(), row.stops);
    EXPECT_EQ(rig.form->LButton.count(), row.stops ? 1 : 2);
    EXPECT_TRUE(rig.messages().empty());
  }
}

TEST(LauncherStartUp, TheMeasuredTitleBarBecomesYOffSet) {
  for (int titleBarPixels : {26, 19, 30}) {
    SCOPED_TRACE(titleBarPixels);
    Rig rig;
    rig.sys.titleBarPixels = titleBarPixels;
    rig.disc(Menu{});
    ASSERT_FALSE(rig.load());
    EXPECT_EQ(rig.form->YOffSet, titleBarPixels * 15);
  }
}

TEST(LauncherStartUp, HeaderLinesSetTheVariablesAndTheFirstButton) {
  Rig rig;
  rig.sys.tppX = 15;
  rig.sys.tppY = 12;
  Menu menu;
  menu.caption = "My Menu";
  menu.background = "back.bmp";
  menu.position = "2.9";
  menu.gap = "7";
  menu.top = "12.7";
  menu.left = "-3.5";
  menu.orientation = "1";
  menu.exitFlag = " 1.0 ";
  rig.addButtons(menu, 2, 40, 20);
  menu.buttons[1].second = "  %docs\\x.txt ";
  rig.bmp("back.bmp", 300, 200);
  rig.menu("automenu.ini", menu);

  ASSERT_FALSE(rig.load());
  MenuWindow& form = *rig.form;
  EXPECT_EQ(form.window().caption(), "My Menu");
  EXPECT_EQ(form.NewLogo, "D:\\MENU\\back.bmp");
  EXPECT_EQ(form.DriveLoc, "D:\\MENU\\");
  EXPECT_EQ(form.DisplayPos, 2);
  EXPECT_EQ(form.BTop, 12 * 12);
  EXPECT_EQ(form.BLeft, -4 * 15);
  EXPECT_EQ(form.AlignVal, 1);
  EXPECT_EQ(form.ButtonGap, 7 * 15);  // a row: the horizontal factor
  EXPECT_EQ(form.ExitIt, " 1.0 ");
  EXPECT_EQ(form.ButtNo, 1);
  EXPECT_EQ(form.ButtonLink[0], "b0.txt");
  EXPECT_EQ(form.ButtonLink[1], "  %docs\\x.txt ");
  EXPECT_EQ(form.LButton[0].top(), 12 * 12);
  EXPECT_EQ(form.LButton[0].left(), -4 * 15);
  EXPECT_EQ(form.LButton[0].tag, "D:\\MENU\\b0u.bmp");
  EXPECT_EQ(form.LButton[1].tag, "D:\\MENU\\b1u.bmp");
  EXPECT_EQ(rig.shows(0), "b0u.bmp");
  EXPECT_EQ(rig.shows(1), "b1u.bmp");
  EXPECT_EQ(form.LButton[0].width(), 40 * 15);
  EXPECT_EQ(form.LButton[0].height(), 20 * 12);
  EXPECT_EQ(rig.background(), "back.bmp");
  EXPECT_EQ(form.Image1.width(), 300 * 15);
  EXPECT_EQ(form.Image1.height(), 200 * 12);
}

TEST(LauncherStartUp, TwentyButtonsAllLoadAndShowInRisingOrder) {
  Rig rig;
  Menu menu;
  rig.addButtons(menu, 20, 10, 5);
  rig.disc(menu);
  ASSERT_FALSE(rig.load());
  EXPECT_EQ(rig.form->ButtNo, 19);
  EXPECT_EQ(rig.form->LButton.count(), 20);
  for (int k = 0; k < 20; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(rig.form->LButton[k].visible());
    EXPECT_EQ(rig.shows(k), "b" + std::to_string(k) + "u.bmp");
    EXPECT_EQ(rig.form->LButton[k].top(), k * 5 * 15);
    EXPECT_EQ(rig.form->ButtonLink[k], "b" + std::to_string(k) + ".txt");
  }
}

// The window is sized and placed in one move, for every position code and with or without a
// title bar: the place follows from the size the window will take.
TEST(LauncherStartUp, SizesAndPlacesTheWindowInOneMove) {
  for (const char* caption : {"", "Menu"}) {
    for (const char* position : {"0", "1", "2", "3", "4"}) {
      SCOPED_TRACE(std::string(caption) + " " + position);
      Rig rig;
      Menu menu;
      menu.caption = caption;
      menu.position = position;
      rig.addButtons(menu, 2);
      rig.disc(menu);
      ASSERT_FALSE(rig.load());
      EXPECT_EQ(rig.sys.windowPlacements(), (std::map<std::string, int>{{"Form1", 1}}));
    }
  }
}

// Before the window shows, start-up reads exactly the menu, the background, each shown button's
// normal picture once (one file for two buttons that share it) and "start.wav": no hover or
// pressed picture, no other sound, no sub-menu file, whatever else the disc holds.
TEST(LauncherStartUp, ReadsOnlyTheMenuTheBackgroundTheButtonsAndTheStartSound) {
  Rig rig;
  Menu menu;
  rig.addButtons(menu, 3);
  for (const char* name : {"b0o.bmp", "b0d.bmp", "b1o.bmp", "b1d.bmp"}) rig.bmp(name, 40, 20);
  menu.buttons[1].second = "autosub.ini";  // a sub-menu, named by its caption to a reader
  menu.buttons.emplace_back("b0u.bmp", "");  // the first button's picture again
  Menu sub;
  sub.caption = "Sub";
  rig.addButtons(sub, 1, 40, 20, "s");
  rig.menu("autosub.ini", sub);
  for (const char* sound : {"start.wav", "over.wav", "click.wav", "exit.wav", "change.wav"}) {
    rig.file(sound);
  }
  rig.disc(menu);
  struct ShownAt : WindowPeer {
    explicit ShownAt(Rig& r) : rig(r) {}
    void windowChanged(Property) override {}
    void activate() override { reads = rig.sys.fileReads(); }
    void controlAdded(Control&) override {}
    void controlChanged(Control&, Property) override {}
    void controlRemoved(Control&) override {}
    Rig& rig;
    std::map<std::string, int> reads;
  };
  rig.form = std::make_unique<MenuWindow>(rig.sys);
  rig.sys.attachWindow(rig.form->window());
  auto peer = std::make_unique<ShownAt>(rig);
  ShownAt& shown = *peer;
  rig.form->window().setPeer(std::move(peer));
  ASSERT_FALSE(Rig::ends([&] { rig.form->window().load(); }));
  ASSERT_TRUE(rig.form->window().visible());
  const std::map<std::string, int> expected = {
      {Rig::path("automenu.ini"), 1}, {Rig::path("logo.bmp"), 1}, {Rig::path("b0u.bmp"), 1},
      {Rig::path("b1u.bmp"), 1},      {Rig::path("b2u.bmp"), 1},  {Rig::path("start.wav"), 1}};
  EXPECT_EQ(shown.reads, expected);
  EXPECT_EQ(rig.sys.fileReads(), expected);
}

TEST(LauncherStartUp, ThreeCharacterButtonImageNameCountsAsPresent) {
  Rig rig;
  Menu menu;
  menu.buttons = {{"a.b", "x.txt"}};
  rig.bmp("a.b", 30, 10);
  rig.disc(menu);
  ASSERT_FALSE(rig.load());
  EXPECT_TRUE(rig.messages().empty());
  EXPECT_EQ(rig.form->LButton[0].tag, "D:\\MENU\\a.b");
  EXPECT_EQ(rig.shows(0), "a.b");
}

TEST(LauncherStartUp, HowTheButtonListEnds) {
  struct Row {
    const char* what;
    std::vector<std::pair<std::string, std::string>> buttons;
    Menu::Ending ending;
    int buttNo;
    int slots;
  };
  const std::vector<Row> rows = {
      {"an empty line 11: no button", {}, Menu::Ending::Editor, -1, 1},
      {"three pairs, editor's ending: the spare slot goes again",
       {{"b0u.bmp", "a"}, {"b1u.bmp", "b"}, {"b2u.bmp", "c"}}, Menu::Ending::Editor, 2, 3},
      {"the last link line ends the file with its CR LF",
       {{"b0u.bmp", "a"}, {"b1u.bmp", "b"}, {"b2u.bmp", "c"}}, Menu::Ending::LineEnd, 2, 3},
      {"the last link line ends the file without a line end",
       {{"b0u.bmp", "a"}, {"b1u.bmp", "b"}, {"b2u.bmp", "c"}}, Menu::Ending::NoLineEnd, 2, 3},
      {"one pair, file ends after its link", {{"b0u.bmp", "a"}}, Menu::Ending::LineEnd, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rig rig;
    for (int k = 0; k < 3; ++k) rig.bmp("b" + std::to_string(k) + "u.bmp", 40, 20);
    Menu menu;
    menu.buttons = row.buttons;
    menu.ending = row.ending;
    rig.disc(menu);

    ASSERT_FALSE(rig.load());
    EXPECT_EQ(rig.form->ButtNo, row.buttNo);
    EXPECT_EQ(rig.form->LButton.count(), row.slots);
    EXPECT_EQ(rig.form->LButton[0].visible(), row.buttNo >= 0);
    for (int k = 0; k <= row.buttNo; ++k) {
      EXPECT_TRUE(rig.form->LButton[k].visible());
      EXPECT_EQ(rig.form->ButtonLink[k], row.buttons[k].second);
    }
    EXPECT_EQ(rig.background(), "logo.bmp");
    EXPECT_TRUE(rig.form->window().visible());
  }
}

// A menu file made where lines end with a lone CR reads as the same menu; one whose lines end
// with a lone LF is one line, caption and (taking its text) background name at once.
TEST(LauncherStartUp, LoneCrOrLfLineEnds) {
  Menu menu;
  menu.caption = "Ends";
  menu.position = "4";
  menu.gap = "3";
  menu.top = "7";
  menu.left = "9";
  menu.exitFlag = "1";
  const std::string lfFile =
      "Ends\nlogo.bmp\n4\n3\n7\n9\n0\n1\n\n\nb0u.bmp\nb0.txt\nb1u.bmp\nb1.txt\n\n\n";
  struct Row {
    const char* lineEnd;
    bool ended;
    std::string caption;
    int buttNo;
    std::string background;
    Strings messages;
  };
  const std::vector<Row> rows = {
      {"\r\n", false, "Ends", 1, "logo.bmp", {}},
      {"\r", false, "Ends", 1, "logo.bmp", {}},
      {"\n", true, lfFile, -1, "",
       {"Logo Image \"D:\\MENU\\" + lfFile + "\" is missing, Exiting..."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(std::string(row.lineEnd)));
    Rig rig;
    Menu withButtons = menu;
    rig.addButtons(withButtons, 2);
    rig.bmp("logo.bmp", 300, 200);
    const std::string bytes = kav::testing::withLineEnds(withButtons.text(), row.lineEnd);
    if (row.ended) ASSERT_EQ(bytes, lfFile);
    rig.sys.addFile(Rig::path("automenu.ini"), bytes);
    EXPECT_EQ(rig.load(), row.ended);
    EXPECT_EQ(rig.form->window().caption(), row.caption);
    EXPECT_EQ(rig.form->ButtNo, row.buttNo);
    EXPECT_EQ(rig.background(), row.background);
    EXPECT_EQ(rig.messages(), row.messages);
    if (row.ended) continue;
    EXPECT_EQ(rig.form->DisplayPos, 4);
    EXPECT_EQ(rig.form->ExitIt, "1");
    EXPECT_EQ(rig.form->LButton[0].top(), 7 * 15);
    EXPECT_EQ(rig.form->LButton[0].left(), 9 * 15);
    EXPECT_EQ(rig.form->LButton[1].top(), (7 + 20 + 3) * 15);
    EXPECT_EQ(rig.form->ButtonLink[0], "b0.txt");
    EXPECT_EQ(rig.form->ButtonLink[1], "b1.txt");
    EXPECT_EQ(rig.shows(1), "b1u.bmp");
  }
}

TEST(LauncherStartUp, LinesAfterAnEmptyImageLineAreIgnored) {
  Rig rig;
  rig.bmp("b0u.bmp", 40, 20);
  rig.bmp("b1u.bmp", 40, 20);
  Menu menu;
  menu.buttons = {{"b0u.bmp", "a"}, {"", "ignored"}, {"b1u.bmp", "b"}};
  rig.disc(menu);
  ASSERT_FALSE(rig.load());
  EXPECT_EQ(rig.form->ButtNo, 0);
  EXPECT_EQ(rig.form->LButton.count(), 1);
  EXPECT_FALSE(rig.called("presentFileName", "D:\\MENU\\b1u.bmp"));
}

// A file that ends early: each missing line takes the text of the line read before it.
TEST(LauncherStartUp, MissingLinesTakeThePreviousLinesText) {
  {
    SCOPED_TRACE("file ends right after an image line");
    Rig rig;
    rig.bmp("b0u.bmp", 40, 20);
    rig.bmp("b1u.bmp", 40, 20);
    rig.bmp("logo.bmp", 300, 200);
    Menu menu;
    menu.buttons = {{"b0u.bmp", "a.txt"}};
    menu.ending = Menu::Ending::LineEnd;
    rig.sys.addFile(Rig::path("automenu.ini"), menu.text() + "b1u.bmp");
    ASSERT_FALSE(rig.load());
    EXPECT_EQ(rig.form->ButtNo, 1);
    EXPECT_EQ(rig.form->ButtonLink[0], "a.txt");
    EXPECT_EQ(rig.form->ButtonLink[1], "D:\\MENU\\b1u.bmp");
  }
  {
    SCOPED_TRACE("file ends after line 2");
    Rig rig;
    rig.bmp("logo.bmp", 300, 200);
    rig.sys.addFile(Rig::path("automenu.ini"), "Short\r\nlogo.bmp\r\n");
    ASSERT_FALSE(rig.load());
    MenuWindow& form = *rig.form;
    EXPECT_EQ(form.window().caption(), "Short");
    EXPECT_EQ(form.NewLogo, "D:\\MENU\\logo.bmp");
    EXPECT_EQ(form.ExitIt, "logo.bmp");
    EXPECT_EQ(form.DisplayPos, 0);
    EXPECT_EQ(form.ButtNo, -1);
    EXPECT_TRUE(form.window().visible());
  }
}

TEST(LauncherStartUp, NumberLinesWithoutAValueKeepTheEmptyDefaults) {
  for (const char* blank : {"", "x", "   ", "1.234,5"}) {
    SCOPED_TRACE(std::string("'") + blank + "'");
    Rig rig;
    rig.sys.tppX = 15;
    rig.sys.tppY = 12;
    Menu menu;
    menu.position = menu.gap = menu.top = menu.left = menu.orientation = blank;
    menu.exitFlag = "";
    rig.addButtons(menu, 2, 40, 20);
    rig.disc(menu);
    ASSERT_FALSE(rig.load());
    MenuWindow& form = *rig.form;
    EXPECT_EQ(form.DisplayPos, 0);
    EXPECT_EQ(form.ButtonGap, 0);
    EXPECT_EQ(form.BTop, 0);
    EXPECT_EQ(form.BLeft, 0);
    EXPECT_EQ(form.AlignVal, 0);
    EXPECT_EQ(form.ExitIt, "");
    // A column at 0, 0 with no gap, in a centred window.
    EXPECT_EQ(form.LButton[0].left(), 0);
    EXPECT_EQ(form.LButton[0].top(), 0);
    EXPECT_EQ(form.LButton[1].left(), 0);
    EXPECT_EQ(form.LButton[1].top(), 20 * 12);
    EXPECT_EQ(form.window().left(), (1024 * 15 - form.window().width()) / 2);
    EXPECT_EQ(form.window().top(), (768 * 12 - form.window().height()) / 2);
  }
}

TEST(LauncherStartUp, ButtonsFollowEachOtherInAColumnOrARow) {
  struct Row {
    const char* orientation;
    const char* gap;
    bool row;
  };
  // Different factors per direction, and buttons of different sizes: each next button is placed
  // by the size of the one before it.
  const int sizes[3][2] = {{40, 20}, {50, 30}, {60, 10}};
  for (const Row& row : {Row{"0", "10", false}, Row{"1", "10", true}, Row{"-1", "3", true},
                         Row{"0.9", "0", false}, Row{"2", "0", true}}) {
    SCOPED_TRACE(std::string("orientation ") + row.orientation + " gap " + row.gap);
    Rig rig;
    rig.sys.tppX = 15;
    rig.sys.tppY = 12;
    Menu menu;
    menu.orientation = row.orientation;
    menu.gap = row.gap;
    menu.top = "5";
    menu.left = "7";
    for (int k = 0; k < 3; ++k) {
      const std::string name = "b" + std::to_string(k) + "u.bmp";
      rig.bmp(name, sizes[k][0], sizes[k][1]);
      menu.buttons.emplace_back(name, "");
    }
    rig.disc(menu);
    ASSERT_FALSE(rig.load());

    const MenuWindow& form = *rig.form;
    const double gap = std::stod(row.gap);
    double left = 7 * 15;
    double top = 5 * 12;
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(form.LButton[k].left(), left);
      EXPECT_EQ(form.LButton[k].top(), top);
      EXPECT_EQ(form.LButton[k].width(), sizes[k][0] * 15);
      EXPECT_EQ(form.LButton[k].height(), sizes[k][1] * 12);
      if (row.row) {
        left += sizes[k][0] * 15 + gap * 15;
      } else {
        top += sizes[k][1] * 12 + gap * 12;
      }
    }
  }
}

TEST(LauncherStartUp, FilesThatHoldNoPictureKeepThePictureBefore) {
  // Text, and bitmaps whose headers promise more rows than the file holds.
  const std::string cutShort = kav::testing::makeBmp(40, 20);
  const std::vector<std::pair<std::string, std::string>> noPictures = {
      {"not a bitmap", "not a bitmap either"},
      {cutShort.substr(0, 54), cutShort.substr(0, 54 + 7 * 120)},
  };
  for (const auto& [button, logo] : noPictures) {
    SCOPED_TRACE(button.size());
    Rig rig;
    Menu menu;
    menu.caption = "";
    menu.buttons = {{"b0u.bmp", ""}, {"bad1u.bmp", ""}};
    rig.bmp("b0u.bmp", 40, 20);
    rig.file("bad1u.bmp", button);
    rig.file("logo.bmp", logo);
    rig.menu("automenu.ini", menu);
    ASSERT_FALSE(rig.load());

    MenuWindow& form = *rig.form;
    EXPECT_TRUE(rig.messages().empty());
    EXPECT_EQ(form.LButton[1].tag, "D:\\MENU\\bad1u.bmp");
    EXPECT_EQ(rig.shows(1), "b0u.bmp");  // slot 0's picture, copied when the slot was made
    EXPECT_TRUE(form.LButton[1].visible());
    EXPECT_EQ(form.Image1.picture(), nullptr);
    EXPECT_EQ(form.Image1.width(), 975);
    EXPECT_EQ(form.Image1.height(), 375);
    EXPECT_EQ(form.window().width(), 975 + 2 * 15);
    EXPECT_EQ(form.window().height(), 375 + 2 * 15);
    EXPECT_TRUE(form.window().visible());
  }
}

TEST(LauncherStartUp, FirstButtonImageHoldingNoPictureLeavesSlotZeroEmpty) {
  Rig rig;
  Menu menu;
  menu.buttons = {{"bad0u.bmp", ""}, {"b1u.bmp", ""}};
  rig.file("bad0u.bmp", "junk");
  rig.bmp("b1u.bmp", 40, 20);
  rig.disc(menu);
  ASSERT_FALSE(rig.load());
  EXPECT_EQ(rig.shows(0), "");
  EXPECT_EQ(rig.shows(1), "b1u.bmp");
  EXPECT_TRUE(rig.form->LButton[0].visible());
}

TEST(LauncherStartUp, CompletionOrder) {
  for (bool startSound : {true, false}) {
    SCOPED_TRACE(startSound ? "with start.wav" : "without start.wav");
    Rig rig;
    Menu menu;
    menu.position = "4";
    rig.addButtons(menu, 1);
    rig.disc(menu);
    if (startSound) rig.file("start.wav");

    // MenuWindow's window as the test platform's peer sees it, plus a note of when it was shown.
    struct ShowWatcher : WindowPeer {
      ShowWatcher(Window& window, Rig& rig) : window(window), rig(rig) {}
      void windowChanged(Property what) override {
        if (what == Property::Caption && !window.caption().empty() &&
            window.height() < rig.sys.titleBarPixels * rig.sys.tppY) {
          window.adoptBounds(window.left(), window.top(), window.width(),
                             rig.sys.titleBarPixels * rig.sys.tppY);
        }
      }
      void activate() override { shownAfterCalls = rig.sys.calls().size(); }
      void controlAdded(Control&) override {}
      void controlChanged(Control&, Property) override {}
      void controlRemoved(Control&) override {}
      Window& window;
      Rig& rig;
      std::size_t shownAfterCalls = 0;
    };

    rig.form = std::make_unique<MenuWindow>(rig.sys);
    auto watcher = std::make_unique<ShowWatcher>(rig.form->window(), rig);
    ShowWatcher& shown = *watcher;
    rig.form->window().setPeer(std::move(watcher));
    // The mouse state is reset after the window is topmost: look at it when that happens.
    rig.form->ButtonMInd = 7;
    rig.form->MouseHDown = true;
    ASSERT_FALSE(Rig::ends([&] { rig.form->window().load(); }));

    // From the background on: its event pass, then the completion steps.
    Strings expected = {"loadPicture logo.bmp", "eventPass", "eventPass", "setWindowPos -1",
                        "eventPass"};
    if (startSound) expected.push_back("playSound start.wav 1");
    const Strings all = rig.trace({"loadPicture", "eventPass", "setWindowPos", "playSound"});
    ASSERT_GE(all.size(), expected.size());
    EXPECT_EQ(Strings(all.end() - static_cast<long>(expected.size()), all.end()), expected);

    const std::vector<Call> positions = rig.sys.callsOf("setWindowPos");
    ASSERT_EQ(positions.size(), 1u);
    // 306 x 226 pixels (a 300 x 200 client area in a frame of 6 x 26) in the bottom-right corner.
    EXPECT_EQ(positions[0].args,
              Strings({"Form1", "-1", std::to_string(1024 - 306), std::to_string(768 - 226),
                       "306", "226", "80"}));
    EXPECT_TRUE(rig.sys.isTopmost(rig.form->window()));
    if (startSound) {
      EXPECT_TRUE(rig.called("playSound", "D:\\MENU\\start.wav"));
    }
    EXPECT_EQ(shown.shownAfterCalls, rig.sys.calls().size());  // shown last
    EXPECT_TRUE(rig.form->window().visible());
    EXPECT_EQ(rig.form->ButtonMInd, -1);
    EXPECT_FALSE(rig.form->MouseHDown);
    EXPECT_FALSE(rig.form->AllDefault);
  }
}

TEST(LauncherStartUp, AMaximizedWindowIsSetBackToNormal) {
  Rig rig;
  rig.disc(Menu{});
  ASSERT_FALSE(rig.load());
  rig.form->window().userChangedState(Window::State::Maximized);
  EXPECT_EQ(rig.form->window().windowState(), Window::State::Normal);
  rig.form->window().userChangedState(Window::State::Minimized);
  EXPECT_EQ(rig.form->window().windowState(), Window::State::Minimized);
}

}  // namespace
}  // namespace kav::launcher::testing_rig
