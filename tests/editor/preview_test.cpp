// The preview: the slot layout, the window's place on the screen, RefreshPreview's background
// rules (NoImage) and PullButtonsOnForm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_rig.h"

namespace kav::editor::testing_rig {
namespace {

// A started editor with a 300 x 200 background and `count` buttons of 40 x 20 pixels whose
// links are all set; slot 0 at 10, 10 pixels.
void startWithButtons(Rig& rig, int count, const std::string& gap = "5",
                      const std::string& orientation = "0") {
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  Menu menu;
  menu.gap = gap;
  menu.orientation = orientation;
  menu.top = "10";
  menu.left = "10";
  rig.addButtons(menu, count);
  rig.menu("automenu.ini", menu);
  rig.load();
}

struct LayoutCase {
  const char* what;
  int count;
  std::string gap;
  std::string orientation;
  std::vector<int> noLink;  // slots whose link the test empties before the layout
  // (left, top, width, height) in pixels of each slot expected visible, then none other.
  std::vector<std::vector<double>> visible;
};

TEST(EditorPreview, SlotLayout) {
  const std::vector<LayoutCase> cases = {
      {"count 1", 1, "5", "0", {}, {{10, 10, 40, 20}}},
      {"a column", 3, "5", "0", {}, {{10, 10, 40, 20}, {10, 35, 40, 20}, {10, 60, 40, 20}}},
      {"a row", 3, "5", "1", {}, {{10, 10, 40, 20}, {55, 10, 40, 20}, {100, 10, 40, 20}}},
      {"gap 0 touches", 2, "0", "0", {}, {{10, 10, 40, 20}, {10, 30, 40, 20}}},
      {"a border on slot 0 moves the following slots by its width", 3, "5", "0", {0},
       {{10, 10, 42, 22}, {10, 37, 40, 20}, {10, 62, 40, 20}}},
      {"a border in a row", 3, "2", "1", {1},
       {{10, 10, 40, 20}, {52, 10, 42, 22}, {96, 10, 40, 20}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    startWithButtons(rig, c.count, c.gap, c.orientation);
    for (int slot : c.noLink) rig.form->menu.links[slot].clear();
    rig.preview().RelayoutPreview();
    for (int i = 0; i < Preview::kSlots; ++i) {
      const bool shown = i < static_cast<int>(c.visible.size());
      EXPECT_EQ(rig.slot(i).visible(), shown) << i;
      if (!shown) continue;
      EXPECT_EQ((std::vector<double>{rig.leftPx(i), rig.topPx(i), rig.widthPx(i),
                                     rig.heightPx(i)}),
                c.visible[i])
          << i;
      const bool border = std::find(c.noLink.begin(), c.noLink.end(), i) != c.noLink.end();
      EXPECT_EQ(rig.slot(i).borderStyle(), border ? 1 : 0) << i;
    }
  }
}

TEST(EditorPreview, TwentyButtonsAllShowAndTheCountScrollsThemInAndOut) {
  Rig rig;
  startWithButtons(rig, 20, "0");
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(rig.slot(i).visible()) << i;
    EXPECT_EQ(rig.topPx(i), 10 + 20 * i) << i;
  }
  for (int count = 20; count >= 1; --count) {
    rig.form->HScroll1.setValue(count);
    EXPECT_EQ(rig.form->Label2.caption(), std::to_string(count));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rig.slot(i).visible(), i < count) << count << " " << i;
  }
}

TEST(EditorPreview, TheLayoutReadsTheOrientationOfTheMenuUnderEdit) {
  Rig rig;
  startWithButtons(rig, 2);
  rig.form->menu.orientation = 2;  // any value but 0 is a row
  rig.preview().RelayoutPreview();
  EXPECT_EQ(rig.topPx(1), rig.topPx(0));
  rig.form->menu.orientation = 0;
  rig.preview().RelayoutPreview();
  EXPECT_EQ(rig.leftPx(1), 10);
  EXPECT_EQ(rig.topPx(1), 35);
}

TEST(EditorPreview, WindowPlacement) {
  // A 268 x 220 pixel background on a 1024 x 768 screen: a window of 270 x 222.
  struct Case {
    int code;
    double left, top;
  };
  const std::vector<Case> cases = {
      {0, 377, 273}, {1, 0, 0}, {2, 754, 0}, {3, 0, 546}, {4, 754, 546},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Rig rig;
    rig.usedBefore();
    rig.bmp("logo.bmp", 268, 220);
    Menu menu;
    menu.position = std::to_string(c.code);
    rig.menu("automenu.ini", menu);
    rig.load();
    // The client area is the picture, inside a one-pixel border.
    EXPECT_EQ(rig.previewWidthPx(), 270);
    EXPECT_EQ(rig.previewHeightPx(), 222);
    EXPECT_EQ(rig.previewLeftPx(), c.left);
    EXPECT_EQ(rig.previewTopPx(), c.top);
  }
}

// Both windows of the editor keep their title bars on the work area: never above its top, never
// left of its left edge, however large the window and wherever the task bar. The right and the
// bottom are not limited. Screen and work area in 96-DPI pixels (512 x 384 is a 1024 x 768
// screen at 200 %); the panel is 209 x 523 pixels.
TEST(EditorPlacement, NoWindowOfTheEditorGoesAboveOrLeftOfTheWorkArea) {
  struct Case {
    const char* what;
    int screenWidth, screenHeight;
    std::vector<int> workArea;  // left, top, width, height; empty: the whole screen
    int background[2];          // the preview's client area: the picture, in a 1-pixel border
    int code;                   // its position code
    double panel[2];            // left, top of the panel
    double preview[2];          // left, top of the preview
  };
  const Case cases[] = {
      {"a screen that holds both: the launcher's places, the panel centred", 1024, 768, {},
       {268, 220}, 4, {0, 122.5}, {754, 546}},
      {"a task bar at the bottom limits nothing", 1024, 768, {0, 0, 1024, 738},
       {268, 220}, 3, {0, 122.5}, {0, 546}},
      {"a panel taller than the screen starts at its top", 512, 384, {}, {268, 220}, 0,
       {0, 0}, {121, 81}},
      {"a preview taller than the screen starts at its top", 512, 384, {}, {300, 500}, 3,
       {0, 0}, {0, 0}},
      {"a preview wider than the screen starts at its left edge", 512, 384, {}, {600, 300}, 0,
       {0, 0}, {0, 41}},
      {"a bottom right preview larger than the screen", 512, 384, {}, {600, 500}, 4, {0, 0},
       {0, 0}},
      {"a task bar at the top: both below it", 1024, 768, {0, 30, 1024, 738}, {268, 220}, 1,
       {0, 122.5}, {0, 30}},
      {"a task bar at the top of a small screen", 512, 384, {0, 30, 512, 354}, {600, 500}, 0,
       {0, 30}, {0, 30}},
      {"a task bar at the left: both right of it", 1024, 768, {40, 0, 984, 768}, {268, 220}, 3,
       {40, 122.5}, {40, 546}},
      {"a centred preview clear of a task bar at the left stays", 1024, 768, {40, 0, 984, 768},
       {268, 220}, 0, {40, 122.5}, {377, 273}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.sys.screenWidthPixels = c.screenWidth;
    rig.sys.screenHeightPixels = c.screenHeight;
    for (std::size_t i = 0; i < c.workArea.size(); ++i) rig.sys.workAreaPixels[i] = c.workArea[i];
    rig.usedBefore();
    rig.bmp("logo.bmp", c.background[0], c.background[1]);
    Menu menu;
    menu.position = std::to_string(c.code);
    rig.menu("automenu.ini", menu);
    rig.load();
    const Window& panel = rig.form->window();
    EXPECT_EQ(panel.height(), 523 * 15);
    EXPECT_EQ(panel.left() / 15, c.panel[0]);
    EXPECT_EQ(panel.top() / 15, c.panel[1]);
    EXPECT_EQ(rig.previewLeftPx(), c.preview[0]);
    EXPECT_EQ(rig.previewTopPx(), c.preview[1]);
    // A change of the place in the panel places the preview by the same rule.
    rig.form->Option1[1].setValue(true);
    EXPECT_EQ(rig.previewLeftPx(), c.workArea.empty() ? 0 : c.workArea[0]);
    EXPECT_EQ(rig.previewTopPx(), c.workArea.empty() ? 0 : c.workArea[1]);
  }
}

TEST(EditorPreview, ThePlacementReadsThePositionOfTheMenuUnderEdit) {
  Rig rig;
  startWithButtons(rig, 1);
  rig.form->Option1[3].setValue(true);
  rig.form->menu.position = 0;
  rig.preview().RelayoutPreview();
  EXPECT_EQ(rig.form->positionCode(), 0);
  EXPECT_EQ(rig.previewLeftPx(), (1024 - 302) / 2.0);
  EXPECT_EQ(rig.previewTopPx(), (768 - 202) / 2.0);
}

// The client area is the whole picture, with and without a title bar, and a caption typed in
// the panel sizes the window at once.
TEST(EditorPreview, TheClientAreaIsThePictureWithOrWithoutATitleBar) {
  Rig rig;
  startWithButtons(rig, 1);
  rig.form->Text6.setText("Title");
  EXPECT_EQ(rig.preview().window().caption(), "Title");
  EXPECT_EQ(rig.previewWidthPx(), 306);
  EXPECT_EQ(rig.previewHeightPx(), 226);
  EXPECT_EQ(rig.previewClientWidthPx(), 300);
  EXPECT_EQ(rig.previewClientHeightPx(), 200);
  rig.form->Text6.setText("");
  EXPECT_EQ(rig.previewWidthPx(), 302);
  EXPECT_EQ(rig.previewHeightPx(), 202);
}

TEST(EditorPreview, RelayoutLeavesDirtyAndVisibilityAlone) {
  for (const bool dirty : {false, true}) {
    Rig rig;
    startWithButtons(rig, 2);
    rig.form->Dirty = dirty;
    rig.preview().window().hide();
    rig.slot(0).setVisible(false);
    rig.preview().RelayoutPreview();
    EXPECT_EQ(rig.form->Dirty, dirty);
    EXPECT_FALSE(rig.preview().window().visible());
    EXPECT_FALSE(rig.slot(0).visible());
  }
}

TEST(EditorPreview, ABackgroundLoadedThenMissingThenRefreshedTwice) {
  Rig rig;
  startWithButtons(rig, 2);
  Panel& form = *rig.form;
  ASSERT_FALSE(form.NoImage);
  ASSERT_EQ(rig.background(), "logo.bmp");
  form.Dirty = false;

  // A name whose file is missing changes nothing in the preview; the name itself is unsaved.
  form.Text1.setText("gone.bmp");
  EXPECT_FALSE(form.NoImage);
  EXPECT_TRUE(rig.slot(0).visible());
  EXPECT_TRUE(form.Dirty);
  form.Dirty = false;

  // The first refresh hides every slot and leaves the window where it is; the gap changed.
  const Twips left = rig.preview().window().left();
  rig.sys.clearCalls();
  form.HScroll2.setValue(7);
  EXPECT_EQ(rig.sys.callsOf("eventPass").size(), 1u);
  EXPECT_TRUE(form.NoImage);
  for (int i = 0; i < Preview::kSlots; ++i) EXPECT_FALSE(rig.slot(i).visible()) << i;
  EXPECT_TRUE(form.Dirty);
  EXPECT_EQ(rig.preview().window().left(), left);

  // The second lays them out again over the old picture.
  form.HScroll2.setValue(8);
  EXPECT_EQ(rig.background(), "logo.bmp");
  EXPECT_TRUE(rig.slot(0).visible());
  EXPECT_TRUE(rig.slot(1).visible());
  EXPECT_EQ(rig.topPx(1), 10 + 20 + 8);
  EXPECT_TRUE(form.Dirty);
  EXPECT_TRUE(form.NoImage);
}

TEST(EditorPreview, ABackgroundChosenInThePanelLoadsAndTheWindowTakesItsSize) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  ASSERT_EQ(rig.background(), "builtin:NoImage");
  rig.bmp("new.bmp", 320, 240);
  // Typed letter by letter: it loads as soon as the text names the file.
  for (const std::string text : {"n", "ne", "new", "new.", "new.b", "new.bm", "new.bmp"}) {
    rig.form->Text1.setText(text);
    EXPECT_EQ(rig.background(), text == "new.bmp" ? "new.bmp" : "builtin:NoImage") << text;
  }
  EXPECT_EQ(rig.previewClientWidthPx(), 320);
  EXPECT_EQ(rig.previewClientHeightPx(), 240);
  EXPECT_EQ(rig.previewLeftPx(), (1024 - 322) / 2.0);
  EXPECT_FALSE(rig.form->NoImage);
  EXPECT_TRUE(rig.form->Dirty);
}

TEST(EditorPreview, ReplacingTheFileOnDiskShowsOnlyWhenTheNameIsEditedAgain) {
  Rig rig;
  startWithButtons(rig, 1);
  rig.bmp("logo.bmp", 100, 50);
  rig.form->HScroll2.setValue(9);
  EXPECT_EQ(rig.previewClientWidthPx(), 300);
  rig.form->Text1.setText("logo.bm");
  rig.form->Text1.setText("logo.bmp");
  EXPECT_EQ(rig.previewClientWidthPx(), 100);
  EXPECT_EQ(rig.previewClientHeightPx(), 50);
}

TEST(EditorPreview, ABackgroundThatHoldsNoPictureShowsThePlaceholderAndIsTriedAgain) {
  Rig rig;
  startWithButtons(rig, 1);
  rig.sys.addFile(Rig::path("text.bmp"), "not a picture");
  rig.form->Text1.setText("text.bmp");
  EXPECT_EQ(rig.background(), "builtin:NoImage");
  EXPECT_EQ(rig.previewClientWidthPx(), 269);
  EXPECT_EQ(rig.previewClientHeightPx(), 221);
  EXPECT_TRUE(rig.form->NoImage);
  EXPECT_TRUE(rig.slot(0).visible());
  // Fixed on disc: the next refresh loads it.
  rig.bmp("text.bmp", 120, 90);
  rig.form->HScroll2.setValue(6);
  EXPECT_EQ(rig.background(), "text.bmp");
  EXPECT_FALSE(rig.form->NoImage);
}

TEST(EditorPreview, AnEmptyBackgroundNameCountsAsMissingWithoutATest) {
  Rig rig;
  startWithButtons(rig, 1);
  rig.form->Text1.setText("");
  rig.sys.clearCalls();
  rig.form->HScroll2.setValue(9);
  for (const Call& call : rig.sys.callsOf("presentFileName")) {
    EXPECT_NE(call.args[0], "D:\\MENU\\") << "an empty name is not looked up";
  }
  EXPECT_TRUE(rig.form->NoImage);
}

TEST(EditorPreview, PullButtonsOnForm) {
  struct Case {
    const char* what;
    Twips left, top;
    Twips leftAfter, topAfter;
    bool message;
  };
  // The preview is 300 x 200 pixels, 4500 x 3000 twips; the first button 40 x 20 pixels,
  // 600 x 300 twips. A button of which no pixel lies on the background comes back onto it, each
  // coordinate that lies outside to the nearest place where the whole button is on it.
  const std::vector<Case> cases = {
      {"far right: to the right edge, the top inside stays", 15 * 4500, 300, 3900, 300, true},
      {"left exactly the width: no pixel on it", 4500, 300, 3900, 300, true},
      {"its last pixel column on the background stays", 4485, 300, 4485, 300, false},
      {"far below: to the bottom edge, the left inside stays", 300, 3000 * 225, 300, 2700, true},
      {"top 3000, left 20 pixels", 300, 45000, 300, 2700, true},
      {"left -900 pixels", -13500, 750, 0, 750, true},
      {"negative on both sides: the top-left corner", -9000, -9000, 0, 0, true},
      {"right edge exactly at 0: no pixel on it", -600, 300, 0, 300, true},
      {"one pixel on at the left", -585, 300, -585, 300, false},
      {"top right, beyond both", 9000, -4000, 3900, 0, true},
      {"bottom left, beyond both", -4000, 9000, 0, 2700, true},
      {"inside", 1500, 1500, 1500, 1500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.usedBefore();
    rig.bmp("logo.bmp", 300, 200);
    Menu menu;
    rig.addButtons(menu, 2);
    rig.menu("automenu.ini", menu);
    rig.load();
    // The start-up ran it before the preview had the background's size: run it again now.
    rig.form->MoveFirstButton(c.left, c.top);
    rig.sys.clearCalls();
    rig.form->PullButtonsOnForm();
    EXPECT_DOUBLE_EQ(rig.slot(0).left(), c.leftAfter);
    EXPECT_DOUBLE_EQ(rig.slot(0).top(), c.topAfter);
    EXPECT_DOUBLE_EQ(rig.form->menu.firstLeft, c.leftAfter);
    EXPECT_DOUBLE_EQ(rig.form->menu.firstTop, c.topAfter);
    const auto boxes = rig.messageBoxes();
    ASSERT_EQ(boxes.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(boxes[0].args,
                (std::vector<std::string>{"The Buttons appeared to be placed off the form,\r"
                                          "and so have been readjusted to appear on the form",
                                          "0", "Kavetta Vurorur Programmer"}));
    }
  }
}

TEST(EditorPreview, PullButtonsOnFormWithAButtonLargerThanTheBackground) {
  for (const Twips left : {-90000.0, 90000.0}) {
    SCOPED_TRACE(left);
    Rig rig;
    rig.usedBefore();
    rig.bmp("logo.bmp", 300, 200);
    Menu menu;
    rig.addButtons(menu, 1, 400, 250);
    rig.menu("automenu.ini", menu);
    rig.load();
    rig.form->MoveFirstButton(left, -left);
    rig.form->PullButtonsOnForm();
    // Its top-left corner at the background's: as much of it shows as can.
    EXPECT_EQ(rig.slot(0).left(), 0);
    EXPECT_EQ(rig.slot(0).top(), 0);
  }
}

// The readjust at start-up brings a button flush with the picture's edges, as the launcher will
// show it: a 150 x 28 button at 1000, 1000 on a 320 x 240 background goes to 170, 212, with or
// without a caption, with or without the border that marks a button without a link.
TEST(EditorPreview, StartUpPullsTheFirstButtonFlushWithThePicturesEdges) {
  struct Case {
    const char* what;
    const char* caption;
    bool linked;
    const char* left;
    const char* top;
    double leftAfter, topAfter;  // pixels
  };
  const Case cases[] = {
      {"beyond both, no caption", "", true, "1000", "1000", 170, 212},
      {"beyond both, a caption", "Menu", true, "1000", "1000", 170, 212},
      {"beyond both, no link", "Menu", false, "1000", "1000", 170, 212},
      {"beyond the right, the top stays", "", true, "320", "30", 170, 30},
      {"one column on the picture stays", "Menu", true, "319", "30", 319, 30},
      {"beyond the left and top", "", false, "-150", "-28", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.usedBefore();
    rig.bmp("logo.bmp", 320, 240);
    Menu menu;
    menu.caption = c.caption;
    menu.left = c.left;
    menu.top = c.top;
    rig.addButtons(menu, 1, 150, 28);
    if (!c.linked) menu.buttons[0].second.clear();
    rig.menu("automenu.ini", menu);
    rig.load();
    EXPECT_EQ(rig.form->menu.firstLeft / 15, c.leftAfter);
    EXPECT_EQ(rig.form->menu.firstTop / 15, c.topAfter);
    EXPECT_EQ(rig.leftPx(0), c.leftAfter);
    EXPECT_EQ(rig.topPx(0), c.topAfter);
  }
}

TEST(EditorPreview, StartUpPullsAFirstButtonFromOffThePreview) {
  Rig rig;
  rig.usedBefore();
  Menu menu;
  menu.left = "4020";  // far right of the placeholder picture, 269 x 221 pixels
  menu.top = "20";
  rig.menu("automenu.ini", menu);
  rig.load();
  // The default button, 32 pixels wide as read, flush with the placeholder's right edge; its
  // top was inside.
  EXPECT_EQ(rig.slot(0).left(), (269 - 32) * 15);
  EXPECT_EQ(rig.slot(0).top(), 20 * 15);
  EXPECT_EQ(rig.messageBoxes().size(), 1u);
  EXPECT_FALSE(rig.form->Dirty);
}

}  // namespace
}  // namespace kav::editor::testing_rig
