// The preview's context menu of a button: insert a button before it, remove it, move it up or
// down (left or right in a row); each one undo step, the count following, the written file in
// the new order, and a screen reader hearing it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor_rig.h"
#include "tests/accessible_events.h"

namespace kav::editor::testing_rig {
namespace {

using Strings = std::vector<std::string>;
using Buttons = std::vector<std::pair<std::string, std::string>>;

// Four buttons b0 to b3, linked to /b0.txt to /b3.txt; in a row when `row`.
void start(Rig& rig, bool row = false) {
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  Menu menu;
  if (row) menu.orientation = "1";
  rig.addButtons(menu, 4);
  rig.menu("automenu.ini", menu);
  rig.load();
  rig.sys.clearCalls();
}

// The buttons WRITE writes.
Buttons written(Rig& rig) {
  rig.form->Command2.raiseClick();
  const std::string text = *rig.sys.fileContents(Rig::path("automenu.ini"));
  Buttons buttons;
  // After the ten header lines, pairs of lines up to the editor's closing pair.
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  for (std::size_t i = 10; i + 1 < lines.size() && !lines[i].empty(); i += 2) {
    buttons.emplace_back(lines[i], lines[i + 1]);
  }
  return buttons;
}

const Buttons kFour = {{"b0u.bmp", "/b0.txt"}, {"b1u.bmp", "/b1.txt"}, {"b2u.bmp", "/b2.txt"},
                       {"b3u.bmp", "/b3.txt"}};

TEST(EditorButtonOrder, EachCommandAgainstTheWrittenFileAndUndo) {
  struct Case {
    const char* what;
    int slot;
    int command;
    Buttons after;
    int selected;
  };
  const std::vector<Case> cases = {
      {"insert before the third", 2, Preview::kInsertBefore,
       {{"b0u.bmp", "/b0.txt"}, {"b1u.bmp", "/b1.txt"}, {"b2u.bmp", ""}, {"b2u.bmp", "/b2.txt"},
        {"b3u.bmp", "/b3.txt"}},
       2},
      {"insert before the first", 0, Preview::kInsertBefore,
       {{"b0u.bmp", ""}, {"b0u.bmp", "/b0.txt"}, {"b1u.bmp", "/b1.txt"}, {"b2u.bmp", "/b2.txt"},
        {"b3u.bmp", "/b3.txt"}},
       0},
      {"remove the second", 1, Preview::kRemoveButton,
       {{"b0u.bmp", "/b0.txt"}, {"b2u.bmp", "/b2.txt"}, {"b3u.bmp", "/b3.txt"}}, 1},
      {"remove the last", 3, Preview::kRemoveButton,
       {{"b0u.bmp", "/b0.txt"}, {"b1u.bmp", "/b1.txt"}, {"b2u.bmp", "/b2.txt"}}, 2},
      {"move the third up", 2, Preview::kMoveBack,
       {{"b0u.bmp", "/b0.txt"}, {"b2u.bmp", "/b2.txt"}, {"b1u.bmp", "/b1.txt"},
        {"b3u.bmp", "/b3.txt"}},
       1},
      {"move the first down", 0, Preview::kMoveOn,
       {{"b1u.bmp", "/b1.txt"}, {"b0u.bmp", "/b0.txt"}, {"b2u.bmp", "/b2.txt"},
        {"b3u.bmp", "/b3.txt"}},
       1},
      {"the first cannot move up", 0, Preview::kMoveBack, kFour, 0},
      {"the last cannot move down", 3, Preview::kMoveOn, kFour, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    start(rig);
    rig.preview().ButtonMenu_Click(c.slot, c.command);
    EXPECT_EQ(rig.form->HScroll1.value(), static_cast<int>(c.after.size()));
    EXPECT_EQ(rig.preview().ButtonSel, c.selected == c.slot && c.after == kFour ? -1 : c.selected);
    // The slots show the pictures of the new order.
    for (std::size_t k = 0; k < c.after.size(); ++k) {
      EXPECT_EQ(rig.shows(static_cast<int>(k)), c.after[k].first) << k;
    }
    EXPECT_EQ(written(rig), c.after);
    // One undo step back to the four buttons as they were, and one redo forward.
    if (c.after != kFour) {
      EXPECT_TRUE(rig.form->Undo());
      EXPECT_EQ(written(rig), kFour);
      EXPECT_EQ(rig.form->HScroll1.value(), 4);
      EXPECT_TRUE(rig.form->Redo());
      EXPECT_EQ(written(rig), c.after);
    }
    EXPECT_FALSE(rig.form->Undo() && rig.form->Undo());
  }
}

TEST(EditorButtonOrder, TheMenuOnARightClickAndOnTheKeysGreysWhatCannotBe) {
  struct Case {
    const char* what;
    bool row;
    int slot;
    Strings captions;
  };
  const std::vector<Case> cases = {
      {"the first of a column", false, 0,
       {"&Insert a button before", "&Remove this button", "Move &up (greyed)", "Move &down"}},
      {"the last of a column", false, 3,
       {"&Insert a button before", "&Remove this button", "Move &up", "Move &down (greyed)"}},
      {"one of a row", true, 1,
       {"&Insert a button before", "&Remove this button", "Move &left", "Move &right"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* how : {"right button", "Shift+F10", "menu key"}) {
      SCOPED_TRACE(how);
      Rig rig;
      start(rig, c.row);
      const std::string by = how;
      if (by == "right button") {
        rig.slot(c.slot).raiseMouseDown(2, 0, 30, 45);
        rig.slot(c.slot).raiseMouseUp(2, 0, 30, 45);
      } else {
        rig.preview().ButtonSel = c.slot;
        EXPECT_TRUE(rig.preview().window().raiseShortcut(
            by == "menu key" ? key::kApps : key::kF10, by == "menu key" ? 0 : key::kShiftMask));
      }
      const auto shown = rig.sys.callsOf("popUpMenu");
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].args[0], "Form1");
      const Strings captions(shown[0].args.begin() + 3, shown[0].args.end());
      EXPECT_EQ(captions, c.captions);
      // At the pointer, or at the selected button's centre.
      const Twips x = rig.slot(c.slot).left() + (by == "right button" ? 30 : 40 * 15 / 2);
      const Twips y = rig.slot(c.slot).top() + (by == "right button" ? 45 : 20 * 15 / 2);
      EXPECT_EQ(shown[0].args[1], std::to_string(x));
      EXPECT_EQ(shown[0].args[2], std::to_string(y));
      EXPECT_EQ(rig.preview().ButtonSel, c.slot);
      EXPECT_TRUE(rig.sys.inputBoxAnswers.empty());
      EXPECT_TRUE(rig.sys.callsOf("inputBox").empty());  // a right click asks nothing
      EXPECT_FALSE(rig.form->Dirty);                      // nothing chosen: nothing changed
    }
  }
  // A full menu cannot take another button, a menu of one cannot lose it.
  Rig rig;
  start(rig);
  rig.form->HScroll1.setValue(20);
  rig.preview().ShowButtonMenu(5, 0, 0);
  rig.form->HScroll1.setValue(1);
  rig.preview().ShowButtonMenu(0, 0, 0);
  const auto shown = rig.sys.callsOf("popUpMenu");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].args[3], "&Insert a button before (greyed)");
  EXPECT_EQ(shown[1].args[4], "&Remove this button (greyed)");
  EXPECT_EQ(shown[1].args[5], "Move &up (greyed)");
  EXPECT_EQ(shown[1].args[6], "Move &down (greyed)");
}

