#include "launcher/menu_accessible.h"

#include "launcher/button_name.h"

namespace kav::launcher {

namespace {

constexpr const char* kUnnamedMenu = "Menu";
constexpr int kPrimaryButton = 1;

}  // namespace

MenuWindow::Accessible::Accessible(MenuWindow& form)
    : AccessibleButtonRow(form.window_, form.LButton), form_(form) {}

MenuWindow::Accessible::~Accessible() = default;

std::vector<int> MenuWindow::Accessible::shownSlots() const { return form_.selectableSlots(); }

int MenuWindow::Accessible::selectedSlot() const { return form_.ButtonSel; }

std::string MenuWindow::Accessible::windowName() {
  const std::string& caption = form_.window_.caption();
  return isSpeakableCaption(caption) ? caption : kUnnamedMenu;
}

std::string MenuWindow::Accessible::name(int item) {
  const int slot = slotOf(item);
  return buttonName(form_.ButtonLink[slot], form_.LButton[slot].tag, form_.sys_);
}

bool MenuWindow::Accessible::pressed(int item) {
  return form_.MouseHDown && slotOf(item) == form_.pressedSlot_;
}

void MenuWindow::Accessible::press(int item) {
  if (item < 0 || item >= count()) return;  // the menu changed since the reader asked
  // As for Enter: while a press is held nothing else is pressed.
  if (pressBusy()) return;
  const int slot = slotOf(item);
  const bool moved = slot != form_.ButtonSel;
  const unsigned menusBefore = menusReplaced_;
  const unsigned focusesBefore = focusesReturned();
  // The focus is announced after the press's work, not before: a switch replaces these items
  // meanwhile, and a reader reading the event later would take it for the new menu's.
  if (moved) selectSlot(slot, false);
  form_.LButton_MouseDown(slot, kPrimaryButton, 0, 0, 0);
  form_.LButton_MouseUp(slot, kPrimaryButton, 0, 0, 0);
  form_.LButton_Click(slot);
  // A message box of the work gave the focus back meanwhile: that told the reader already.
  if (moved && menusReplaced_ == menusBefore && focusesReturned() == focusesBefore &&
      form_.ButtonSel == slot) {
    const int now = itemOf(slot);
    if (now >= 0) changed(Change::Focus, now);
  }
}

bool MenuWindow::Accessible::select(int item) {
  if (item < 0 || item >= count()) return false;
  // As for an arrow key: nothing moves while a press is held.
  if (form_.MouseHDown || form_.KeyHeld != 0) return false;
  const int slot = slotOf(item);
  if (slot != form_.ButtonSel) selectSlot(slot, true);
  return true;
}

bool MenuWindow::Accessible::pressBusy() {
  return form_.MouseHDown || form_.KeyHeld != 0 || form_.clickRunning_;
}

void MenuWindow::Accessible::selectSlot(int slot, bool announce) {
  const int before = form_.ButtonSel;
  form_.LButton_MouseMove(slot, 0, 0, 0, 0);
  if (announce) selectionMoved(before);
}

void MenuWindow::Accessible::selectionMoved(int before) {
  if (form_.ButtonSel == before) return;
  const int item = itemOf(form_.ButtonSel);
  if (item >= 0) changed(Change::Focus, item);
}

void MenuWindow::Accessible::pressChanged(int slot) {
  const int item = itemOf(slot);
  if (item >= 0) changed(Change::Pressed, item);
}

void MenuWindow::Accessible::menuReplaced() {
  ++menusReplaced_;
  changed(Change::Reordered);
  changed(Change::Renamed);
  // Nothing is selected in the new menu: the reader goes to the window, and says its name.
  changed(Change::Focus, -1);
}

}  // namespace kav::launcher
