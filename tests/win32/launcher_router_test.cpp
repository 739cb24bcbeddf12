// The launcher under the Win32 layer's mouse routing: its windows report double-clicks, so the
// second press of a quick double-click on a button opens nothing a second time.
#include <gtest/gtest.h>

#include "../launcher/launcher_rig.h"
#include "platform/win32/portable/mouse_router.h"

namespace kav::win32 {
namespace {

using kav::launcher::testing_rig::Menu;
using kav::launcher::testing_rig::Rig;

TEST(LauncherRouting, TheSecondPressOfADoubleClickBringsNoSecondClick) {
  Rig rig;
  Menu menu;
  rig.addButtons(menu, 2);
  rig.disc(menu);
  ASSERT_FALSE(rig.load());
  MouseRouter router(rig.form->window(), [](bool) {});
  rig.sys.clearCalls();
  // Button 0 lies at 0, 0, 40 x 20 pixels.
  router.moved(20, 10, 0, 0);
  router.pressed(mouse::kLeft, 20, 10, 0, false);
  router.released(mouse::kLeft, 20, 10, 0);
  router.pressed(mouse::kLeft, 20, 10, 0, true);
  router.released(mouse::kLeft, 20, 10, 0);
  EXPECT_EQ(rig.sys.callsOf("shellExecute").size(), 1u);
}

}  // namespace
}  // namespace kav::win32
