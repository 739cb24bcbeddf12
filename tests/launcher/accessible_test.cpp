// The menu as a screen reader is shown it: the name each button gets from its link, the items
// of the window (one per shown button, in menu order) with their selection and press states,
// the changes the launcher announces, and a reader's press doing what Enter does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "launcher/button_name.h"
#include "launcher_rig.h"
#include "platform/accessible_items.h"
#include "tests/accessible_events.h"

namespace kav::launcher::testing_rig {
namespace {

using Strings = std::vector<std::string>;
using Change = AccessibleItems::Change;

// Code page 932: ソ 0x83 0x5C (its trail byte is "\"), フ 0x83 0x74, ト 0x83 0x67, 表 0x95 0x5C,
// メニュー 0x83 0x81 0x83 0x6A 0x83 0x85 0x81 0x5B.
const std::string kSo = "\x83\x5C";
const std::string kSoFuTo = kSo + "\x83\x74" + "\x83\x67";
const std::string kHyo = "\x95\x5C";
const std::string kMenuJa = "\x83\x81\x83\x6A\x83\x85\x81\x5B";

struct NameCase {
  int codePage;
  std::string link;
  std::string name;
};

TEST(LauncherButtonName, FromWhereTheLinkLeads) {
  const std::vector<NameCase> cases = {
      // Blank: the button closes the menu.
      {1252, "", "Close"},
      // Documents and programs: the last name without its extension.
      {1252, "%setup\\install.exe", "install"},
      {1252, "\\docs\\Manual.pdf", "Manual"},
      {1252, "readme.txt", "readme"},
      {1252, "docs/index.htm", "index"},
      {1252, "C:\\tools\\view.exe", "view"},
      {1252, "C:view.exe", "view"},
      {1252, "%guide.v2.txt", "guide.v2"},
      {1252, "%notes", "notes"},
      {1252, "%.profile", ".profile"},
      {1252, "%Autorun.inf", "Autorun"},
      // "%automenu.ini" opens as a document: after "%" it starts with the program directory.
      {1252, "%automenu.ini", "automenu"},
      // Folders keep their whole last name; "%" alone is the program directory.
      {1252, "%docs\\", "docs"},
      {1252, "%docs.v2\\", "docs.v2"},
      {1252, "%", "MENU"},
      // Addresses as written.
      {1252, "http://www.example.com/a.htm", "http://www.example.com/a.htm"},
      {1252, "ftp://files.example.com/", "ftp://files.example.com/"},
      {1252, "www.example.com", "www.example.com"},
      {1252, "WWW.Example.COM/index.htm", "WWW.Example.COM/index.htm"},
      {1252, "mailto:help@example.com", "mailto:help@example.com"},
      {1252, "MailTo:help@example.com", "MailTo:help@example.com"},
      // Letters beyond ASCII pass unchanged (the platform converts them for the reader).
      {1252, "%Pr\xE9sentation.doc", "Pr\xE9sentation"},
      // Code page 932: a trail byte "\" neither cuts the name nor makes a folder of it.
      {932, "%" + kSoFuTo + "\\" + kHyo + ".xls", kHyo},
      {932, "%docs\\" + kSo + ".txt", kSo},
      {932, "%" + kSo, kSo},
      {932, "\\" + kHyo + "\\setup.exe", "setup"},
      // In a single-byte code page the same bytes are two characters, and 0x5C separates.
      {1252, "%docs\\" + kSo + ".txt", ".txt"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const NameCase& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i) + ": " + c.link);
    kav::testing::TestPlatform sys;
    sys.codePage = c.codePage;
    EXPECT_EQ(buttonName(c.link, "D:\\MENU\\pic.bmp", sys), c.name);
  }
}

TEST(LauncherButtonName, ALinkThatLeavesNothingToSayIsNamedByItsPicture) {
  struct PictureCase {
    int codePage;
    std::string link;
    std::string picture;  // the slot's picture: its full path, or its name as the menu holds it
    std::string name;
  };
  const std::vector<PictureCase> cases = {
      // A link of blanks opens nothing; blanks and tabs say nothing either.
      {1252, " ", "D:\\MENU\\b2u.bmp", "b2u.bmp"},
      {1252, "   \t ", "D:\\MENU\\b2u.bmp", "b2u.bmp"},
      // Links that leave no name.
      {1252, "\\", "D:\\MENU\\b0u.bmp", "b0u.bmp"},
      {1252, "\\\\", "b0u.bmp", "b0u.bmp"},
      {1252, "%\\ ", "D:\\MENU\\Start Here.bmp", "Start Here.bmp"},
      // A picture of blanks (or none) leaves only a word.
      {1252, " ", "D:\\MENU\\  ", "Button"},
      {1252, "\\", "", "Button"},
      // The picture's last name is found by characters: the trail byte "\" of ソ cuts nothing.
      {932, "\\", "D:\\MENU\\" + kSo + "u.bmp", kSo + "u.bmp"},
      // A link with a name keeps it, whatever the picture.
      {1252, " setup.exe", "D:\\MENU\\b0u.bmp", " setup"},
      {1252, "", "D:\\MENU\\b0u.bmp", "Close"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const PictureCase& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i) + ": [" + c.link + "]");
    kav::testing::TestPlatform sys;
    sys.codePage = c.codePage;
    EXPECT_EQ(buttonName(c.link, c.picture, sys), c.name);
  }
}

