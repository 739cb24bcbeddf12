#include "launcher/menu_window.h"

#include "launcher/menu_accessible.h"
#include "menufile/launcher_facts.h"
#include "menufile/menu_rules.h"

#include <cstddef>
#include <limits>
#include <optional>

namespace kav::launcher {

namespace {

// The mouse button a key's press and release stand for: the primary one (the mouse handlers
// receive 1 for it, and do not look at it).
constexpr int kPrimaryButton = 1;

// A 16-bit value for a measured size, or none when it does not fit.
std::optional<std::int16_t> toInt16(int value) {
  if (value < std::numeric_limits<std::int16_t>::min()) return std::nullopt;
  if (value > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

}  // namespace

MenuWindow::MenuWindow(Services& sys)
    : sys_(sys),
      window_("Form1", sys.twipsPerPixelX(), sys.twipsPerPixelY()),
      Image1(window_, "Image1"),
      LButton(window_, "LButton") {
  window_.setCaption("");
  window_.move(2040, 1500, 2190, 0);

  Image1.setStretch(false);
  Image1.move(0, 0, menufile::kBackgroundWidthAsCreated, menufile::kBackgroundHeightAsCreated);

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

MenuWindow::~MenuWindow() = default;

// --- Helpers -------------------------------------------------------------------------------------

std::string MenuWindow::programFile(const std::string& name) {
  return sys_.programDirectory() + "\\" + name;
}

bool MenuWindow::slotExists(int index) const {
  return index >= 0 && index < kMaxButtons && LButton.exists(index);
}

void MenuWindow::showImageIfPresent(int index, const std::string& path) {
  if (!isPresent(sys_, path)) return;
  if (PicturePtr picture = sys_.loadPicture(path)) showInSlot(LButton[index], picture);
}

void MenuWindow::showInSlot(PictureBox& slot, const PicturePtr& picture) {
  // The platform gives back the Picture a slot already shows when the file is unchanged: the
  // slot then needs no new picture and no painting.
  if (slot.picture() != picture) slot.setPicture(picture);
}

void MenuWindow::loadSlotAfterPrevious(int index) {
  const PictureBox& previous = LButton[index - 1];
  PictureBox& slot = LButton.load(index);
  const menufile::ButtonPlace place = menufile::placeAfter(
      AlignVal, previous.left(), previous.top(), previous.width(), previous.height(), ButtonGap);
  slot.move(place.left, place.top, slot.width(), slot.height());
}

// --- Start-up ------------------------------------------------------------------------------------

void MenuWindow::Form_Load() {
  // Start-up runs in skip mode: a step that fails is skipped and the next one runs.
  const std::string programDirectory = sys_.programDirectory();
  if (programDirectory.size() < 4) {
    sys_.messageBox(menufile::says::kRootDirectory, mb::kStop,
                    std::string(menufile::says::kRootDirectoryTitle) + programDirectory);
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

void MenuWindow::loadStartMenu() {
  DriveLoc = sys_.programDirectory() + "\\";
  const std::string menuPath = DriveLoc + menufile::kDefaultMenuName;
  if (!isPresent(sys_, menuPath)) {
    sys_.messageBox(menufile::says::menuMissing());
    sys_.endProgram();
  }

  // A file that cannot be read gives no lines: every step below then takes empty text.
  const menufile::MenuDocument document =
      menufile::readMenuDocument(sys_, menuPath).value_or(menufile::MenuDocument());
  // A line missing at the end of the file takes the text of the line before it.
  const menufile::MenuHeader header = menufile::startUpHeader(document);

  const double tppX = sys_.twipsPerPixelX();
  const double tppY = sys_.twipsPerPixelY();

  window_.setCaption(header.caption.text);
  NewLogo = sys_.programDirectory() + "\\" + header.background.text;
  if (header.position.value) DisplayPos = *header.position.value;
  const std::int32_t gapPixels = header.gap.value.value_or(0);
  if (header.top.value) BTop = *header.top.value * tppY;
  LButton[0].setTop(BTop);
  if (header.left.value) BLeft = *header.left.value * tppX;
  LButton[0].setLeft(BLeft);
  if (header.orientation.value) AlignVal = *header.orientation.value;
  ButtonGap = menufile::gapTwips(gapPixels, AlignVal, tppX, tppY);
  ExitIt = header.exitFlag.text;
  // Lines 9 and 10 are reserved.

  const menufile::LauncherButtonList list = menufile::launcherButtonList(document);
  const int count = static_cast<int>(list.buttons.size());
  for (int k = 0; k < count; ++k) {
    const menufile::ButtonPair& pair = list.buttons[k];
    const std::string path = DriveLoc + pair.image;
    if (!isPresent(sys_, path, menufile::kButtonImageNameMinimum)) {
      sys_.messageBox(menufile::says::buttonImageMissing(path));
      sys_.endProgram();
    }
    PictureBox& slot = LButton[k];
    slot.tag = path;
    if (PicturePtr picture = sys_.loadPicture(path)) {
      slot.setPicture(picture);
    } else if (const std::optional<int> shown = menufile::slotShownForNoPicture(k)) {
      // Skipped when the file holds no picture: the slot, made as a copy of the first, keeps
      // the first slot's picture (and slot 0 keeps none).
      slot.setPicture(LButton[*shown].picture());
    }

    // A missing link line leaves the image's full path in the one line buffer, and that
    // becomes the link.
    ButtonLink[k] = pair.link.value_or(path);
    if (k + 1 < count || !list.endsAtEndOfFile) loadSlotAfterPrevious(k + 1);
  }
  if (list.extraImageLine != 0) {
    sys_.messageBox(menufile::says::twentyButtons());
    sys_.endProgram();
  }
  // An empty image line after a button met the spare slot made for it.
  if (list.emptyImageLine != 0 && count > 0) LButton.unload(count);

  ButtNo = static_cast<std::int16_t>(count - 1);
  for (int i = 0; i <= ButtNo; ++i) LButton[i].setVisible(true);

  if (!isPresent(sys_, NewLogo)) {
    sys_.messageBox(menufile::says::logoMissing(NewLogo));
    sys_.unloadWindow(window_);
    sys_.endProgram();
  }
  if (PicturePtr background = sys_.loadPicture(NewLogo)) {
    Image1.setPicture(background);
  }
  // Skipped when the file holds no picture: Image1 keeps its size as created.
  sys_.eventPass();
}

void MenuWindow::completeStartUp() {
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

void MenuWindow::FitMenuWindow() {
  const double tppX = sys_.twipsPerPixelX();
  const double tppY = sys_.twipsPerPixelY();
  const menufile::WindowSize size = menufile::menuWindowSize(
      Image1.width(), Image1.height(), !window_.caption().empty(), YOffSet, tppX, tppY);
  window_.move(window_.left(), window_.top(), size.width, size.height);

  // Placed by the size the window has now taken.
  const menufile::WindowPlace place = menufile::placeByPositionCode(
      DisplayPos, sys_.screenWidth(), sys_.screenHeight(), window_.width(), window_.height());
  window_.move(place.left, place.top, window_.width(), window_.height());
}

void MenuWindow::Form_Resize() {
  if (window_.windowState() == Window::State::Maximized) {
    window_.setWindowState(Window::State::Normal);
  }
}

// --- Button states and sounds --------------------------------------------------------------------

void MenuWindow::ResetButtonImages() {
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

void MenuWindow::Image1_MouseMove(int, int, Twips, Twips) {
  ButtonMInd = -1;
  // A button held by a key stays selected, so the next key goes on from it.
  if (KeyHeld == 0) ButtonSel = -1;
  if (!AllDefault) ResetButtonImages();
}

void MenuWindow::LButton_MouseMove(int index, int, int, Twips, Twips) {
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

void MenuWindow::LButton_MouseDown(int index, int, int, Twips, Twips) {
  if (!slotExists(index)) return;
  MouseHDown = true;
  pressedSlot_ = index;
  showImageIfPresent(index, menufile::pressedImagePath(LButton[index].tag, leadBytesOf(sys_)));
  // True although the pressed image shows: a move over the background during the press must
  // not put the normal images back.
  AllDefault = true;
}

void MenuWindow::LButton_MouseUp(int index, int, int, Twips, Twips) {
  if (!slotExists(index)) return;
  MouseHDown = false;
  pressedSlot_ = -1;
  showImageIfPresent(index, LButton[index].tag);
  AllDefault = false;
  ButtonMInd = -1;
}

void MenuWindow::Form_Unload() {
  sys_.eventPass();
  const std::string exitSound = programFile(menufile::sound::kExit);
  if (isPresent(sys_, exitSound)) {
    sys_.playSound(exitSound, snd::kSync);
    sys_.eventPass();
  }
}

// --- Keyboard ------------------------------------------------------------------------------------

std::vector<int> MenuWindow::selectableSlots() const {
  std::vector<int> slots;
  for (int i = 0; i <= ButtNo; ++i) {
    if (slotExists(i) && LButton[i].visible()) slots.push_back(i);
  }
  return slots;
}

std::optional<int> MenuWindow::keySelectionTarget(int keyCode, int shift) const {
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

void MenuWindow::Form_KeyDown(int keyCode, int shift) {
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

void MenuWindow::Form_KeyUp(int keyCode, int) {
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

void MenuWindow::Form_LostFocus() {
  if (KeyHeld == 0) return;
  const int index = KeyHeldInd;
  KeyHeld = 0;
  KeyHeldInd = -1;
  if (MouseHDown && slotExists(index)) LButton_MouseUp(index, kPrimaryButton, 0, 0, 0);
}

// --- Link activation -----------------------------------------------------------------------------

void MenuWindow::LButton_Click(int index) {
  if (!slotExists(index)) return;
  // Marks the click's work as running until it returns (or ends the program).
  struct Running {
    bool& flag;
    const bool was;
    explicit Running(bool& f) : flag(f), was(f) { flag = true; }
    ~Running() { flag = was; }
  } running(clickRunning_);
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
    sys_.messageBox(menufile::says::shellFileNotFound(link), mb::kStop,
                    std::string(menufile::says::kShellFailureTitle));
    return;
  }
  if (result == shell::kNoAssociation) {
    sys_.messageBox(menufile::says::shellNoAssociation(link), mb::kExclamation,
                    std::string(menufile::says::kShellFailureTitle));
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

void MenuWindow::SwitchMenu() {
  // The new menu starts with nothing selected, whatever the switch reads.
  ButtonSel = -1;
  const std::optional<int> count = readSubMenu();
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

std::optional<int> MenuWindow::readSubMenu() {
  // Unlike start-up, the switch stops at the first step that fails, silently. What it changed
  // before that step stays changed.
  const std::string programDirectory = sys_.programDirectory();
  NewINI = programDirectory + "\\" + NewINI;
  if (!isPresent(sys_, NewINI)) {
    sys_.messageBox(menufile::says::kSubMenuMissing);
    sys_.endProgram();
  }
  const std::optional<menufile::MenuDocument> document = menufile::readMenuDocument(sys_, NewINI);
  if (!document) return std::nullopt;

  const double tppX = sys_.twipsPerPixelX();
  const double tppY = sys_.twipsPerPixelY();
  const menufile::MenuHeader& header = document->header;
  // Each line takes effect as it is taken; the switch stops after the last one it takes.
  const std::size_t taken = menufile::switchHeaderLines(*document);

  if (taken < 1) return std::nullopt;
  window_.setCaption(header.caption.text);
  if (taken < 2) return std::nullopt;
  NewLogo = programDirectory + "\\" + header.background.text;
  if (taken < 3) return std::nullopt;
  DisplayPos = *header.position.value;
  if (taken < 5) return std::nullopt;  // line 4, the gap, counts with line 7
  BTop = *header.top.value * tppY;
  LButton[0].setTop(BTop);
  if (taken < 6) return std::nullopt;
  BLeft = *header.left.value * tppX;
  LButton[0].setLeft(BLeft);
  if (taken < 7) return std::nullopt;
  AlignVal = *header.orientation.value;
  ButtonGap = menufile::gapTwips(*header.gap.value, AlignVal, tppX, tppY);
  if (taken < 8) return std::nullopt;
  ExitIt = header.exitFlag.text;
  if (taken < menufile::MenuHeader::kLines) return std::nullopt;  // two reserved lines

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
    sys_.messageBox(menufile::says::logoMissingOnSwitch(NewLogo));
  }

  const std::string changeSound = programDirectory + "\\" + menufile::sound::kChange;
  if (isPresent(sys_, changeSound)) sys_.playSound(changeSound, snd::kAsync);

  const menufile::LauncherButtonList list = menufile::launcherButtonList(*document);
  const int count = static_cast<int>(list.buttons.size());
  for (int k = 0; k < count; ++k) {
    const menufile::ButtonPair& pair = list.buttons[k];
    const std::string path = programDirectory + "\\" + pair.image;
    PictureBox& slot = LButton[k];
    slot.tag = path;
    if (!isPresent(sys_, path, menufile::kButtonImageNameMinimum)) {
      sys_.messageBox(menufile::says::buttonImageMissing(path));
      sys_.endProgram();
    }
    PicturePtr picture = sys_.loadPicture(path);
    if (!picture) return std::nullopt;
    slot.setPicture(picture);
    if (!pair.link) return std::nullopt;
    ButtonLink[k] = *pair.link;
    if (k + 1 < count || !list.endsAtEndOfFile) loadSlotAfterPrevious(k + 1);
  }
  if (list.extraImageLine != 0) {
    sys_.messageBox(menufile::says::twentyButtons());
    sys_.endProgram();
  }
  if (list.emptyImageLine != 0 && count > 0) LButton.unload(count);
  return count;
}

}  // namespace kav::launcher
