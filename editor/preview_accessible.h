// The preview's buttons as a screen reader is shown them. Internal to editor/.
//
// One item for each button the preview shows, in slot order: its name is its place among them,
// its picture's file name and where its link leads as written ("Button 1 of 3: b0u.bmp, opens
// %setup.exe"; without a link "Button 3 of 3: b2u.bmp, no link: closes the menu"), its
// description its place in the menu file's pixels ("at left 79, top 108"), told again each
// time it moves; its place is the slot's, it is selected while the keyboard's selection is on
// it, pressed while a mouse button or Enter or Space holds it (each press and release told).
// Pressing an item does what Enter does there: the item is
// selected, then the image box and the link box are asked (Preview::EditButton). A press is busy
// while a mouse button or a key is held on a slot or while those boxes are open.
#pragma once

#include <string>
#include <vector>

#include "editor/preview.h"
#include "platform/accessible_button_row.h"

namespace kav::editor {

class Preview::Accessible final : public AccessibleButtonRow {
 public:
  explicit Accessible(Preview& form);
  ~Accessible() override;
  std::string windowName() override;
  std::string name(int item) override;
  std::string description(int item) override;
  bool pressed(int item) override;
  void press(int item) override;
  bool select(int item) override;
  bool pressBusy() override;

  // Preview tells: the keyboard's selection moved to `slot`.
  void selectionMoved(int slot);
  // Preview tells: the slots were laid out again; the items are announced anew when their number
  // or names changed.
  void laidOut();
  // Preview tells: slots may have moved; each item whose place changed is announced.
  void moved();
  // Preview tells: `slot` was pressed or released.
  void pressChanged(int slot);

  // The name of a button whose picture is `image` and whose link is `link`.
  static std::string buttonName(const std::string& image, const std::string& link);

 private:
  std::vector<int> shownSlots() const override;
  int selectedSlot() const override;
  std::vector<std::string> names();
  std::vector<std::string> descriptions();

  Preview& form_;
  std::vector<std::string> announced_;  // the names when the items were last announced
  std::vector<std::string> places_;     // the descriptions last told, item by item
};

}  // namespace kav::editor
