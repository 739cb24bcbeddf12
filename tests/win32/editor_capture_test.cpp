// The editor under the Win32 layer's mouse routing: a press on a preview slot whose capture the
// system takes away (another window, a message box) still ends as a release; the "Handy Hints"
// box of the nudge pad's centre cell, which takes the capture as it opens, ends nothing; a drag
// whose release lies over the next button still ends with slot 0's click; quick second presses
// are presses like the first, on the nudge pad and on the preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/panel.h"
#include "platform/testing/test_platform.h"
#include "platform/win32/portable/mouse_router.h"
#include "platform/win32/portable/pixel_geometry.h"

namespace kav::win32 {
namespace {

// A started editor without a menu file, its first use behind it: one button, slot 0 at 8, 8
// pixels.
struct EmptyEditor {
  EmptyEditor() {
    sys.addFile("C:\\KAVprog.ini", "flag\r\n");
    sys.attachWindow(panel.window());
    panel.window().load();
  }
  kav::testing::TestPlatform sys{"Kavetta Vurorur Programmer"};
  kav::editor::Panel panel{sys};
};

// A started editor on a menu of three 40 x 20 pixel buttons in a column at left 10, top 10,
// gap 5: slot 0 covers pixels 10-29 from the top, slot 1 35-54, slot 2 60-79.
class ThreeButtonEditor {
 public:
  ThreeButtonEditor() {
    sys.addFile("C:\\KAVprog.ini", "flag\r\n");
    sys.addFile("D:\\MENU\\logo.bmp", kav::testing::makeBmp(300, 200));
    std::string menu = "\r\nlogo.bmp\r\n0\r\n5\r\n10\r\n10\r\n0\r\n0\r\n\r\n\r\n";
    for (int k = 0; k < 3; ++k) {
      const std::string name = "b" + std::to_string(k) + "u.bmp";
      sys.addFile("D:\\MENU\\" + name, kav::testing::makeBmp(40, 20));
      menu += name + "\r\n/b" + std::to_string(k) + ".txt\r\n";
    }
    sys.addFile("D:\\MENU\\automenu.ini", menu + "\r\n\r\n");
    sys.attachWindow(panel.window());
    panel.window().load();
    // The preview exists from the panel's load on.
    router = std::make_unique<MouseRouter>(preview().window(), [](bool) {});
    sys.clearCalls();
  }

  kav::editor::Preview& preview() { return panel.preview(); }