TEST(EditorButtonOrder, TheChoiceIsCarriedOutAndAScreenReaderHearsTheNewOrder) {
  Rig rig;
  start(rig);
  AccessibleItems* items = rig.preview().window().accessibleItems();
  ASSERT_NE(items, nullptr);
  Strings events;
  kav::testing::recordChanges(*items, events);
  rig.sys.popUpChoices = {Preview::kMoveOn};
  rig.slot(1).raiseMouseDown(2, 0, 10, 10);
  rig.slot(1).raiseMouseUp(2, 0, 10, 10);
  EXPECT_EQ(kav::testing::itemNames(*items),
            (Strings{"Button 1 of 4: b0u.bmp, opens /b0.txt",
                     "Button 2 of 4: b2u.bmp, opens /b2.txt",
                     "Button 3 of 4: b1u.bmp, opens /b1.txt",
                     "Button 4 of 4: b3u.bmp, opens /b3.txt"}));
  // The right button's press and release, then the menu on the button selected.
  EXPECT_EQ(events,
            (Strings{"state 1", "state 1", "focus 1", "reorder -1", "rename -1", "focus 2"}));
  EXPECT_TRUE(items->selected(2));
  EXPECT_TRUE(rig.form->Dirty);
}

}  // namespace
}  // namespace kav::editor::testing_rig
