// What a window shows a screen reader of the items it draws inside itself (picture buttons that
// are no child windows of their own).
//
// A program that wants its drawn buttons read gives its Window one of these
// (Window::setAccessibleItems). The platform then serves an accessible object for the window's
// client area whose children are the items: Windows' accessibility interface asks it for their
// number, names, places and states, and presses one on a reader's command. Portable C++17: the
// Win32 layer makes it real, host tests drive it directly.
//
// Contracts:
// - Items are numbered 0 to count() - 1, in the order a reader walks them. The set changes only
//   when the program says so through onChange (Change::Reordered).
// - Text is 8-bit ANSI, as the program holds it; the platform converts it to the system's
//   Unicode with the ANSI code page.
// - Everything runs on the user-interface thread. The platform never calls press() from inside
//   a question of the reader: it takes the press (takePress), posts it and runs it as a window
//   event of its own (runTakenPress), so a press may show message boxes, switch menus or end the
//   program like any click.
// - One press, one action: a reader's press is refused (takePress answers false, and the
//   platform tells the reader it failed) while a press is held, while a press taken before is
//   waiting to run, and while the previous press's work (its link opening, its message box)
//   still runs.
// - A Focus change is announced only for the items it is about: never for an item of a set that
//   is replaced before the announcement could be read.
// - Pressed is announced on each press and release of an item (by the mouse or a key), so a
//   reader hears "pressed" while it is held; Described when an item's description changes.
// - An item number outside 0 to count() - 1 is never passed in.
#pragma once

#include <functional>
#include <string>

namespace kav {

class Control;

class AccessibleItems {
 public:
  // What the program tells the platform, so that a reader speaks without being asked. (The
  // Win32 layer looks its events up by this order.)
  enum class Change {
    Focus,      // the keyboard selection moved to `item` (-1: to the window itself)
    Reordered,  // the items were replaced (another menu): count, names and places are new
    Renamed,    // the window's own name changed
    Pressed,    // `item` was pressed or released (its pressed() changed)
    Described,  // `item`'s description changed (it moved)
  };

  virtual ~AccessibleItems() = default;

  // The name of the window's client area, as a reader announces the window.
  virtual std::string windowName() = 0;
  virtual int count() = 0;
  // What the reader says for the item: where it leads.
  virtual std::string name(int item) = 0;
  // What the reader says of the item after its name and role; empty for nothing.
  virtual std::string description(int) { return std::string(); }
  // The control the item is drawn as; its place on the window is the item's place.
  virtual const Control& control(int item) = 0;
  // The keyboard selection is on the item.
  virtual bool selected(int item) = 0;
  // The item is held pressed (by the mouse or a key).
  virtual bool pressed(int item) = 0;
  // The name of what press() does, as a reader offers it.
  virtual std::string actionName() = 0;
  // Does what the keyboard's press of the item does.
  virtual void press(int item) = 0;
  // Selects the item as the keyboard's selection keys would (a reader's "take focus"); false
  // when refused, as those keys are while a press is held.
  virtual bool select(int item) = 0;
  // True while no press can be taken: one is held (by the mouse or a key), or the work of the
  // previous one (its link opening, its message box) is still running.
  virtual bool pressBusy() = 0;

  // The item the keyboard's selection is on; -1 for none.
  int selectedItem() {
    for (int item = 0; item < count(); ++item) {
      if (selected(item)) return item;
    }
    return -1;
  }

  // The platform: the window got the keyboard focus (back from a message box or an input box,
  // from another window, F6). The system tells a reader of the window itself; a selected item
  // is told after it, so the reader lands on the button, not on the window.
  void focusReturned() {
    ++focusesReturned_;
    const int item = selectedItem();
    if (item >= 0) changed(Change::Focus, item);
  }
  // How many times the window got the keyboard focus: a press's work that saw it change need not
  // tell the focus again.
  unsigned focusesReturned() const { return focusesReturned_; }

  // A reader asks for a press: true when it is taken (the platform then runs runTakenPress as
  // a window event of its own), false when it is refused (see the contracts above).
  bool takePress() {
    if (pressWaiting_ || pressBusy()) return false;
    pressWaiting_ = true;
    return true;
  }
  // Runs the press that takePress took, on `item`. Dropped when the item is gone (the items were
  // replaced meanwhile) or a press became busy meanwhile.
  void runTakenPress(int item) {
    pressWaiting_ = false;
    if (item < 0 || item >= count() || pressBusy()) return;
    press(item);
  }
  // The press that takePress took will not run (the window could take no input when it came).
  void dropTakenPress() { pressWaiting_ = false; }

  // Set by the platform (and by tests): run by the program for each change, with the item it
  // concerns (-1 for none).
  std::function<void(Change change, int item)> onChange;

 protected:
  void changed(Change change, int item = -1) {
    if (onChange) onChange(change, item);
  }

 private:
  bool pressWaiting_ = false;  // a press was taken and has not run yet
  unsigned focusesReturned_ = 0;
};

}  // namespace kav
