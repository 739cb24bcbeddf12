// The preview stands where the launcher's window will stand, at the launcher's size: the same
// menu run through both programs on the same screen gives the same outer size and place, so
// the two client areas (each the whole picture) cover the same pixels of the screen.
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/editor_rig.h"
#include "tests/launcher/launcher_rig.h"

namespace kav {
namespace {

struct Screen {
  const char* what;
  double tpp;               // twips per pixel, both ways
  int titleBar, frameWidth;  // outer less client of a captioned window, pixels
};

TEST(PreviewAsLauncher, SizeAndPlaceAreTheLaunchersForEveryCaptionFrameAndPosition) {
  const Screen screens[] = {
      {"96 DPI, a 26-pixel title bar", 15, 26, 6},
      {"Wine's default theme", 15, 25, 6},
      {"a large title bar", 15, 40, 10},
      {"twips of 120 DPI", 12, 26, 6},
  };
  for (const Screen& screen : screens) {
    for (const char* caption : {"", "Physik 7b"}) {
      for (const char* position : {"0", "1", "2", "3", "4"}) {
        SCOPED_TRACE(std::string(screen.what) + ", caption '" + caption + "', position " +
                     position);
        launcher::testing_rig::Rig run;
        editor::testing_rig::Rig edit;
        for (testing::TestPlatform* sys : {&run.sys, &edit.sys}) {
          sys->tppX = sys->tppY = screen.tpp;
          sys->titleBarPixels = screen.titleBar;
          sys->frameWidthPixels = screen.frameWidth;
        }
        launcher::testing_rig::Menu shown;
        shown.caption = caption;
        shown.position = position;
        run.bmp("logo.bmp", 320, 240);
        run.menu("automenu.ini", shown);
        ASSERT_FALSE(run.load());

        edit.usedBefore();
        editor::testing_rig::Menu edited;
        edited.caption = caption;
        edited.position = position;
        edit.addButtons(edited, 1);
        edit.bmp("logo.bmp", 320, 240);
        edit.menu("automenu.ini", edited);
        edit.load();

        const Window& launcherWindow = run.form->window();
        const Window& preview = edit.preview().window();
        EXPECT_EQ(preview.width(), launcherWindow.width());
        EXPECT_EQ(preview.height(), launcherWindow.height());
        EXPECT_EQ(preview.left(), launcherWindow.left());
        EXPECT_EQ(preview.top(), launcherWindow.top());
        EXPECT_EQ(edit.previewClientWidthPx(), 320);
        EXPECT_EQ(edit.previewClientHeightPx(), 240);
      }
    }
  }
}

// The preview's pictures come through the same loading as the launcher's: the editor's start-up
// reads each picture file once, a button's picture shared by two buttons too, and a refresh (a
// new gap) reads no file and asks for no picture's stamp.
TEST(PreviewAsLauncher, PicturesAreReadOnceAndRefreshesReadNothing) {
  editor::testing_rig::Rig edit;
  edit.usedBefore();
  editor::testing_rig::Menu menu;
  edit.addButtons(menu, 3);
  menu.buttons.emplace_back("b0u.bmp", "/b0.txt");
  edit.bmp("logo.bmp", 320, 240);
  edit.menu("automenu.ini", menu);
  edit.load();
  const std::string dir = "D:\\MENU\\";
  for (const char* name : {"logo.bmp", "b0u.bmp", "b1u.bmp", "b2u.bmp"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(edit.sys.fileReads().at(dir + name), 1);
  }
  edit.sys.clearCalls();
  edit.form->HScroll2.setValue(edit.form->HScroll2.value() + 1);
  EXPECT_TRUE(edit.sys.fileReads().empty());
  EXPECT_TRUE(edit.sys.fileStampQueries().empty());
}

}  // namespace
}  // namespace kav
