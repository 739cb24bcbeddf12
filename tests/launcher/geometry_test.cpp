// Size and place of the menu window: a client area of exactly the background inside the frame
// and title bar the system asks for (a one-pixel border without a caption), at a corner of the
// screen or its centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher_rig.h"

namespace kav::launcher::testing_rig {
namespace {

struct Placement {
  const char* what;
  int backgroundWidth, backgroundHeight;  // pixels
  const char* caption;
  const char* position;  // line 3
  double left, top, width, height;  // expected outer place and size, pixels
};

// A 640 x 480 pixel screen at 15 twips per pixel both ways; a title bar and frame of 6 x 26
// pixels around the client area.
TEST(LauncherGeometry, SizeAndPlaceByPositionCode) {
  const std::vector<Placement> rows = {
      {"no caption: 2 pixels of frame", 300, 200, "", "1", 0, 0, 302, 202},
      {"caption: the system's frame and title bar", 300, 200, "Menu", "1", 0, 0, 306, 226},
      {"top-right", 300, 200, "", "2", 338, 0, 302, 202},
      {"2.9 reads as top-right", 300, 200, "", "2.9", 338, 0, 302, 202},
      {"bottom-left", 300, 200, "", "3", 0, 278, 302, 202},
      {"bottom-right with caption", 300, 200, "Menu", "4", 334, 254, 306, 226},
      {"0 centres", 300, 200, "", "0", 169, 139, 302, 202},
      {"5 centres", 300, 200, "", "5", 169, 139, 302, 202},
      {"-1 centres", 300, 200, "", "-1", 169, 139, 302, 202},
      {"empty line centres", 300, 200, "", "", 169, 139, 302, 202},
      {"odd free space centres by halves", 301, 201, "", "0", 168.5, 138.5, 303, 203},
      {"larger than the screen, top-right", 700, 500, "", "2", -62, 0, 702, 502},
      {"larger than the screen, bottom-left", 700, 500, "", "3", 0, -22, 702, 502},
      {"larger than the screen, bottom-right", 700, 500, "", "4", -62, -22, 702, 502},
      {"larger than the screen, centred", 700, 500, "", "9", -31, -11, 702, 502},
      {"larger than the screen, top-left", 700, 500, "", "1", 0, 0, 702, 502},
  };
  for (const Placement& row : rows) {
    SCOPED_TRACE(row.what);
    Rig rig;
    rig.sys.screenWidthPixels = 640;
    rig.sys.screenHeightPixels = 480;
    rig.sys.titleBarPixels = 26;
    Menu menu;
    menu.caption = row.caption;
    menu.position = row.position;
    rig.bmp("logo.bmp", row.backgroundWidth, row.backgroundHeight);
    rig.menu("automenu.ini", menu);

    ASSERT_FALSE(rig.load());
    EXPECT_EQ(rig.form->YOffSet, 26 * 15);
    EXPECT_EQ(rig.widthPx(), row.width);
    EXPECT_EQ(rig.heightPx(), row.height);
    EXPECT_EQ(rig.leftPx(), row.left);
    EXPECT_EQ(rig.topPx(), row.top);
  }
}

// The frame is what the system asks for around the client area, whatever it is: the client area
// stays the background. Widths take the horizontal factor and heights the vertical one.
TEST(LauncherGeometry, TheClientAreaIsTheBackgroundInsideTheSystemsFrame) {
  struct Case {
    const char* what;
    double tppX, tppY;
    int titleBar, frameWidth;  // outer less client of a captioned window, pixels
    const char* caption;
    double width, height;  // expected outer size, pixels
  };
  const Case cases[] = {
      {"96 DPI, a 26-pixel title bar", 15, 15, 26, 6, "Menu", 306, 226},
      {"Wine's default theme: 19 + 3 + 3, 3 + 3", 15, 15, 25, 6, "Menu", 306, 225},
      {"a large title bar", 15, 15, 40, 10, "Menu", 310, 240},
      {"no caption: one pixel all round, whatever the title bar", 15, 15, 40, 10, "", 302, 202},
      {"factors that differ", 15, 12, 26, 6, "Menu", 306, 226},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.sys.tppX = c.tppX;
    rig.sys.tppY = c.tppY;
    rig.sys.titleBarPixels = c.titleBar;
    rig.sys.frameWidthPixels = c.frameWidth;
    Menu menu;
    menu.caption = c.caption;
    menu.position = "4";
    rig.bmp("logo.bmp", 300, 200);
    rig.menu("automenu.ini", menu);
    ASSERT_FALSE(rig.load());
    EXPECT_EQ(rig.form->window().width(), c.width * c.tppX);
    EXPECT_EQ(rig.form->window().height(), c.height * c.tppY);
    EXPECT_EQ(rig.form->window().left(), (1024 - c.width) * c.tppX);
    EXPECT_EQ(rig.form->window().top(), (768 - c.height) * c.tppY);
  }
}

// FitMenuWindow works from what Image1 and the caption hold when it runs.
TEST(LauncherGeometry, FitFollowsTheCurrentBackgroundAndCaption) {
  Rig rig;
  rig.sys.screenWidthPixels = 640;
  rig.sys.screenHeightPixels = 480;
  Menu menu;
  menu.caption = "Menu";
  menu.position = "4";
  rig.disc(menu);
  ASSERT_FALSE(rig.load());
  MenuWindow& form = *rig.form;

  form.window().setCaption("");
  form.Image1.setPicture(std::make_shared<const Picture>(100, 50, "small.bmp"));
  form.DisplayPos = 3;
  form.FitMenuWindow();
  EXPECT_EQ(rig.widthPx(), 102);
  EXPECT_EQ(rig.heightPx(), 52);
  EXPECT_EQ(rig.leftPx(), 0);
  EXPECT_EQ(rig.topPx(), 480 - 52);
}

}  // namespace
}  // namespace kav::launcher::testing_rig
