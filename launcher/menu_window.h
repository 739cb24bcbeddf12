// The launcher's menu window, class MenuWindow (its window is named "Form1"): a background picture
// (Image1) and up to 20 picture buttons (the control array LButton), with the handlers that load a
// menu file, size and place the window, give the buttons their hover and pressed images and sounds,
// carry out a button's link and switch to another menu in the same window.
//
// Contracts:
// - Everything runs on the user-interface thread, one handler at a time. An event pass inside a
//   handler (Services::eventPass) may run other handlers before the first one goes on.
// - Places and sizes are twips; the menu file's pixels are converted with the screen's
//   twips-per-pixel factors (x and widths horizontal, y and heights vertical, the gap between
//   buttons by the layout direction).
// - Text is 8-bit ANSI, as the menu files hold it.
// - Files are named by full path: the program directory + "\" + the name in the menu file.
// - The program ends only through Services::endProgram, which never returns (in host tests it
//   throws; nothing here catches it).
//
// Who calls what: the platform builds a MenuWindow, attaches its window
// (Services::attachWindow) and runs window().load(), which runs Form_Load. From then on the
// platform's window events run the handlers below. The handlers and the variables are public so
// that tests and the benchmark can drive and read them exactly as the platform would.
//
// The source files, one job each: menu_window.cpp (the window as built, its geometry, the
// buttons' images and sounds under the pointer), menu_window_startup.cpp (Form_Load),
// menu_window_keys.cpp (the keyboard), menu_window_links.cpp (a click's link),
// menu_window_switch.cpp (the sub-menu switch), menu_accessible.cpp (what a screen reader is
// shown).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menufile/menu_rules.h"
#include "menufile/menu_document.h"
#include "platform/controls.h"
#include "platform/services.h"

namespace kav::launcher {

class MenuWindow {
  // First, so that they exist before the controls that belong to the window.
  Services& sys_;
  Window window_;

 public:
  // The most buttons a menu may hold; slots 0 to kMaxButtons - 1.
  static constexpr int kMaxButtons = menufile::kMaxButtons;

  // Builds the window as created, before start-up: caption empty, outer size 2190 x 0 twips at
  // 2040, 1500; Image1 at 0, 0, 975 x 375 twips, without picture; LButton(0) hidden, borderless,
  // taking the size of its picture, without picture. Wires every handler.
  explicit MenuWindow(Services& sys);
  ~MenuWindow();
  MenuWindow(const MenuWindow&) = delete;
  MenuWindow& operator=(const MenuWindow&) = delete;

  Window& window() { return window_; }

  // --- Handlers ---------------------------------------------------------------------------------
  // Start-up: root and previous-instance checks, "/R", reads "automenu.ini", builds the buttons,
  // loads the background, then sizes, places and shows the window topmost.
  void Form_Load();
  // Sets a maximized window back to its normal state.
  void Form_Resize();
  // The window closes: one event pass, then "exit.wav" synchronously and one more event pass
  // when that file is present. Never cancels the close.
  void Form_Unload();
  // The pointer moves over the background: no button under the mouse; normal images back.
  void Image1_MouseMove(int button, int shift, Twips x, Twips y);
  // The pointer left the window: the hover ends as a move over the background ends it.
  void Form_MouseLeave();
  // Mouse events of button slot `index`. The button, shift state and position are not used. A
  // slot that does not exist is ignored.
  void LButton_MouseDown(int index, int button, int shift, Twips x, Twips y);
  void LButton_MouseMove(int index, int button, int shift, Twips x, Twips y);
  void LButton_MouseUp(int index, int button, int shift, Twips x, Twips y);
  // A click (press and release of the primary button) on slot `index`: carries out its link.
  void LButton_Click(int index);

  // Keys, while the window has the keyboard focus. They move the selection over the visible
  // buttons and press the selected one through the mouse handlers above, so a key does exactly
  // what the pointer does:
  // - Down, Right, Tab: the next button; Up, Left, Shift+Tab: the previous one (wrapping
  //   round; from no selection the first or the last); Home, End: the first, the last. The
  //   button is entered as by the pointer (LButton_MouseMove): hover image, "over.wav".
  // - Enter or Space down: the selected button's MouseDown (pressed image); its release:
  //   MouseUp, then Click. Nothing selected: nothing pressed.
  // - Nothing moves while a press is held (by a key or the mouse), and a mouse press on a button
  //   while a key holds one does nothing, nor do its release and click. Keys with Ctrl or Alt,
  //   and every other key (Escape among them), do nothing; the release of the key that holds a
  //   button ends its press whatever else is down.
  void Form_KeyDown(int keyCode, int shift);
  void Form_KeyUp(int keyCode, int shift);
  // The focus went elsewhere while a key held a button pressed: the press ends with MouseUp
  // and without Click, as its release will not come.
  void Form_LostFocus();

