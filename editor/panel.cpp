// The panel's handlers: its controls' changes into the menu under edit, undo and redo, the
// Information frame, the readme, EXIT and the closing of the editor.
#include "editor/panel.h"

#include <algorithm>
#include <string>

#include "editor/message_text.h"
#include "editor/panel_messages.h"

namespace kav::editor {

namespace {

// Where the caret goes when a text box's text goes from `before` to `after` by undo or redo:
// the end of the part that differs in `after`, as Windows' own undo in an edit box leaves it.
// Never inside a double-byte character.
std::size_t caretAfterChange(const std::string& before, const std::string& after,
                             const LeadBytePredicate& isLeadByte) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::size_t end = after.size() - suffix;
  // Whole characters from the start, up to the first boundary at or after `end`.
  std::size_t at = 0;
  while (at < end) at += isLeadByte(static_cast<unsigned char>(after[at])) ? 2 : 1;
  return std::min(at, after.size());
}

// Kinds of change that merge into one undo step while they follow each other (see
// UndoHistory::record): a text typed letter by letter.
constexpr int kCaptionTyped = 1;
constexpr int kBackgroundTyped = 2;

}  // namespace

std::string Panel::programFile(const std::string& name) {
  return sys_.programDirectory() + "\\" + name;
}

void Panel::Form_Resize() {
  if (!hasPreview()) return;
  if (window_.windowState() == Window::State::Minimized) {
    preview_->window().hide();
  } else {
    preview_->window().setVisible(true);
  }
  if (window_.windowState() == Window::State::Maximized) {
    window_.setWindowState(Window::State::Normal);
  }
}

// Closing the panel ends the program at once, the preview with it.
void Panel::Form_Unload() { sys_.endProgram(); }

bool Panel::Form_CloseRequest() { return mayEndWithoutWriting(); }

void Panel::PreviewCloseRequest() {
  if (Form_CloseRequest()) sys_.unloadWindow(window_);
}

bool Panel::mayEndWithoutWriting() {
  if (askingToScrap_) return false;
  if (!Dirty) return true;
  askingToScrap_ = true;
  const int answer =
      showMessage(sys_, "Are you sure you want to exit without Writing INI?",
                  mb::kYesNoQuestion + kDefaultButton2, "Confirm Scrap Modifications");
  askingToScrap_ = false;
  return answer == mb::kResultYes;
}

void Panel::MenuChanged(int kind) {
  if (showingState_ || loading_) return;
  history_.record(menu, kind);
  Dirty = menu != saved_;
}

void Panel::ChangeButtons(const MenuUnderEdit& next) {
  showState(next);
  MenuChanged();
}

bool Panel::Undo(const Control* focus) {
  if (!history_.canUndo()) return false;
  showState(history_.undo());
  tellStep("Undo: ", menu, history_.neighbour(1), focus);
  return true;
}

bool Panel::Redo(const Control* focus) {
  if (!history_.canRedo()) return false;
  showState(history_.redo());
  tellStep("Redo: ", history_.neighbour(-1), menu, focus);
  return true;
}

void Panel::showState(const MenuUnderEdit& state) {
  const MenuUnderEdit shown = menu;
  showingState_ = true;
  menu = state;
  // Each control takes its value; the handlers that run find the menu already so. A text box
  // whose text changes has its caret where the change ends, so that typing goes on there.
  const LeadBytePredicate& isLeadByte = isLeadByte_;
  for (TextBox* box : {&Text6, &Text1}) {
    const std::string& text = box == &Text6 ? state.caption.str() : state.background.str();
    if (box->text() == text) continue;
    const std::size_t caret = caretAfterChange(box->text(), text, isLeadByte);
    box->setText(text);
    box->setCaret(caret);
  }
  Option1[state.position].setValue(true);
  HScroll2.setValue(state.gap);
  HScroll1.setValue(state.count);
  Option2[state.orientation == 0 ? 0 : 1].setValue(true);
  Check1.setValue(state.exitFlag);
  menu = state;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (shown.images[slot] == state.images[slot]) continue;
    // The slot shows its image, or the default picture when that does not load.
    PicturePtr picture = state.images[slot].empty()
                             ? nullptr
                             : sys_.loadPicture(programFile(state.images[slot]));
    preview_->LButton[slot].setPicture(picture ? picture : preview_->Image2.picture());
  }
  preview_->ShowFirstButton();
  RefreshPreview();
  showingState_ = false;
  Dirty = menu != saved_;
}

