// The panel's layout: every control at its place with its caption, range and start value, the
// names a screen reader says, the system menu's items and the wiring of the handlers.
#include "editor/panel.h"

#include <cassert>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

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

// The panel's controls by their place in the order they are made (Window::controls() while the
// panel is built, before any array element is loaded): the order of the members in panel.h.
enum ControlIndex {
  kLabel1, kLabel2, kHScroll1, kLabel3, kLabel4, kHScroll2, kLabel7, kLabel8, kText1, kCommand7,
  kLabel5, kText6, kCheck1, kFrame5, kOption2, kLabel13, kCheck2, kText5, kFrame1, kNudge,
  kFrame2, kShape2, kShape1, kLine1, kOption1, kCommand2, kCommand1, kFrame4, kText4, kCommand4,
  kCommand6, kTimer1, kControlCount
};

// What each control starts with: its caption (a text box's text; nullptr for none) and where it
// stands, twips: left, top, width, height on the panel, or in the frame it sits in.
struct ControlStart {
  const char* caption;
  std::int16_t left, top, width, height;
  std::int8_t frame;  // the ControlIndex of its frame; -1: the panel itself
};

constexpr std::int8_t kPanel = -1;
constexpr std::int16_t kOutOfSight = static_cast<std::int16_t>(Panel::kWidth);

// By ControlIndex. The nudge pad's cells, the five places, the stand's foot and the timer are
// placed apart.
const ControlStart kControlStarts[kControlCount] = {
    {"No of Buttons", 120, 120, 1815, 255, kPanel},                   // Label1
    {"1", 2160, 120, 855, 255, kPanel},                               // Label2: the count's value
    {nullptr, 120, 360, 2895, 255, kPanel},                           // HScroll1: the count
    {"Gap between Buttons", 120, 720, 1815, 255, kPanel},             // Label3
    {"5", 2280, 720, 735, 255, kPanel},                               // Label4: the gap's value
    {nullptr, 120, 960, 2895, 255, kPanel},                           // HScroll2: the gap
    {"Bitmap to be used*", 120, 1320, 1815, 255, kPanel},             // Label7
    {"More Info", 2280, 1320, 735, 255, kPanel},                      // Label8
    {"logo.bmp", 120, 1560, 2460, 285, kPanel},                       // Text1: the background
    {"...", 2595, 1560, 420, 285, kPanel},                            // Command7: at its right end
    {"Caption (Blank = No Title Bar)", 120, 1935, 2895, 255, kPanel},  // Label5
    {nullptr, 120, 2175, 2895, 285, kPanel},                          // Text6: the caption
    {"Exit when any button is clicked", 120, 2580, 2775, 255, kPanel},  // Check1
    {"Button Orientation", 120, 2880, 2895, 615, kPanel},             // Frame5
    {"Horizontal", 120, 240, 1095, 255, kFrame5},                     // Option2(0)
    {"INI File Name", 120, 5400, 1215, 255, kPanel},                  // Label13
    {"Default", 2040, 5400, 975, 255, kPanel},                        // Check2
    {menufile::kDefaultMenuName, 120, 5760, 2895, 285, kPanel},       // Text5: the file's name
    {"Buttons", 120, 6240, 975, 1095, kPanel},                        // Frame1: the nudge pad
    {nullptr, 0, 0, 0, 0, kFrame1},                                   // Nudge(0)
    {"Where?", 1200, 6240, 975, 1095, kPanel},                        // Frame2
    {nullptr, 120, 240, 735, 615, kFrame2},                           // Shape2: the screen
    {nullptr, 360, 840, 255, 165, kFrame2},                           // Shape1: its stand
    {nullptr, 0, 0, 0, 0, kFrame2},                                   // Line1: the stand's foot
    {nullptr, 0, 0, 0, 0, kFrame2},                                   // Option1(0)
    {"&WRITE", 2280, 6240, 735, 495, kPanel},                         // Command2
    {"E&XIT", 2280, 6840, 735, 495, kPanel},                          // Command1
    // Out of sight right of the panel until start-up puts it in place.
    {"Information", kOutOfSight, 120, 2895, 7215, kPanel},            // Frame4
    {kHelpText, 120, 240, 2655, 5655, kFrame4},                       // Text4: the help text
    {"Thanks, I'm done reading this...", 120, 6000, 2655, 375, kFrame4},  // Command4
    {"View Readme File", 120, 6360, 2655, 375, kFrame4},              // Command6
    {nullptr, 0, 0, 0, 0, kPanel},                                    // Timer1
};