  // --- Procedures shared by the handlers ---------------------------------------------------------
  // Shows every existing slot 0 to ButtNo with its normal image (loaded again from its Tag
  // path); then AllDefault = true. A slot whose image no longer loads keeps its picture; one
  // whose file is unchanged keeps its picture too and is not painted again.
  void ResetButtonImages();
  // Replaces the shown menu by the menu file NewINI (a name relative to the program directory)
  // and sets NewINI to its full path. A missing menu file, a 21st button and a missing button
  // image are reported and end the program; a missing background is reported and the old one
  // stays. Any other step that fails (a file that cannot be read, a missing line, a number line
  // without a value, a picture that does not load) stops the switch silently: the reader is
  // closed and what the switch changed before stays changed.
  void SwitchMenu();
  // Sizes the window so that its client area is exactly Image1 (with a caption, inside the
  // frame and title bar the system asks for; without, inside a one-pixel border) and places it
  // on the screen by DisplayPos.
  void FitMenuWindow();

  // --- Controls ----------------------------------------------------------------------------------
  // The background: takes the size of its picture.
  Image Image1;
  // The button slots. Slot 0 always exists (hidden when the menu has no button); slots 1 to
  // ButtNo exist after a completed load. Each slot's tag holds the full path of its normal image.
  ControlArray<PictureBox> LButton;

  // --- Variables of the window; all empty (0, "", false) until start-up sets them --------------
  double AlignVal = 0;    // orientation from menu line 7: 0 column, any other value a row
  double ButtonGap = 0;   // gap between neighbouring buttons, twips
  double BTop = 0;        // top of the first button, twips
  double BLeft = 0;       // left of the first button, twips
  double DisplayPos = 0;  // position code: 1 top-left, 2 top-right, 3 bottom-left,
                          // 4 bottom-right, anything else centred
  std::string ExitIt;     // exit flag, line 8 as written; ends after an open when it is 1
  std::string DriveLoc;   // the program directory followed by "\"
  // The part of the program directory that stands for the disc's drive: its first two
  // characters, or the folder a try of the editor names as the disc's root
  // (menufile::driveOfProgramDirectory). Set at start-up.
  std::string DiscDrive;
  std::string ActionStr;  // link of the button last clicked, as written
  std::string NewINI;     // menu file named by a sub-menu link; its full path after a switch
  std::string NewLogo;    // full path of the background bitmap
  std::int16_t ButtNo = 0;      // index of the last button slot; -1 for a menu without buttons
  std::int16_t ButtonMInd = 0;  // slot the pointer last entered; -1 for none
  std::int16_t YOffSet = 0;     // outer height (twips) of the window with a title bar and an
                                // empty client area, measured once at start-up; the window's
                                // size asks the system for its frame instead
  bool AllDefault = false;      // every button is known to show its normal image
  bool MouseHDown = false;      // a mouse button is held on a button
  std::array<std::string, kMaxButtons> ButtonLink;  // link of each slot, as written

  // --- The keyboard selection, shared with the pointer -------------------------------------------
  // The selected slot: the button the pointer last entered or a key selected; -1 for none (at
  // start-up, after a move over the background while no key holds a button, after a menu
  // switch). A release leaves it, so the next key goes on from the button just pressed.
  std::int16_t ButtonSel = -1;
  int KeyHeld = 0;              // key code of the key holding a button pressed; 0 for none
  std::int16_t KeyHeldInd = -1;  // the slot that key holds pressed
  bool MousePressIgnored = false;  // the last mouse press on a button came while a key held one

 private:
  // What a screen reader is shown of the buttons: one item for each shown button, in menu
  // order, named by where its link leads (launcher/menu_accessible.h). The window's accessible
  // items while the form lives.
  class Accessible;
  std::unique_ptr<Accessible> accessible_;
  // The slot a mouse or key press holds down; -1 for none.
  int pressedSlot_ = -1;
  // A click's work (LButton_Click: its link opening, its message box, a switch) is running.
  bool clickRunning_ = false;

  // Full path of a file in the program directory.
  std::string programFile(const std::string& name);
  // True when `index` names an existing slot.
  bool slotExists(int index) const;
  // The slots a key can select: those of 0 to ButtNo that exist and are shown, rising.
  std::vector<int> selectableSlots() const;
  // The slot a navigation key selects from ButtonSel; none for any other key.
  std::optional<int> keySelectionTarget(int keyCode, int shift) const;
  // Shows the picture at `path` in slot `index` when the file is present and holds a picture;
  // otherwise the slot keeps its current picture.
  void showImageIfPresent(int index, const std::string& path);
  // Shows in slot `index` the first of `names` that is present, as showImageIfPresent does;
  // nothing when none is.
  void showFirstPresentImage(int index, const std::vector<std::string>& names);
  // Shows `picture` in `slot` unless the slot shows that very picture already.
  void showInSlot(PictureBox& slot, const PicturePtr& picture);
  // Creates slot `index` as a hidden copy of slot 0 and places it after slot index - 1 (below it
  // in a column, right of it in a row, ButtonGap between).
  void loadSlotAfterPrevious(int index);
  // The start-up's reading of "automenu.ini": header, buttons, background.
  void loadStartMenu();
  // The last steps of start-up: size and place, topmost, mouse state reset, "start.wav", show.
  void completeStartUp();
  // SwitchMenu up to the end of the button list: the number of buttons read, or none at the
  // first step that fails.
  std::optional<int> readSubMenu();
};

}  // namespace kav::launcher
