#include "editor/panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/nudge_pad.h"
#include "editor/window_placement.h"
#include "menufile/menu_rules.h"

namespace kav::editor {

namespace {

constexpr const char* kLineBreak = "\r\n";
constexpr const char* kFlagFile = "KAVprog.ini";

constexpr Rgb kBlack = 0x000000;
constexpr Rgb kLinkBlue = 0x0000FF;

// The help text of the Information frame: paragraphs one empty line apart, the lines of the
// autorun example one line break apart, one line break at the end.
std::string helpText() {
  const std::string paragraphBreak = std::string(kLineBreak) + kLineBreak;
  return std::string(
             "Buttons with a border around them have no link associated with them. If they are "
             "clicked in Kavetta Vurorur the program will exit. You would typically have one "
             "button with a Exit image with no link to function as an exit button.") +
         paragraphBreak +
         "You set the button image and command by clicking (and not dragging) on the indiviual "
         "buttons." +
         paragraphBreak +
         "You can drag the buttons on the form directly, or for pixel by pixel movement use the "
         "orange area here." +
         paragraphBreak +
         "The \"Bitmap to be Used\" Field is for the background bitmap. You have to place all "
         "background bitmaps and INIs in the same directoy as Kavetta, therefore these fields "
         "cannot have path information in them." +
         paragraphBreak +
         "To use Autorun you must have a \"Autorun.inf\" file in the root directory of your CD. "
         "The contents of this file are in the format:" +
         paragraphBreak + "[autorun]" + kLineBreak + "open=automenu\\automenu.exe" + kLineBreak +
         "icon=automenu\\automenu.exe" + paragraphBreak +
         "See readme.txt for more information on the program" + paragraphBreak +
         "Click on \"More Info\" to bring this up again." + kLineBreak;
}

std::string firstUseMessage() {
  return std::string("Before begining, please read the Information screen fully,") + kLineBreak +
         "it will allow you to make full use of Kavetta in a minimum time." + kLineBreak +
         "Scroll down to read the text fully." + kLineBreak + kLineBreak +
         "Remember you can click \"More Info\" (the blue text) to bring" + kLineBreak +
         "the Information Screen up again";
}

// 1234567 as "1,234,567".
std::string groupedDigits(std::uint64_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// Where the caret goes when a text box's text goes from `before` to `after` by undo or redo:
// the end of the part that differs in `after`, as Windows' own undo in an edit box leaves it.
// Never inside a double-byte character.
std::size_t caretAfterChange(const std::string& before, const std::string& after,
                             const LeadBytePredicate& isLeadByte) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::size_t end = after.size() - suffix;
  // Whole characters from the start, up to the first boundary at or after `end`.
  std::size_t at = 0;
  while (at < end) at += isLeadByte(static_cast<unsigned char>(after[at])) ? 2 : 1;
  return std::min(at, after.size());
}

// Kinds of change that merge into one undo step while they follow each other (see
// UndoHistory::record): a text typed letter by letter.
constexpr int kCaptionTyped = 1;
constexpr int kBackgroundTyped = 2;

// "Confirm Scrap Modifications" has No as its default button: Enter keeps the work.
constexpr int kDefaultButton2 = 256;

// The nudge pad's columns and rows inside Frame1, twips: left or top, and width or height.
constexpr Twips kNudgeLeft[3] = {120, 375, 615};
constexpr Twips kNudgeTop[3] = {240, 495, 735};
constexpr Twips kNudgeSize[3] = {255, 240, 240};

// The places of Option1(0) to Option1(4) on the "Where?" drawing, twips in Frame2.
constexpr Twips kWhereLeft[5] = {360, 120, 600, 120, 600};
constexpr Twips kWhereTop[5] = {480, 240, 240, 720, 720};

}  // namespace

std::string commandLineFileName(const std::string& commandLine,
                                const LeadBytePredicate& isLeadByte) {
  const std::size_t separator = menufile::lastSeparatorIn(commandLine, "\\:", isLeadByte);
  return separator == std::string::npos ? commandLine : commandLine.substr(separator + 1);
}

std::string commandLinePath(const std::string& commandLine) {
  if (commandLine.size() >= 2 && commandLine.front() == '"' && commandLine.back() == '"') {
    return commandLine.substr(1, commandLine.size() - 2);
  }
  return commandLine;
}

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
  Label1.move(120, 120, 1815, 255);
  Label2.setCaption("1");
  Label2.move(2160, 120, 855, 255);
  Label2.setAlignment(Alignment::Right);
  HScroll1.move(120, 360, 2895, 255);
  HScroll1.setRange(1, 20);
  HScroll1.setChanges(1, 2);
  HScroll1.setValue(1);