// Sets the caption of a control of a kind that has one, or the text of a text box.
void setCaptionOf(Control& control, const std::string& caption) {
  switch (control.kind()) {
    case ControlKind::Label:
      static_cast<Label&>(control).setCaption(caption);
      break;
    case ControlKind::CommandButton:
      static_cast<CommandButton&>(control).setCaption(caption);
      break;
    case ControlKind::CheckBox:
      static_cast<CheckBox&>(control).setCaption(caption);
      break;
    case ControlKind::OptionButton:
      static_cast<OptionButton&>(control).setCaption(caption);
      break;
    case ControlKind::Frame:
      static_cast<Frame&>(control).setCaption(caption);
      break;
    case ControlKind::TextBox:
      static_cast<TextBox&>(control).setText(caption);
      break;
    default:
      break;
  }
}

// The handlers of the controls' own events: a click, a scroll bar's or text box's change, a
// timer's tick.
const struct {
  std::int8_t control;  // its ControlIndex
  void (Panel::*handler)();
} kOwnEventHandlers[] = {
    {kHScroll1, &Panel::HScroll1_Change}, {kHScroll2, &Panel::HScroll2_Change},
    {kText6, &Panel::Text6_Change},       {kText1, &Panel::Text1_Change},
    {kCheck1, &Panel::Check1_Click},      {kLabel8, &Panel::Label8_Click},
    {kCommand4, &Panel::Command4_Click},  {kCheck2, &Panel::Check2_Click},
    {kTimer1, &Panel::Timer1_Timer},      {kCommand6, &Panel::Command6_Click},
    {kCommand7, &Panel::ChooseBackground}, {kCommand1, &Panel::Command1_Click},
    {kCommand2, &Panel::Command2_Click},
};

// A control's own event: a scroll bar's or text box's change, a timer's tick, else its click.
Callback<void()>& ownEventOf(Control& control) {
  switch (control.kind()) {
    case ControlKind::HScrollBar:
      return static_cast<HScrollBar&>(control).onChange;
    case ControlKind::TextBox:
      return static_cast<TextBox&>(control).onChange;
    case ControlKind::Timer:
      return static_cast<Timer&>(control).onTimer;
    default:
      return control.onClick;
  }
}

}  // namespace

