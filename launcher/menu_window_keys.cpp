// The launcher's keys: the selection over the shown buttons, and a key's press and release of
// the selected one through the mouse handlers.
#include "launcher/menu_window.h"

#include "launcher/menu_accessible.h"
#include "menufile/launcher_facts.h"
#include "menufile/menu_rules.h"

#include <optional>

namespace kav::launcher {

namespace {

// The mouse button a key's press and release stand for: the primary one (the mouse handlers
// receive 1 for it, and do not look at it).
constexpr int kPrimaryButton = 1;

}  // namespace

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

}  // namespace kav::launcher
