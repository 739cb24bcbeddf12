// The panel as created: the controls' places, captions, ranges and looks, and the pictures of
// the nudge pad.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/nudge_pad.h"
#include "editor_rig.h"

namespace kav::editor::testing_rig {
namespace {

std::vector<double> bounds(const Control& control) {
  return {control.left(), control.top(), control.width(), control.height()};
}

TEST(EditorPanel, ControlsAtTheirPlacesInTheirFrames) {
  Rig rig;
  Panel form(rig.sys);
  struct Case {
    const Control& control;
    std::vector<double> bounds;
    const Control* frame;
  };
  const std::vector<Case> cases = {
      {form.Label2, {2160, 120, 855, 255}, nullptr},
      {form.HScroll1, {120, 360, 2895, 255}, nullptr},
      {form.HScroll2, {120, 960, 2895, 255}, nullptr},
      {form.Text1, {120, 1560, 2460, 285}, nullptr},
      {form.Command7, {2595, 1560, 420, 285}, nullptr},
      {form.Check1, {120, 2580, 2775, 255}, nullptr},
      {form.Option2[0], {120, 240, 1095, 255}, &form.Frame5},
      {form.Option2[1], {1560, 240, 975, 255}, &form.Frame5},
      {form.Text5, {120, 5760, 2895, 285}, nullptr},
      {form.Nudge[0], {120, 240, 255, 255}, &form.Frame1},
      {form.Nudge[4], {375, 495, 240, 240}, &form.Frame1},
      {form.Nudge[8], {615, 735, 240, 240}, &form.Frame1},
      {form.Shape2, {120, 240, 735, 615}, &form.Frame2},
      {form.Shape1, {360, 840, 255, 165}, &form.Frame2},
      {form.Line1, {240, 1000, 480, 0}, &form.Frame2},
      {form.Option1[0], {360, 480, 255, 255}, &form.Frame2},
      {form.Option1[1], {120, 240, 255, 255}, &form.Frame2},
      {form.Option1[4], {600, 720, 255, 255}, &form.Frame2},
      {form.Command2, {2280, 6240, 735, 495}, nullptr},
      {form.Command1, {2280, 6840, 735, 495}, nullptr},
      {form.Text4, {120, 240, 2655, 5655}, &form.Frame4},
      {form.Command6, {120, 6360, 2655, 375}, &form.Frame4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control.name() + " " + std::to_string(c.control.index()));
    EXPECT_EQ(bounds(c.control), c.bounds);
    EXPECT_EQ(c.control.container(), c.frame);
    EXPECT_TRUE(c.control.visible());
  }
  EXPECT_FALSE(form.Frame4.visible());
  EXPECT_EQ(form.Timer1.interval(), 0);
}

TEST(EditorPanel, EveryControlHasTheNameAReaderSays) {
  Rig rig;
  Panel form(rig.sys);
  struct Case {
    const Control& control;
    std::string name;
  };
  // The text boxes and scroll bars by the labels drawn beside them, the places by where they
  // put the menu, the buttons and boxes by their captions without their mnemonic marks.
  const std::vector<Case> cases = {
      {form.HScroll1, "No of Buttons"},
      {form.HScroll2, "Gap between Buttons"},
      {form.Text1, "Bitmap to be used*"},
      {form.Command7, "Choose background picture"},
      {form.Text6, "Caption (Blank = No Title Bar)"},
      {form.Text5, "INI File Name"},
      {form.Check1, "Exit when any button is clicked"},
      {form.Option2[0], "Horizontal"},
      {form.Option2[1], "Vertical"},
      {form.Check2, "Default (automenu.ini)"},
      {form.Option1[1], "Top left"},
      {form.Option1[2], "Top right"},
      {form.Option1[0], "Centre"},
      {form.Option1[3], "Bottom left"},
      {form.Option1[4], "Bottom right"},
      {form.Command2, "WRITE"},
      {form.Command1, "EXIT"},
      {form.Text4, "Information"},
      {form.Command4, "Thanks, I'm done reading this..."},
      {form.Command6, "View Readme File"},
      {form.Label8, "More Info"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control.name() + " " + std::to_string(c.control.index()));
    EXPECT_EQ(c.control.accessibleName(), c.name);
  }
  EXPECT_NE(form.Check2.accessibleDescription().find("automenu.ini"), std::string::npos);
  EXPECT_FALSE(form.Label8.accessibleDescription().empty());
}

TEST(EditorPanel, TheSlidersSayTheirValuesAsTheLabelsShowThem) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  Panel& form = *rig.form;
  form.HScroll1.setValue(3);
  form.HScroll2.setValue(12);
  EXPECT_EQ(form.HScroll1.accessibleValue(), std::optional<std::string>(form.Label2.caption()));
  EXPECT_EQ(form.HScroll1.accessibleValue(), std::optional<std::string>("3"));
  EXPECT_EQ(form.HScroll2.accessibleValue(), std::optional<std::string>(form.Label4.caption()));
  EXPECT_EQ(form.HScroll2.accessibleValue(), std::optional<std::string>("12"));
  // Kinds whose value the system says itself give none.
  EXPECT_EQ(form.Text1.accessibleValue(), std::nullopt);
  EXPECT_EQ(form.Check2.accessibleValue(), std::nullopt);
}

TEST(ControlNames, MnemonicMarksAreNotSaid) {
  Rig rig;
  Window window("W", 15, 15);
  CommandButton button(window, "B");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"&WRITE", "WRITE"}, {"E&XIT", "EXIT"}, {"Save && go", "Save & go"},
      {"End&", "End"},     {"", ""},          {"Plain", "Plain"},
  };
  for (const auto& [caption, said] : cases) {
    SCOPED_TRACE(caption);
    button.setCaption(caption);
    EXPECT_EQ(button.accessibleName(), said);
  }
  button.setAccessibleName("Given");
  EXPECT_EQ(button.accessibleName(), "Given");
}

