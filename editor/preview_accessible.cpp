#include "editor/preview_accessible.h"

#include "editor/form2.h"

namespace kav::editor {

namespace {

constexpr const char* kPreviewName = "Preview";
constexpr const char* kPressAction = "Press";

bool speakable(const std::string& text) {
  return text.find_first_not_of(" \t") != std::string::npos;
}

}  // namespace

Form1::Accessible::Accessible(Form1& form) : form_(form) {
  form_.window_.setAccessibleItems(this);
}

Form1::Accessible::~Accessible() { form_.window_.setAccessibleItems(nullptr); }

std::string Form1::Accessible::buttonName(const std::string& image, const std::string& link) {
  const std::string picture = speakable(image) ? image : "no picture";
  if (link.empty()) return picture + ", no link: closes the menu";
  return picture + ", opens " + link;
}

std::string Form1::Accessible::windowName() {
  const std::string& caption = form_.panel_.menu.caption;
  return speakable(caption) ? std::string(kPreviewName) + ": " + caption : kPreviewName;
}

int Form1::Accessible::count() { return static_cast<int>(form_.selectableSlots().size()); }

std::string Form1::Accessible::name(int item) {
  const int slot = form_.selectableSlots()[item];
  const MenuUnderEdit& menu = form_.panel_.menu;
  return buttonName(menu.images[slot], menu.links[slot]);
}

const Control& Form1::Accessible::control(int item) {
  return form_.LButton[form_.selectableSlots()[item]];
}

bool Form1::Accessible::selected(int item) {
  return form_.selectableSlots()[item] == form_.KeySel;
}

bool Form1::Accessible::pressed(int) { return false; }

std::string Form1::Accessible::actionName() { return kPressAction; }

void Form1::Accessible::press(int item) {
  if (item < 0 || item >= count() || pressBusy()) return;
  const int slot = form_.selectableSlots()[item];
  if (slot != form_.KeySel) form_.selectSlot(slot, true);
  form_.EditButton(slot);
}

bool Form1::Accessible::select(int item) {
  if (item < 0 || item >= count() || form_.MDown != 0) return false;
  const int slot = form_.selectableSlots()[item];
  if (slot != form_.KeySel) form_.selectSlot(slot, true);
  return true;
}

bool Form1::Accessible::pressBusy() { return form_.MDown != 0 || form_.editing_; }

void Form1::Accessible::selectionMoved(int slot) {
  const int item = itemOf(slot);
  changed(Change::Focus, item);
}

void Form1::Accessible::laidOut() {
  std::vector<std::string> now = names();
  if (now == announced_) return;
  announced_ = std::move(now);
  changed(Change::Reordered);
  changed(Change::Renamed);
}

int Form1::Accessible::itemOf(int slot) const {
  const std::vector<int> slots = form_.selectableSlots();
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    if (slots[i] == slot) return i;
  }
  return -1;
}

std::vector<std::string> Form1::Accessible::names() {
  std::vector<std::string> all;
  all.push_back(windowName());
  for (int item = 0; item < count(); ++item) all.push_back(name(item));
  return all;
}

}  // namespace kav::editor
