#include "editor/preview.h"

#include <algorithm>
#include <limits>
#include <string>

#include "editor/chosen_files.h"
#include "editor/message_text.h"
#include "editor/panel.h"
#include "editor/preview_accessible.h"
#include "editor/window_placement.h"
#include "menufile/launcher_facts.h"
#include "menufile/menu_rules.h"

namespace kav::editor {

Preview::Preview(Services& sys, Panel& panel)
    : sys_(sys),
      panel_(panel),
      window_("Form1", sys.twipsPerPixelX(), sys.twipsPerPixelY()),
      Image1(window_, "Image1"),
      Image2(window_, "Image2"),
      LButton(window_, "LButton") {
  window_.setCaption("");
  window_.move(0, 0, kCreatedWidth, kCreatedHeight);
  // Every press on a slot is a press: the editor has no double-clicks.
  window_.setDoubleClicks(false);

  Image1.move(0, 0, 0, 0);
  Image1.setPicture(sys_.builtInPicture(BuiltInPicture::NoImage));

  Image2.setVisible(false);

  PictureBox& first = LButton[0];
  first.setAutoSize(true);
  first.setBorderStyle(0);
  first.move(kFirstSlotLeft, kFirstSlotTop, 0, 0);
  first.setPicture(sys_.builtInPicture(BuiltInPicture::DefaultButton));

  window_.onLoad = [this] { Form_Load(); };
  // The panel's keys work on the preview too: Ctrl+Z right after a drag, F5.
  window_.onShortcut = [this](int keyCode, int shift, const Control*) {
    // F6 and Shift+F6: back to the panel, the other pane.
    if (keyCode == key::kF6 && (shift == 0 || shift == key::kShiftMask)) {
      panel_.window().activate();
      return true;
    }
    if ((keyCode == key::kApps && shift == 0) ||
        (keyCode == key::kF10 && shift == key::kShiftMask)) {
      ShowSelectedButtonMenu();
      return true;
    }
    return panel_.Shortcut(keyCode, shift, nullptr);
  };
  // One handler type for a key's press and release: each type of handler costs code.
  struct Key {
    Preview* form;
    bool up;
    void operator()(int keyCode, int shift) const {
      up ? form->Form_KeyUp(keyCode, shift) : form->Form_KeyDown(keyCode, shift);
    }
  };
  window_.onKeyDown = Key{this, false};
  window_.onKeyUp = Key{this, true};
  window_.onLostFocus = [this] { Form_LostFocus(); };
  // Alt+F4 on the preview closes the editor as the panel's close box does (asking first while
  // there are unsaved changes); the preview never closes alone, leaving the author blind.
  window_.onCloseRequest = [this] {
    panel_.PreviewCloseRequest();
    return false;
  };
  LButton.onMouseDown = [this](int index, int button, int shift, Twips x, Twips y) {
    LButton_MouseDown(index, button, shift, x, y);
  };
  LButton.onMouseMove = [this](int index, int button, int shift, Twips x, Twips y) {
    LButton_MouseMove(index, button, shift, x, y);
  };
  LButton.onMouseUp = [this](int index, int button, int shift, Twips x, Twips y) {
    LButton_MouseUp(index, button, shift, x, y);
  };
  LButton.onClick = [this](int index) { LButton_Click(index); };

  accessible_ = std::make_unique<Accessible>(*this);
}

Preview::~Preview() = default;

void Preview::Form_Load() {
  Image2.setPicture(LButton[0].picture());
  for (int i = 1; i < kSlots; ++i) LButton.load(i);
}

void Preview::ShowAsCreated() {
  selectSlot(-1, false);
  MouseHDown = 0;
  mouseSlot_ = -1;
  Form_LostFocus();  // a key's press ends too
  XCount = 0;
  MovedIt = false;
  Image1.setPicture(sys_.builtInPicture(BuiltInPicture::NoImage));
  window_.move(window_.left(), window_.top(), kCreatedWidth, kCreatedHeight);
  for (int i = 0; i < kSlots; ++i) {
    PictureBox& slot = LButton[i];
    slot.setPicture(Image2.picture());
    slot.setBorderStyle(0);
    slot.setVisible(i == 0);
  }
}

void Preview::SetPreviewSize() {
  // The launcher's rule: the client area is exactly the background, inside the frame and title
  // bar the system draws for this window's style and DPI.
  const TwipsSize frame = sys_.outerSizeForClient(window_, 0, 0);
  const menufile::WindowSize size = menufile::menuWindowSize(
      Image1.width(), Image1.height(), !window_.caption().empty(),
      menufile::WindowSize{frame.width, frame.height}, sys_.twipsPerPixelX(),
      sys_.twipsPerPixelY());
  window_.move(window_.left(), window_.top(), size.width, size.height);
}

void Preview::ShowFirstButton() {
  PictureBox& first = LButton[0];
  const MenuUnderEdit& menu = panel_.menu;
  first.move(menu.firstLeft, menu.firstTop, first.width(), first.height());
  if (accessible_) accessible_->moved();
}

void Preview::LayOutSlots() {
  const MenuUnderEdit& menu = panel_.menu;
  const int count = menu.count;
  const double align = menu.orientation;
  const Twips gap =
      menufile::gapTwips(menu.gap, align, window_.twipsPerPixelX(), window_.twipsPerPixelY());

  ShowFirstButton();
  LButton[0].setBorderStyle(menu.links[0].empty() ? 1 : 0);
  for (int i = 1; i < kSlots; ++i) {
    PictureBox& slot = LButton[i];
    if (i >= count) {
      slot.setVisible(false);  // its place and border stay as they were
      continue;
    }
    slot.setBorderStyle(menu.links[i].empty() ? 1 : 0);
    // The previous slot's outer size as shown: its border makes it larger.
    const PictureBox& previous = LButton[i - 1];
    const menufile::ButtonPlace place = menufile::placeAfter(
        align, previous.left(), previous.top(), previous.width(), previous.height(), gap);
    slot.move(place.left, place.top, slot.width(), slot.height());
    slot.setVisible(true);
  }
  // A selection on a button no longer shown goes.
  if (ButtonSel >= 0 && (ButtonSel >= count || !LButton[ButtonSel].visible())) selectSlot(-1, false);
  if (accessible_) accessible_->laidOut();
}

// --- The keyboard ----------------------------------------------------------------------------------

std::vector<int> Preview::selectableSlots() const {
  std::vector<int> slots;
  const int count = panel_.menu.count;
  for (int i = 0; i < count && i < kSlots; ++i) {
    if (LButton.exists(i) && LButton[i].visible()) slots.push_back(i);
  }
  return slots;
}

void Preview::selectSlot(int slot, bool announce) {
  ButtonSel = slot;
  window_.setFocusRectangle(slot >= 0 ? &LButton[slot] : nullptr);
  if (announce && accessible_) accessible_->selectionMoved(slot);
}

void Preview::Form_KeyDown(int keyCode, int shift) {
  if ((shift & key::kAltMask) != 0 || MouseHDown != 0 || keyHeld_ != 0) return;
  if ((shift & key::kCtrlMask) != 0) {
    const bool big = (shift & key::kShiftMask) != 0;
    panel_.NudgeByKey(keyCode, big ? Panel::kBigKeyStep : 1);
    return;
  }
  const std::vector<int> slots = selectableSlots();
  if (slots.empty()) return;
  const int count = static_cast<int>(slots.size());
  int at = -1;  // where the selection stands in `slots`
  for (int i = 0; i < count; ++i) {
    if (slots[i] == ButtonSel) at = i;
  }
  if (keyCode == key::kReturn || keyCode == key::kSpace) {
    if (at < 0) return;
    keyHeld_ = keyCode;
    keyHeldSlot_ = slots[at];
    accessible_->pressChanged(keyHeldSlot_);
    return;
  }
  const bool backwards = (shift & key::kShiftMask) != 0;
  int target = -1;
  switch (keyCode) {
    case key::kTab:
      target = backwards ? (at < 0 ? count - 1 : (at + count - 1) % count)
                         : (at < 0 ? 0 : (at + 1) % count);
      break;
    case key::kDown:
    case key::kRight:
      target = at < 0 ? 0 : (at + 1) % count;
      break;
    case key::kUp:
    case key::kLeft:
      target = at < 0 ? count - 1 : (at + count - 1) % count;
      break;
    case key::kHome:
      target = 0;
      break;
    case key::kEnd:
      target = count - 1;
      break;
    default:
      return;
  }
  if (slots[target] != ButtonSel) selectSlot(slots[target], true);
}

void Preview::Form_KeyUp(int keyCode, int) {
  // Only the release of the key that pressed the button counts (not that of Enter which closed
  // a box, say).
  if (keyHeld_ == 0 || keyCode != keyHeld_) return;
  const int slot = keyHeldSlot_;
  Form_LostFocus();  // the press ends; then the click
  // An undo meanwhile may have taken the button away.
  if (slot < panel_.menu.count && LButton[slot].visible()) EditButton(slot);
}

void Preview::Form_LostFocus() {
  if (keyHeld_ == 0) return;
  const int slot = keyHeldSlot_;
  keyHeld_ = 0;
  keyHeldSlot_ = -1;
  accessible_->pressChanged(slot);
}

void Preview::PlaceWindow() {
  const Twips width = window_.width();
  const Twips height = window_.height();
  // Where the launcher will put the menu window of this size, but never with the title bar
  // off the top or the left of the work area (the launcher's own window may go there).
  const menufile::WindowPlace launcher = menufile::placeByPositionCode(
      panel_.positionCode(), sys_.screenWidth(), sys_.screenHeight(), width, height);
  const EditorWindowPlace place =
      keepOnWorkArea(EditorWindowPlace{launcher.left, launcher.top}, sys_.workArea());
  window_.move(place.left, place.top, width, height);
}

// --- The mouse on the slots ------------------------------------------------------------------------

namespace {

// Moves of slot 0 that a press may follow and still be a click: the 7th starts a drag.
constexpr std::int32_t kMovesOfAClick = 6;

}  // namespace

void Preview::LButton_MouseDown(int index, int, int, Twips, Twips) {
  MouseHDown = 2;
  mouseSlot_ = index;
  accessible_->pressChanged(index);
  // Only the moves of this hold count towards a drag: a glide over slot 0 before the press,
  // then the wobble of a real mouse during it, stays a click.
  if (index == 0) XCount = 0;
}

void Preview::LButton_MouseMove(int index, int, int, Twips x, Twips y) {
  if (index != 0) return;
  // Counts on while the pointer moves over slot 0; it stops short of overflowing.
  if (XCount < std::numeric_limits<std::int32_t>::max()) ++XCount;
  if (MouseHDown != 2 || XCount <= kMovesOfAClick) return;
  MovedIt = true;
  // The slot's centre jumps to the pointer; nothing keeps it inside the window.
  const PictureBox& first = LButton[0];
  panel_.MoveFirstButton(first.left() + x - first.width() / 2,
                         first.top() + y - first.height() / 2);
}

void Preview::LButton_MouseUp(int index, int button, int, Twips x, Twips y) {
  MouseHDown = 0;
  const int released = mouseSlot_;
  mouseSlot_ = -1;
  if (released >= 0) accessible_->pressChanged(released);
  XCount = 0;
  RelayoutPreview();
  // A drag, however long, is one undo step; a release that moved nothing changes nothing.
  panel_.MenuChanged();
  if (button == mouse::kRightButton && !MovedIt && index >= 0 && index < kSlots &&
      LButton.exists(index)) {
    ShowButtonMenu(index, LButton[index].left() + x, LButton[index].top() + y);
  }
}

void Preview::ShowSelectedButtonMenu() {
  if (ButtonSel < 0 || ButtonSel >= kSlots || !LButton.exists(ButtonSel)) return;
  const PictureBox& slot = LButton[ButtonSel];
  ShowButtonMenu(ButtonSel, slot.left() + slot.width() / 2, slot.top() + slot.height() / 2);
}

void Preview::ShowButtonMenu(int slot, Twips x, Twips y) {
  const MenuUnderEdit& menu = panel_.menu;
  if (slot < 0 || slot >= menu.count || editing_) return;
  selectSlot(slot, true);
  const bool column = menufile::isColumn(menu.orientation);
  const int chosen = sys_.popUpMenu(
      window_, x, y,
      {{kInsertBefore, "&Insert a button before", menu.count < kSlots},
       {kRemoveButton, "&Remove this button", menu.count > 1},
       {kMoveBack, column ? "Move &up" : "Move &left", slot > 0},
       {kMoveOn, column ? "Move &down" : "Move &right", slot + 1 < menu.count}});
  ButtonMenu_Click(slot, chosen);
}

void Preview::ButtonMenu_Click(int slot, int command) {
  MenuUnderEdit next = panel_.menu;
  bool changed = false;
  int selected = slot;
  switch (command) {
    case kInsertBefore:
      changed = next.insertButtonBefore(slot);
      break;
    case kRemoveButton:
      changed = next.removeButton(slot);
      selected = std::min(slot, next.count - 1);
      break;
    case kMoveBack:
      changed = next.swapWithNext(slot - 1);
      selected = slot - 1;
      break;
    case kMoveOn:
      changed = next.swapWithNext(slot);
      selected = slot + 1;
      break;
    default:
      return;
  }
  if (!changed) return;
  panel_.ChangeButtons(next);
  selectSlot(selected, true);
}

void Preview::LButton_Click(int index) {
  if (index < 0 || index >= kSlots || !LButton.exists(index)) return;
  if (MovedIt) {
    // The click that ends a drag does nothing more.
    MovedIt = false;
    return;
  }
  EditButton(index);
}

void Preview::EditButton(int index) {
  if (index < 0 || index >= kSlots || !LButton.exists(index)) return;
  MenuUnderEdit& menu = panel_.menu;
  // Marks the boxes as open until this returns: a reader's press meanwhile is refused.
  struct Editing {
    bool& flag;
    const bool was;
    explicit Editing(bool& f) : flag(f), was(f) { flag = true; }
    ~Editing() { flag = was; }
  } editing(editing_);
  const std::string image =
      sys_.inputBox("Type the Name of the Image File for this Button\r\n\r\ne.g.: btn0001u.bmp",
                    "Button Image", menu.images[index],
                    [this] { return panel_.ChoosePicture("Choose Button Image", true); });
  if (image.empty()) return;  // Cancel: no link is asked for either, and nothing changed
  const std::string path = sys_.programDirectory() + "\\" + image;
  // A file that holds no picture is no image: the slot and its name stay as they are, so the
  // name always belongs to the picture the slot shows.
  PicturePtr picture = isPresent(sys_, path) ? sys_.loadPicture(path) : nullptr;
  if (picture) {
    LButton[index].setPicture(picture);
    menu.images[index] = image;
  } else {
    showMessage(sys_, "Image not found!");
  }
  // The following slots take the new size into account at the next layout, not now.
  menu.links[index] = askForLink(menu.links[index]);
  // Cancel, or OK on the same texts, changes nothing and leaves nothing unsaved.
  panel_.MenuChanged();
  panel_.OfferToMakeSubMenu(menu.links[index]);
}

std::string Preview::askForLink(const std::string& previousLink) {
  const LeadBytePredicate isLeadByte = leadBytesOf(sys_);
  std::string offered = previousLink;  // the box's text as it opens
  for (;;) {
    const std::string link = sys_.inputBox(
        "Enter the Link for this Button\r\nCancel will blank",
        "Link Information", offered, [this] { return panel_.ChooseLink(); });
    if (menufile::namesMenuFileButIsNoSubMenuLink(link, isLeadByte)) {
      const std::string name = menufile::subMenuNameFor(link, isLeadByte);
      if (panel_.askForSubMenuName(link, name, "Sub-menu Name")) {
        offered = name;
        continue;
      }
    } else if (needsPathNote(link, isLeadByte)) {
      // Advice only: the answer goes on as it is.
      showMessage(sys_,
                  "Just a note to say you must add a leading slash, \"/\" or \"\\\"\r\n\r\n"
                  "UNLESS the button is to another INI File...\r\n"
                  "an Internet Address, or a Specified Drive (C:\\dir\\doc.txt)",
                  mb::kQuestion, "No Path Information!");
    }
    if (!link.empty()) return link;
    const int answer =
        showMessage(sys_,
                    "Do you want a Blank Link?\r\n\r\nA Button with a blank link will function\r\n"
                    "as an Exit Button in the program",
                    mb::kYesNoQuestion, "Blank Link Confirmation");
    if (answer == mb::kResultYes) return std::string();
    if (!previousLink.empty()) return previousLink;
    // No, and there was no link before: ask again.
  }
}

void Preview::RelayoutPreview() {
  SetPreviewSize();
  LayOutSlots();
  PlaceWindow();
}

}  // namespace kav::editor
