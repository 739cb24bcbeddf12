// The controls of a window that are real child windows of it: text boxes (EDIT), check boxes,
// option buttons and command buttons (BUTTON), horizontal scroll bars (SCROLLBAR) and frames
// (a window class of our own that draws a group box and the windowless controls inside it), and
// links (labels the keyboard reaches: a window class of our own over the label).
// Internal to platform/win32/; each Win32WindowPeer owns one.
//
// - A control inside a frame is a child window of the frame's window, placed relative to it.
// - Properties set by the program are mirrored into the child window. What the user does
//   reaches the model through the user...() members (TextBox::userEdited and userKeyPress,
//   CheckBox::userClicked,
//   OptionButton::userSelected, HScrollBar::userScrolled) and raiseClick, never echoed back.
// - Child windows keep the order in which they were made, which is also the Tab order; a hidden
//   frame that is shown goes on top of its siblings, so it covers the controls it is shown over.
// - A control that a visible frame above it covers whole (a sibling lying inside the frame's
//   rectangle, not one of the frame's own controls) is hidden for as long as it is covered: the
//   keyboard (Tab, mnemonics) and readers reach only what the author can see.
// - The keyboard focus never rests on a hidden control. A frame shown over the focus takes it
//   (its first control); a frame that hides with the focus inside gives it back to the control
//   that had it before the frame was shown, or else to the window's first control. A control
//   hidden with the focus passes it on to the next control.
// - A frame never closes: WM_CLOSE (which a multi-line text box sends its parent on Escape) does
//   nothing to it. In a multi-line text box Escape does nothing, and Tab and Shift+Tab move on
//   to the next and previous controls, as in a one-line box.
// - Text is ANSI; every child uses the system's dialog font (DEFAULT_GUI_FONT), made for the
//   window's DPI. Places and sizes are the model's, scaled by the window's DpiScale.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <utility>
#include <vector>

#include "platform/controls.h"

namespace kav::win32 {

class Win32WindowPeer;
class ControlAccessible;

class ChildWindows {
 public:
  explicit ChildWindows(Win32WindowPeer& peer);
  ~ChildWindows();
  ChildWindows(const ChildWindows&) = delete;
  ChildWindows& operator=(const ChildWindows&) = delete;

  // True for the kinds made real as child windows.
  static bool isChildWindowKind(ControlKind kind);
  // True for the controls made real as child windows: those kinds, and a label that is a link
  // (a window over the label the window draws, for the keyboard and readers).
  static bool isChildWindow(const Control& control);
  // Registers the frame and link window classes (once); false when the system refuses.
  static bool registerFrameClass();
  static bool registerLinkClass();

  // The control whose child window `hwnd` is; nullptr for none.
  Control* controlOf(HWND hwnd);
  // WM_GETOBJECT of a child window of our own class (a link): see controlGetObject.
  bool getObject(HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // That window goes: the object a reader was given answers no more.
  void forgetObject(HWND hwnd);

  // Makes the control's child window (and its frame's first, when that has none yet).
  void add(Control& control);
  void changed(Control& control, Property what);
  void remove(const Control& control);
  // The window's DPI changed: every child window placed and given its font again.
  void rescale();
  bool empty() const { return children_.empty(); }

  // A notification that a child sent to its parent (the top-level window or a frame):
  // WM_COMMAND and WM_HSCROLL. True when it was one of ours; the message is then handled.
  bool notify(UINT message, WPARAM wParam, LPARAM lParam);

  // The real window of a frame, nullptr when it has none.
  HWND windowOf(const Control& control) const;

  // WM_CTLCOLORSTATIC/WM_CTLCOLORBTN of `childWindow`: the brush of its background colour (an
  // option button's own colour, a locked text box's window colour), with `dc` set to it;
  // nullptr for the system's usual one.
  HBRUSH background(HDC dc, HWND childWindow);
  // The id of the window's default button (a command button straight on the window), 0 for
  // none: the answer to DM_GETDEFID, so that Enter presses it.
  int defaultButtonId() const;

 private:
  struct Child {
    Control* control;
    HWND hwnd;
    int id;
    bool covered = false;  // hidden because a visible frame above it covers it
    HWND focusBefore = nullptr;  // a frame: the focus when it was last shown
    ControlAccessible* accessible = nullptr;  // what a reader was given for it; nullptr: none
  };
  Child* findWindow(HWND hwnd);
  // Shows or hides the child's window as its visibility and cover say.
  void showWindow(const Child& child);
  // Works out again which controls the visible frames cover, and shows or hides them.
  void updateCover();
  bool covers(const Child& frame, const Child& child) const;
  // The focus after `frame` was shown or hidden, and after a control was hidden; `focusBefore`
  // is the focus before the change.
  void frameShown(Child& frame, HWND focusBefore);
  void frameHidden(const Child& frame, HWND focusBefore);
  void moveFocusOffHidden(HWND focusBefore);
  // The window's first control that takes the focus, nullptr for none.
  HWND firstTabStop() const;
  Child* find(const Control& control);
  const Child* find(const Control& control) const;
  HWND parentWindow(const Control& control);
  void create(Control& control);
  void place(const Child& child);
  // Property changes of a child's control: Bounds (a frame takes its controls along), Visible
  // (a frame shown or hidden moves the focus), a text box's Text and Caret.
  void moved(const Child& child);
  void shownOrHidden(const Child& child);
  void showText(const Child& child);
  void showCaret(const Child& child);
  void showCaption(const Child& child);
  void showValue(const Child& child);
  void showScrollRange(const Child& child);
  void showScrollPosition(const Child& child);
  void showAppearance(const Child& child);
  // The class procedure of every child window but a frame is wrapped by childProc: it answers
  // a reader's WM_GETOBJECT with the control's names (win32_accessible.h), and a text box tells
  // the model of each character typed (TextBox::userKeyPress) before it takes it.
  void subclassChild(HWND hwnd);
  static LRESULT CALLBACK childProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // childProc's part for a text box: the keys of a multi-line box, and each character typed.
  // `original`: the class procedure of the box.
  LRESULT textBoxMessage(Child& child, WNDPROC original, HWND hwnd, UINT message, WPARAM wParam,
                         LPARAM lParam);
  HBRUSH brushOf(COLORREF color);
  void userScrolled(Child& child, int request);

  Win32WindowPeer& peer_;
  std::vector<Child> children_;  // in creation order
  int nextId_ = 1000;
  bool echoSuppressed_ = false;  // the program is setting a value: no notification is the user's
  std::vector<std::pair<COLORREF, HBRUSH>> brushes_;  // solid brushes made for background colours
};

}  // namespace kav::win32
