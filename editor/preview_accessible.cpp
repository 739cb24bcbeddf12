#include "editor/preview_accessible.h"

#include "editor/panel.h"

namespace kav::editor {

namespace {

constexpr const char* kPreviewName = "Preview";

bool speakable(const std::string& text) {
  return text.find_first_not_of(" \t") != std::string::npos;
}

}  // namespace

Preview::Accessible::Accessible(Preview& form)
    : AccessibleButtonRow(form.window_, form.LButton), form_(form) {}

Preview::Accessible::~Accessible() = default;

std::vector<int> Preview::Accessible::shownSlots() const { return form_.selectableSlots(); }

int Preview::Accessible::selectedSlot() const { return form_.ButtonSel; }

std::string Preview::Accessible::buttonName(const std::string& image, const std::string& link) {
  const std::string picture = speakable(image) ? image : "no picture";
  if (link.empty()) return picture + ", no link: closes the menu";
  return picture + ", opens " + link;
}

std::string Preview::Accessible::windowName() {
  const std::string& caption = form_.panel_.menu.caption;
  return speakable(caption) ? std::string(kPreviewName) + ": " + caption : kPreviewName;
}

std::string Preview::Accessible::name(int item) {
  const int slot = slotOf(item);
  const MenuUnderEdit& menu = form_.panel_.menu;
  return buttonName(menu.images[slot], menu.links[slot]);
}

bool Preview::Accessible::pressed(int) { return false; }

void Preview::Accessible::press(int item) {
  if (item < 0 || item >= count() || pressBusy()) return;
  const int slot = slotOf(item);
  if (slot != form_.ButtonSel) form_.selectSlot(slot, true);
  form_.EditButton(slot);
}

bool Preview::Accessible::select(int item) {
  if (item < 0 || item >= count() || form_.MouseHDown != 0) return false;
  const int slot = slotOf(item);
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

std::vector<std::string> Preview::Accessible::names() {
  std::vector<std::string> all;
  all.push_back(windowName());
  for (int item = 0; item < count(); ++item) all.push_back(name(item));
  return all;
}

}  // namespace kav::editor
