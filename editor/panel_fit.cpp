// The panel's controls grown to their texts: where this system's font needs more room than the
// table of places gives a caption, the control grows to it, and what lies right of it or below
// it moves by as much, so that no text of the panel is ever cut. Where every text fits, the
// table's places stay as they are.
#include <algorithm>

#include "editor/panel.h"

namespace kav::editor {

namespace {

// The room a control of `kind` needs around one line of its caption, in model pixels (96-DPI
// pixels): a check box's or option button's box and the gap before its text, a button's edges
// and the margin its focus rectangle keeps, a frame's caption set in from its corner with a
// blank either side. A label draws its caption from its own top left corner; a text box keeps
// its borders above and below its line. Kinds without a caption need none.
struct TextRoom {
  int width = 0;
  int height = 0;
  bool measured = false;
};

TextRoom roomAroundText(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return {0, 0, true};
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
      return {20, 2, true};
    case ControlKind::CommandButton:
      return {12, 4, true};
    case ControlKind::Frame:
      return {20, 0, true};
    default:
      return {};
  }
}

// True when `control` shares a row with what lies from `top` to `bottom`: some of their heights
// lie side by side.
bool shareRow(const Control& control, Twips top, Twips bottom) {
  return control.top() < bottom && control.top() + control.height() > top;
}

}  // namespace

void Panel::growBy(Control& control, Twips dx, Twips dy) {
  if (dx <= 0 && dy <= 0) return;
  dx = std::max<Twips>(dx, 0);
  dy = std::max<Twips>(dy, 0);
  const Twips top = control.top();
  const Twips right = control.left() + control.width();
  const Twips bottom = control.top() + control.height();
  control.move(control.left(), top, control.width() + dx, control.height() + dy);
  for (Control* other : window_.controls()) {
    if (other == &control || other->container() != control.container()) continue;
    // Lines keep the ends they were drawn with; none lies beside a caption.
    if (other->kind() == ControlKind::Timer || other->kind() == ControlKind::Line) continue;
    const bool beside = other->left() >= right && shareRow(*other, top, bottom);
    const Twips moveRight = dx > 0 && beside ? dx : 0;
    // Below: starting lower than its top (the table lets a label's foot lie a pixel over the
    // control under it).
    const Twips moveDown = dy > 0 && other->top() > top ? dy : 0;
    if (moveRight != 0 || moveDown != 0) {
      other->move(other->left() + moveRight, other->top() + moveDown, other->width(),
                  other->height());
    }
  }
}

void Panel::growToText(Control& control) {
  const TextRoom room = roomAroundText(control.kind());
  if (!room.measured) return;
  const std::string caption = shownCaption(control);
  if (caption.empty()) return;
  const TwipsSize text = sys_.textExtent(control, caption);
  const double tppX = window_.twipsPerPixelX();
  const double tppY = window_.twipsPerPixelY();
  const Twips width = text.width + room.width * tppX;
  // A frame's caption sits on its top edge: only its width counts.
  const Twips height = control.kind() == ControlKind::Frame ? 0 : text.height + room.height * tppY;
  growBy(control, width - control.width(), height - control.height());
}

void Panel::fitControlsToTexts() {
  // What a frame holds first; then the frame grows by as much as what it holds reaches further
  // right or down than before, keeping its margins, and grows to its own caption as any
  // control does.
  const auto extentIn = [this](const Control* frame) {
    TwipsSize extent;
    for (const Control* control : window_.controls()) {
      if (control->container() != frame || control->kind() == ControlKind::Line) continue;
      extent.width = std::max(extent.width, control->left() + control->width());
      extent.height = std::max(extent.height, control->top() + control->height());
    }
    return extent;
  };
  for (Control* frame : window_.controls()) {
    if (frame->kind() != ControlKind::Frame) continue;
    const TwipsSize before = extentIn(frame);
    for (Control* control : window_.controls()) {
      if (control->container() == frame) growToText(*control);
    }
    const TwipsSize after = extentIn(frame);
    growBy(*frame, after.width - before.width, after.height - before.height);
  }
  for (Control* control : window_.controls()) {
    if (control->container() == nullptr) growToText(*control);
  }
}

}  // namespace kav::editor
