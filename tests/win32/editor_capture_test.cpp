// The editor under the Win32 layer's mouse routing: a press on a preview slot whose capture the
// system takes away (another window, a message box) still ends as a release; the "Handy Hints"
// box of the nudge pad's centre cell, which takes the capture as it opens, ends nothing.
#include <gtest/gtest.h>

#include "editor/form2.h"
#include "platform/testing/test_platform.h"
#include "platform/win32/mouse_router.h"

namespace kav::win32 {
namespace {

TEST(EditorCapture, APressThatLosesTheCaptureDoesNotLeaveMDownAt2) {
  kav::testing::TestPlatform sys("Kavetta Vurorur Programmer");
  sys.addFile("C:\\KAVprog.ini", "flag\r\n");
  kav::editor::Form2 panel(sys);
  sys.attachWindow(panel.window());
  panel.window().load();
  kav::editor::Form1& preview = panel.preview();
  bool captured = false;
  MouseRouter router(preview.window(), [&](bool capture) { captured = capture; });

  // Slot 0 lies at 8, 8 pixels; a press on it, a drag far enough to move it.
  router.moved(10, 10, 0, 0);
  router.pressed(mouse::kLeft, 10, 10, 0, false);
  EXPECT_TRUE(captured);
  EXPECT_EQ(preview.MDown, 2);
  for (int i = 0; i < 7; ++i) router.moved(40 + i, 40, mouse::kLeft, 0);
  EXPECT_TRUE(preview.MovedIt);

  router.captureLost(46, 40, 0);
  EXPECT_EQ(preview.MDown, 0);
  EXPECT_EQ(preview.XCount, 0);
  // No click came: the next one is swallowed, as after any drag.
  EXPECT_TRUE(preview.MovedIt);
}

// The window-relative pixel at the centre of nudge cell `index` (inside Frame1).
std::pair<int, int> nudgeCentre(kav::editor::Form2& panel, int index) {
  const Image& cell = panel.Nudge[index];
  const double tpp = panel.window().twipsPerPixelX();
  return {static_cast<int>((panel.Frame1.left() + cell.left() + cell.width() / 2) / tpp),
          static_cast<int>((panel.Frame1.top() + cell.top() + cell.height() / 2) / tpp)};
}

TEST(EditorCapture, TheHintsBoxTakesTheCaptureAndTheCentreCellsPressGoesOn) {
  kav::testing::TestPlatform sys("Kavetta Vurorur Programmer");
  sys.addFile("C:\\KAVprog.ini", "flag\r\n");
  kav::editor::Form2 panel(sys);
  sys.attachWindow(panel.window());
  panel.window().load();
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

}  // namespace
}  // namespace kav::win32
