// The menu under edit: every value the editor writes into a menu file, in one place.
//
// The control panel (Panel) owns the one instance. Its controls show it, the preview (Preview)
// lays it out, the drag, the nudge pad and the keys change it, WRITE writes it, and the undo
// history (UndoHistory) is a list of its states. No value is read back out of a control's
// caption, and neither window reaches into the other's controls for it.
//
// Places are twips, as the preview shows them; the gap is pixels, as the file holds it. Text is
// 8-bit ANSI, as the menu files hold it.
//
// A state costs what it changed: its texts are SharedText, so the present menu, the menu as
// last read or written and every state of the history share each text that no step changed,
// however long it is (a menu file may hold a line of many megabytes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/twips.h"

namespace kav::editor {

// A text that its copies share: copying one costs a pointer, whatever its length. What it holds
// never changes; assigning a text makes this copy hold the new one, and every other copy keeps
// the old. Compares by content, in constant time when both copies share their text.
//
// The count of copies is a plain number: the editor has one thread, and everything here runs
// on it.
class SharedText {
 public:
  SharedText() = default;
  SharedText(std::string text);  // NOLINT(google-explicit-constructor): a text is a text
  SharedText(const char* text) : SharedText(std::string(text)) {}  // NOLINT
  SharedText(const SharedText& other);
  SharedText& operator=(const SharedText& other);
  // A text of its own, made here rather than as a SharedText at each assignment; moved from
  // an rvalue, not copied.
  SharedText& operator=(const std::string& text);
  SharedText& operator=(std::string&& text);
  SharedText& operator=(const char* text) { return *this = std::string(text); }
  ~SharedText();

  const std::string& str() const;
  operator const std::string&() const { return str(); }  // NOLINT
  bool empty() const { return str().empty(); }
  void clear() { *this = SharedText(); }
  std::size_t size() const { return str().size(); }
  // True when this copy and `other` hold the very same text, not only equal ones.
  bool shares(const SharedText& other) const { return held_ == other.held_; }

  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.held_ == b.held_ || a.str() == b.str();
  }
  friend bool operator!=(const SharedText& a, const SharedText& b) { return !(a == b); }

 private:
  struct Held;
  Held* held_ = nullptr;  // null for the empty text
};

struct MenuUnderEdit {
  static constexpr int kSlots = 20;

  SharedText caption;                  // line 1; empty: no title bar
  SharedText background = "logo.bmp";   // line 2, a file name in the menu's folder
  int position = 0;                    // line 3: 0 centred, 1 to 4 the corners
  int gap = 5;                         // line 4, pixels, 0 to 100
  Twips firstTop = 120;                // line 5, the first button's top in the preview
  Twips firstLeft = 120;               // line 6, its left
  // Line 7: 0 a column ("Horizontal"), 1 a row ("Vertical"). A new menu is a column, so the
  // file always holds 0 or 1 here.
  std::int32_t orientation = 0;
  int exitFlag = 0;                    // line 8: 0 unticked, 1 ticked, 2 greyed
  SharedText reserved1;                // lines 9 and 10, kept exactly as read
  SharedText reserved2;
  int count = 1;                       // the number of buttons written, 1 to 20
  // Each slot's image file name and link. Slots at or above `count` keep theirs, so raising the
  // count again brings them back.
  std::array<SharedText, kSlots> images;
  std::array<SharedText, kSlots> links;

  // Out of line: a copy is 44 texts, and the editor copies states in many places.
  MenuUnderEdit();
  MenuUnderEdit(const MenuUnderEdit& other);
  MenuUnderEdit& operator=(const MenuUnderEdit& other);
  ~MenuUnderEdit();

  bool operator==(const MenuUnderEdit& other) const;

  // The order of the buttons, each false (and nothing changed) when the menu cannot so change:
  // a new button before button `slot` (below the count, which is under kSlots), with its
  // picture and without a link (it closes the menu until the author gives it one); button
  // `slot` removed (of more than one); buttons `slot` and `slot + 1` (both below the count)
  // swapped. The slots above the count keep their entries, moved along with the others.
  bool insertButtonBefore(int slot);
  bool removeButton(int slot);
  bool swapWithNext(int slot);
  bool operator!=(const MenuUnderEdit& other) const { return !(*this == other); }
};

// The states of the menu under edit the author can go back and forth between: Ctrl+Z and
// Ctrl+Y. The present state is always the last one recorded (or the one undo or redo went to).
class UndoHistory {
 public:
  // At least this many steps can be undone; older ones are forgotten first.
  static constexpr std::size_t kSteps = 200;

  // Forgets every step: `state` is the only one (a menu file was read).
  void reset(const MenuUnderEdit& state);

  // The author's change led to `state`. Nothing happens when it equals the present state. A
  // change of the same `kind` right after the last one (a caption typed letter by letter)
  // replaces that step instead of adding one; kind 0 never merges. Every step undone before
  // is then gone (no redo).
  void record(const MenuUnderEdit& state, int kind = 0);

  bool canUndo() const { return present_ > 0; }
  bool canRedo() const { return present_ + 1 < states_.size(); }
  // The state one step back or forward, which becomes the present one; the present one when
  // there is none.
  const MenuUnderEdit& undo();
  const MenuUnderEdit& redo();
  const MenuUnderEdit& present() const { return states_[present_]; }
  // The state `offset` steps from the present one (-1 the one undo goes to, 1 the one redo
  // goes to); there must be one.
  const MenuUnderEdit& neighbour(int offset) const { return states_[present_ + offset]; }

 private:
  std::vector<MenuUnderEdit> states_{MenuUnderEdit()};
  std::size_t present_ = 0;
  int lastKind_ = 0;  // the kind of the step that made the present state; 0 after undo or redo
};

}  // namespace kav::editor