// --- Panel handlers ------------------------------------------------------------------------------

void Panel::HScroll1_Change() {
  menu.count = HScroll1.value();
  Label2.setCaption(std::to_string(menu.count));
  RefreshPreview();
  MenuChanged();
}

void Panel::HScroll2_Change() {
  menu.gap = HScroll2.value();
  Label4.setCaption(std::to_string(menu.gap));
  RefreshPreview();
  MenuChanged();
}

void Panel::Text6_Change() {
  menu.caption = Text6.text();
  preview_->window().setCaption(menu.caption);
  // A title bar that comes or goes changes the preview's frame, and so its size and place.
  preview_->RelayoutPreview();
  activatePanel();
  MenuChanged(kCaptionTyped);
}

void Panel::Text1_Change() {
  // A name whose file is missing is a change too: WRITE writes it.
  menu.background = Text1.text();
  if (isPresent(sys_, programFile(menu.background))) {
    NoImage = true;
    RefreshPreview();
  }
  activatePanel();
  MenuChanged(kBackgroundTyped);
}

void Panel::Check1_Click() {
  menu.exitFlag = Check1.value();
  MenuChanged();
}

void Panel::Option1_Click(int index) {
  menu.position = index;
  RefreshPreview();
  MenuChanged();
}

void Panel::Option2_Click(int index) {
  menu.orientation = index;
  RefreshPreview();
  MenuChanged();
}

void Panel::Label8_Click() { Frame4.setVisible(true); }

void Panel::Command4_Click() { Frame4.setVisible(false); }

void Panel::refusePathCharacter(int keyAscii, const char* whereToPutIt, bool& leadPending) {
  // A double-byte character comes as its lead byte, then its trail byte, which may be any
  // byte from 0x40 on, "\\" among them (as in the Japanese code page's "\x83\x5C").
  if (leadPending) {
    leadPending = false;
    return;
  }
  if (keyAscii >= 0 && keyAscii <= 0xFF && sys_.isLeadByte(static_cast<unsigned char>(keyAscii))) {
    leadPending = true;
    return;
  }
  if (keyAscii != '\\' && keyAscii != '/' && keyAscii != ':') return;
  showMessage(sys_, joined({"You cannot enter path information into this box\r\n"
                            "So just don't you try...\r\n\r\n",
                            whereToPutIt, "\r\ndirectory where this program is, Sorry."}));
  // The key press is not cancelled: the character goes into the box when this handler returns,
  // and the Backspace that arrives after it takes it out again.
  sys_.sendBackspace();
}

void Panel::Text1_KeyPress(int keyAscii) {
  refusePathCharacter(keyAscii, "You have to move the image to the", text1LeadPending_);
}

void Panel::Text5_KeyPress(int keyAscii) {
  refusePathCharacter(keyAscii, "You have to save the INI file to the", text5LeadPending_);
}

void Panel::Check2_Click() { Text5.setEnabled(Check2.value() != 1); }

void Panel::Command6_Click() {
  const std::string readme = programFile("kavread.txt");
  if (!isPresent(sys_, readme)) {
    showMessage(sys_, "Readme File is missing, please visit our site to get the latest version.");
    return;
  }
  // Its result is not looked at: when the shell fails, nothing is shown.
  sys_.shellExecute(window_, readme, "", shell::kShowMaximized);
}

void Panel::Command1_Click() {
  if (mayEndWithoutWriting()) sys_.unloadWindow(window_);
}

}  // namespace kav::editor