TEST(LauncherButtonName, SubMenuByItsCaptionElseItsFileName) {
  struct SubMenuCase {
    int codePage;
    std::string link;
    std::optional<std::string> file;  // the menu file's bytes; none: no such file
    std::string name;
  };
  const std::string header = "\r\nlogo.bmp\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n\r\n\r\n";
  const std::vector<SubMenuCase> cases = {
      {1252, "autosub.ini", "Tools and drivers" + header, "Tools and drivers"},
      {1252, "AutoSub.INI", std::string("Help\rlogo.bmp\r"), "Help"},  // a lone CR ends a line
      {1252, "autosub.ini", header, "autosub"},                      // an empty caption
      {1252, "AutoSub.INI", "   \t" + header, "AutoSub"},            // blanks say nothing
      {1252, "autosub.ini", std::string(), "autosub"},               // an empty file
      {1252, "autohelp.ini", std::nullopt, "autohelp"},              // missing: its file name
      {1252, "automenu.ini", "Main menu" + header, "Main menu"},     // back to the start
      {932, "auto" + kSo + ".ini", kMenuJa + header, kMenuJa},
      {932, "auto" + kSo + ".ini", header, "auto" + kSo},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const SubMenuCase& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i) + ": " + c.link);
    kav::testing::TestPlatform sys;
    sys.codePage = c.codePage;
    if (c.file) sys.addFile("D:\\MENU\\" + c.link, *c.file);
    EXPECT_EQ(buttonName(c.link, "D:\\MENU\\pic.bmp", sys), c.name);
  }
}

// The four-button disc with its sounds, and the events the items announce, written short.
class LauncherAccessible : public ::testing::Test {
 protected:
  void SetUp() override {
    addFourButtonDisc(rig);
    rig.file("over.wav");
    rig.file("click.wav");
  }

  // Loads the disc and records the announced changes from then on.
  void load() {
    ASSERT_FALSE(rig.load());
    items = rig.form->window().accessibleItems();
    ASSERT_NE(items, nullptr);
    kav::testing::recordChanges(*items, events);
  }

  Strings names() const { return kav::testing::itemNames(*items); }

  int selectedItem() const {
    int found = -1;
    for (int i = 0; i < items->count(); ++i) {
      if (items->selected(i)) {
        EXPECT_EQ(found, -1) << "two items selected";
        found = i;
      }
    }
    return found;
  }

  Rig rig;
  AccessibleItems* items = nullptr;
  Strings events;
};

