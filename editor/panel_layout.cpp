// The panel's layout: every control at its place with its caption, range and start value, the
// names a screen reader says, the system menu's items and the wiring of the handlers.
#include "editor/panel.h"

#include <string>

#include "editor/nudge_pad.h"
#include "editor/panel_messages.h"

namespace kav::editor {

namespace {

constexpr Rgb kBlack = 0x000000;
constexpr Rgb kLinkBlue = 0x0000FF;

// The help text of the Information frame: paragraphs one empty line apart, the lines of the
// autorun example one line break apart, one line break at the end.
constexpr const char* kHelpText =
    "Buttons with a border around them have no link associated with them. If they are "
    "clicked in Kavetta Vurorur the program will exit. You would typically have one "
    "button with a Exit image with no link to function as an exit button.\r\n\r\n"
    "You set the button image and command by clicking (and not dragging) on the indiviual "
    "buttons.\r\n\r\n"
    "You can drag the buttons on the form directly, or for pixel by pixel movement use the "
    "orange area here.\r\n\r\n"
    "The \"Bitmap to be Used\" Field is for the background bitmap. You have to place all "
    "background bitmaps and INIs in the same directoy as Kavetta, therefore these fields "
    "cannot have path information in them.\r\n\r\n"
    "To use Autorun you must have a \"Autorun.inf\" file in the root directory of your CD. "
    "The contents of this file are in the format:\r\n\r\n"
    "[autorun]\r\nopen=automenu\\automenu.exe\r\nicon=automenu\\automenu.exe\r\n\r\n"
    "See readme.txt for more information on the program\r\n\r\n"
    "Click on \"More Info\" to bring this up again.\r\n";

// The nudge pad's columns and rows inside Frame1, twips: left or top, and width or height.
constexpr Twips kNudgeLeft[3] = {120, 375, 615};
constexpr Twips kNudgeTop[3] = {240, 495, 735};
constexpr Twips kNudgeSize[3] = {255, 240, 240};

// The places of Option1(0) to Option1(4) on the "Where?" drawing, twips in Frame2.
constexpr Twips kWhereLeft[5] = {360, 120, 600, 120, 600};
constexpr Twips kWhereTop[5] = {480, 240, 240, 720, 720};

// A control and its place, twips.
struct PlacedControl {
  Control& control;
  struct {
    Twips left, top, width, height;
  } place;
};

}  // namespace

Panel::Panel(Services& sys)
    : sys_(sys),
      window_("Form2", sys.twipsPerPixelX(), sys.twipsPerPixelY()),
      Label1(window_, "Label1"),
      Label2(window_, "Label2"),
      HScroll1(window_, "HScroll1"),
      Label3(window_, "Label3"),
      Label4(window_, "Label4"),
      HScroll2(window_, "HScroll2"),
      Label7(window_, "Label7"),
      Label8(window_, "Label8"),
      Text1(window_, "Text1"),
      Command7(window_, "Command7"),
      Label5(window_, "Label5"),
      Text6(window_, "Text6"),
      Check1(window_, "Check1"),
      Frame5(window_, "Frame5"),
      Option2(window_, "Option2"),
      Label13(window_, "Label13"),
      Check2(window_, "Check2"),
      Text5(window_, "Text5"),
      Frame1(window_, "Frame1"),
      Nudge(window_, "Nudge"),
      Frame2(window_, "Frame2"),
      Shape2(window_, "Shape2"),
      Shape1(window_, "Shape1"),
      Line1(window_, "Line1"),
      Option1(window_, "Option1"),
      Command2(window_, "Command2"),
      Command1(window_, "Command1"),
      Frame4(window_, "Frame4"),
      Text4(window_, "Text4"),
      Command4(window_, "Command4"),
      Command6(window_, "Command6"),
      Timer1(window_, "Timer1") {
  window_.setCaption("Kavetta Programmer");
  window_.move(0, 0, kWidth, kHeight);
  window_.setControlBox(true);
  window_.setMinButton(true);
  // Every press is a press: a quick second tap on a nudge arrow moves the button again.
  window_.setDoubleClicks(false);

  // Values are set before the handlers are wired: creation runs no handler.
  Label1.setCaption("No of Buttons");
  Label2.setCaption("1");
  Label2.setAlignment(Alignment::Right);
  HScroll1.setRange(1, 20);
  HScroll1.setChanges(1, 2);
  HScroll1.setValue(1);

  Label3.setCaption("Gap between Buttons");
  Label4.setCaption("5");
  Label4.setAlignment(Alignment::Right);
  HScroll2.setRange(0, 100);
  HScroll2.setChanges(1, 5);
  HScroll2.setValue(5);

  Label7.setCaption("Bitmap to be used*");
  Label8.setCaption("More Info");
  Label8.setAlignment(Alignment::Right);
  Label8.setForeColor(kLinkBlue);
  Label8.setFont(Font{"MS Sans Serif", 8.25, false, true});
  Label8.setLink(true);
  Text1.setText("logo.bmp");

  Label5.setCaption("Caption (Blank = No Title Bar)");

  Check1.setCaption("Exit when any button is clicked");

  Frame5.setCaption("Button Orientation");
  Option2[0].setContainer(&Frame5);
  Option2[0].setCaption("Horizontal");
  // The copies of element 0 are made once its properties are set: they take them over.
  OptionButton& vertical = Option2.load(1);
  vertical.setCaption("Vertical");
  vertical.setVisible(true);
  // A new menu is a column: line 7 is never left empty.
  Option2[0].setValue(true);

  Label13.setCaption("INI File Name");
  Check2.setCaption("Default");
  Check2.setAlignment(Alignment::Right);
  Text5.setText(menufile::kDefaultMenuName);

  Frame1.setCaption("Buttons");
  // The pad is one Tab stop: its arrows move the first button, Enter is the centre cell.
  Frame1.setTabStop(true);
  Frame1.setAccessibleName("Buttons: move the first button");
  Frame1.setAccessibleDescription(
      "Arrows move the first button one pixel, with Shift ten; Enter gives a hint");
  Nudge[0].setContainer(&Frame1);
  for (int index = 0; index < 9; ++index) {
    if (index > 0) Nudge.load(index);
    const CellPixels pixels = nudgeCellPixels(index);
    Nudge[index].setPicture(sys_.pictureFromPixels(pixels.width, pixels.height, pixels.pixels));
    Nudge[index].setVisible(true);
  }

  Frame2.setCaption("Where?");
  Shape2.setContainer(&Frame2);
  Shape2.setFillColor(kBlack);
  Shape1.setContainer(&Frame2);
  Shape1.setFillColor(kBlack);
  Line1.setContainer(&Frame2);
  Line1.setEnds(240, 1000, 720, 1000);  // the stand's foot
  Line1.setColor(kBlack);
  Option1[0].setContainer(&Frame2);
  Option1[0].setBackColor(kBlack);
  for (int index = 1; index < 5; ++index) Option1.load(index).setVisible(true);
  Option1[0].setValue(true);

  Command2.setCaption("&WRITE");
  Command2.setDefault(true);
  Command1.setCaption("E&XIT");

  Frame4.setCaption("Information");
  Frame4.setVisible(false);
  Text4.setContainer(&Frame4);
  Text4.setMultiLine(true);
  Text4.setLocked(true);
  Text4.setText(kHelpText);
  Command4.setContainer(&Frame4);
  Command4.setCaption("Thanks, I'm done reading this...");
  Command6.setContainer(&Frame4);
  Command6.setCaption("View Readme File");
  Command7.setCaption("...");

  // Where each control stands, twips: left, top, width, height on the panel, or in its frame
  // for the controls inside one (Frame5, Frame1, Frame2, Frame4).
  const PlacedControl places[] = {
      {Label1, {120, 120, 1815, 255}},      // "No of Buttons"
      {Label2, {2160, 120, 855, 255}},      // the count's value
      {HScroll1, {120, 360, 2895, 255}},    // the count
      {Label3, {120, 720, 1815, 255}},      // "Gap between Buttons"
      {Label4, {2280, 720, 735, 255}},      // the gap's value
      {HScroll2, {120, 960, 2895, 255}},    // the gap
      {Label7, {120, 1320, 1815, 255}},     // "Bitmap to be used*"
      {Label8, {2280, 1320, 735, 255}},     // "More Info"
      {Text1, {120, 1560, 2460, 285}},      // the background
      {Command7, {2595, 1560, 420, 285}},   //   its "..." at the right end
      {Label5, {120, 1935, 2895, 255}},     // "Caption (Blank = No Title Bar)"
      {Text6, {120, 2175, 2895, 285}},      // the caption
      {Check1, {120, 2580, 2775, 255}},     // "Exit when any button is clicked"
      {Frame5, {120, 2880, 2895, 615}},     // "Button Orientation"
      {Option2[0], {120, 240, 1095, 255}},  //   "Horizontal"
      {Option2[1], {1560, 240, 975, 255}},  //   "Vertical"
      {Label13, {120, 5400, 1215, 255}},    // "INI File Name"
      {Check2, {2040, 5400, 975, 255}},     // "Default"
      {Text5, {120, 5760, 2895, 285}},      // the menu file's name
      {Frame1, {120, 6240, 975, 1095}},     // "Buttons": the nudge pad's cells follow below
      {Frame2, {1200, 6240, 975, 1095}},    // "Where?"
      {Shape2, {120, 240, 735, 615}},       //   the screen
      {Shape1, {360, 840, 255, 165}},       //   its stand; the places' options follow below
      {Command2, {2280, 6240, 735, 495}},   // "WRITE"
      {Command1, {2280, 6840, 735, 495}},   // "EXIT"
      // Out of sight right of the panel until start-up puts it in place.
      {Frame4, {kWidth, 120, 2895, 7215}},  // "Information"
      {Text4, {120, 240, 2655, 5655}},      //   the help text
      {Command4, {120, 6000, 2655, 375}},   //   "Thanks, I'm done reading this..."
      {Command6, {120, 6360, 2655, 375}},   //   "View Readme File"
  };
  for (const PlacedControl& placed : places) {
    placed.control.move(placed.place.left, placed.place.top, placed.place.width,
                        placed.place.height);
  }
  // The nudge pad's cells in three rows of three, and the five places on the "Where?" drawing.
  for (int index = 0; index < 9; ++index) {
    Nudge[index].move(kNudgeLeft[index % 3], kNudgeTop[index / 3], kNudgeSize[index % 3],
                      kNudgeSize[index / 3]);
  }
  for (int index = 0; index < 5; ++index) {
    Option1[index].move(kWhereLeft[index], kWhereTop[index], 255, 255);
  }

  Timer1.setInterval(0);

  nameControlsForReaders();
  giveToolTips();

  // The commands beyond the controls, found with their keys in the system menu.
  window_.setSystemMenuItems({
      {kUndo, "&Undo\tCtrl+Z"},
      {kRedo, "&Redo\tCtrl+Y"},
      {kOpenMenu, "&Open menu...\tCtrl+O"},
      {kChooseBackground, "Choose &background...\tF4"},
      {kTryInLauncher, "Try in &launcher\tF5"},
      {kDiscRoot, "Disc's &root..."},
  });
  window_.onShortcut = [this](int keyCode, int shift, const Control* focus) {
    return Shortcut(keyCode, shift, focus);
  };
  window_.onSystemMenu = [this](int id) { SystemMenu_Click(id); };
  window_.onLoad = [this] { Form_Load(); };
  window_.onResize = [this] { Form_Resize(); };
  window_.onUnload = [this] { Form_Unload(); };
  window_.onCloseRequest = [this] { return Form_CloseRequest(); };
  HScroll1.onChange = [this] { HScroll1_Change(); };
  HScroll2.onChange = [this] { HScroll2_Change(); };
  Text6.onChange = [this] { Text6_Change(); };
  Text1.onChange = [this] { Text1_Change(); };
  Check1.onClick = [this] { Check1_Click(); };
  Option1.onClick = [this](int index) { Option1_Click(index); };
  Option2.onClick = [this](int index) { Option2_Click(index); };
  Label8.onClick = [this] { Label8_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Text1.onKeyPress = [this](int keyAscii) { Text1_KeyPress(keyAscii); };
  Text5.onKeyPress = [this](int keyAscii) { Text5_KeyPress(keyAscii); };
  Check2.onClick = [this] { Check2_Click(); };
  Frame1.onKeyDown = [this](int keyCode, int shift) { Frame1_KeyDown(keyCode, shift); };
  Nudge.onMouseDown = [this](int index, int button, int shift, Twips x, Twips y) {
    Nudge_MouseDown(index, button, shift, x, y);
  };
  Nudge.onMouseUp = [this](int index, int button, int shift, Twips x, Twips y) {
    Nudge_MouseUp(index, button, shift, x, y);
  };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Command6.onClick = [this] { Command6_Click(); };
  Command7.onClick = [this] { ChooseBackground(); };
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
}

Panel::~Panel() = default;

void Panel::nameControlsForReaders() {
  // The labels are drawn by the panel beside their controls, so the system cannot take a name
  // from them: each control is given its label's text.
  HScroll1.setAccessibleName(Label1.caption());
  HScroll2.setAccessibleName(Label3.caption());
  Text1.setAccessibleName(Label7.caption());
  Command7.setAccessibleName("Choose background picture");
  Text6.setAccessibleName(Label5.caption());
  Text5.setAccessibleName(Label13.caption());
  Text4.setAccessibleName(Frame4.caption());
  // The places are drawn as spots on a screen, without captions: each is named by where it
  // puts the menu (the index is the position code, 0 the centre).
  for (int index = 0; index < 5; ++index) Option1[index].setAccessibleName(kPlaceNames[index]);
  Check2.setAccessibleName("Default (automenu.ini)");
  Check2.setAccessibleDescription(
      "Ticked: WRITE writes automenu.ini, the menu the launcher starts with. Cleared: WRITE "
      "writes the INI File Name.");
  Label8.setAccessibleDescription("Shows the Information frame");
}

}  // namespace kav::editor
