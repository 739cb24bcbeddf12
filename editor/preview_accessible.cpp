#include "editor/preview_accessible.h"

#include <cmath>

#include "editor/panel.h"

namespace kav::editor {

namespace {

constexpr const char* kPreviewName = "Preview";

bool speakable(const std::string& text) {
  return text.find_first_not_of(" \t") != std::string::npos;
}

// Twips as whole pixels of the menu file, rounded down as the launcher reads them.
int pixels(Twips twips, double twipsPerPixel) {
  return static_cast<int>(std::floor(twips / twipsPerPixel + 1e-9));
}

// The texts and numbers in this order: "<a><x><b><y><c>".
std::string withNumbers(const char* a, int x, const char* b, int y, const char* c) {
  std::string text = a;
  text += std::to_string(x);
  text += b;
  text += std::to_string(y);
  text += c;
  return text;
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
  return withNumbers("Button ", item + 1, " of ", count(), ": ") +
         buttonName(menu.images[slot], menu.links[slot]);
}

std::string Preview::Accessible::description(int item) {
  const PictureBox& slot = form_.LButton[slotOf(item)];
  return withNumbers("at left ", pixels(slot.left(), form_.window_.twipsPerPixelX()), ", top ",
                     pixels(slot.top(), form_.window_.twipsPerPixelY()), "");
}

bool Preview::Accessible::pressed(int item) {
  const int slot = slotOf(item);
  return slot == form_.mouseSlot_ || slot == form_.keyHeldSlot_;
}

void Preview::Accessible::press(int item) {
  if (item < 0 || item >= count() || pressBusy()) return;
  const int slot = slotOf(item);
  if (slot != form_.ButtonSel) form_.selectSlot(slot, true);
  form_.EditButton(slot);
}

bool Preview::Accessible::select(int item) {
  if (item < 0 || item >= count() || form_.MouseHDown != 0 || form_.keyHeld_ != 0) return false;
  const int slot = slotOf(item);
  if (slot != form_.ButtonSel) form_.selectSlot(slot, true);
  return true;
}

bool Preview::Accessible::pressBusy() {
  return form_.MouseHDown != 0 || form_.keyHeld_ != 0 || form_.editing_;
}

void Preview::Accessible::pressChanged(int slot) {
  const int item = itemOf(slot);
  if (item >= 0) changed(Change::Pressed, item);
}

void Preview::Accessible::selectionMoved(int slot) {
  const int item = itemOf(slot);
  changed(Change::Focus, item);
}

void Preview::Accessible::laidOut() {
  std::vector<std::string> now = names();
  if (now == announced_) {
    moved();
    return;
  }
  announced_ = std::move(now);
  // The new items are read anew, their places with them.
  places_ = descriptions();
  changed(Change::Reordered);
  changed(Change::Renamed);
}

void Preview::Accessible::moved() {
  std::vector<std::string> now = descriptions();
  // Another number of items is a new set, which laidOut announces.
  if (now.size() != places_.size()) return;
  for (std::size_t item = 0; item < now.size(); ++item) {
    if (now[item] != places_[item]) changed(Change::Described, static_cast<int>(item));
  }
  places_ = std::move(now);
}

std::vector<std::string> Preview::Accessible::descriptions() {
  std::vector<std::string> all;
  for (int item = 0; item < count(); ++item) all.push_back(description(item));
  return all;
}

std::vector<std::string> Preview::Accessible::names() {
  std::vector<std::string> all;
  all.push_back(windowName());
  for (int item = 0; item < count(); ++item) all.push_back(name(item));
  return all;
}

}  // namespace kav::editor
