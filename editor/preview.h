// The editor's preview window, class Preview (its window is named "Form1"): the menu under edit as
// the launcher will show it, the background picture (Image1) with the button slots (the control
// array LButton) laid out over it and the whole window at the chosen place on the screen.
//
// Contracts:
// - Places and sizes are twips; the gap is stored in pixels and converted with the factor of the
//   layout direction (menufile/menu_rules.h).
// - The menu it shows is the panel's menu under edit (Panel::menu, editor/menu_under_edit.h):
//   it lays that out, and the drag changes it through the panel.
// - Everything runs on the user-interface thread, one handler at a time.
//
// Who calls what: the panel creates it during its start-up (attach, then load), hidden, and
// calls RelayoutPreview's steps from RefreshPreview. The mouse handlers of the slots call
// RelayoutPreview.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/services.h"

namespace kav::editor {

class Panel;

class Preview {
  // First, so that they exist before the controls that belong to the window.
  Services& sys_;
  Panel& panel_;
  Window window_;

 public:
  // The number of button slots, 0 to kSlots - 1.
  static constexpr int kSlots = 20;
  // Outer size of the window as created, twips.
  static constexpr Twips kCreatedWidth = 4020;
  static constexpr Twips kCreatedHeight = 3300;
  // Place of slot 0 as created, twips.
  static constexpr Twips kFirstSlotLeft = 120;
  static constexpr Twips kFirstSlotTop = 120;

  // Builds the window as created: no caption (so no title bar), a fixed single border, outer
  // size 4020 x 3300 twips; Image1 at 0, 0 with the "NO IMAGE" placeholder; Image2 hidden;
  // LButton(0) at 120, 120 with the default button picture, borderless, taking its picture's
  // size.
  Preview(Services& sys, Panel& panel);
  ~Preview();
  Preview(const Preview&) = delete;
  Preview& operator=(const Preview&) = delete;

  Window& window() { return window_; }

  // --- Handlers ---------------------------------------------------------------------------------
  // Creation: copies slot 0's picture into Image2 and creates slots 1 to 19 as hidden copies of
  // slot 0.
  void Form_Load();

  // The mouse on the slots. Only slot 0 is dragged: every move it reports counts, and from the
  // 7th counted move since the press on it, with the button still down, its centre jumps to the
  // pointer. A press on slot 0 starts the count again, so moves made over it before the press
  // never make a click a drag. A release on any slot lays the preview out again.
  void LButton_MouseDown(int index, int button, int shift, Twips x, Twips y);
  void LButton_MouseMove(int index, int button, int shift, Twips x, Twips y);
  void LButton_MouseUp(int index, int button, int shift, Twips x, Twips y);
  // A click on slot `index` that ends no drag asks for the button's image, then for its link.
  void LButton_Click(int index);

  // Keys, while the preview has the keyboard focus (F6 from the panel):
  // - Down, Right, Tab: the next shown button; Up, Left, Shift+Tab: the previous one (wrapping
  //   round; from no selection the first or the last); Home, End: the first, the last. The
  //   selection shows as the window's focus rectangle (ButtonSel).
  // - Enter or Space: presses the selected button, as a mouse button does; its release does
  //   what a click does (EditButton). While it is held no other key does anything.
  // - Ctrl+arrows: the first button moves one pixel that way, Ctrl+Shift+arrows ten; the others
  //   line up after it, and each key is one undo step (Panel::NudgeByKey).
  // - Nothing while a mouse button is held on a slot; Alt with any key, and other keys, do
  //   nothing here (the panel's shortcuts are asked first).
  void Form_KeyDown(int keyCode, int shift);
  void Form_KeyUp(int keyCode, int shift);
  // The focus went elsewhere while a key held a button: the press ends without its click.
  void Form_LostFocus();
  // What a click on slot `index` does, without the drag's swallowed click: asks for the
  // button's image, then for its link; one undo step.
  void EditButton(int index);
  // The context menu of button `slot`: a release of the right mouse button on it (that ends no
  // drag), or Shift+F10 or the menu key on the selected one (ShowSelectedButtonMenu); its top
  // left corner at (x, y), twips in the window. "Insert a button before", "Remove this button",
  // "Move up" and "Move down" in a column ("Move left", "Move right" in a row), each greyed when
  // the menu cannot so change. The button is selected first; the one chosen is carried out
  // (ButtonMenu_Click).
  void ShowButtonMenu(int slot, Twips x, Twips y);
  void ShowSelectedButtonMenu();
  enum ButtonCommand { kInsertBefore = 1, kRemoveButton, kMoveBack, kMoveOn };
  // One undo step: the menu's buttons in their new order (the count follows), the selection on
  // the button the command was about (the new one; the one after a removed one), which a screen
  // reader hears with the buttons' new order. Nothing for a command the menu cannot carry out.
  void ButtonMenu_Click(int slot, int command);

  // --- Procedures -------------------------------------------------------------------------------
  // Sizes the window from Image1, lays the slots out and places the window. Touches neither the
  // background, slot 0's visibility, the panel's NoImage and Dirty, nor the window's visibility.
  void RelayoutPreview();
  // The window's outer size becomes Image1's size; nothing is added for border or title bar.
  void SetPreviewSize();
  // Slot 0 at the first button's place of the menu under edit.
  void ShowFirstButton();
  // Slot 0 at its place, borders (exactly on slots whose link is empty) and places of slots 1
  // to count - 1 after slot 0, each shown; the other slots hidden. Slot 0's visibility stays.
  void LayOutSlots();
  // Places the window on the screen by the panel's position option.
  void PlaceWindow();
  // The window back as created and loaded, for another menu: the "NO IMAGE" placeholder at
  // the created size, every slot with the default button picture and no border, slot 0 shown
  // and the others hidden, no selection, no drag. Places and the window's place stay.
  void ShowAsCreated();

  // --- Controls ----------------------------------------------------------------------------------
  Image Image1;  // the background, taking the size of its picture
  Image Image2;  // hidden; holds the default button picture
  ControlArray<PictureBox> LButton;  // the button slots, 0 to kSlots - 1; 0 is dragged

  // --- Variables of the window ------------------------------------------------------------------
  std::int16_t MouseHDown = 0;  // 2 while a mouse button is held on a slot, else 0
  int ButtonSel = -1;           // the slot the keyboard's selection is on; -1 for none
  std::int32_t XCount = 0;      // moves reported by slot 0 since the last press on it or release
  bool MovedIt = false;         // slot 0 was dragged: the next click on a slot is swallowed

 private:
  // The link loop of a click: asks until it has a link or a confirmed blank one.
  std::string askForLink(const std::string& previousLink);
  // The slots a key can select: those below the count that are shown, rising.
  std::vector<int> selectableSlots() const;
  // The keyboard's selection goes to `slot` (-1: none), shown by the focus rectangle; told to a
  // reader when `announce`.
  void selectSlot(int slot, bool announce);

  // What a screen reader is shown of the slots (editor/preview_accessible.h): one push button
  // for each shown button, named by its picture and its link.
  class Accessible;
  std::unique_ptr<Accessible> accessible_;
  bool editing_ = false;  // EditButton's boxes are open
  int mouseSlot_ = -1;    // the slot a mouse button is held on; -1 for none
  int keyHeld_ = 0;       // key code of the key holding a button pressed; 0 for none
  int keyHeldSlot_ = -1;  // the slot that key holds
};

}  // namespace kav::editor
