// The accessible items of a window whose buttons are the shown slots of one control array of
// picture boxes (the launcher's menu, the editor's preview): item i is the i-th shown slot,
// rising; its place is its slot's; it is selected while the keyboard's selection is on its slot;
// its action is "Press". Registers itself as the window's items while it lives.
//
// Each program says which slots are shown and which one is selected, and what a button is
// called and does (AccessibleItems' other members). Portable C++17, header only.
#pragma once

#include <string>
#include <vector>

#include "platform/accessible_items.h"
#include "platform/controls.h"

namespace kav {

class AccessibleButtonRow : public AccessibleItems {
 public:
  AccessibleButtonRow(Window& window, const ControlArray<PictureBox>& buttons)
      : window_(window), buttons_(buttons) {
    window_.setAccessibleItems(this);
  }
  ~AccessibleButtonRow() override { window_.setAccessibleItems(nullptr); }
  AccessibleButtonRow(const AccessibleButtonRow&) = delete;
  AccessibleButtonRow& operator=(const AccessibleButtonRow&) = delete;

  int count() override { return static_cast<int>(shownSlots().size()); }
  const Control& control(int item) override { return buttons_[slotOf(item)]; }
  bool selected(int item) override { return slotOf(item) == selectedSlot(); }
  std::string actionName() override { return "Press"; }

 protected:
  // The slots shown as items, rising.
  virtual std::vector<int> shownSlots() const = 0;
  // The slot the keyboard's selection is on; -1 for none.
  virtual int selectedSlot() const = 0;

  // The slot of `item` (0 to count() - 1).
  int slotOf(int item) const { return shownSlots()[item]; }
  // The item of `slot`, or -1 when the slot is not shown.
  int itemOf(int slot) const {
    const std::vector<int> slots = shownSlots();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
      if (slots[i] == slot) return i;
    }
    return -1;
  }

 private:
  Window& window_;
  const ControlArray<PictureBox>& buttons_;
};

}  // namespace kav