  Label3.setCaption("Gap between Buttons");
  Label3.move(120, 720, 1815, 255);
  Label4.setCaption("5");
  Label4.move(2280, 720, 735, 255);
  Label4.setAlignment(Alignment::Right);
  HScroll2.move(120, 960, 2895, 255);
  HScroll2.setRange(0, 100);
  HScroll2.setChanges(1, 5);
  HScroll2.setValue(5);

  Label7.setCaption("Bitmap to be used*");
  Label7.move(120, 1320, 1815, 255);
  Label8.setCaption("More Info");
  Label8.move(2280, 1320, 735, 255);
  Label8.setAlignment(Alignment::Right);
  Label8.setForeColor(kLinkBlue);
  Label8.setFont(Font{"MS Sans Serif", 8.25, false, true});
  Label8.setLink(true);
  Text1.setText("logo.bmp");
  Text1.move(120, 1560, 2895, 285);

  Label5.setCaption("Caption (Blank = No Title Bar)");
  Label5.move(120, 1935, 2895, 255);
  Text6.move(120, 2175, 2895, 285);

  Check1.setCaption("Exit when any button is clicked");
  Check1.move(120, 2580, 2775, 255);

  Frame5.setCaption("Button Orientation");
  Frame5.move(120, 2880, 2895, 615);
  Option2[0].setContainer(&Frame5);
  Option2[0].setCaption("Horizontal");
  Option2[0].move(120, 240, 1095, 255);
  OptionButton& vertical = Option2.load(1);
  vertical.setCaption("Vertical");
  vertical.move(1560, 240, 975, 255);
  vertical.setVisible(true);
  // A new menu is a column: line 7 is never left empty.
  Option2[0].setValue(true);

  Label13.setCaption("INI File Name");
  Label13.move(120, 5400, 1215, 255);
  Check2.setCaption("Default");
  Check2.move(2040, 5400, 975, 255);
  Check2.setAlignment(Alignment::Right);
  Text5.setText(menufile::kDefaultMenuName);
  Text5.move(120, 5760, 2895, 285);

  Frame1.setCaption("Buttons");
  Frame1.move(120, 6240, 975, 1095);
  // The pad is one Tab stop: its arrows move the first button, Enter is the centre cell.
  Frame1.setTabStop(true);
  Frame1.setAccessibleName("Buttons: move the first button");
  Frame1.setAccessibleDescription(
      "Arrows move the first button one pixel, with Shift ten; Enter gives a hint");
  for (int index = 0; index < 9; ++index) {
    Image& cell = index == 0 ? Nudge[0] : Nudge.load(index);
    if (index == 0) cell.setContainer(&Frame1);
    const CellPixels pixels = nudgeCellPixels(index);
    cell.move(kNudgeLeft[index % 3], kNudgeTop[index / 3], kNudgeSize[index % 3],
              kNudgeSize[index / 3]);
    cell.setPicture(sys_.pictureFromPixels(pixels.width, pixels.height, pixels.pixels));
    cell.setVisible(true);
  }

  Frame2.setCaption("Where?");
  Frame2.move(1200, 6240, 975, 1095);
  Shape2.setContainer(&Frame2);
  Shape2.move(120, 240, 735, 615);
  Shape2.setFillColor(kBlack);
  Shape1.setContainer(&Frame2);
  Shape1.move(360, 840, 255, 165);
  Shape1.setFillColor(kBlack);
  Line1.setContainer(&Frame2);
  Line1.setEnds(240, 1000, 720, 1000);
  Line1.setColor(kBlack);
  for (int index = 0; index < 5; ++index) {
    OptionButton& option = index == 0 ? Option1[0] : Option1.load(index);
    if (index == 0) {
      option.setContainer(&Frame2);
      option.setBackColor(kBlack);
    }
    option.move(kWhereLeft[index], kWhereTop[index], 255, 255);
    option.setVisible(true);
  }
  Option1[0].setValue(true);

