// Where the model's twips land in pixels: half-even rounding of each value, the title bar's
// minimum height, and controls inside frames.
#include "platform/win32/portable/pixel_geometry.h"

#include <gtest/gtest.h>

#include "platform/controls.h"

namespace kav::win32 {
namespace {

struct WindowCase {
  const char* name;
  double tpp;
  Twips left, top, width, height;
  const char* caption;
  PixelRect expected;  // realWindowRect with a minimum captioned height of 25
};

// clang-format off
const WindowCase kWindowCases[] = {
    {"whole pixels", 15, 2040, 1500, 2190, 3000, "", {136, 100, 146, 200}},
    {"halves go to the even neighbour",
     15, 337.5, 352.5, 22.5 * 15, 23.5 * 15, "", {22, 24, 22, 24}},
    {"just above and below a half", 15, 337.6, 352.4, 0, 0, "", {23, 23, 0, 0}},
    {"negative places (left of and above the screen)",
     15, -337.5, -352.5, 300, 300, "", {-22, -24, 20, 20}},
    {"12 twips per pixel (120 dots per inch)", 12, 2040, 1500, 2190, 0, "", {170, 125, 182, 0}},
    {"a title bar makes an empty window as high as its frame",
     15, 0, 0, 2190, 0, "Kavetta", {0, 0, 146, 25}},
    {"a title bar leaves a higher window as it is",
     15, 0, 0, 2190, 3000, "Kavetta", {0, 0, 146, 200}},
};
// clang-format on

TEST(PixelGeometry, WindowRectangles) {
  for (const WindowCase& c : kWindowCases) {
    SCOPED_TRACE(c.name);
    Window window("Form1", c.tpp, c.tpp);
    window.move(c.left, c.top, c.width, c.height);
    window.setCaption(c.caption);
    EXPECT_EQ(realWindowRect(window, 25), c.expected);
  }
}

TEST(PixelGeometry, TheTwoFactorsConvertTheirOwnDirections) {
  Window window("Form1", 10, 20);
  window.move(100, 100, 300, 300);
  EXPECT_EQ(windowPixelRect(window), (PixelRect{10, 5, 30, 15}));
  PictureBox box(window, "Picture1");
  box.move(100, 100, 300, 300);
  EXPECT_EQ(controlPixelRect(box), (PixelRect{10, 5, 30, 15}));
}

TEST(PixelGeometry, AControlInsideFramesIsOffsetByEachFrame) {
  Window window("Form2", 15, 15);
  Frame outer(window, "Frame1");
  outer.move(150, 300, 3000, 3000);
  Frame inner(window, "Frame2");
  inner.move(75, 75, 1500, 1500);
  inner.setContainer(&outer);
  Image image(window, "Image1");
  image.move(15, 30, 150, 150);
  image.setContainer(&inner);
  EXPECT_EQ(controlPixelRect(image), (PixelRect{16, 27, 10, 10}));

  // Hiding a frame hides what is inside it, also from the mouse.
  EXPECT_EQ(mouseTargetAt(window, 20, 30), &image);
  outer.setVisible(false);
  EXPECT_FALSE(shownOnWindow(image));
  EXPECT_EQ(mouseTargetAt(window, 20, 30), nullptr);
}

TEST(PixelGeometry, TheMouseFindsOnlyWindowlessControlsAndTheirEdgesAreExact) {
  Window window("Form1", 15, 15);
  Image image(window, "Image1");
  image.move(0, 0, 100 * 15, 50 * 15);
  TextBox text(window, "Text1");  // a real child window: the system gives it its mouse
  text.move(0, 0, 100 * 15, 50 * 15);
  EXPECT_EQ(mouseTargetAt(window, 0, 0), &image);
  EXPECT_EQ(mouseTargetAt(window, 99, 49), &image);
  EXPECT_EQ(mouseTargetAt(window, 100, 10), nullptr);
  EXPECT_EQ(mouseTargetAt(window, 10, 50), nullptr);
  EXPECT_EQ(mouseTargetAt(window, -1, 10), nullptr);

  // Labels are windowless like images: the later-created of the two lies above.
  Label label(window, "Label1");
  label.move(0, 0, 50 * 15, 50 * 15);
  EXPECT_EQ(mouseTargetAt(window, 10, 10), &label);
  EXPECT_EQ(mouseTargetAt(window, 60, 10), &image);
}

TEST(PixelGeometry, AFramesWindowReachesOnlyTheControlsStraightOnIt) {
  Window window("Form2", 15, 15);
  Image background(window, "Image1");  // on the window, under the frame
  background.move(0, 0, 300 * 15, 200 * 15);
  Frame frame(window, "Frame1");
  frame.move(100 * 15, 100 * 15, 100 * 15, 80 * 15);
  Frame inner(window, "Frame2");
  inner.move(50 * 15, 40 * 15, 40 * 15, 30 * 15);
  inner.setContainer(&frame);
  Image nudge(window, "Nudge");
  nudge.move(10 * 15, 10 * 15, 20 * 15, 20 * 15);
  nudge.setContainer(&frame);
  Image deep(window, "Deep");
  deep.move(0, 0, 10 * 15, 10 * 15);
  deep.setContainer(&inner);

  EXPECT_EQ(mouseTargetIn(window, &frame, 115, 115), &nudge);
  EXPECT_EQ(mouseTargetIn(window, &frame, 105, 105), nullptr);  // the frame's own ground
  EXPECT_EQ(mouseTargetIn(window, &inner, 152, 142), &deep);
  EXPECT_EQ(mouseTargetIn(window, &frame, 152, 142), nullptr);
  EXPECT_EQ(mouseTargetIn(window, nullptr, 115, 115), &background);
  EXPECT_EQ(mouseTargetAt(window, 115, 115), &nudge);
}

}  // namespace
}  // namespace kav::win32
