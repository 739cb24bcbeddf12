// The launcher's menu window as created, its geometry, and the buttons' hover and pressed
// images and sounds under the pointer.
#include "launcher/menu_window.h"

#include "launcher/menu_accessible.h"
#include "menufile/launcher_facts.h"
#include "menufile/menu_rules.h"

namespace kav::launcher {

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
  window_.onMouseLeave = [this] { Form_MouseLeave(); };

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

void MenuWindow::showFirstPresentImage(int index, const std::vector<std::string>& names) {
  // Each name is tested once: the one found present is loaded without a second test.
  for (const std::string& name : names) {
    if (!isPresent(sys_, name)) continue;
    if (PicturePtr picture = sys_.loadPicture(name)) showInSlot(LButton[index], picture);
    return;
  }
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

// --- Geometry ------------------------------------------------------------------------------------

void MenuWindow::FitMenuWindow() {
  const double tppX = sys_.twipsPerPixelX();
  const double tppY = sys_.twipsPerPixelY();
  // The frame and title bar the system draws around a client area for this window's style
  // and DPI: the client area is then exactly the background.
  const TwipsSize frame = sys_.outerSizeForClient(window_, 0, 0);
  const menufile::WindowSize size =
      menufile::menuWindowSize(Image1.width(), Image1.height(), !window_.caption().empty(),
                               menufile::WindowSize{frame.width, frame.height}, tppX, tppY);
  // Placed by the size the window takes, in one move: the place is worked out from the size
  // asked for, and again from the size taken only when the system gave the window another.
  const auto placeBy = [&](Twips width, Twips height) {
    const menufile::WindowPlace place = menufile::placeByPositionCode(
        DisplayPos, sys_.screenWidth(), sys_.screenHeight(), width, height);
    window_.move(place.left, place.top, width, height);
  };
  placeBy(size.width, size.height);
  if (window_.width() != size.width || window_.height() != size.height) {
    placeBy(window_.width(), window_.height());
  }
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

void MenuWindow::Form_MouseLeave() {
  // Left in one quick move from a button, the pointer never crossed the background: the leave
  // does what that move would have done.
  Image1_MouseMove(0, 0, 0, 0);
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
  showFirstPresentImage(index, menufile::hoverImageNames(LButton[index].tag, leadBytesOf(sys_)));
  AllDefault = false;
}

void MenuWindow::LButton_MouseDown(int index, int, int, Twips, Twips) {
  if (!slotExists(index)) return;
  MouseHDown = true;
  pressedSlot_ = index;
  showFirstPresentImage(index, menufile::pressedImageNames(LButton[index].tag, leadBytesOf(sys_)));
  // True although the pressed image shows: a move over the background during the press must
  // not put the normal images back.
  AllDefault = true;
  accessible_->pressChanged(index);
}

void MenuWindow::LButton_MouseUp(int index, int, int, Twips, Twips) {
  if (!slotExists(index)) return;
  MouseHDown = false;
  const int released = pressedSlot_;
  pressedSlot_ = -1;
  showImageIfPresent(index, LButton[index].tag);
  AllDefault = false;
  ButtonMInd = -1;
  if (released >= 0) accessible_->pressChanged(released);
}

void MenuWindow::Form_Unload() {
  sys_.eventPass();
  const std::string exitSound = programFile(menufile::sound::kExit);
  if (isPresent(sys_, exitSound)) {
    sys_.playSound(exitSound, snd::kSync);
    sys_.eventPass();
  }
}

}  // namespace kav::launcher