TEST(EditorPanel, CaptionsRangesAndLooks) {
  Rig rig;
  Panel form(rig.sys);
  EXPECT_EQ(form.HScroll1.min(), 1);
  EXPECT_EQ(form.HScroll1.max(), 20);
  EXPECT_EQ(form.HScroll1.largeChange(), 2);
  EXPECT_EQ(form.HScroll2.max(), 100);
  EXPECT_EQ(form.HScroll2.largeChange(), 5);
  EXPECT_EQ(form.Label2.alignment(), Alignment::Right);
  EXPECT_EQ(form.Label8.caption(), "More Info");
  EXPECT_EQ(form.Label8.foreColor(), Rgb{0x0000FF});
  ASSERT_TRUE(form.Label8.font().has_value());
  EXPECT_EQ(form.Label8.font()->name, "MS Sans Serif");
  EXPECT_TRUE(form.Label8.font()->underline);
  EXPECT_EQ(form.Check2.alignment(), Alignment::Right);
  EXPECT_EQ(form.Command2.caption(), "&WRITE");
  EXPECT_TRUE(form.Command2.isDefault());
  EXPECT_EQ(form.Command1.caption(), "E&XIT");
  EXPECT_FALSE(form.Command1.isDefault());
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(form.Option1[i].backColor(), Rgb{0x000000}) << i;
    EXPECT_EQ(form.Option1[i].caption(), "") << i;
    EXPECT_EQ(form.Option1[i].value(), i == 0) << i;
  }
}

TEST(EditorPanel, MoreInfoShowsTheInformationAndThanksHidesIt) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  rig.form->Label8.raiseClick();
  EXPECT_TRUE(rig.form->Frame4.visible());
  rig.form->Command4.raiseClick();
  EXPECT_FALSE(rig.form->Frame4.visible());
}

TEST(EditorPanel, NudgeCellsTileASquareWithSingleLinesBetween) {
  const int widths[3] = {17, 16, 16};
  for (int index = 0; index < 9; ++index) {
    SCOPED_TRACE(index);
    const CellPixels cell = nudgeCellPixels(index);
    const int column = index % 3;
    const int row = index / 3;
    EXPECT_EQ(cell.width, widths[column]);
    EXPECT_EQ(cell.height, widths[row]);
    // Lines at the right and bottom edge, and at the outer edge of the first column and row.
    for (int y = 0; y < cell.height; ++y) EXPECT_EQ(cell.at(cell.width - 1, y), kNudgeBlack);
    for (int x = 0; x < cell.width; ++x) EXPECT_EQ(cell.at(x, cell.height - 1), kNudgeBlack);
    const int left = column == 0 ? 1 : 0;
    const int top = row == 0 ? 1 : 0;
    if (left) {
      EXPECT_EQ(cell.at(0, 5), kNudgeBlack);
    }
    if (top) {
      EXPECT_EQ(cell.at(5, 0), kNudgeBlack);
    }
    // Orange inside, with black marks (the arrow or the question mark) but no black corner.
    int orange = 0;
    int black = 0;
    for (int y = top; y < top + 15; ++y) {
      for (int x = left; x < left + 15; ++x) (cell.at(x, y) == kNudgeOrange ? orange : black)++;
    }
    EXPECT_EQ(orange + black, 225);
    EXPECT_GT(black, 10);
    EXPECT_GT(orange, 120);
  }
  // An arrow points away from the centre: the up arrow's tip is above its middle.
  const CellPixels up = nudgeCellPixels(1);
  EXPECT_EQ(up.at(7, 2), kNudgeBlack);
  EXPECT_EQ(up.at(7, 8), kNudgeOrange);  // an outline: orange inside the shaft
}

TEST(EditorPanel, TheNudgeCellsAndTheDefaultPictureComeFromThePlatform) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  for (int index = 0; index < 9; ++index) {
    ASSERT_NE(rig.form->Nudge[index].picture(), nullptr);
    EXPECT_EQ(rig.form->Nudge[index].picture()->source(), "pixels");
  }
  EXPECT_EQ(rig.sys.callsOf("pictureFromPixels").size(), 9u);
  EXPECT_EQ(rig.shows(19), "builtin:DefaultButton");
  EXPECT_FALSE(rig.slot(19).visible());
}

}  // namespace
}  // namespace kav::editor::testing_rig