Panel::Panel(Services& sys)
    : sys_(sys),
      window_("Form2", sys.twipsPerPixelX(), sys.twipsPerPixelY()),
      isLeadByte_(leadBytesOf(sys)),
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

  // Values are set before the handlers are wired: creation runs no handler. Each control's
  // caption, place and frame first: the array elements loaded below are copies of element 0.
  const std::vector<Control*>& controls = window_.controls();
  assert(controls.size() == kControlCount && controls[kTimer1] == &Timer1);
  for (int index = 0; index < kControlCount; ++index) {
    Control& control = *controls[index];
    const ControlStart& start = kControlStarts[index];
    if (start.caption != nullptr) setCaptionOf(control, start.caption);
    control.move(start.left, start.top, start.width, start.height);
    if (start.frame != kPanel) control.setContainer(controls[start.frame]);
  }

  Label2.setAlignment(Alignment::Right);
  HScroll1.setRange(1, 20);
  HScroll1.setChanges(1, 2);
  HScroll1.setValue(1);

  Label4.setAlignment(Alignment::Right);
  HScroll2.setRange(0, 100);
  HScroll2.setChanges(1, 5);
  HScroll2.setValue(5);

  Label8.setAlignment(Alignment::Right);
  Label8.setForeColor(kLinkBlue);
  Label8.setFont(Font{"MS Sans Serif", 8.25, false, true});
  Label8.setLink(true);

  // The copies of element 0 are made once its properties are set: they take them over.
  OptionButton& vertical = Option2.load(1);
  vertical.setCaption("Vertical");
  vertical.move(1560, 240, 975, 255);
  vertical.setVisible(true);
  // A new menu is a column: line 7 is never left empty.
  Option2[0].setValue(true);

  Check2.setAlignment(Alignment::Right);

  // The pad is one Tab stop: its arrows move the first button, Enter is the centre cell.
  Frame1.setTabStop(true);
  // The nudge pad's cells in three rows of three.
  for (int index = 0; index < 9; ++index) {
    if (index > 0) Nudge.load(index);
    const CellPixels pixels = nudgeCellPixels(index);
    Image& cell = Nudge[index];
    cell.setPicture(sys_.pictureFromPixels(pixels.width, pixels.height, pixels.pixels));
    cell.move(kNudgeLeft[index % 3], kNudgeTop[index / 3], kNudgeSize[index % 3],
              kNudgeSize[index / 3]);
    cell.setVisible(true);
  }

  Shape2.setFillColor(kBlack);
  Shape1.setFillColor(kBlack);
  Line1.setEnds(240, 1000, 720, 1000);  // the stand's foot
  Line1.setColor(kBlack);
  Option1[0].setBackColor(kBlack);
  // The five places on the "Where?" drawing.
  for (int index = 0; index < 5; ++index) {
    OptionButton& place = index > 0 ? Option1.load(index) : Option1[0];
    place.move(kWhereLeft[index], kWhereTop[index], 255, 255);
    place.setVisible(true);
  }
  Option1[0].setValue(true);

  Command2.setDefault(true);

  Frame4.setVisible(false);
  Text4.setMultiLine(true);
  Text4.setLocked(true);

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
  // Each control's own event runs its handler from the table, the panel being the handler's
  // object.
  for (int at = 0; at < static_cast<int>(std::size(kOwnEventHandlers)); ++at) {
    ownEventOf(*controls[kOwnEventHandlers[at].control]) = [this, at] {
      (this->*kOwnEventHandlers[at].handler)();
    };
  }
  window_.onShortcut = [this](int keyCode, int shift, const Control* focus) {
    return Shortcut(keyCode, shift, focus);
  };
  window_.onSystemMenu = [this](int id) { SystemMenu_Click(id); };
  window_.onLoad = [this] { Form_Load(); };
  window_.onResize = [this] { Form_Resize(); };
  window_.onUnload = [this] { Form_Unload(); };
  window_.onCloseRequest = [this] { return Form_CloseRequest(); };
  Option1.onClick = [this](int index) { Option1_Click(index); };
  Option2.onClick = [this](int index) { Option2_Click(index); };
  Text1.onKeyPress = [this](int keyAscii) { Text1_KeyPress(keyAscii); };
  Text5.onKeyPress = [this](int keyAscii) { Text5_KeyPress(keyAscii); };
  Frame1.onKeyDown = [this](int keyCode, int shift) { Frame1_KeyDown(keyCode, shift); };
  Nudge.onMouseDown = [this](int index, int button, int shift, Twips x, Twips y) {
    Nudge_MouseDown(index, button, shift, x, y);
  };
  Nudge.onMouseUp = [this](int index, int button, int shift, Twips x, Twips y) {
    Nudge_MouseUp(index, button, shift, x, y);
  };
}

Panel::~Panel() = default;

void Panel::nameControlsForReaders() {
  // The labels are drawn by the panel beside their controls, so the system cannot take a name
  // from them: each control is given its label's text (the control first, then its label).
  static constexpr std::int8_t kNamedByLabel[][2] = {
      {kHScroll1, kLabel1}, {kHScroll2, kLabel3}, {kText1, kLabel7},
      {kText6, kLabel5},    {kText5, kLabel13},   {kText4, kFrame4},
  };
  const std::vector<Control*>& controls = window_.controls();
  for (const auto& named : kNamedByLabel) {
    controls[named[0]]->setAccessibleName(shownCaption(*controls[named[1]]));
  }
  // The names and descriptions of the controls whose caption says too little or that have none.
  static constexpr struct {
    std::int8_t control;
    const char* name;         // nullptr: the caption's
    const char* description;  // nullptr: none
  } kReaderTexts[] = {
      {kCommand7, "Choose background picture", nullptr},
      {kFrame1, "Buttons: move the first button",
       "Arrows move the first button one pixel, with Shift ten; Enter gives a hint"},
      {kCheck2, "Default (automenu.ini)",
       "Ticked: WRITE writes automenu.ini, the menu the launcher starts with. Cleared: WRITE "
       "writes the INI File Name."},
      {kLabel8, nullptr, "Shows the Information frame"},
  };
  for (const auto& texts : kReaderTexts) {
    Control& control = *controls[texts.control];
    if (texts.name != nullptr) control.setAccessibleName(texts.name);
    if (texts.description != nullptr) control.setAccessibleDescription(texts.description);
  }
  // The places are drawn as spots on a screen, without captions: each is named by where it
  // puts the menu (the index is the position code, 0 the centre).
  for (int index = 0; index < 5; ++index) Option1[index].setAccessibleName(kPlaceNames[index]);
}

}  // namespace kav::editor
