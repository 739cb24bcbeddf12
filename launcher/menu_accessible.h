// The menu window's buttons as a screen reader is shown them. Internal to launcher/.
//
// One item for each button shown, in the menu's order (slot order): its name says where the
// link leads (buttonName), its place is the button's, it is selected while the keyboard
// selection is on it and pressed while a mouse button or key holds it (each press and release
// announced). Pressing an item does
// what the keyboard does: the button is selected as an arrow key would select it, then pressed
// and released as by Enter, through the same handlers, so the same images, sounds, messages
// and links follow. Nothing happens while another press is held, and a press is busy (refused)
// while a click's work runs. The focus that a press's selection gives is announced after the
// press's work, and only when that work left the same menu shown (a switch announces the new
// menu instead) and gave the window no focus meanwhile (a message box's close announces it).
#pragma once

#include <string>
#include <vector>

#include "launcher/menu_window.h"
#include "platform/accessible_button_row.h"

namespace kav::launcher {

class MenuWindow::Accessible final : public AccessibleButtonRow {
 public:
  explicit Accessible(MenuWindow& form);
  ~Accessible() override;
  std::string windowName() override;
  std::string name(int item) override;
  bool pressed(int item) override;
  void press(int item) override;
  bool select(int item) override;
  bool pressBusy() override;

  // MenuWindow tells: the keyboard selection may have moved from `before`.
  void selectionMoved(int before);
  // MenuWindow tells: `slot` was pressed or released.
  void pressChanged(int slot);
  // MenuWindow tells: a menu switch replaced the buttons (also one that stopped part-way).
  void menuReplaced();

 private:
  std::vector<int> shownSlots() const override;
  int selectedSlot() const override;
  // Moves the keyboard selection to `slot` as an arrow key does; announces it when `announce`.
  void selectSlot(int slot, bool announce);

  MenuWindow& form_;
  unsigned menusReplaced_ = 0;  // how many times the buttons were replaced
};

}  // namespace kav::launcher
