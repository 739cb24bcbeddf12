#include "editor/menu_under_edit.h"

#include <ostream>
#include <utility>

namespace kav::editor {

SharedText::SharedText(std::string text) {
  if (!text.empty()) text_ = std::make_shared<const std::string>(std::move(text));
}

const std::string& SharedText::empty_() {
  static const std::string none;
  return none;
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

bool MenuUnderEdit::operator==(const MenuUnderEdit& other) const {
  return caption == other.caption && background == other.background &&
         position == other.position && gap == other.gap && firstTop == other.firstTop &&
         firstLeft == other.firstLeft && orientation == other.orientation &&
         exitFlag == other.exitFlag && reserved1 == other.reserved1 &&
         reserved2 == other.reserved2 && count == other.count && images == other.images &&
         links == other.links;
}

void UndoHistory::reset(const MenuUnderEdit& state) {
  states_.assign(1, state);
  present_ = 0;
  lastKind_ = 0;
}

void UndoHistory::record(const MenuUnderEdit& state, int kind) {
  if (state == states_[present_]) return;
  states_.resize(present_ + 1);  // the steps undone are gone
  if (kind != 0 && kind == lastKind_ && present_ > 0) {
    states_[present_] = state;
    return;
  }
  states_.push_back(state);
  if (states_.size() > kSteps + 1) states_.pop_front();
  present_ = states_.size() - 1;
  lastKind_ = kind;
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