  Command2.setCaption("&WRITE");
  Command2.move(2280, 6240, 735, 495);
  Command2.setDefault(true);
  Command1.setCaption("E&XIT");
  Command1.move(2280, 6840, 735, 495);

  Frame4.setCaption("Information");
  Frame4.move(kWidth, 120, 2895, 7215);  // out of sight until start-up puts it in place
  Frame4.setVisible(false);
  Text4.setContainer(&Frame4);
  Text4.move(120, 240, 2655, 5655);
  Text4.setMultiLine(true);
  Text4.setLocked(true);
  Text4.setText(helpText());
  Command4.setContainer(&Frame4);
  Command4.setCaption("Thanks, I'm done reading this...");
  Command4.move(120, 6000, 2655, 375);
  Command6.setContainer(&Frame4);
  Command6.setCaption("View Readme File");
  Command6.move(120, 6360, 2655, 375);

  Timer1.setInterval(0);

  nameControlsForReaders();

  // The commands beyond the controls, found with their keys in the system menu.
  window_.setSystemMenuItems({
      {kUndo, "&Undo\tCtrl+Z"},
      {kRedo, "&Redo\tCtrl+Y"},
      {kOpenMenu, "&Open menu...\tCtrl+O"},
      {kChooseBackground, "Choose &background...\tF4"},
      {kTryInLauncher, "Try in &launcher\tF5"},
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
  Text6.setAccessibleName(Label5.caption());
  Text5.setAccessibleName(Label13.caption());
  Text4.setAccessibleName(Frame4.caption());
  // The places are drawn as spots on a screen, without captions: each is named by where it
  // puts the menu (the index is the position code, 0 the centre).
  static constexpr const char* kPlaces[] = {"Centre", "Top left", "Top right", "Bottom left",
                                            "Bottom right"};
  for (int index = 0; index < 5; ++index) Option1[index].setAccessibleName(kPlaces[index]);
  Check2.setAccessibleName("Default (automenu.ini)");
  Check2.setAccessibleDescription(
      "Ticked: WRITE writes automenu.ini, the menu the launcher starts with. Cleared: WRITE "
      "writes the INI File Name.");
  Label8.setAccessibleDescription("Shows the Information frame");
}

std::string Panel::programFile(const std::string& name) {
  return sys_.programDirectory() + "\\" + name;
}

// --- Start-up ------------------------------------------------------------------------------------

void Panel::Form_Load() {
  // Start-up runs in skip mode: a step that fails is skipped and the next one runs.
  const std::string commandLine = sys_.commandLine();
  std::string menuPath;
  if (!commandLine.empty()) {
    // The path as Windows gave it, less the quotes it puts around a path with a blank; no
    // blanks are trimmed.
    menuPath = commandLinePath(commandLine);
    Text5.setText(commandLineFileName(menuPath, leadBytesOf(sys_)));
  } else {
    menuPath = programFile(menufile::kDefaultMenuName);
  }

  NoImage = true;

  preview_ = std::make_unique<Preview>(sys_, *this);
  sys_.attachWindow(preview_->window());
  preview_->window().load();
  preview_->window().hide();

  // The Information frame goes to its place before the panel is sized: the size takes it in.
  Frame4.move(120, 120, Frame4.width(), Frame4.height());
  fitToControls();
  // At the left edge, centred from top to bottom, its title bar on the work area.
  const EditorWindowPlace place = keepOnWorkArea(
      EditorWindowPlace{0, (sys_.screenHeight() - window_.height()) / 2}, sys_.workArea());
  window_.move(place.left, place.top, window_.width(), window_.height());
  placeInZOrder(sys_, window_, zorder::kTopmost);

  loading_ = true;
  const bool unreadable = isPresent(sys_, menuPath) && !readMenuFile(menuPath);

  PullButtonsOnForm();
  RefreshPreview();
  loading_ = false;

  if (unreadable) sayUnreadable(menuPath, std::nullopt);
  if (!isPresent(sys_, kFlagFile)) showFirstUseInformation();

  sys_.eventPass();
  // What was read is the menu as written: nothing to undo, nothing unsaved.
  history_.reset(menu);
  saved_ = menu;
  Dirty = false;
}

bool Panel::readMenuFile(const std::string& path) {
  missingPictures_.clear();
  std::optional<std::string> bytes = sys_.readWholeFile(path);
  if (!bytes) return false;
  known_.remember(path, *bytes);
  menufile::MenuDocument document(std::move(*bytes));
  menufile::MenuHeader& header = document.header;
  const double tppX = sys_.twipsPerPixelX();
  const double tppY = sys_.twipsPerPixelY();

  // Each line is applied in file order. A line missing at the end of the file fails its step:
  // the control keeps its value.
  if (header.caption.present) Text6.setText(header.caption.text);
  if (header.background.present) Text1.setText(header.background.text);
  if (const std::optional<std::int32_t> position = header.position.value) {
    if (Option1.exists(*position)) Option1[*position].setValue(true);
  }
  if (const std::optional<std::int32_t> gap = header.gap.value) {
    if (*gap >= HScroll2.min() && *gap <= HScroll2.max()) HScroll2.setValue(*gap);
  }
  if (header.top.value) menu.firstTop = *header.top.value * tppY;
  if (header.left.value) menu.firstLeft = *header.left.value * tppX;
  preview_->ShowFirstButton();
  if (header.orientation.value) menu.orientation = *header.orientation.value;
  // The orientation option shows 0 as "Horizontal" and any other value as "Vertical"; from
  // here on the orientation is the option's index, 0 or 1.
  Option2[menu.orientation == 0 ? 0 : 1].setValue(true);
  menu.orientation = Option2[1].value() ? 1 : 0;
  if (header.exitFlag.present) {
    const std::optional<std::int32_t> exitFlag = menufile::roundedToNearest(header.exitFlag.text);
    if (exitFlag && *exitFlag >= 0 && *exitFlag <= 2) Check1.setValue(*exitFlag);
  }
  // Moved, not copied: a reserved line may be megabytes long, and the menu keeps it whole.
  if (header.reserved1.present) menu.reserved1 = std::move(header.reserved1.text);
  if (header.reserved2.present) menu.reserved2 = std::move(header.reserved2.text);

  // The pairs, to the end of the file. The editor writes one closing pair of empty lines after
  // the last button; a hand-made file may end right after its last link instead.
  const menufile::EditorPairs pairs = menufile::editorPairs(document, kSlots);
  const std::size_t count = pairs.buttonCount();
  for (std::size_t slot = 0; slot < pairs.pairs.size(); ++slot) {
    const menufile::ButtonPair& pair = pairs.pairs[slot];
    if (PicturePtr picture = sys_.loadPicture(programFile(pair.image))) {
      preview_->LButton[static_cast<int>(slot)].setPicture(picture);
    } else if (slot < count && !pair.image.empty()) {
      noteMissingPicture(pair.image);
    }
    // A picture that does not load leaves the slot with the default picture; the name stays
    // all the same, so a write keeps it.
    menu.images[slot] = pair.image;
    if (pair.link) menu.links[slot] = *pair.link;
  }

  if (pairs.closingPair && pairs.pairCount - 1 < static_cast<std::size_t>(kSlots)) {
    preview_->LButton[static_cast<int>(count)].setPicture(preview_->Image2.picture());
  }
  const int shown = static_cast<int>(count);
  if (shown >= HScroll1.min() && shown <= HScroll1.max()) HScroll1.setValue(shown);
  return true;
}

void Panel::noteMissingPicture(const std::string& name) {
  for (const std::string& noted : missingPictures_) {
    if (sameFileName(noted, name)) return;
  }
  missingPictures_.push_back(name);
}

std::string Panel::whyUnreadable(const std::string& path) {
  const std::optional<std::uint64_t> size = sys_.fileSize(path);
  if (size && *size > kMaxWholeFileBytes) {
    return "it is " + groupedDigits(*size) + " bytes long, and a menu file the editor and the " +
           "launcher read is at most " + groupedDigits(kMaxWholeFileBytes) + " bytes";
  }
  return "Windows could not read it (it may be locked, or the disc under it failing)";
}

void Panel::sayUnreadable(const std::string& path, const std::optional<std::string>& title) {
  sys_.messageBox(path + " cannot be read: " + whyUnreadable(path) + "," + kLineBreak +
                      "so the panel shows a new menu." + kLineBreak + kLineBreak +
                      "WRITE asks before it replaces that file.",
                  mb::kExclamation, title);
}

void Panel::showFirstUseInformation() {
  Frame4.setVisible(true);
  sys_.messageBox(firstUseMessage(), mb::kInformation, std::string("Please Note"));
  // The keyboard goes to the panel, whose Information frame the message asks to read (its help
  // text takes the focus), not to whichever window the box came back to.
  window_.activate();
  // A flag file that cannot be written is ignored: the information shows again next time.
  menufile::writeMenuFile(sys_, kFlagFile,
                          "This file is a flag that just says you have previously used the "
                          "program, delete it to bring up the first use message.");
}

void Panel::fitToControls() {
  // The lowest bottom and the rightmost right edge of the controls straight on the panel (the
  // timer is never shown).
  Twips right = 0;
  Twips bottom = 0;
  for (const Control* control : window_.controls()) {
    if (control->container() != nullptr || control->kind() == ControlKind::Timer) continue;
    right = std::max(right, control->left() + control->width());
    bottom = std::max(bottom, control->top() + control->height());
  }
  TwipsSize size = sys_.outerSizeForClient(window_, right + kMargin, bottom + kMargin);
  if (sys_.outerSizeForClient(window_, right, bottom).width <= kWidth) size.width = kWidth;
  window_.move(window_.left(), window_.top(), size.width, size.height);
}

void Panel::Form_Resize() {
  if (!hasPreview()) return;
  if (window_.windowState() == Window::State::Minimized) {
    preview_->window().hide();
  } else {
    preview_->window().setVisible(true);
  }
  if (window_.windowState() == Window::State::Maximized) {
    window_.setWindowState(Window::State::Normal);
  }
}

// Closing the panel ends the program at once, the preview with it.
void Panel::Form_Unload() { sys_.endProgram(); }

bool Panel::Form_CloseRequest() { return mayEndWithoutWriting(); }

void Panel::PreviewCloseRequest() {
  if (Form_CloseRequest()) sys_.unloadWindow(window_);
}

bool Panel::mayEndWithoutWriting() {
  if (askingToScrap_) return false;
  if (!Dirty) return true;
  askingToScrap_ = true;
  const int answer =
      sys_.messageBox("Are you sure you want to exit without Writing INI?",
                      mb::kYesNoQuestion + kDefaultButton2,
                      std::string("Confirm Scrap Modifications"));
  askingToScrap_ = false;
  return answer == mb::kResultYes;
}

// --- Preview --------------------------------------------------------------------------------------

void Panel::RefreshPreview() {
  Preview& preview = *preview_;
  const std::string& name = Text1.text();
  const std::string path = programFile(name);
  const bool present = !name.empty() && isPresent(sys_, path);
  if (!present) {
    if (!NoImage) {
      sys_.eventPass();
      for (int i = 0; i < kSlots; ++i) preview.LButton[i].setVisible(false);
      NoImage = true;
      return;
    }
    // The background keeps its picture: the placeholder, or the last one loaded.
  } else if (NoImage) {
    PicturePtr picture = sys_.loadPicture(path);
    // A file that holds no picture shows the placeholder, and stays to be loaded again: only
    // NoImage false means that the named background is shown.
    preview.Image1.setPicture(picture ? picture : sys_.builtInPicture(BuiltInPicture::NoImage));
    preview.SetPreviewSize();
    sys_.eventPass();
    NoImage = !picture;
  }
  preview.LButton[0].setVisible(true);
  preview.LayOutSlots();
  preview.PlaceWindow();
  // Shown without taking the activation from the panel: the keyboard stays with the control
  // the author is using.
  preview.window().setVisible(true);
}

namespace {

// The place on one axis, twips, of a button `size` long on a background `extent` long: a place
// from which no pixel of the button lies on the background becomes the nearest whole pixel at
// which all of it does (0 when it is longer than the background); one that overlaps stays.
Twips placeOnBackground(Twips place, Twips size, Twips extent, double twipsPerPixel) {
  if (place + size > 0 && place < extent) return place;
  const double lastPixel = std::floor((extent - size) / twipsPerPixel + 1e-9);
  if (place >= extent && lastPixel > 0) return lastPixel * twipsPerPixel;
  return 0;
}

}  // namespace

void Panel::PullButtonsOnForm() {
  const PictureBox& first = preview_->LButton[0];
  const Twips width = preview_->window().width();
  const Twips height = preview_->window().height();
  const bool leftOff = !(menu.firstLeft + first.width() > 0 && menu.firstLeft < width);
  const bool topOff = !(menu.firstTop + first.height() > 0 && menu.firstTop < height);
  // A button that shows some pixel on the background is where the author put it.
  if (!leftOff && !topOff) return;
  const Twips left =
      placeOnBackground(menu.firstLeft, first.width(), width, sys_.twipsPerPixelX());
  const Twips top =
      placeOnBackground(menu.firstTop, first.height(), height, sys_.twipsPerPixelY());
  MoveFirstButton(left, top);
  sys_.messageBox(
      "The Buttons appeared to be placed off the form,\rand so have been readjusted to appear on "
      "the form");
}

void Panel::MoveFirstButton(Twips left, Twips top) {
  menu.firstLeft = left;
  menu.firstTop = top;
  preview_->ShowFirstButton();
}

void Panel::MenuChanged(int kind) {
  if (showingState_ || loading_) return;
  history_.record(menu, kind);
  Dirty = menu != saved_;
}

bool Panel::Undo() {
  if (!history_.canUndo()) return false;
  showState(history_.undo());
  return true;
}

bool Panel::Redo() {
  if (!history_.canRedo()) return false;
  showState(history_.redo());
  return true;
}

void Panel::showState(const MenuUnderEdit& state) {
  const MenuUnderEdit shown = menu;
  showingState_ = true;
  menu = state;
  // Each control takes its value; the handlers that run find the menu already so. A text box
  // whose text changes has its caret where the change ends, so that typing goes on there.
  const LeadBytePredicate isLeadByte = leadBytesOf(sys_);
  for (TextBox* box : {&Text6, &Text1}) {
    const std::string& text = box == &Text6 ? state.caption.str() : state.background.str();
    if (box->text() == text) continue;
    const std::size_t caret = caretAfterChange(box->text(), text, isLeadByte);
    box->setText(text);
    box->setCaret(caret);
  }
  Option1[state.position].setValue(true);
  HScroll2.setValue(state.gap);
  HScroll1.setValue(state.count);
  Option2[state.orientation == 0 ? 0 : 1].setValue(true);
  Check1.setValue(state.exitFlag);
  menu = state;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (shown.images[slot] == state.images[slot]) continue;
    // The slot shows its image, or the default picture when that does not load.
    PicturePtr picture = state.images[slot].empty()
                             ? nullptr
                             : sys_.loadPicture(programFile(state.images[slot]));
    preview_->LButton[slot].setPicture(picture ? picture : preview_->Image2.picture());
  }
  preview_->ShowFirstButton();
  RefreshPreview();
  showingState_ = false;
  Dirty = menu != saved_;
}

// --- Panel handlers ------------------------------------------------------------------------------

void Panel::HScroll1_Change() {
  menu.count = HScroll1.value();
  Label2.setCaption(std::to_string(menu.count));
  RefreshPreview();
  MenuChanged();
}

void Panel::HScroll2_Change() {
  menu.gap = HScroll2.value();
  Label4.setCaption(std::to_string(menu.gap));
  RefreshPreview();
  MenuChanged();
}

void Panel::Text6_Change() {
  menu.caption = Text6.text();
  preview_->window().setCaption(menu.caption);
  window_.activate();
  MenuChanged(kCaptionTyped);
}

void Panel::Text1_Change() {
  // A name whose file is missing is a change too: WRITE writes it.
  menu.background = Text1.text();
  if (isPresent(sys_, programFile(menu.background))) {
    NoImage = true;
    RefreshPreview();
  }
  window_.activate();
  MenuChanged(kBackgroundTyped);
}

void Panel::Check1_Click() {
  menu.exitFlag = Check1.value();
  MenuChanged();
}

void Panel::Option1_Click(int index) {
  menu.position = index;
  RefreshPreview();
  MenuChanged();
}

void Panel::Option2_Click(int index) {
  menu.orientation = index;
  RefreshPreview();
  MenuChanged();
}

void Panel::Label8_Click() { Frame4.setVisible(true); }

void Panel::Command4_Click() { Frame4.setVisible(false); }

void Panel::refusePathCharacter(int keyAscii, const char* whereToPutIt, bool& leadPending) {
  // A double-byte character comes as its lead byte, then its trail byte, which may be any
  // byte from 0x40 on, "\\" among them (as in the Japanese code page's "\x83\x5C").
  if (leadPending) {
    leadPending = false;
    return;
  }
  if (keyAscii >= 0 && keyAscii <= 0xFF && sys_.isLeadByte(static_cast<unsigned char>(keyAscii))) {
    leadPending = true;
    return;
  }
  if (keyAscii != '\\' && keyAscii != '/' && keyAscii != ':') return;
  sys_.messageBox(std::string("You cannot enter path information into this box") + kLineBreak +
                  "So just don't you try..." + kLineBreak + kLineBreak + whereToPutIt +
                  kLineBreak + "directory where this program is, Sorry.");
  // The key press is not cancelled: the character goes into the box when this handler returns,
  // and the Backspace that arrives after it takes it out again.
  sys_.sendBackspace();
}

void Panel::Text1_KeyPress(int keyAscii) {
  refusePathCharacter(keyAscii, "You have to move the image to the", text1LeadPending_);
}

void Panel::Text5_KeyPress(int keyAscii) {
  refusePathCharacter(keyAscii, "You have to save the INI file to the", text5LeadPending_);
}

void Panel::Check2_Click() { Text5.setEnabled(Check2.value() != 1); }

// --- Nudge pad -----------------------------------------------------------------------------------

namespace {

// The step of each nudge arrow in pixels: right and down are positive.
struct Step {
  int dx;
  int dy;
};
constexpr Step kNudgeSteps[9] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                 {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

// The ticks after the first one that pass without a step.
constexpr std::int16_t kLastPausedTick = 9;

}  // namespace

void Panel::Nudge_MouseDown(int index, int, int, Twips, Twips) {
  Nudge[index].setBorderStyle(1);
  Indexnudge = index;
  ticksSincePress_ = 0;
  Timer1.setInterval(40);
  if (index == 4) {
    hintsOpen_ = true;
    showHandyHints();
    hintsOpen_ = false;
    Nudge[4].setBorderStyle(0);
  }
}

void Panel::showHandyHints() {
  sys_.messageBox(std::string("If you hold the arrows down the button will continue to move.") +
                      kLineBreak + "You can also move the buttons directly on the form," +
                      kLineBreak + "by clicking and dragging the topmost button.",
                  mb::kInformation, std::string("Handy Hints"));
}

void Panel::Frame1_KeyDown(int keyCode, int shift) {
  if ((shift & key::kAltMask) != 0) return;
  if (keyCode == key::kReturn || keyCode == key::kSpace) {
    showHandyHints();  // the centre cell's job
    return;
  }
  const int pixels = (shift & key::kShiftMask) != 0 ? kBigKeyStep : 1;
  NudgeByKey(keyCode, pixels);
}

bool Panel::NudgeByKey(int keyCode, int pixels) {
  int dx = 0;
  int dy = 0;
  switch (keyCode) {
    case key::kLeft:
      dx = -pixels;
      break;
    case key::kRight:
      dx = pixels;
      break;
    case key::kUp:
      dy = -pixels;
      break;
    case key::kDown:
      dy = pixels;
      break;
    default:
      return false;
  }
  if (!hasPreview()) return true;
  MoveFirstButton(menu.firstLeft + dx * sys_.twipsPerPixelX(),
                  menu.firstTop + dy * sys_.twipsPerPixelY());
  // The other buttons line up after it as on the pad's release; each key is one undo step.
  RefreshPreview();
  MenuChanged();
  return true;
}

void Panel::Nudge_MouseUp(int index, int, int, Twips, Twips) {
  // The press on the centre cell goes on, moving nothing, until the next release on the pad.
  if (hintsOpen_) return;
  Timer1.setInterval(0);
  // A tap shorter than the first tick still moves the button: every press makes a step.
  if (ticksSincePress_ == 0) nudgeStep(Indexnudge);
  Nudge[index].setBorderStyle(0);
  RefreshPreview();
  L = 0;
  // One press, however long held, is one undo step.
  MenuChanged();
}

void Panel::Timer1_Timer() {
  // L stops counting once it is past the pause: however long the hold, it never overflows.
  if (L <= kLastPausedTick) ++L;
  if (ticksSincePress_ < 1) ++ticksSincePress_;
  if (L >= 2 && L <= kLastPausedTick) return;
  nudgeStep(Indexnudge);
}

void Panel::nudgeStep(int index) {
  if (index < 0 || index > 8) return;
  const Step step = kNudgeSteps[index];
  MoveFirstButton(menu.firstLeft + step.dx * sys_.twipsPerPixelX(),
                  menu.firstTop + step.dy * sys_.twipsPerPixelY());
}

// --- Readme, EXIT and WRITE ----------------------------------------------------------------------

void Panel::Command6_Click() {
  const std::string readme = programFile("kavread.txt");
  if (!isPresent(sys_, readme)) {
    sys_.messageBox("Readme File is missing, please visit our site to get the latest version.");
    return;
  }
  // Its result is not looked at: when the shell fails, nothing is shown.
  sys_.shellExecute(window_, readme, "", shell::kShowMaximized);
}

void Panel::Command1_Click() {
  if (mayEndWithoutWriting()) sys_.unloadWindow(window_);
}

std::string Panel::ComposeMenuText() {
  menufile::MenuText text;
  text.caption = menu.caption;
  text.background = menu.background;
  text.position = std::to_string(menu.position);
  text.gap = std::to_string(menu.gap);
  text.top = menufile::formatPixelQuotient(
      static_cast<float>(menu.firstTop / sys_.twipsPerPixelY()));
  text.left = menufile::formatPixelQuotient(
      static_cast<float>(menu.firstLeft / sys_.twipsPerPixelX()));
  text.orientation = std::to_string(menu.orientation);
  text.exitFlag = std::to_string(menu.exitFlag);
  text.reserved1 = menu.reserved1;
  text.reserved2 = menu.reserved2;
  for (int slot = 0; slot < menu.count && slot < kSlots; ++slot) {
    text.buttons.emplace_back(menu.images[slot], menu.links[slot]);
  }
  return menufile::composeMenu(text);
}

std::string Panel::WritePath() {
  return programFile(Check2.value() == 1 ? std::string(menufile::kDefaultMenuName)
                                         : Text5.text());
}

void Panel::Command2_Click() {
  const std::string path = WritePath();
  if (!mayReplace(path)) return;
  // The platform writes a file beside the destination and puts it in place only when it is
  // complete: a write that fails leaves the old file as it was.
  const std::string bytes = menufile::menuFileBytes(ComposeMenuText());
  if (!sys_.writeWholeFile(path, bytes)) {
    sys_.messageBox("Unable to write, please check filename entered and try again");
    return;
  }
  known_.remember(path, bytes);
  saved_ = menu;
  Dirty = false;
}

bool Panel::mayReplace(const std::string& path) {
  if (!sys_.fileSize(path)) return true;  // no file there: nothing to lose
  const std::optional<std::string> bytes = sys_.readWholeFile(path);
  if (bytes && known_.holds(path, *bytes)) return true;
  std::string what;
  if (!bytes) {
    what = path + " is there, but it cannot be read: " + whyUnreadable(path) + "," + kLineBreak +
           "so the editor cannot tell which menu it holds.";
  } else {
    what = path + (known_.knows(path)
                       ? " has changed since this editor last read or wrote it."
                       : " holds another menu than the one in the panel.");
    // The caption as the launcher shows it, cut short (between whole characters) where it
    // would fill the box.
    constexpr std::size_t kShownCaption = 80;
    const std::string caption = menufile::MenuDocument(*bytes).header.caption.text;
    std::size_t shown = 0;
    while (shown < caption.size() && shown < kShownCaption) {
      shown += sys_.isLeadByte(static_cast<unsigned char>(caption[shown])) ? 2 : 1;
    }
    shown = std::min(shown, caption.size());
    what += std::string(kLineBreak) +
            (caption.empty() ? std::string("Its menu has no caption.")
                             : "Its menu's caption: \"" + caption.substr(0, shown) +
                                   (shown < caption.size() ? "...\"" : "\""));
  }
  const int answer = sys_.messageBox(
      what + kLineBreak + kLineBreak + "Replace it by the menu in the panel?",
      mb::kYesNo + mb::kExclamation + kDefaultButton2, std::string("Replace Menu File"));
  return answer == mb::kResultYes;
}

}  // namespace kav::editor
