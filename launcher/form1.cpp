#include "launcher/form1.h"

#include "launcher/menu_accessible.h"
#include "menufile/menu_rules.h"

#include <cstddef>
#include <limits>
#include <optional>

namespace kav::launcher {

namespace {

constexpr const char* kTitleShellFailure = "Kavetta";
constexpr const char* kLineBreak = "\r\n";
// The mouse button a key's press and release stand for: the primary one (the mouse handlers
// receive 1 for it, and do not look at it).
constexpr int kPrimaryButton = 1;

const std::string kTwentyButtonsMessage =
    "No more than 20 buttons allowed. Please define fewer and restart";

std::string buttonImageMissingMessage(const std::string& path) {
  // The pieces are joined by a carriage return alone.
  return "Could not find button image: \r" + path + "\rExiting...";
}

// A 16-bit value for a measured size, or none when it does not fit.
std::optional<std::int16_t> toInt16(int value) {
  if (value < std::numeric_limits<std::int16_t>::min()) return std::nullopt;
  if (value > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

}  // namespace

Form1::Form1(Services& sys)
    : sys_(sys),
      window_("Form1", sys.twipsPerPixelX(), sys.twipsPerPixelY()),
      Image1(window_, "Image1"),
      LButton(window_, "LButton") {
  window_.setCaption("");
  window_.move(2040, 1500, 2190, 0);

  Image1.setStretch(false);
  Image1.move(0, 0, 975, 375);

  PictureBox& first = LButton[0];
  first.setVisible(false);
  first.setBorderStyle(0);
  first.setAutoSize(true);

  window_.onLoad = [this] { Form_Load(); };
  window_.onResize = [this] { Form_Resize(); };
  window_.onUnload = [this] { Form_Unload(); };
  Image1.onMouseMove = [this](int button, int shift, Twips x, Twips y) {
    Image1_MouseMove(button, shift, x, y);
  };
  // One press at a time: a mouse press that comes while a key holds a button, its release and
  // its click do nothing.
  LButton.onMouseDown = [this](int index, int button, int shift, Twips x, Twips y) {
    MousePressIgnored = KeyHeld != 0;
    if (!MousePressIgnored) LButton_MouseDown(index, button, shift, x, y);
  };
  LButton.onMouseMove = [this](int index, int button, int shift, Twips x, Twips y) {
    LButton_MouseMove(index, button, shift, x, y);
  };
  LButton.onMouseUp = [this](int index, int button, int shift, Twips x, Twips y) {
    if (!MousePressIgnored) LButton_MouseUp(index, button, shift, x, y);
  };
  LButton.onClick = [this](int index) {
    if (MousePressIgnored) {
      MousePressIgnored = false;
      return;
    }
    LButton_Click(index);
  };
  window_.onKeyDown = [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); };
  window_.onKeyUp = [this](int keyCode, int shift) { Form_KeyUp(keyCode, shift); };
  window_.onLostFocus = [this] { Form_LostFocus(); };

  accessible_ = std::make_unique<Accessible>(*this);
}

Form1::~Form1() = default;

// --- Helpers -------------------------------------------------------------------------------------

std::string Form1::programFile(const std::string& name) {
  return sys_.programDirectory() + "\\" + name;
}

bool Form1::slotExists(int index) const {
  return index >= 0 && index < kMaxButtons && LButton.exists(index);
}

void Form1::showImageIfPresent(int index, const std::string& path) {
  if (!isPresent(sys_, path)) return;
  if (PicturePtr picture = sys_.loadPicture(path)) showInSlot(LButton[index], picture);
}

void Form1::showInSlot(PictureBox& slot, const PicturePtr& picture) {
  // The platform gives back the Picture a slot already shows when the file is unchanged: the
  // slot then needs no new picture and no painting.
  if (slot.picture() != picture) slot.setPicture(picture);
}

void Form1::loadSlotAfterPrevious(int index) {
  const PictureBox& previous = LButton[index - 1];
  PictureBox& slot = LButton.load(index);
  const menufile::ButtonPlace place = menufile::placeAfter(
      AlignVal, previous.left(), previous.top(), previous.width(), previous.height(), ButtonGap);
  slot.move(place.left, place.top, slot.width(), slot.height());
}

void Form1::readLineOrKeep(std::string& line) {
  if (menu_.nextLine(line)) return;
  // The file ended early: `line` still holds the previous line's text, and the step that
  // follows the read uses it.
}

// --- Start-up ------------------------------------------------------------------------------------

void Form1::Form_Load() {
  // Start-up runs in skip mode: a step that fails is skipped and the next one runs.
  const std::string programDirectory = sys_.programDirectory();
  if (programDirectory.size() < 4) {
    sys_.messageBox(
        "This Software is not designed to run from the Root Directory\r"
        "Please place the program and its files in a subdirectory and try again",
        mb::kStop, "Current Directory Sensed as: " + programDirectory);
    sys_.endProgram();
  }

  // With a caption and no client area the window is as tall as its title bar and frame.
  window_.setCaption("Kavetta");
  if (auto measured = toInt16(roundHalfEven(window_.height()))) YOffSet = *measured;

  if (sys_.previousInstance()) sys_.endProgram();

  if (sys_.commandLine() == "/R") {
    window_.hide();
    return;
  }

  loadStartMenu();
  completeStartUp();
}

void Form1::loadStartMenu() {
  DriveLoc = sys_.programDirectory() + "\\";
  const std::string menuPath = DriveLoc + menufile::kDefaultMenuName;
  if (!isPresent(sys_, menuPath)) {
    sys_.messageBox("Initialisation File \"automenu.ini\" is missing, Exiting...");
    sys_.endProgram();
  }

  // Every line is read into this one variable, so a line missing at the end of the file takes
  // the text of the line before it.
  std::string line;
  // A file that cannot be read gives no lines: every read below is then skipped.
  menu_.open(sys_, menuPath);

  const double tppX = sys_.twipsPerPixelX();
  const double tppY = sys_.twipsPerPixelY();

  readLineOrKeep(line);
  window_.setCaption(line);
  readLineOrKeep(line);
  NewLogo = sys_.programDirectory() + "\\" + line;
  readLineOrKeep(line);
  if (auto position = menufile::roundedDown(line)) DisplayPos = *position;
  readLineOrKeep(line);
  std::int32_t gapPixels = 0;
  if (auto gap = menufile::roundedDown(line)) gapPixels = *gap;
  readLineOrKeep(line);
  if (auto top = menufile::roundedDown(line)) BTop = *top * tppY;
  LButton[0].setTop(BTop);
  readLineOrKeep(line);
  if (auto left = menufile::roundedDown(line)) BLeft = *left * tppX;
  LButton[0].setLeft(BLeft);
  readLineOrKeep(line);
  if (auto align = menufile::roundedDown(line)) AlignVal = *align;
  ButtonGap = menufile::gapTwips(gapPixels, AlignVal, tppX, tppY);
  readLineOrKeep(line);
  ExitIt = line;
  readLineOrKeep(line);  // two reserved lines
  readLineOrKeep(line);

  int count = 0;
  bool endedAtEmptyImageLine = false;
  while (!menu_.atEnd()) {
    readLineOrKeep(line);
    if (menufile::endsButtonList(line)) {
      endedAtEmptyImageLine = true;
      break;
    }
    if (count == kMaxButtons) {
      sys_.messageBox(kTwentyButtonsMessage);
      sys_.endProgram();
    }
    line = DriveLoc + line;
    if (!isPresent(sys_, line, menufile::kButtonImageNameMinimum)) {
      sys_.messageBox(buttonImageMissingMessage(line));
      sys_.endProgram();
    }
    PictureBox& slot = LButton[count];
    slot.tag = line;
    if (PicturePtr picture = sys_.loadPicture(line)) {
      slot.setPicture(picture);
    }
    // Skipped when the file holds no picture: the slot keeps its picture (none for slot 0,
    // slot 0's for the others).

    // A missing link line leaves the image's full path in `line`, and that becomes the link.
    readLineOrKeep(line);
    ButtonLink[count] = line;
    ++count;
    if (menu_.atEnd()) break;
    loadSlotAfterPrevious(count);
  }
  // An empty image line after a button met the spare slot made for it.
  if (endedAtEmptyImageLine && count > 0) LButton.unload(count);
  menu_.close();

  ButtNo = static_cast<std::int16_t>(count - 1);
  for (int i = 0; i <= ButtNo; ++i) LButton[i].setVisible(true);

  if (!isPresent(sys_, NewLogo)) {
    sys_.messageBox("Logo Image \"" + NewLogo + "\" is missing, Exiting...");
    sys_.unloadWindow(window_);
    sys_.endProgram();
  }
  if (PicturePtr background = sys_.loadPicture(NewLogo)) {
    Image1.setPicture(background);
  }
  // Skipped when the file holds no picture: Image1 keeps its size as created.
  sys_.eventPass();
}

void Form1::completeStartUp() {
  FitMenuWindow();
  sys_.eventPass();
  placeInZOrder(sys_, window_, zorder::kTopmost);
  sys_.eventPass();
  ButtonMInd = -1;
  MouseHDown = false;
  ButtonSel = -1;
  KeyHeld = 0;
  KeyHeldInd = -1;
  if (isPresent(sys_, programFile(menufile::sound::kStart))) {
    sys_.playSound(DriveLoc + menufile::sound::kStart, snd::kAsync);
  }
  window_.show();
}

// --- Geometry ------------------------------------------------------------------------------------

void Form1::FitMenuWindow() {
  const double tppX = sys_.twipsPerPixelX();
  const double tppY = sys_.twipsPerPixelY();
  const menufile::WindowSize size = menufile::menuWindowSize(
      Image1.width(), Image1.height(), !window_.caption().empty(), YOffSet, tppX, tppY);
  window_.move(window_.left(), window_.top(), size.width, size.height);

  // Placed by the size the window has now taken.
  const Twips freeWidth = sys_.screenWidth() - window_.width();
  const Twips freeHeight = sys_.screenHeight() - window_.height();
  Twips left = freeWidth / 2;
  Twips top = freeHeight / 2;
  if (DisplayPos == 1) {
    left = 0;
    top = 0;
  } else if (DisplayPos == 2) {
    left = freeWidth;
    top = 0;
  } else if (DisplayPos == 3) {
    left = 0;
    top = freeHeight;
  } else if (DisplayPos == 4) {
    left = freeWidth;
    top = freeHeight;
  }
  window_.move(left, top, window_.width(), window_.height());
}

void Form1::Form_Resize() {
  if (window_.windowState() == Window::State::Maximized) {
    window_.setWindowState(Window::State::Normal);
  }
}

// --- Button states and sounds --------------------------------------------------------------------

void Form1::ResetButtonImages() {
  for (int i = 0; i <= ButtNo; ++i) {
    // After a menu switch that stopped part-way ButtNo may still count slots that are gone.
    if (!slotExists(i)) continue;
    PictureBox& slot = LButton[i];
    if (PicturePtr picture = sys_.loadPicture(slot.tag)) showInSlot(slot, picture);
    // Skipped when the image no longer loads (the disc was taken out): the slot keeps its
    // current picture.
  }
  AllDefault = true;
}

void Form1::Image1_MouseMove(int, int, Twips, Twips) {
  ButtonMInd = -1;
  // A button held by a key stays selected, so the next key goes on from it.
  if (KeyHeld == 0) ButtonSel = -1;
  if (!AllDefault) ResetButtonImages();
}

void Form1::LButton_MouseMove(int index, int, int, Twips, Twips) {
  if (!slotExists(index)) return;
  if (MouseHDown) return;
  if (index == ButtonMInd) return;
  ResetButtonImages();
  const std::string over = programFile(menufile::sound::kOver);
  if (isPresent(sys_, over)) sys_.playSound(over, snd::kAsync);
  ButtonMInd = static_cast<std::int16_t>(index);
  ButtonSel = ButtonMInd;
  showImageIfPresent(index, menufile::hoverImagePath(LButton[index].tag, leadBytesOf(sys_)));
  AllDefault = false;
}

void Form1::LButton_MouseDown(int index, int, int, Twips, Twips) {
  if (!slotExists(index)) return;
  MouseHDown = true;
  pressedSlot_ = index;
  showImageIfPresent(index, menufile::pressedImagePath(LButton[index].tag, leadBytesOf(sys_)));
  // True although the pressed image shows: a move over the background during the press must
  // not put the normal images back.
  AllDefault = true;
}

void Form1::LButton_MouseUp(int index, int, int, Twips, Twips) {
  if (!slotExists(index)) return;
  MouseHDown = false;
  pressedSlot_ = -1;
  showImageIfPresent(index, LButton[index].tag);
  AllDefault = false;
  ButtonMInd = -1;
}

void Form1::Form_Unload() {
  sys_.eventPass();
  const std::string exitSound = programFile(menufile::sound::kExit);
  if (isPresent(sys_, exitSound)) {
    sys_.playSound(exitSound, snd::kSync);
    sys_.eventPass();
  }
}

// --- Keyboard ------------------------------------------------------------------------------------

std::vector<int> Form1::selectableSlots() const {
  std::vector<int> slots;
  for (int i = 0; i <= ButtNo; ++i) {
    if (slotExists(i) && LButton[i].visible()) slots.push_back(i);
  }
  return slots;
}

std::optional<int> Form1::keySelectionTarget(int keyCode, int shift) const {
  const std::vector<int> slots = selectableSlots();
  if (slots.empty()) return std::nullopt;
  const int count = static_cast<int>(slots.size());
  // Where the selection stands in `slots`; -1 when nothing (or a slot no longer shown) is.
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (slots[i] == ButtonSel) at = i;
  }
  const bool backwards = (shift & key::kShiftMask) != 0;
  switch (keyCode) {
    case key::kTab:
      if (backwards) return slots[at < 0 ? count - 1 : (at + count - 1) % count];
      return slots[at < 0 ? 0 : (at + 1) % count];
    case key::kDown:
    case key::kRight:
      return slots[at < 0 ? 0 : (at + 1) % count];
    case key::kUp:
    case key::kLeft:
      return slots[at < 0 ? count - 1 : (at + count - 1) % count];
    case key::kHome:
      return slots.front();
    case key::kEnd:
      return slots.back();
    default:
      return std::nullopt;
  }
}

void Form1::Form_KeyDown(int keyCode, int shift) {
  if ((shift & (key::kCtrlMask | key::kAltMask)) != 0) return;
  // While a button is held pressed, by a key or the mouse, no key selects or presses another.
  if (MouseHDown || KeyHeld != 0) return;
  if (keyCode == key::kReturn || keyCode == key::kSpace) {
    const std::vector<int> slots = selectableSlots();
    bool selectedShown = false;
    for (int slot : slots) selectedShown = selectedShown || slot == ButtonSel;
    if (!selectedShown) return;
    KeyHeld = keyCode;
    KeyHeldInd = ButtonSel;
    LButton_MouseDown(KeyHeldInd, kPrimaryButton, 0, 0, 0);
    return;
  }
  if (const std::optional<int> target = keySelectionTarget(keyCode, shift)) {
    const int before = ButtonSel;
    LButton_MouseMove(*target, 0, 0, 0, 0);
    accessible_->selectionMoved(before);
  }
}

void Form1::Form_KeyUp(int keyCode, int) {
  // Only the release of the key that pressed the button counts; a release whose press went to
  // another window (or a second key) is ignored.
  if (KeyHeld == 0 || keyCode != KeyHeld) return;
  const int index = KeyHeldInd;
  KeyHeld = 0;
  KeyHeldInd = -1;
  // A mouse release meanwhile ended the press already; the key's release then does nothing.
  if (!MouseHDown || !slotExists(index)) return;
  LButton_MouseUp(index, kPrimaryButton, 0, 0, 0);
  LButton_Click(index);
}

void Form1::Form_LostFocus() {
  if (KeyHeld == 0) return;
  const int index = KeyHeldInd;
  KeyHeld = 0;
  KeyHeldInd = -1;
  if (MouseHDown && slotExists(index)) LButton_MouseUp(index, kPrimaryButton, 0, 0, 0);
}

// --- Link activation -----------------------------------------------------------------------------

void Form1::LButton_Click(int index) {
  if (!slotExists(index)) return;
  // The click runs in skip mode: a step that fails is skipped and the next one runs.
  ActionStr = ButtonLink[index];
  std::string link = ActionStr;

  if (link.empty()) {
    sys_.unloadWindow(window_);
    sys_.endProgram();
  }

  // "%" stands for the program directory less its drive; the drive is put back below.
  link = menufile::expandProgramDirectory(link, sys_.programDirectory(), leadBytesOf(sys_));

  if (menufile::isSubMenuLink(link, leadBytesOf(sys_))) {
    NewINI = ActionStr;
    SwitchMenu();
    return;
  }

  const menufile::LinkTarget target = menufile::linkTarget(link, DriveLoc, leadBytesOf(sys_));
  link = target.file;
  const std::string& directory = target.directory;

  const int result = sys_.shellExecute(window_, link, directory, shell::kShowNormal);
  sys_.eventPass();

  const std::string clickSound = programFile(menufile::sound::kClick);
  if (isPresent(sys_, clickSound)) sys_.playSound(clickSound, snd::kSync);

  if (result == shell::kFileNotFound) {
    sys_.messageBox(std::string("Kavetta cannot find the specified file:") + kLineBreak + link,
                    mb::kStop, std::string(kTitleShellFailure));
    return;
  }
  if (result == shell::kNoAssociation) {
    sys_.messageBox(
        std::string("You do not appear to have a program able to open the file:") + kLineBreak +
            link,
        mb::kExclamation, std::string(kTitleShellFailure));
    return;
  }

  sys_.eventPass();
  const std::optional<bool> exitAfterOpen = menufile::numberEquals(ExitIt, 1);
  // An exit flag that is no number fails the comparison, and skip mode goes on with the
  // closing step: such a menu ends after an open, as with 1.
  if (!exitAfterOpen || *exitAfterOpen) {
    sys_.unloadWindow(window_);
    sys_.endProgram();
  }
  placeInZOrder(sys_, window_, zorder::kNoTopmost);
}

// --- Sub-menu switching --------------------------------------------------------------------------

void Form1::SwitchMenu() {
  // The new menu starts with nothing selected, whatever the switch reads.
  ButtonSel = -1;
  const std::optional<int> count = readSubMenu();
  // Closed after a stop as well, so that a later switch opens its file afresh.
  menu_.close();
  // A stop leaves ButtNo at the old menu's count: in the header with the old buttons shown as
  // they were, later with every button hidden. The handlers skip the slots that are gone.
  if (count) {
    ButtNo = static_cast<std::int16_t>(*count - 1);
    for (int i = 0; i <= ButtNo; ++i) LButton[i].setVisible(true);
    FitMenuWindow();
  }
  // Also after a stop: the caption and the buttons shown may have changed.
  accessible_->menuReplaced();
}

std::optional<int> Form1::readSubMenu() {
  // Unlike start-up, the switch stops at the first step that fails, silently. What it changed
  // before that step stays changed.
  const std::string programDirectory = sys_.programDirectory();
  NewINI = programDirectory + "\\" + NewINI;
  if (!isPresent(sys_, NewINI)) {
    menu_.close();
    sys_.messageBox("That INI File does not exist...");
    sys_.endProgram();
  }
  if (!menu_.open(sys_, NewINI)) return std::nullopt;

  const double tppX = sys_.twipsPerPixelX();
  const double tppY = sys_.twipsPerPixelY();
  std::string line;

  if (!menu_.nextLine(line)) return std::nullopt;
  window_.setCaption(line);
  if (!menu_.nextLine(line)) return std::nullopt;
  NewLogo = programDirectory + "\\" + line;
  if (!menu_.nextLine(line)) return std::nullopt;
  const std::optional<std::int32_t> position = menufile::roundedDown(line);
  if (!position) return std::nullopt;
  DisplayPos = *position;
  if (!menu_.nextLine(line)) return std::nullopt;
  const std::optional<std::int32_t> gapPixels = menufile::roundedDown(line);
  if (!gapPixels) return std::nullopt;
  if (!menu_.nextLine(line)) return std::nullopt;
  const std::optional<std::int32_t> top = menufile::roundedDown(line);
  if (!top) return std::nullopt;
  BTop = *top * tppY;
  LButton[0].setTop(BTop);
  if (!menu_.nextLine(line)) return std::nullopt;
  const std::optional<std::int32_t> left = menufile::roundedDown(line);
  if (!left) return std::nullopt;
  BLeft = *left * tppX;
  LButton[0].setLeft(BLeft);
  if (!menu_.nextLine(line)) return std::nullopt;
  const std::optional<std::int32_t> align = menufile::roundedDown(line);
  if (!align) return std::nullopt;
  AlignVal = *align;
  ButtonGap = menufile::gapTwips(*gapPixels, AlignVal, tppX, tppY);
  if (!menu_.nextLine(line)) return std::nullopt;
  ExitIt = line;
  if (!menu_.nextLine(line)) return std::nullopt;  // two reserved lines
  if (!menu_.nextLine(line)) return std::nullopt;

  // The old buttons go. Every slot above 0 that exists is unloaded: after an earlier switch that
  // stopped part-way that can be more than 1 to ButtNo.
  LButton[0].setVisible(false);
  for (int index : LButton.indexes()) {
    if (index != 0) LButton.unload(index);
  }

  if (isPresent(sys_, NewLogo)) {
    PicturePtr background = sys_.loadPicture(NewLogo);
    if (!background) return std::nullopt;
    Image1.setPicture(background);
  } else {
    sys_.messageBox("Logo image: " + std::string(kLineBreak) + NewLogo + kLineBreak +
                    " is missing, background image cannot be changed...");
  }

  const std::string changeSound = programDirectory + "\\" + menufile::sound::kChange;
  if (isPresent(sys_, changeSound)) sys_.playSound(changeSound, snd::kAsync);

  int count = 0;
  bool endedAtEmptyImageLine = false;
  while (!menu_.atEnd()) {
    if (!menu_.nextLine(line)) return std::nullopt;
    if (menufile::endsButtonList(line)) {
      endedAtEmptyImageLine = true;
      break;
    }
    if (count == kMaxButtons) {
      sys_.messageBox(kTwentyButtonsMessage);
      sys_.endProgram();
    }
    const std::string path = programDirectory + "\\" + line;
    PictureBox& slot = LButton[count];
    slot.tag = path;
    if (!isPresent(sys_, path, menufile::kButtonImageNameMinimum)) {
      sys_.messageBox(buttonImageMissingMessage(path));
      sys_.endProgram();
    }
    PicturePtr picture = sys_.loadPicture(path);
    if (!picture) return std::nullopt;
    slot.setPicture(picture);
    if (!menu_.nextLine(line)) return std::nullopt;
    ButtonLink[count] = line;
    ++count;
    if (menu_.atEnd()) break;
    loadSlotAfterPrevious(count);
  }
  if (endedAtEmptyImageLine && count > 0) LButton.unload(count);
  return count;
}

}  // namespace kav::launcher
