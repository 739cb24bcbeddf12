// WRITE: the menu file's text composed from the menu under edit, where it goes and the question
// before it replaces a file the editor does not know.
#include "editor/panel.h"

#include <algorithm>
#include <string>

#include "editor/message_text.h"
#include "editor/panel_messages.h"
#include "menufile/menu_rules.h"

namespace kav::editor {

std::string Panel::ComposeMenuText() {
  menufile::MenuText text;
  text.caption = menu.caption;
  text.background = menu.background;
  text.position = std::to_string(menu.position);
  text.gap = std::to_string(menu.gap);
  text.top = menufile::formatPixelQuotient(
      static_cast<float>(menu.firstTop / sys_.twipsPerPixelY()));
  text.left = menufile::formatPixelQuotient(
      static_cast<float>(menu.firstLeft / sys_.twipsPerPixelX()));
  text.orientation = std::to_string(menu.orientation);
  text.exitFlag = std::to_string(menu.exitFlag);
  text.reserved1 = menu.reserved1;
  text.reserved2 = menu.reserved2;
  for (int slot = 0; slot < menu.count && slot < kSlots; ++slot) {
    text.buttons.emplace_back(menu.images[slot], menu.links[slot]);
  }
  return menufile::composeMenu(text);
}

std::string Panel::WritePath() {
  return programFile(Check2.value() == 1 ? std::string(menufile::kDefaultMenuName)
                                         : Text5.text());
}

void Panel::Command2_Click() {
  const LeadBytePredicate& isLeadByte = isLeadByte_;
  if (Check2.value() != 1 &&
      menufile::namesMenuFileButIsNoSubMenuLink(Text5.text(), isLeadByte)) {
    const std::string typed = Text5.text();
    const std::string offered = menufile::subMenuNameFor(typed, isLeadByte);
    const int answer = showMessage(
        sys_,
        joined({kSubMenuNameRule, "a button's link to ", typed, " opens it as a document (in Notepad), or finds nothing.\r\n\r\n"
                "Write this menu as ", offered, "?\r\n\r\nYes puts that name in the box and "
                "writes, No writes ", typed, ", Cancel writes nothing."}),
        kYesNoCancel + mb::kQuestion, "INI File Name");
    if (answer == kResultCancel) return;
    if (answer == mb::kResultYes) Text5.setText(offered);
  }
  const std::string path = WritePath();
  if (!mayReplace(path)) return;
  // The platform writes a file beside the destination and puts it in place only when it is
  // complete: a write that fails leaves the old file as it was.
  const std::string bytes = menufile::menuFileBytes(ComposeMenuText());
  if (!sys_.writeWholeFile(path, bytes)) {
    showMessage(sys_, "Unable to write, please check filename entered and try again");
    return;
  }
  known_.remember(path, bytes);
  saved_ = menu;
  Dirty = false;
  // Nothing shows that the write is done: a reader is told.
  window_.announce(joined({"Menu written to ", path}));
}

bool Panel::mayReplace(const std::string& path) {
  const std::optional<std::uint64_t> size = sys_.fileSize(path);
  if (!size) return true;  // no file there: nothing to lose
  std::optional<std::string> bytes = sys_.readWholeFile(path);
  // A file the editor knows that cannot be read now, of the size it knows, is its own held open
  // by another program: the write says whether it can replace it.
  if (bytes ? known_.holds(path, *bytes) : known_.hasSize(path, *size)) return true;
  std::string what;
  if (!bytes) {
    what = joined({" is there, but it cannot be read: ", whyUnreadable(path),
                   ",\r\nso the editor cannot tell which menu it holds."});
  } else {
    // The caption as the launcher shows it, cut short (between whole characters) where it
    // would fill the box.
    constexpr std::size_t kShownCaption = 80;
    const std::string caption = menufile::MenuDocument(std::move(*bytes)).header.caption.text;
    std::size_t shown = 0;
    while (shown < caption.size() && shown < kShownCaption) {
      shown += sys_.isLeadByte(static_cast<unsigned char>(caption[shown])) ? 2 : 1;
    }
    shown = std::min(shown, caption.size());
    what = joined({known_.knows(path) ? " has changed since this editor last read or wrote it."
                                      : " holds another menu than the one in the panel.",
                   caption.empty() ? "\r\nIts menu has no caption." : "\r\nIts menu's caption: \"",
                   std::string_view(caption).substr(0, shown),
                   caption.empty() ? "" : shown < caption.size() ? "...\"" : "\""});
  }
  const int answer =
      showMessage(sys_, joined({path, what, "\r\n\r\nReplace it by the menu in the panel?"}),
                  mb::kYesNo + mb::kExclamation + kDefaultButton2, "Replace Menu File");
  return answer == mb::kResultYes;
}

}  // namespace kav::editor
