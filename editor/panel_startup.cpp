// The editor's start-up (the panel's Form_Load): the menu file the command line names, the
// preview, the panel's size and place, the reading of the menu file into the controls and the
// first-use information.
#include "editor/panel.h"

#include <algorithm>
#include <string>

#include "editor/message_text.h"
#include "editor/panel_messages.h"
#include "editor/window_placement.h"
#include "menufile/menu_rules.h"

namespace kav::editor {

namespace {

constexpr const char* kFlagFile = "KAVprog.ini";

constexpr const char* kFirstUseMessage =
    "Before begining, please read the Information screen fully,\r\n"
    "it will allow you to make full use of Kavetta in a minimum time.\r\n"
    "Scroll down to read the text fully.\r\n\r\n"
    "Remember you can click \"More Info\" (the blue text) to bring\r\n"
    "the Information Screen up again";

}  // namespace

std::string commandLineFileName(const std::string& commandLine,
                                const LeadBytePredicate& isLeadByte) {
  const std::size_t separator = menufile::lastSeparatorIn(commandLine, "\\:", isLeadByte);
  return separator == std::string::npos ? commandLine : commandLine.substr(separator + 1);
}

std::string commandLinePath(const std::string& commandLine) {
  if (commandLine.size() >= 2 && commandLine.front() == '"' && commandLine.back() == '"') {
    return commandLine.substr(1, commandLine.size() - 2);
  }
  return commandLine;
}

void Panel::Form_Load() {
  // Start-up runs in skip mode: a step that fails is skipped and the next one runs.
  const std::string commandLine = sys_.commandLine();
  std::string menuPath;
  if (!commandLine.empty()) {
    // The path as Windows gave it, less the quotes it puts around a path with a blank; no
    // blanks are trimmed.
    menuPath = commandLinePath(commandLine);
    Text5.setText(commandLineFileName(menuPath, isLeadByte_));
  } else {
    menuPath = programFile(menufile::kDefaultMenuName);
  }

  NoImage = true;

  preview_ = std::make_unique<Preview>(sys_, *this);
  sys_.attachWindow(preview_->window());
  preview_->window().load();
  preview_->window().hide();

  fitControlsToTexts();
  // The Information frame goes to its place before the panel is sized: the size takes it in.
  Frame4.move(120, 120, Frame4.width(), Frame4.height());
  fitToControls();
  // At the left edge, centred from top to bottom, its title bar on the work area.
  const EditorWindowPlace place = keepOnWorkArea(
      EditorWindowPlace{0, (sys_.screenHeight() - window_.height()) / 2}, sys_.workArea());
  window_.move(place.left, place.top, window_.width(), window_.height());
  placeInZOrder(sys_, window_, zorder::kTopmost);

  loading_ = true;
  const bool unreadable = isPresent(sys_, menuPath) && !readMenuFile(menuPath);

  PullButtonsOnForm();
  RefreshPreview();
  finishReading();

  if (unreadable) sayUnreadable(menuPath, nullptr);
  if (!isPresent(sys_, kFlagFile)) showFirstUseInformation();

  sys_.eventPass();
  // What was read is the menu as written: nothing to undo, nothing unsaved.
  history_.reset(menu);
  saved_ = menu;
  Dirty = false;
}

bool Panel::readMenuFile(const std::string& path) {
  missingPictures_.clear();
  std::optional<std::string> bytes = sys_.readWholeFile(path);
  if (!bytes) return false;
  known_.remember(path, *bytes);
  menufile::MenuDocument document(std::move(*bytes));
  menufile::MenuHeader& header = document.header;
  const double tppX = sys_.twipsPerPixelX();
  const double tppY = sys_.twipsPerPixelY();

  // Each line is applied in file order. A line missing at the end of the file fails its step:
  // the control keeps its value.
  if (header.caption.present) Text6.setText(header.caption.text);
  if (header.background.present) Text1.setText(header.background.text);
  if (const std::optional<std::int32_t> position = header.position.value) {
    if (Option1.exists(*position)) Option1[*position].setValue(true);
  }
  if (const std::optional<std::int32_t> gap = header.gap.value) {
    if (*gap >= HScroll2.min() && *gap <= HScroll2.max()) HScroll2.setValue(*gap);
  }
  if (header.top.value) menu.firstTop = *header.top.value * tppY;
  if (header.left.value) menu.firstLeft = *header.left.value * tppX;
  preview_->ShowFirstButton();
  if (header.orientation.value) menu.orientation = *header.orientation.value;
  // The orientation option shows 0 as "Horizontal" and any other value as "Vertical"; from
  // here on the orientation is the option's index, 0 or 1.
  Option2[menu.orientation == 0 ? 0 : 1].setValue(true);
  menu.orientation = Option2[1].value() ? 1 : 0;
  if (header.exitFlag.present) {
    const std::optional<std::int32_t> exitFlag = menufile::roundedToNearest(header.exitFlag.text);
    if (exitFlag && *exitFlag >= 0 && *exitFlag <= 2) Check1.setValue(*exitFlag);
  }
  // Moved, not copied: a reserved line may be megabytes long, and the menu keeps it whole.
  if (header.reserved1.present) menu.reserved1 = std::move(header.reserved1.text);
  if (header.reserved2.present) menu.reserved2 = std::move(header.reserved2.text);

  // The pairs, to the end of the file. The editor writes one closing pair of empty lines after
  // the last button; a hand-made file may end right after its last link instead.
  const menufile::EditorPairs pairs = menufile::editorPairs(document, kSlots);
  const std::size_t count = pairs.buttonCount();
  for (std::size_t slot = 0; slot < pairs.pairs.size(); ++slot) {
    const menufile::ButtonPair& pair = pairs.pairs[slot];
    if (PicturePtr picture = sys_.loadPicture(programFile(pair.image))) {
      preview_->LButton[static_cast<int>(slot)].setPicture(picture);
    } else if (slot < count && !pair.image.empty()) {
      noteMissingPicture(pair.image);
    }
    // A picture that does not load leaves the slot with the default picture; the name stays
    // all the same, so a write keeps it.
    menu.images[slot] = pair.image;
    if (pair.link) menu.links[slot] = *pair.link;
  }

  if (pairs.closingPair && pairs.pairCount - 1 < static_cast<std::size_t>(kSlots)) {
    preview_->LButton[static_cast<int>(count)].setPicture(preview_->Image2.picture());
  }
  const int shown = static_cast<int>(count);
  if (shown >= HScroll1.min() && shown <= HScroll1.max()) HScroll1.setValue(shown);
  return true;
}

void Panel::noteMissingPicture(const std::string& name) {
  for (const std::string& noted : missingPictures_) {
    if (sameFileName(noted, name)) return;
  }
  missingPictures_.push_back(name);
}

std::string Panel::whyUnreadable(const std::string& path) {
  const std::optional<std::uint64_t> size = sys_.fileSize(path);
  if (size && *size > kMaxWholeFileBytes) {
    return joined({"it is ", groupedDigits(*size),
                   " bytes long, and a menu file the editor and the launcher read is at most ",
                   groupedDigits(kMaxWholeFileBytes), " bytes"});
  }
  return "Windows could not read it (it may be locked, or the disc under it failing)";
}

void Panel::sayUnreadable(const std::string& path, const char* title) {
  showMessage(sys_,
              joined({path, " cannot be read: ", whyUnreadable(path),
                      ",\r\nso the panel shows a new menu.\r\n\r\n"
                      "WRITE asks before it replaces that file."}),
              mb::kExclamation, title);
}

void Panel::showFirstUseInformation() {
  Frame4.setVisible(true);
  showMessage(sys_, kFirstUseMessage, mb::kInformation, "Please Note");
  // The keyboard goes to the panel, whose Information frame the message asks to read (its help
  // text takes the focus), not to whichever window the box came back to.
  window_.activate();
  // A flag file that cannot be written is ignored: the information shows again next time.
  menufile::writeMenuFile(sys_, kFlagFile,
                          "This file is a flag that just says you have previously used the "
                          "program, delete it to bring up the first use message.");
}

void Panel::fitToControls() {
  // The lowest bottom and the rightmost right edge of the controls straight on the panel (the
  // timer is never shown).
  Twips right = 0;
  Twips bottom = 0;
  for (const Control* control : window_.controls()) {
    if (control->container() != nullptr || control->kind() == ControlKind::Timer) continue;
    right = std::max(right, control->left() + control->width());
    bottom = std::max(bottom, control->top() + control->height());
  }
  TwipsSize size = sys_.outerSizeForClient(window_, right + kMargin, bottom + kMargin);
  if (sys_.outerSizeForClient(window_, right, bottom).width <= kWidth) size.width = kWidth;
  window_.move(window_.left(), window_.top(), size.width, size.height);
}

}  // namespace kav::editor
