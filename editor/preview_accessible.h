// The preview's buttons as a screen reader is shown them. Internal to editor/.
//
// One item for each button the preview shows, in slot order: its name is its picture's file
// name and where its link leads as written ("b0u.bmp, opens %setup.exe"; without a link
// "b2u.bmp, no link: closes the menu"), its place is the slot's, it is selected while the
// keyboard's selection is on it. Pressing an item does what Enter does there: the item is
// selected, then the image box and the link box are asked (Preview::EditButton). A press is busy
// while a mouse button is held on a slot or while those boxes are open.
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
  bool pressed(int item) override;
  void press(int item) override;
  bool select(int item) override;
  bool pressBusy() override;

  // Preview tells: the keyboard's selection moved to `slot`.
  void selectionMoved(int slot);
  // Preview tells: the slots were laid out again; the items are announced anew when their number
  // or names changed.
  void laidOut();

  // The name of a button whose picture is `image` and whose link is `link`.
  static std::string buttonName(const std::string& image, const std::string& link);

 private:
  std::vector<int> shownSlots() const override;
  int selectedSlot() const override;
  std::vector<std::string> names();

  Preview& form_;
  std::vector<std::string> announced_;  // the names when the items were last announced
};

}  // namespace kav::editor
