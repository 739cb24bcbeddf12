#include "editor/menu_under_edit.h"

#include <utility>

namespace kav::editor {

struct SharedText::Held {
  std::size_t copies;
  const std::string text;
};

SharedText::SharedText(std::string text) {
  if (!text.empty()) held_ = new Held{1, std::move(text)};
}

SharedText::SharedText(const SharedText& other) : held_(other.held_) {
  if (held_ != nullptr) ++held_->copies;
}

SharedText& SharedText::operator=(const SharedText& other) {
  if (other.held_ != nullptr) ++other.held_->copies;  // first: `other` may be this very copy
  this->~SharedText();
  held_ = other.held_;
  return *this;
}

SharedText& SharedText::operator=(const std::string& text) { return *this = SharedText(text); }

SharedText& SharedText::operator=(std::string&& text) {
  return *this = SharedText(std::move(text));
}

SharedText::~SharedText() {
  if (held_ != nullptr && --held_->copies == 0) delete held_;
  held_ = nullptr;
}

const std::string& SharedText::str() const {
  static const std::string none;
  return held_ != nullptr ? held_->text : none;
}

MenuUnderEdit::MenuUnderEdit() = default;
MenuUnderEdit::MenuUnderEdit(const MenuUnderEdit& other) = default;
MenuUnderEdit& MenuUnderEdit::operator=(const MenuUnderEdit& other) = default;
MenuUnderEdit::~MenuUnderEdit() = default;

bool MenuUnderEdit::operator==(const MenuUnderEdit& other) const {
  return caption == other.caption && background == other.background &&
         position == other.position && gap == other.gap && firstTop == other.firstTop &&
         firstLeft == other.firstLeft && orientation == other.orientation &&
         exitFlag == other.exitFlag && reserved1 == other.reserved1 &&
         reserved2 == other.reserved2 && count == other.count && images == other.images &&
         links == other.links;
}

void UndoHistory::reset(const MenuUnderEdit& state) {
  const MenuUnderEdit kept = state;  // `state` may be one of the steps that go
  states_.clear();
  states_.push_back(kept);
  present_ = 0;
  lastKind_ = 0;
}

void UndoHistory::record(const MenuUnderEdit& state, int kind) {
  if (state == states_[present_]) return;
  states_.erase(states_.begin() + present_ + 1, states_.end());  // the steps undone are gone
  if (kind != 0 && kind == lastKind_ && present_ > 0) {
    states_[present_] = state;
    return;
  }
  states_.push_back(state);
  if (states_.size() > kSteps + 1) states_.erase(states_.begin());
  present_ = states_.size() - 1;
  lastKind_ = kind;
}

bool MenuUnderEdit::insertButtonBefore(int slot) {
  if (slot < 0 || slot >= count || count >= kSlots) return false;
  for (int at = kSlots - 1; at > slot; --at) {
    images[at] = images[at - 1];
    links[at] = links[at - 1];
  }
  links[slot].clear();
  ++count;
  return true;
}

bool MenuUnderEdit::removeButton(int slot) {
  if (slot < 0 || slot >= count || count <= 1) return false;
  for (int at = slot; at + 1 < kSlots; ++at) {
    images[at] = images[at + 1];
    links[at] = links[at + 1];
  }
  images[kSlots - 1].clear();
  links[kSlots - 1].clear();
  --count;
  return true;
}

bool MenuUnderEdit::swapWithNext(int slot) {
  if (slot < 0 || slot + 1 >= count) return false;
  std::swap(images[slot], images[slot + 1]);
  std::swap(links[slot], links[slot + 1]);
  return true;
}

const MenuUnderEdit& UndoHistory::undo() {
  if (canUndo()) --present_;
  lastKind_ = 0;
  return states_[present_];
}

const MenuUnderEdit& UndoHistory::redo() {
  if (canRedo()) ++present_;
  lastKind_ = 0;
  return states_[present_];
}

}  // namespace kav::editor
