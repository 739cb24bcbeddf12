#include "editor/preview_accessible.h"

#include "editor/panel.h"

namespace kav::editor {

namespace {

constexpr const char* kPreviewName = "Preview";
constexpr const char* kPressAction = "Press";

bool speakable(const std::string& text) {
  return text.find_first_not_of(" \t") != std::string::npos;
}

}  // namespace

Preview::Accessible::Accessible(Preview& form) : form_(form) {
  form_.window_.setAccessibleItems(this);
}

Preview::Accessible::~Accessible() { form_.window_.setAccessibleItems(nullptr); }

std::string Preview::Accessible::buttonName(const std::string& image, const std::string& link) {
  const std::string picture = speakable(image) ? image : "no picture";
  if (link.empty()) return picture + ", no link: closes the menu";
  return picture + ", opens " + link;
}

std::string Preview::Accessible::windowName() {
  const std::string& caption = form_.panel_.menu.caption;
  return speakable(caption) ? std::string(kPreviewName) + ": " + caption : kPreviewName;
}

int Preview::Accessible::count() { return static_cast<int>(form_.selectableSlots().size()); }

std::string Preview::Accessible::name(int item) {
  const int slot = form_.selectableSlots()[item];
  const MenuUnderEdit& menu = form_.panel_.menu;
  return buttonName(menu.images[slot], menu.links[slot]);
}

const Control& Preview::Accessible::control(int item) {
  return form_.LButton[form_.selectableSlots()[item]];
}

bool Preview::Accessible::selected(int item) {
  return form_.selectableSlots()[item] == form_.ButtonSel;
}

bool Preview::Accessible::pressed(int) { return false; }

std::string Preview::Accessible::actionName() { return kPressAction; }

void Preview::Accessible::press(int item) {
  if (item < 0 || item >= count() || pressBusy()) return;
  const int slot = form_.selectableSlots()[item];
  if (slot != form_.ButtonSel) form_.selectSlot(slot, true);
  form_.EditButton(slot);
}

bool Preview::Accessible::select(int item) {
  if (item < 0 || item >= count() || form_.MouseHDown != 0) return false;
  const int slot = form_.selectableSlots()[item];
  if (slot != form_.ButtonSel) form_.selectSlot(slot, true);
  return true;
}

bool Preview::Accessible::pressBusy() { return form_.MouseHDown != 0 || form_.editing_; }

void Preview::Accessible::selectionMoved(int slot) {
  const int item = itemOf(slot);
  changed(Change::Focus, item);
}

void Preview::Accessible::laidOut() {
  std::vector<std::string> now = names();
  if (now == announced_) return;
  announced_ = std::move(now);
  changed(Change::Reordered);
  changed(Change::Renamed);
}

int Preview::Accessible::itemOf(int slot) const {
  const std::vector<int> slots = form_.selectableSlots();
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    if (slots[i] == slot) return i;
  }
  return -1;
}

std::vector<std::string> Preview::Accessible::names() {
  std::vector<std::string> all;
  all.push_back(windowName());
  for (int item = 0; item < count(); ++item) all.push_back(name(item));
  return all;
}

}  // namespace kav::editor