TEST_F(LauncherAccessible, OneItemPerShownButtonInMenuOrder) {
  load();
  EXPECT_EQ(items->windowName(), "Main");
  ASSERT_EQ(items->count(), 4);
  EXPECT_EQ(names(), (Strings{"b0", "b1", "b2", "b3"}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(&items->control(i), &rig.form->LButton[i]);
  EXPECT_EQ(items->actionName(), "Press");
  EXPECT_EQ(selectedItem(), -1);
}

TEST_F(LauncherAccessible, KeysMoveTheSelectionAndAnnounceIt) {
  load();
  rig.key(key::kDown);
  rig.key(key::kDown);
  EXPECT_EQ(selectedItem(), 1);
  rig.key(key::kEnd);
  rig.key(key::kEnd);  // already there: nothing to announce
  rig.key(key::kTab, key::kShiftMask);
  rig.key(key::kEscape);
  EXPECT_EQ(selectedItem(), 2);
  EXPECT_EQ(events, (Strings{"focus 0", "focus 1", "focus 3", "focus 2"}));
  // The pointer moves the selection too, but only keys announce it.
  rig.moveOver(0);
  EXPECT_EQ(selectedItem(), 0);
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(LauncherAccessible, PressedWhileAMouseButtonOrAKeyHoldsIt) {
  load();
  rig.moveOver(2);
  rig.press(2);
  EXPECT_TRUE(items->pressed(2));
  EXPECT_FALSE(items->pressed(1));
  rig.release(2);
  EXPECT_FALSE(items->pressed(2));
  rig.key(key::kUp);  // from b2 to b1
  rig.keyDown(key::kSpace);
  EXPECT_TRUE(items->pressed(1));
  rig.keyUp(key::kSpace);
  EXPECT_FALSE(items->pressed(1));
}

TEST_F(LauncherAccessible, PressDoesWhatEnterDoes) {
  // The same disc twice: Down, Down, Enter on one, the reader's press of item 1 on the other.
  const auto trace = [](Rig& rig) {
    return rig.trace({"loadPicture", "playSound", "shellExecute", "setWindowPos", "messageBox"});
  };
  Rig byKeys;
  addFourButtonDisc(byKeys);
  byKeys.file("over.wav");
  byKeys.file("click.wav");
  ASSERT_FALSE(byKeys.load());
  byKeys.key(key::kDown);
  byKeys.key(key::kDown);
  byKeys.sys.clearCalls();
  ASSERT_FALSE(byKeys.key(key::kReturn));

  load();
  rig.key(key::kDown);
  rig.key(key::kDown);
  rig.sys.clearCalls();
  items->press(1);
  EXPECT_EQ(trace(rig), trace(byKeys));
  EXPECT_EQ(rig.trace({"shellExecute"}), (Strings{"shellExecute b1.txt"}));
  EXPECT_EQ(pictures(rig), "uuuu");
  EXPECT_EQ(rig.form->ButtonSel, 1);
}

TEST_F(LauncherAccessible, PressOfAnotherButtonSelectsItFirstAsAKeyWould) {
  load();
  rig.key(key::kDown);
  events.clear();
  rig.sys.clearCalls();
  items->press(2);
  // Pressed and released as by Enter, then the selection's focus.
  EXPECT_EQ(events, (Strings{"state 2", "state 2", "focus 2"}));
  EXPECT_EQ(rig.trace({"playSound", "shellExecute"}),
            (Strings{"playSound over.wav 1", "shellExecute b2.txt", "playSound click.wav 0"}));
  EXPECT_EQ(rig.form->ButtonSel, 2);
}

TEST_F(LauncherAccessible, NoPressWhileAnotherIsHeld) {
  load();
  rig.moveOver(0);
  rig.press(0);
  rig.sys.clearCalls();
  items->press(1);
  EXPECT_TRUE(rig.sys.callsOf("shellExecute").empty());
  EXPECT_EQ(pictures(rig), "duuu");
  rig.release(0);
}

TEST_F(LauncherAccessible, PressOfABlankButtonCloses) {
  Menu menu;
  rig.addButtons(menu, 2);
  menu.buttons[1].second = "";
  rig.disc(menu);
  load();
  EXPECT_EQ(names(), (Strings{"b0", "Close"}));
  EXPECT_TRUE(Rig::ends([this] { items->press(1); }));
  EXPECT_EQ(rig.trace({"unloadWindow"}), (Strings{"unloadWindow"}));
}

// A caption that says nothing (empty, or blanks and tabs only) is no name: the window is
// "Menu", and a sub-menu link to a menu so captioned is named by the menu's file name.
TEST_F(LauncherAccessible, ACaptionOfBlanksIsNoName) {
  struct Row {
    const char* caption;
    const char* windowName;
    const char* linkName;
  };
  const Row rows[] = {
      {"", "Menu", "autosub"},
      {"   ", "Menu", "autosub"},
      {" \t ", "Menu", "autosub"},
      {" Sub ", " Sub ", " Sub "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("\"") + row.caption + "\"");
    Rig fresh;
    Menu main;
    main.caption = row.caption;
    fresh.addButtons(main, 1);
    main.buttons[0].second = "autosub.ini";
    fresh.disc(main);
    Menu sub = main;
    fresh.menu("autosub.ini", sub);
    ASSERT_FALSE(fresh.load());
    AccessibleItems* shown = fresh.form->window().accessibleItems();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowName(), row.windowName);
    EXPECT_EQ(shown->name(0), row.linkName);
  }
}

TEST_F(LauncherAccessible, ASwitchReplacesTheItemsAndAnnouncesIt) {
  Menu main;
  rig.addButtons(main, 3);
  main.buttons[2].second = "autosub.ini";
  rig.disc(main);
  Menu sub;
  sub.caption = "";
  rig.addButtons(sub, 2, 30, 30, "s");
  sub.buttons[1].second = "automenu.ini";
  rig.menu("autosub.ini", sub);
  load();
  EXPECT_EQ(names(), (Strings{"b0", "b1", "autosub"}));  // the sub-menu has no caption

  rig.key(key::kEnd);
  events.clear();
  items->press(2);
  EXPECT_EQ(events, (Strings{"state 2", "state 2", "reorder -1", "rename -1", "focus -1"}));
  EXPECT_EQ(items->windowName(), "Menu");
  EXPECT_EQ(names(), (Strings{"s0", "Main"}));
  EXPECT_EQ(selectedItem(), -1);
  EXPECT_EQ(&items->control(1), &rig.form->LButton[1]);

  // The press selects item 1 of the sub-menu first, but that focus is never announced: the
  // switch replaces the items before a reader could read it, and the new menu is announced.
  events.clear();
  items->press(1);
  EXPECT_EQ(events, (Strings{"state 1", "state 1", "reorder -1", "rename -1", "focus -1"}));
  EXPECT_EQ(items->windowName(), "Main");
  EXPECT_EQ(items->count(), 3);
}

TEST_F(LauncherAccessible, TheFocusOfAPressIsAnnouncedAfterItsWorkForTheMenuStillShown) {
  rig.file("b2.txt");
  rig.sys.shellResults = {shell::kFileNotFound};
  load();
  // Read while the link's message box is open: the press's focus is not announced yet.
  Strings duringBox;
  rig.sys.whileMessageBoxOpen = [&] { duringBox = events; };
  items->press(2);
  EXPECT_EQ(duringBox, (Strings{"state 2", "state 2"}));
  EXPECT_EQ(events, (Strings{"state 2", "state 2", "focus 2"}));
  EXPECT_EQ(selectedItem(), 2);
}

// What a reader is told, action by action: the selection when the window gets the keyboard
// focus back (after a message box, from another window), each press and release as a state
// change, and the item pressed meanwhile.
TEST_F(LauncherAccessible, TheEventsEachActionRaises) {
  struct Row {
    const char* action;
    std::function<void(Rig&, AccessibleItems&)> run;
    Strings events;
    int pressedAfter;  // the item pressed after the action; -1 for none
  };
  const auto focusBack = [](Rig&, AccessibleItems& items) { items.focusReturned(); };
  const std::vector<Row> rows = {
      {"focus back, nothing selected", focusBack, {}, -1},
      {"Down, focus back",
       [&](Rig& r, AccessibleItems& items) {
         r.key(key::kDown);
         focusBack(r, items);
       },
       {"focus 0", "focus 0"}, -1},
      {"the pointer on b2, focus back",
       [&](Rig& r, AccessibleItems& items) {
         r.moveOver(2);
         focusBack(r, items);
       },
       {"focus 2"}, -1},
      {"Down, Return held",
       [](Rig& r, AccessibleItems&) {
         r.key(key::kDown);
         r.keyDown(key::kReturn);
       },
       {"focus 0", "state 0"}, 0},
      {"Down, Return pressed and released",
       [](Rig& r, AccessibleItems&) {
         r.key(key::kDown);
         r.key(key::kReturn);
       },
       {"focus 0", "state 0", "state 0"}, -1},
      {"End, Space held",
       [](Rig& r, AccessibleItems&) {
         r.key(key::kEnd);
         r.keyDown(key::kSpace);
       },
       {"focus 3", "state 3"}, 3},
      {"Down, Space held, the focus lost",
       [](Rig& r, AccessibleItems&) {
         r.key(key::kDown);
         r.keyDown(key::kSpace);
         r.form->window().raiseLostFocus();
       },
       {"focus 0", "state 0", "state 0"}, -1},
      {"the mouse held on b1",
       [](Rig& r, AccessibleItems&) {
         r.moveOver(1);
         r.press(1);
       },
       {"state 1"}, 1},
      {"the right mouse button pressed and released on b1",
       [](Rig& r, AccessibleItems&) {
         r.moveOver(1);
         r.press(1, 2);
         r.release(1, 2);
       },
       {"state 1", "state 1"}, -1},
      // A message box of the press's work gives the focus back as it closes: the reader hears
      // the button then, and not once more when the press ends.
      {"a reader's press of b2, its link's message box closed",
       [&](Rig& r, AccessibleItems& items) {
         r.sys.shellResults = {shell::kFileNotFound};
         r.sys.whileMessageBoxOpen = [&] { focusBack(r, items); };
         items.press(2);
       },
       {"state 2", "state 2", "focus 2"}, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    Rig fresh;
    addFourButtonDisc(fresh);
    ASSERT_FALSE(fresh.load());
    AccessibleItems& shown = *fresh.form->window().accessibleItems();
    Strings seen;
    kav::testing::recordChanges(shown, seen);
    row.run(fresh, shown);
    EXPECT_EQ(seen, row.events);
    int pressed = -1;
    for (int i = 0; i < shown.count(); ++i) pressed = shown.pressed(i) ? i : pressed;
    EXPECT_EQ(pressed, row.pressedAfter);
  }
}

TEST_F(LauncherAccessible, OnePressOneAction) {
  load();
  // While a key holds a button, a reader's press is refused.
  rig.key(key::kDown);
  rig.keyDown(key::kReturn);
  EXPECT_FALSE(items->takePress());
  rig.keyUp(key::kReturn);
  // While a press's work runs (its link opening, its message box), every further press is
  // refused, however many come; after it, the next one is taken.
  rig.sys.shellResults = {shell::kFileNotFound, shell::kFileNotFound};
  int refused = 0;
  const auto burst = [&] {
    for (int i = 0; i < 1000; ++i) refused += items->takePress() ? 0 : 1;
  };
  rig.sys.queueEvent(burst);  // runs at the click's event pass, while its link is opening
  rig.sys.whileMessageBoxOpen = burst;
  rig.sys.clearCalls();
  ASSERT_TRUE(items->takePress());
  items->runTakenPress(1);
  EXPECT_EQ(refused, 2000);
  EXPECT_EQ(rig.sys.callsOf("shellExecute").size(), 1u);
  EXPECT_EQ(rig.sys.callsOf("messageBox").size(), 1u);
  // A press taken but not yet run refuses the next one too.
  rig.sys.whileMessageBoxOpen = nullptr;
  ASSERT_TRUE(items->takePress());
  EXPECT_FALSE(items->takePress());
  items->runTakenPress(1);
  EXPECT_EQ(rig.sys.callsOf("shellExecute").size(), 2u);
  // One that could not run (the window took no input) leaves the way free.
  ASSERT_TRUE(items->takePress());
  items->dropTakenPress();
  EXPECT_TRUE(items->takePress());
}

TEST_F(LauncherAccessible, ATakenPressOfAReplacedMenuIsDropped) {
  load();
  ASSERT_TRUE(items->takePress());
  rig.sys.clearCalls();
  items->runTakenPress(7);  // the menu now has four items
  EXPECT_TRUE(rig.sys.callsOf("shellExecute").empty());
  EXPECT_TRUE(items->takePress());
}

TEST_F(LauncherAccessible, SelectDoesWhatAnArrowKeyDoes) {
  load();
  rig.sys.clearCalls();
  EXPECT_TRUE(items->select(2));
  EXPECT_EQ(selectedItem(), 2);
  EXPECT_EQ(pictures(rig), "uuou");
  EXPECT_EQ(events, (Strings{"focus 2"}));
  EXPECT_EQ(rig.trace({"playSound"}), (Strings{"playSound over.wav 1"}));
  EXPECT_TRUE(items->select(2));  // already there: nothing new to announce
  EXPECT_EQ(events.size(), 1u);
  // Refused while a press is held, as the arrows are.
  rig.keyDown(key::kSpace);
  EXPECT_FALSE(items->select(0));
  EXPECT_EQ(selectedItem(), 2);
  rig.keyUp(key::kSpace);
  EXPECT_EQ(rig.sys.callsOf("shellExecute").size(), 1u);
}

TEST_F(LauncherAccessible, ASwitchThatStopsLeavesNoHiddenButtonAsAnItem) {
  Menu main;
  rig.addButtons(main, 2);
  main.buttons[1].second = "autosub.ini";
  rig.disc(main);
  Menu sub;
  sub.buttons = {{"s0u.bmp", "s0.txt"}};  // its image holds no picture: the switch stops
  rig.file("s0u.bmp", "not a bitmap");
  rig.menu("autosub.ini", sub);
  load();
  items->press(1);
  EXPECT_EQ(items->count(), 0);
  EXPECT_EQ(events.back(), "focus -1");
}

}  // namespace
}  // namespace kav::launcher::testing_rig
