// What the panel tells a screen reader beyond its controls' own names and values: the step that
// undo took back or redo made again, and where the keyboard goes after a menu is read or a
// step undone.
#include <string>
#include <string_view>

#include "editor/message_text.h"
#include "editor/panel.h"
#include "editor/panel_messages.h"

namespace kav::editor {

namespace {

// One call for every number said: std::to_string's digits are code at each call.
[[gnu::noinline]] std::string decimal(int number) { return std::to_string(number); }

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

namespace {

// The menu's whole-number values as a reader is told of them: the value's name, and the words
// for its values (none: the number itself), in the panel's order.
struct NumberField {
  int MenuUnderEdit::*member;
  const char* name;
  const char* const* words;
};
constexpr const char* kTicks[] = {"not ticked", "ticked", "greyed"};
constexpr const char* kOrientations[] = {"Horizontal", "Vertical"};
constexpr NumberField kNumberFields[] = {
    {&MenuUnderEdit::count, "number of buttons, ", nullptr},
    {&MenuUnderEdit::gap, "gap between buttons, ", nullptr},
    {&MenuUnderEdit::exitFlag, "exit when any button is clicked, ", kTicks},
    {&MenuUnderEdit::orientation, "orientation, ", kOrientations},
    {&MenuUnderEdit::position, "screen place, ", kPlaceNames},
};

struct TextField {
  SharedText MenuUnderEdit::*member;
  const char* name;
};
constexpr TextField kTextFields[] = {
    {&MenuUnderEdit::background, "background, "},
    {&MenuUnderEdit::caption, "caption, "},
};

std::string_view orNone(const SharedText& text, const char* none) {
  return text.empty() ? std::string_view(none) : std::string_view(text.str());
}

}  // namespace

std::string Panel::stepName(const MenuUnderEdit& earlier, const MenuUnderEdit& later) {
  for (const NumberField& field : kNumberFields) {
    const int value = later.*field.member;
    if (value == earlier.*field.member) continue;
    if (field.words != nullptr) return joined({field.name, field.words[value]});
    return joined({field.name, decimal(value)});
  }
  for (const TextField& field : kTextFields) {
    const SharedText& text = later.*field.member;
    if (text != earlier.*field.member) return joined({field.name, orNone(text, "none")});
  }
  if (later.firstLeft != earlier.firstLeft || later.firstTop != earlier.firstTop) {
    return joined({"first button's place, left ",
                   decimal(roundHalfEven(later.firstLeft / sys_.twipsPerPixelX())), ", top ",
                   decimal(roundHalfEven(later.firstTop / sys_.twipsPerPixelY()))});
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
  // A new picture is named (its link may have come with it); else the new link.
  const bool picture = later.images[changed] != earlier.images[changed];
  return joined({"button ", decimal(changed + 1), picture ? " picture, " : " link, ",
                 picture ? orNone(later.images[changed], "none")
                         : orNone(later.links[changed], "no link")});
}

}  // namespace kav::editor