  kav::testing::TestPlatform sys{"Kavetta Vurorur Programmer"};
  kav::editor::Panel panel{sys};
  std::unique_ptr<MouseRouter> router;
};

TEST(EditorCapture, ADragWhoseReleaseLiesOverTheNextButtonEndsWithSlot0sClick) {
  ThreeButtonEditor editor;
  ASSERT_EQ(editor.panel.buttonCount(), 3);
  MouseRouter& router = *editor.router;
  router.moved(30, 20, 0, 0);
  router.pressed(mouse::kLeft, 30, 20, 0, false);
  // Down by 30 pixels: slot 0's centre follows the pointer to 30, 50, over slot 1.
  for (int y = 21; y <= 50; ++y) router.moved(30, y, mouse::kLeft, 0);
  ASSERT_TRUE(editor.preview().MovedIt);
  ASSERT_EQ(editor.preview().LButton[0].top(), 40 * 15);
  ASSERT_EQ(mouseTargetAt(editor.preview().window(), 30, 50), &editor.preview().LButton[1]);
  router.released(mouse::kLeft, 30, 50, 0);
  // The click came, and was slot 0's: it set Dirty and took MovedIt away, asking nothing.
  EXPECT_TRUE(editor.panel.Dirty);
  EXPECT_FALSE(editor.preview().MovedIt);
  EXPECT_TRUE(editor.sys.callsOf("inputBox").empty());
  // The others lined up behind slot 0 at its new place.
  EXPECT_EQ(editor.preview().LButton[1].top(), (40 + 20 + 5) * 15);

  // So the author's next click asks for the image of the button it is on.
  editor.sys.inputBoxAnswers = {""};
  router.moved(30, 80, 0, 0);
  router.pressed(mouse::kLeft, 30, 80, 0, false);
  router.released(mouse::kLeft, 30, 80, 0);
  ASSERT_EQ(editor.sys.callsOf("inputBox").size(), 1u);
  EXPECT_EQ(editor.sys.callsOf("inputBox")[0].args[2], "b1u.bmp");
}

TEST(EditorCapture, AReleaseOutsideThePressedButtonGivesNoClick) {
  ThreeButtonEditor editor;
  MouseRouter& router = *editor.router;
  // Pressed on slot 2, released over slot 1 and over the background: no click, nothing asked.
  for (const int releaseY : {40, 150}) {
    SCOPED_TRACE(releaseY);
    router.moved(30, 70, 0, 0);
    router.pressed(mouse::kLeft, 30, 70, 0, false);
    router.moved(30, releaseY, mouse::kLeft, 0);
    router.released(mouse::kLeft, 30, releaseY, 0);
    EXPECT_FALSE(editor.panel.Dirty);
    EXPECT_EQ(editor.preview().MouseHDown, 0);
    EXPECT_TRUE(editor.sys.callsOf("inputBox").empty());
  }
}

TEST(EditorCapture, AQuickSecondClickOnAButtonAsksForItsImageAgain) {
  ThreeButtonEditor editor;
  MouseRouter& router = *editor.router;
  editor.sys.inputBoxAnswers = {"", ""};
  router.pressed(mouse::kLeft, 30, 45, 0, false);
  router.released(mouse::kLeft, 30, 45, 0);
  // The system reports the second press as a double-click's.
  router.pressed(mouse::kLeft, 30, 45, 0, true);
  router.released(mouse::kLeft, 30, 45, 0);
  EXPECT_EQ(editor.sys.callsOf("inputBox").size(), 2u);
}

TEST(EditorCapture, APressThatLosesTheCaptureDoesNotLeaveMDownAt2) {
  EmptyEditor editor;
  kav::editor::Preview& preview = editor.panel.preview();
  bool captured = false;
  MouseRouter router(preview.window(), [&](bool capture) { captured = capture; });

  // Slot 0 lies at 8, 8 pixels; a press on it, a drag far enough to move it.
  router.moved(10, 10, 0, 0);
  router.pressed(mouse::kLeft, 10, 10, 0, false);
  EXPECT_TRUE(captured);
  EXPECT_EQ(preview.MouseHDown, 2);
  for (int i = 0; i < 7; ++i) router.moved(40 + i, 40, mouse::kLeft, 0);
  EXPECT_TRUE(preview.MovedIt);

  router.captureLost(46, 40, 0);
  EXPECT_EQ(preview.MouseHDown, 0);
  EXPECT_EQ(preview.XCount, 0);
  // No click came: the next one is swallowed, as after any drag.
  EXPECT_TRUE(preview.MovedIt);
}

// The window-relative pixel at the centre of nudge cell `index` (inside Frame1).
std::pair<int, int> nudgeCentre(kav::editor::Panel& panel, int index) {
  const Image& cell = panel.Nudge[index];
  const double tpp = panel.window().twipsPerPixelX();
  return {static_cast<int>((panel.Frame1.left() + cell.left() + cell.width() / 2) / tpp),
          static_cast<int>((panel.Frame1.top() + cell.top() + cell.height() / 2) / tpp)};
}

TEST(EditorCapture, TheHintsBoxTakesTheCaptureAndTheCentreCellsPressGoesOn) {
  EmptyEditor editor;
  kav::testing::TestPlatform& sys = editor.sys;
  kav::editor::Panel& panel = editor.panel;
  MouseRouter router(panel.window(), [](bool) {});
  const auto [x, y] = nudgeCentre(panel, 4);
  // As the box opens, Windows ends the panel's capture.
  sys.whileMessageBoxOpen = [&router, x = x, y = y] { router.captureLost(x, y, 0); };

  router.moved(x, y, 0, 0, &panel.Frame1);
  router.pressed(mouse::kLeft, x, y, 0, false, &panel.Frame1);
  ASSERT_EQ(sys.callsOf("messageBox").size(), 1u);
  EXPECT_EQ(sys.callsOf("messageBox")[0].args[2], "Handy Hints");
  // The release the capture's end gave was the box's: the repeat runs on, moving nothing, and
  // nothing changed, so EXIT would ask no question.
  EXPECT_EQ(panel.Timer1.interval(), 40);
  EXPECT_FALSE(panel.Dirty);
  const Twips left = panel.preview().LButton[0].left();
  for (int i = 0; i < 20; ++i) panel.Timer1.tick();
  EXPECT_EQ(panel.preview().LButton[0].left(), left);
  EXPECT_GT(panel.L, 9);

  // The next press and release on the pad: an arrow moves at every tick (L is past the pause),
  // and its release ends the repeat.
  sys.whileMessageBoxOpen = nullptr;
  const auto [rightX, rightY] = nudgeCentre(panel, 5);
  router.moved(rightX, rightY, 0, 0, &panel.Frame1);
  router.pressed(mouse::kLeft, rightX, rightY, 0, false, &panel.Frame1);
  panel.Timer1.tick();
  panel.Timer1.tick();
  router.released(mouse::kLeft, rightX, rightY, 0);
  EXPECT_EQ(panel.preview().LButton[0].left(), left + 2 * sys.tppX);
  EXPECT_EQ(panel.Timer1.interval(), 0);
  EXPECT_EQ(panel.L, 0);
  EXPECT_TRUE(panel.Dirty);
}

// Two taps on an arrow, the second within the double-click time: each starts the repeat, and
// each moves the first button one pixel.
TEST(EditorCapture, TwoQuickTapsOnANudgeArrowMoveTwoPixels) {
  EmptyEditor editor;
  kav::testing::TestPlatform& sys = editor.sys;
  kav::editor::Panel& panel = editor.panel;
  MouseRouter router(panel.window(), [](bool) {});
  const Twips top = panel.preview().LButton[0].top();
  const auto [x, y] = nudgeCentre(panel, 7);
  int starts = 0;
  for (const bool secondClick : {false, true}) {
    SCOPED_TRACE(secondClick);
    router.moved(x, y, 0, 0, &panel.Frame1);
    router.pressed(mouse::kLeft, x, y, 0, secondClick, &panel.Frame1);
    if (panel.Timer1.interval() == 40) ++starts;
    EXPECT_EQ(panel.Nudge[7].borderStyle(), 1);
    panel.Timer1.tick();  // about 0.1 s held: the first tick's step, then the pause
    panel.Timer1.tick();
    router.released(mouse::kLeft, x, y, 0);
    EXPECT_EQ(panel.Timer1.interval(), 0);
  }
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(panel.preview().LButton[0].top(), top + 2 * sys.tppY);
}

}  // namespace
}  // namespace kav::win32
