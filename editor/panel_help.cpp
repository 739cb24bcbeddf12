// The panel's help beyond its labels: the tips of the controls whose look does not say what
// they do, and F1, which opens the whole guide (guide.html beside the editor) at the part about
// the control that has the focus.
#include <cctype>
#include <string>

#include "editor/panel.h"

namespace kav::editor {

void Panel::giveToolTips() {
  // The same words a screen reader hears for them.
  for (Control* control : {static_cast<Control*>(&Frame1), static_cast<Control*>(&Check2),
                           static_cast<Control*>(&Label8)}) {
    control->setToolTip(control->accessibleDescription());
  }
  for (int index = 0; index < 5; ++index) {
    Option1[index].setToolTip(Option1[index].accessibleName());
  }
}

std::string Panel::guideAnchor(const Control& control) const {
  // The guide's part about a control is headed by the caption the author sees for it: the
  // frame's for a control inside one, the label's beside a text box or scroll bar (the name a
  // reader hears), "INI File Name" for "Default", which it shares.
  std::string caption;
  if (control.container() != nullptr) {
    caption = shownCaption(*control.container());
  } else if (&control == &Check2) {
    caption = Label13.caption();
  } else if (control.kind() == ControlKind::TextBox || control.kind() == ControlKind::HScrollBar) {
    caption = control.accessibleName();
  } else {
    caption = shownCaption(control);
  }
  // Its words in small letters, joined by hyphens: "Where?" gives "panel-where".
  std::string anchor = "panel";
  bool inWord = false;
  for (const char c : caption) {
    const bool wordChar = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (wordChar && !inWord) anchor += '-';
    if (wordChar) anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    inWord = wordChar;
  }
  return anchor;
}

void Panel::ShowGuide(const Control* focus) {
  const std::string guide = programFile("guide.html");
  if (!isPresent(sys_, guide)) {
    Command6_Click();
    return;
  }
  // A file URL, so that the browser is told the part: "file:///D:/MENU/guide.html#panel-where".
  std::string url = "file:///";
  for (const char c : guide) {
    if (c == '\\') {
      url += '/';
    } else if (c == ' ' || c == '#' || c == '%') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      url += '%';
      url += kHex[static_cast<unsigned char>(c) >> 4];
      url += kHex[c & 0x0F];
    } else {
      url += c;
    }
  }
  url += '#';
  url += focus != nullptr ? guideAnchor(*focus) : std::string("s4");
  // Its result is not looked at, as for the readme: when the shell fails, nothing is shown.
  sys_.shellExecute(window_, url, "", shell::kShowNormal);
}

}  // namespace kav::editor
