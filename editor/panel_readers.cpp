// What the panel tells a screen reader beyond its controls' own names and values: the step that
// undo took back or redo made again, and where the keyboard goes after a menu is read or a
// step undone.
#include <string>

#include "editor/message_text.h"
#include "editor/panel.h"

namespace kav::editor {

namespace {

std::string orNone(const std::string& text, const char* none) {
  return text.empty() ? std::string(none) : text;
}

}  // namespace

void Panel::activatePanel() {
  if (loading_) {
    activateAfterReading_ = true;
  } else {
    window_.activate();
  }
}

void Panel::finishReading() {
  loading_ = false;
  if (activateAfterReading_) window_.activate();
  activateAfterReading_ = false;
}

void Panel::tellStep(const char* what, const MenuUnderEdit& earlier, const MenuUnderEdit& later,
                     const Control* focus) {
  // An option button the step unselected says nothing more: the keyboard goes on to the one of
  // its group that is selected now, as Tab would take it there.
  if (focus != nullptr && focus->kind() == ControlKind::OptionButton &&
      !static_cast<const OptionButton*>(focus)->value()) {
    window_.focusControl(focus->name() == Option1[0].name()
                             ? Option1[menu.position]
                             : Option2[menu.orientation == 0 ? 0 : 1]);
  }
  window_.announce(joined({what, stepName(earlier, later)}));
}

std::string Panel::stepName(const MenuUnderEdit& earlier, const MenuUnderEdit& later) {
  if (later.count != earlier.count) {
    return joined({"number of buttons, ", std::to_string(later.count)});
  }
  if (later.gap != earlier.gap) {
    return joined({"gap between buttons, ", std::to_string(later.gap)});
  }
  if (later.background != earlier.background) {
    return joined({"background, ", orNone(later.background, "none")});
  }
  if (later.caption != earlier.caption) {
    return joined({"caption, ", orNone(later.caption, "none")});
  }
  if (later.exitFlag != earlier.exitFlag) {
    static constexpr const char* kTicks[] = {"not ticked", "ticked", "greyed"};
    return joined({"exit when any button is clicked, ", kTicks[later.exitFlag % 3]});
  }
  if (later.orientation != earlier.orientation) {
    return joined({"orientation, ", Option2[later.orientation == 0 ? 0 : 1].caption()});
  }
  if (later.position != earlier.position) {
    return joined({"screen place, ", Option1[later.position].accessibleName()});
  }
  if (later.firstLeft != earlier.firstLeft || later.firstTop != earlier.firstTop) {
    return joined({"first button's place, left ",
                   std::to_string(roundHalfEven(later.firstLeft / sys_.twipsPerPixelX())),
                   ", top ",
                   std::to_string(roundHalfEven(later.firstTop / sys_.twipsPerPixelY()))});
  }
  int changed = -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (later.images[slot] == earlier.images[slot] && later.links[slot] == earlier.links[slot]) {
      continue;
    }
    if (changed >= 0) return "order of the buttons";
    changed = slot;
  }
  if (changed < 0) return std::string();
  const bool picture = later.images[changed] != earlier.images[changed];
  const bool link = later.links[changed] != earlier.links[changed];
  return joined({"button ", std::to_string(changed + 1),
                 picture ? " picture, " : "", picture ? orNone(later.images[changed], "none") : "",
                 picture && link ? "," : "", link ? " link, " : "",
                 link ? orNone(later.links[changed], "no link") : ""});
}

}  // namespace kav::editor
