// kavcheck's fault table for the window's size and the buttons' places in it: one fault on the good
// disc a row, each with every finding it gives and the launcher's own outcome beside them
// (fault_table.h).
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kavcheck/fault_table.h"

namespace kav::kavcheck::testing {

using namespace std::string_literals;

// Supplies the cases on window size and button places, most of them pairs on either side of a
// limit. A row changes either the size of back.bmp or one or two numbers in the menu's lines;
// FaultTest then compares kavcheck's findings and exit code, and the launcher's own outcome, with
// the row. The launcher shows its three buttons in each of these cases, so the severity comes from
// what the user can still see and click: a button wholly hidden or outside is an error, one partly
// so a warning.
const std::vector<Fault>& layoutFaults() {
  // The window is 6 pixels wider and 26 higher than the background: 200 x 150 gives 206 x 176, and
  // 1100 x 700 gives 1106 x 726. Being too large in one direction is enough, as 726 is below 768.
  // A window of exactly 1024 x 768 fits that screen and is reported against 800 x 600 instead; one
  // pixel more either way moves it up. Too large for 640 x 480 only is a note. Both menus share
  // back.bmp, so each size fault is reported twice.
  static const std::vector<Fault> rows = {
    {"WindowLargerThanScreen",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(1100, 700)); },
     {"MENU\\automenu.ini:2: warning [window-too-large]: the window, 1106 x 726 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen",
      "MENU\\autosub.ini:2: warning [window-too-large]: the window, 1106 x 726 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen"},
     0,
     "shows 3 buttons in 1106 x 726; button 1: shows 1 button in 1106 x 726"},
    // A gap of 0: each button begins where the one before ends, over none of it.
    {"GapOfZeroIsNoOverlap",
     [](DiscTest& d) { d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 4, "0"))); },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"WindowLargerThanSmallScreenOnly",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(700, 400)); },
     {"MENU\\automenu.ini:2: note [window-too-large]: the window, 706 x 426 pixels with its frame "
      "and title bar, is larger than a 640 x 480 screen",
      "MENU\\autosub.ini:2: note [window-too-large]: the window, 706 x 426 pixels with its frame "
      "and title bar, is larger than a 640 x 480 screen"},
     0,
     "shows 3 buttons in 706 x 426; button 1: shows 1 button in 706 x 426"},
    {"ButtonPartlyOutside",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 6, "190")));
     },
     {"MENU\\automenu.ini:11: warning [button-outside]: button 1 at 190, 10 (60 x 20 pixels) lies "
      "partly outside the 200 x 150 background"
      ": the part outside is cut off",
      "MENU\\automenu.ini:13: warning [button-outside]: button 2 at 190, 40 (60 x 20 pixels) lies "
      "partly outside the 200 x 150 background"
      ": the part outside is cut off",
      "MENU\\automenu.ini:15: warning [button-outside]: button 3 at 190, 70 (60 x 20 pixels) lies "
      "partly outside the 200 x 150 background"
      ": the part outside is cut off"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonWhollyOutsideInARow",
     [](DiscTest& d) {
       // A row from left 10 with a gap of 10: buttons at 10, 80 and 150; the third one reaches
       // 210 on a 200-pixel background, and with a gap of 40 it starts at 210.
       std::vector<std::string> lines = withLine(mainMenuLines(), 7, "1");
       d.write("MENU/automenu.ini", menuFile(withLine(lines, 4, "40")));
     },
     {"MENU\\automenu.ini:15: error [button-outside]: button 3 at 210, 10 (60 x 20 pixels) lies "
      "wholly outside the 200 x 150 background"
      ": it cannot be seen or clicked, yet the arrow keys, Tab, "
      "Home and End select it, Enter presses it, and a screen reader names it"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonWhollyOutsideAtMinusItsWidth",
     [](DiscTest& d) {
       // The left limit: -60 + 60 = 0, so each button ends just where the background begins and
       // shows no pixel. At -59 one column would still lie inside.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 6, "-60")));
     },
     {"MENU\\automenu.ini:11: error [button-outside]: button 1 at -60, 10 (60 x 20 pixels) lies "
      "wholly outside the 200 x 150 background"
      ": it cannot be seen or clicked, yet the arrow keys, Tab, "
      "Home and End select it, Enter presses it, and a screen reader names it",
      "MENU\\automenu.ini:13: error [button-outside]: button 2 at -60, 40 (60 x 20 pixels) lies "
      "wholly outside the 200 x 150 background"
      ": it cannot be seen or clicked, yet the arrow keys, Tab, "
      "Home and End select it, Enter presses it, and a screen reader names it",
      "MENU\\automenu.ini:15: error [button-outside]: button 3 at -60, 70 (60 x 20 pixels) lies "
      "wholly outside the 200 x 150 background"
      ": it cannot be seen or clicked, yet the arrow keys, Tab, "
      "Home and End select it, Enter presses it, and a screen reader names it"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // The window with its frame and title bar: 2 pixels wider and 24 higher than the background.
    {"WindowExactly1024By768",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(1018, 742)); },
     {"MENU\\automenu.ini:2: warning [window-too-large]: the window, 1024 x 768 pixels with its "
      "frame and title bar, is larger than a 800 x 600 screen",
      "MENU\\autosub.ini:2: warning [window-too-large]: the window, 1024 x 768 pixels with its "
      "frame and title bar, is larger than a 800 x 600 screen"},
     0,
     "shows 3 buttons in 1024 x 768; button 1: shows 1 button in 1024 x 768"},
    {"WindowOnePixelWiderThan1024",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(1019, 742)); },
     {"MENU\\automenu.ini:2: warning [window-too-large]: the window, 1025 x 768 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen",
      "MENU\\autosub.ini:2: warning [window-too-large]: the window, 1025 x 768 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen"},
     0,
     "shows 3 buttons in 1025 x 768; button 1: shows 1 button in 1025 x 768"},
    {"WindowOnePixelHigherThan768",
     [](DiscTest& d) { d.write("MENU/back.bmp", bmpBytes(1018, 743)); },
     {"MENU\\automenu.ini:2: warning [window-too-large]: the window, 1024 x 769 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen",
      "MENU\\autosub.ini:2: warning [window-too-large]: the window, 1024 x 769 pixels with its "
      "frame and title bar, is larger than a 1024 x 768 screen"},
     0,
     "shows 3 buttons in 1024 x 769; button 1: shows 1 button in 1024 x 769"},
    // A gap of minus the buttons' height lays each wholly on the one before: only the last can
    // be clicked.
    {"ButtonsWhollyOnTopOfEachOther",
     [](DiscTest& d) {
       // The step from one button to the next is 20 - 20 = 0, so all three have their top at 10.
       // Each button is compared with the one just before it, which gives two findings and none
       // for button 3 over button 1. The finding stands at the line of the button on top.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 4, "-20")));
     },
     {"MENU\\automenu.ini:13: error [buttons-overlap]: button 2 lies over button 1 by 20 pixels "
      "(the gap is -20): button 1 is wholly hidden under it, and every click there presses button "
      "2",
      "MENU\\automenu.ini:15: error [buttons-overlap]: button 3 lies over button 2 by 20 pixels "
      "(the gap is -20): button 2 is wholly hidden under it, and every click there presses button "
      "3"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonsOverlap",
     [](DiscTest& d) {
       // The step is 20 - 10 = 10, so the tops are 10, 20 and 30 and each button covers the lower
       // half of the one before. Button 1 ends at 30, where button 3 begins, so those two do not
       // meet. Part of every button can still be clicked, hence warnings and exit code 0.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 4, "-10")));
     },
     {"MENU\\automenu.ini:13: warning [buttons-overlap]: button 2 lies over button 1 by 10 pixels "
      "(the gap is -10): the buttons lie over one another, each partly hidden, and a click where "
      "they overlap presses only one of them",
      "MENU\\automenu.ini:15: warning [buttons-overlap]: button 3 lies over button 2 by 10 pixels "
      "(the gap is -10): the buttons lie over one another, each partly hidden, and a click where "
      "they overlap presses only one of them"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // Flush with the background's right edge: the client area is the whole background, with
    // a title bar too, so nothing of the buttons is cut off.
    {"ButtonFlushWithTheRightEdge",
     [](DiscTest& d) {
       // 140 + 60 = 200, exactly the width of the background, so the right edge may touch the
       // border without a finding.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 6, "140")));
     },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ButtonOnePixelPastTheRightEdge",
     [](DiscTest& d) {
       // 141 + 60 = 201, so a single column of pixels is lost. Together with the row above this
       // fixes the limit to the pixel.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 6, "141")));
     },
     {"MENU\\automenu.ini:11: warning [button-outside]: button 1 at 141, 10 (60 x 20 pixels) lies "
      "partly outside the 200 x 150 background: the part outside is cut off",
      "MENU\\automenu.ini:13: warning [button-outside]: button 2 at 141, 40 (60 x 20 pixels) lies "
      "partly outside the 200 x 150 background: the part outside is cut off",
      "MENU\\automenu.ini:15: warning [button-outside]: button 3 at 141, 70 (60 x 20 pixels) lies "
      "partly outside the 200 x 150 background: the part outside is cut off"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
  };
  // A reference to the static table, not a copy; allFaultTables() keeps its address.
  return rows;
}

// The prefix Layout sets these tests apart from the other tables' tests, which run the same
// FaultTest body, and can be used to filter for them alone.
INSTANTIATE_TEST_SUITE_P(Layout, FaultTest, ::testing::ValuesIn(layoutFaults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           // The row's name becomes the last part of the test's name, so two rows
                           // of this table must not share one, and it may hold only letters,
                           // digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace kav::kavcheck::testing
