// The model's 96-DPI pixels on monitors of 96, 120, 144 and 192 DPI (factors 1, 1.25, 1.5 and
// 2): places and sizes, the pointer mapped back, edges that stay shared, window frames and the
// move to a monitor of another DPI.
#include "platform/win32/portable/dpi_scale.h"

#include <gtest/gtest.h>

#include "platform/controls.h"

namespace kav::win32 {
namespace {

struct ScaleCase {
  int dpi;
  PixelRect button;        // a button at model (10, 20), 60 x 20
  PixelRect oddButton;     // one at model (3, 5), 7 x 9: edges on quarter and half pixels
  PixelRect negative;      // a window left of and above the screen: model (-7, -3), 5 x 5
  bool wholeFactor;        // pictures repeat whole pixels rather than smoothing
};

// clang-format off
const ScaleCase kScaleCases[] = {
    {96,  {10, 20, 60, 20},  {3, 5, 7, 9},   {-7, -3, 5, 5},   true},
    {120, {13, 25, 75, 25},  {4, 6, 9, 12},  {-9, -4, 7, 7},   false},  // 12.5 -> 13, 3.75 -> 4
    // 4.5 -> 5, 7.5 -> 8, -10.5 -> -10
    {144, {15, 30, 90, 30},  {5, 8, 10, 13}, {-10, -4, 7, 7},  false},
    {192, {20, 40, 120, 40}, {6, 10, 14, 18}, {-14, -6, 10, 10}, true},
};
// clang-format on

TEST(DpiScale, PlacesAndSizesByFactor) {
  for (const ScaleCase& c : kScaleCases) {
    SCOPED_TRACE(c.dpi);
    const DpiScale scale(c.dpi);
    EXPECT_EQ(scale.toPhysical(PixelRect{10, 20, 60, 20}), c.button);
    EXPECT_EQ(scale.toPhysical(PixelRect{3, 5, 7, 9}), c.oddButton);
    EXPECT_EQ(scale.toPhysical(PixelRect{-7, -3, 5, 5}), c.negative);
    EXPECT_EQ(scale.wholeFactor(), c.wholeFactor);
  }
  EXPECT_EQ(DpiScale(0).dpi(), 96);  // a system that says nothing: 96 DPI
}

TEST(DpiScale, ThePointerMapsBackToTheModelPixelDrawnThere) {
  struct Back {
    int dpi;
    int physical[8];  // the model pixel of physical pixels -2 .. 5
  };
  // clang-format off
  const Back kBack[] = {
      {96,  {-2, -1, 0, 1, 2, 3, 4, 5}},
      {120, {-2, -1, 0, 1, 1, 2, 3, 4}},  // model 1 is drawn on physical 1 and 2
      {144, {-2, -1, 0, 0, 1, 2, 2, 3}},
      {192, {-1, -1, 0, 0, 1, 1, 2, 2}},
  };
  // clang-format on
  for (const Back& c : kBack) {
    SCOPED_TRACE(c.dpi);
    const DpiScale scale(c.dpi);
    for (int physical = -2; physical <= 5; ++physical) {
      EXPECT_EQ(scale.toModel(physical), c.physical[physical + 2]) << "physical " << physical;
    }
    // Every physical pixel belongs to the one model pixel whose mapped edges enclose it.
    for (int physical = -300; physical <= 300; ++physical) {
      const int model = scale.toModel(physical);
      EXPECT_LE(scale.toPhysical(model), physical);
      EXPECT_GT(scale.toPhysical(model + 1), physical);
    }
  }
}

TEST(DpiScale, PlacesFarFromTheOriginMapExactly) {
  // Places whose product with the DPI needs more than 32 bits, up to the ends of an int.
  struct Far {
    int dpi;
    int from;
    int to;
  };
  const Far kToPhysical[] = {
      {120, 1000000000, 1250000000},
      {120, -1000000001, -1250000001},    // -1250000001.25
      {144, -1431655765, -2147483647},    // -2147483647.5: a half rounds up
      {192, 1073741823, 2147483646},
  };
  for (const Far& c : kToPhysical) {
    EXPECT_EQ(DpiScale(c.dpi).toPhysical(c.from), c.to) << c.dpi << " DPI, model " << c.from;
  }
  const Far kToModel[] = {
      {120, 2000000000, 1600000000},
      {120, -2000000001, -1600000001},
      {144, 2147483647, 1431655764},
      {192, -2147483647 - 1, -1073741824},
  };
  for (const Far& c : kToModel) {
    EXPECT_EQ(DpiScale(c.dpi).toModel(c.from), c.to) << c.dpi << " DPI, physical " << c.from;
  }
}

TEST(DpiScale, ButtonsSideBySideNeitherOverlapNorLeaveAGap) {
  // A column of slots of odd sizes without gaps, and a row inside a frame at an odd place: each
  // slot's far edge is the next one's near edge on the screen too, at every factor.
  Window window("Form1", 15, 15);
  Frame frame(window, "Frame1");
  frame.move(7 * 15, 11 * 15, 400 * 15, 100 * 15);
  std::vector<std::unique_ptr<PictureBox>> column;
  std::vector<std::unique_ptr<PictureBox>> row;
  const int sizes[] = {7, 13, 1, 9, 10, 11, 3};
  int top = 3;
  int left = 5;
  for (int size : sizes) {
    column.push_back(std::make_unique<PictureBox>(window, "Col"));
    column.back()->move(5 * 15, top * 15, 40 * 15, size * 15);
    top += size;
    row.push_back(std::make_unique<PictureBox>(window, "Row"));
    row.back()->setContainer(&frame);
    row.back()->move(left * 15, 9 * 15, size * 15, 20 * 15);
    left += size;
  }
  for (const int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    const DpiScale scale(dpi);
    for (std::size_t i = 1; i < column.size(); ++i) {
      const PixelRect before = physicalControlRectInContainer(*column[i - 1], scale);
      const PixelRect after = physicalControlRectInContainer(*column[i], scale);
      EXPECT_EQ(before.bottom(), after.top) << "column slot " << i;
      const PixelRect beforeInRow = physicalControlRectInContainer(*row[i - 1], scale);
      const PixelRect afterInRow = physicalControlRectInContainer(*row[i], scale);
      EXPECT_EQ(beforeInRow.right(), afterInRow.left) << "row slot " << i;
    }
    // Inside the frame a slot lies where it would lie straight on the window: the frame's
    // physical origin plus its place there.
    const PixelRect frameRect = scale.toPhysical(controlPixelRect(frame));
    const PixelRect inFrame = physicalControlRectInContainer(*row[2], scale);
    EXPECT_EQ(frameRect.left + inFrame.left, scale.toPhysical(controlPixelRect(*row[2])).left);
  }
}

TEST(DpiScale, ThePointerHitsAButtonWhereItIsDrawn) {
  Window window("Form1", 15, 15);
  PictureBox button(window, "LButton");
  button.move(10 * 15, 10 * 15, 60 * 15, 20 * 15);
  const DpiScale scale(192);
  // Drawn at physical (20, 20) to (140, 60): inside it, but outside the model rectangle as
  // physical pixels, the pointer is on the button; just past its drawn edges it is not.
  const auto at = [&](int x, int y) {
    return mouseTargetAt(window, scale.toModel(x), scale.toModel(y));
  };
  EXPECT_EQ(at(100, 45), &button);
  EXPECT_EQ(at(20, 20), &button);
  EXPECT_EQ(at(139, 59), &button);
  EXPECT_EQ(at(140, 45), nullptr);
  EXPECT_EQ(at(100, 60), nullptr);
  EXPECT_EQ(at(19, 45), nullptr);
}

struct FrameCase {
  const char* name;
  int dpi;
  PixelRect modelOuter;
  FrameInsets modelFrame;
  FrameInsets realFrame;
  PixelRect physical;  // physicalWindowRect
  PixelRect client;    // the client area within it: the model's client area scaled
};

// clang-format off
const FrameCase kFrameCases[] = {
    {"96 DPI: the model's rectangle", 96, {100, 50, 302, 202}, {1, 1, 1, 1}, {1, 1, 1, 1},
     {100, 50, 302, 202}, {101, 51, 300, 200}},
    {"2x, a frame the system scales too", 192, {100, 50, 302, 202}, {1, 1, 1, 1}, {2, 2, 2, 2},
     {200, 100, 604, 404}, {202, 102, 600, 400}},
    {"2x, a frame the system keeps thin: the client area is still twice the model's", 192,
     {100, 50, 302, 202}, {1, 1, 1, 1}, {1, 1, 1, 1}, {201, 101, 602, 402},
     {202, 102, 600, 400}},
    {"1.5x, a title bar", 144, {0, 0, 302, 224}, {3, 22, 3, 3}, {4, 33, 4, 4},
     {1, 0, 452, 336},    // client edges 3, 22, 299, 221 -> 5 (4.5), 33, 449 (448.5), 332
     {5, 33, 444, 299}},
    {"1.25x, off the screen's top left", 120, {-10, -10, 100, 60}, {1, 1, 1, 1}, {1, 1, 1, 1},
     {-12, -12, 124, 74},  // client edges -9, -9, 89, 49 -> -11 (-11.25), -11, 111 (111.25), 61
     {-11, -11, 122, 72}},
};
// clang-format on

TEST(DpiScale, WindowsScaleTheirClientAreaAndKeepTheSystemsFrame) {
  for (const FrameCase& c : kFrameCases) {
    SCOPED_TRACE(c.name);
    const DpiScale scale(c.dpi);
    const PixelRect physical = physicalWindowRect(c.modelOuter, c.modelFrame, c.realFrame, scale);
    EXPECT_EQ(physical, c.physical);
    EXPECT_EQ((PixelRect{physical.left + c.realFrame.left, physical.top + c.realFrame.top,
                         physical.width - c.realFrame.width(),
                         physical.height - c.realFrame.height()}),
              c.client);
    // Back: the model's rectangle to within the rounding of one physical pixel at each edge.
    const ModelRect back = modelWindowRect(physical, c.modelFrame, c.realFrame, scale);
    const double slack = 0.5 / scale.factor() + 1e-9;
    EXPECT_NEAR(back.left, c.modelOuter.left, slack);
    EXPECT_NEAR(back.top, c.modelOuter.top, slack);
    EXPECT_NEAR(back.left + back.width, c.modelOuter.right(), slack);
    EXPECT_NEAR(back.top + back.height, c.modelOuter.bottom(), slack);
    if (scale.wholeFactor()) {
      EXPECT_DOUBLE_EQ(back.width, c.modelOuter.width);
      EXPECT_DOUBLE_EQ(back.height, c.modelOuter.height);
    }
  }
}

TEST(DpiScale, WindowsAtTheScreensEdgesAndCentreStayThereWhateverTheFrame) {
  // A 1024 x 768 screen of 96-DPI pixels at 2x and 1.5x, windows of a thin frame that the
  // system does not scale (the client area scales, the frame does not): a corner window is
  // flush with the corner, a centred one centred, one larger than the screen centred across it.
  struct Place {
    const char* name;
    int dpi;
    PixelRect modelOuter;
    int left, top;    // expected
    int clientWidth;  // the model's client width scaled
  };
  const ScreenSize at2x{1024, 768, 2048, 1536};
  const ScreenSize at15x{1024, 768, 1536, 1152};
  const ScreenSize at125x{1024, 768, 1280, 960};
  // clang-format off
  const Place kPlaces[] = {
      {"top left",     192, {0, 0, 302, 202},     0, 0, 600},
      {"top right",    192, {722, 0, 302, 202},   2048 - 602, 0, 600},
      {"bottom right", 192, {722, 566, 302, 202}, 2048 - 602, 1536 - 402, 600},
      {"centre",       192, {361, 283, 302, 202}, (2048 - 602) / 2, (1536 - 402) / 2, 600},
      {"larger than the screen, centred", 192, {-39, 283, 1102, 202}, (2048 - 2202) / 2,
       (1536 - 402) / 2, 2200},
      {"bottom left at 1.5x", 144, {0, 566, 302, 202}, 0, 1152 - 302, 450},
      {"right at 1.5x", 144, {722, 100, 302, 202}, 1536 - 452, 150, 450},
      // No free room in one direction: the window stays where the model puts it there (its
      // client area at the scaled place, the thin frame around it).
      {"exactly as wide as the screen at 1.5x", 144, {0, 100, 1024, 202}, 1, 150, 1533},
      {"exactly as high as the screen at 1.5x", 144, {100, 0, 302, 768}, 150, 1, 450},
      {"exactly as wide as the screen at 2x", 192, {0, 283, 1024, 202}, 1, (1536 - 402) / 2,
       2044},
      // 300 x 200 scale to 375 x 250 at 1.25x.
      {"bottom right at 1.25x", 120, {722, 566, 302, 202}, 1280 - 377, 960 - 252, 375},
      {"top right at 1.25x", 120, {722, 0, 302, 202}, 1280 - 377, 0, 375},
  };
  // clang-format on
  const FrameInsets thin{1, 1, 1, 1};
  for (const Place& c : kPlaces) {
    SCOPED_TRACE(c.name);
    const DpiScale scale(c.dpi);
    const ScreenSize& screen = c.dpi == 192 ? at2x : c.dpi == 144 ? at15x : at125x;
    const PixelRect physical = physicalWindowRect(c.modelOuter, thin, thin, scale, screen);
    EXPECT_EQ(physical.left, c.left);
    EXPECT_EQ(physical.top, c.top);
    EXPECT_EQ(physical.width - 2, c.clientWidth);
    const ModelRect back = modelWindowRect(physical, thin, thin, scale, screen);
    EXPECT_NEAR(back.left, c.modelOuter.left, 0.5);
    EXPECT_NEAR(back.top, c.modelOuter.top, 0.5);
    EXPECT_DOUBLE_EQ(back.width, c.modelOuter.width);
  }
}

TEST(DpiScale, AMoveToAMonitorOfAnotherDpiKeepsTheModelsSizeAndScalesTheContent) {
  // The window of a 302 x 202 menu on a 96-DPI monitor is dragged onto a 192-DPI one. The
  // system suggests a rectangle there: the outer size scaled by 2, its top left where it is.
  const PixelRect model{100, 50, 302, 202};
  const FrameInsets modelFrame{1, 1, 1, 1};
  const DpiScale before(96);
  const PixelRect onFirst = physicalWindowRect(model, modelFrame, modelFrame, before);
  ASSERT_EQ(onFirst, model);
  struct Move {
    int dpi;
    FrameInsets realFrame;
    PixelRect suggested;
    int buttonLeft, buttonWidth;  // a button at model 10, 60 pixels wide, drawn there
  };
  const Move kMoves[] = {
      {192, {2, 2, 2, 2}, {1300, 40, 604, 404}, 20, 120},
      {144, {1, 1, 1, 1}, {1300, 40, 452, 302}, 15, 90},  // a frame that stays thin
      {120, {1, 1, 1, 1}, {1300, 40, 377, 252}, 13, 75},  // 12.5 -> 13, 87.5 -> 88
  };
  for (const Move& move : kMoves) {
    SCOPED_TRACE(move.dpi);
    const DpiScale after(move.dpi);
    const ModelRect taken = modelWindowRect(move.suggested, modelFrame, move.realFrame, after);
    // The model keeps its size in 96-DPI pixels; its place is the suggested one.
    EXPECT_DOUBLE_EQ(taken.width, 302);
    EXPECT_DOUBLE_EQ(taken.height, 202);
    const PixelRect again = physicalWindowRect(
        PixelRect{static_cast<int>(taken.left), static_cast<int>(taken.top), 302, 202},
        modelFrame, move.realFrame, after);
    EXPECT_EQ(again.width, move.suggested.width);
    EXPECT_EQ(again.height, move.suggested.height);
    // And the content scales again: a button drawn at the new factor.
    Window window("Form1", 15, 15);
    PictureBox button(window, "LButton");
    button.move(10 * 15, 10 * 15, 60 * 15, 20 * 15);
    const PixelRect drawn = physicalControlRectInContainer(button, after);
    EXPECT_EQ(drawn.width, move.buttonWidth);
    EXPECT_EQ(drawn.left, move.buttonLeft);
  }
}

TEST(DpiScale, TheFrameAt96DpiWhereTheSystemCannotSayIt) {
  EXPECT_EQ(baseFrameOf(FrameInsets{2, 38, 2, 2}, DpiScale(192)), (FrameInsets{1, 19, 1, 1}));
  EXPECT_EQ(baseFrameOf(FrameInsets{4, 33, 4, 4}, DpiScale(144)), (FrameInsets{3, 22, 3, 3}));
  EXPECT_EQ(baseFrameOf(FrameInsets{1, 1, 1, 1}, DpiScale(192)), (FrameInsets{1, 1, 1, 1}));
  EXPECT_EQ(baseFrameOf(FrameInsets{3, 22, 3, 3}, DpiScale(96)), (FrameInsets{3, 22, 3, 3}));
}

TEST(DpiScale, LinesKeepTheirPhysicalWidth) {
  EXPECT_EQ(DpiScale(96).thickness(1), 1);
  EXPECT_EQ(DpiScale(120).thickness(1), 1);
  EXPECT_EQ(DpiScale(144).thickness(1), 2);
  EXPECT_EQ(DpiScale(192).thickness(1), 2);
  EXPECT_EQ(DpiScale(192).thickness(2), 4);
}

}  // namespace
}  // namespace kav::win32
