// The editor's preview under the Win32 layer's mouse routing: a press on a slot whose capture
// the system takes away (another window, a message box) still ends as a release.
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

}  // namespace
}  // namespace kav::win32
