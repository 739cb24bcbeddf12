// The editor's control panel, class Panel (its window is named "Form2"): one control for each value
// of the menu under edit, the nudge pad, the Information frame, WRITE and EXIT. Its load handler is
// the editor's start-up: it creates the preview (Preview), places itself topmost at the left edge
// of the screen, reads the menu file into its controls (each control's handler runs as it is set,
// as for the author's own change) and gives the first-use information.
//
// Contracts:
// - Places and sizes are twips; the menu file's pixels are converted with the screen's
//   twips-per-pixel factors.
// - Text is 8-bit ANSI, as the menu files hold it.
// - Files are named by full path: the program directory + "\" + the name. The first-use flag
//   file is the bare name "KAVprog.ini", so it lies in the current working directory.
// - The program ends only through Services::endProgram (in host tests it throws).
// - The menu under edit is `menu` (editor/menu_under_edit.h): each control's handler puts its
//   value there and calls MenuChanged, which records the undo step and sets Dirty; the preview
//   lays `menu` out and WRITE writes it. Undo and redo show a recorded state in every control.
//
// Who calls what: the platform builds a Panel, attaches its window and runs window().load().
// From then on the platform's window events run the handlers below. Handlers and variables are
// public so that tests drive and read them as the platform would.
//
// The source files, one job each: panel_layout.cpp (the controls as built), panel_startup.cpp
// (Form_Load and the reading of a menu file), panel.cpp (the controls' handlers, undo and redo,
// closing), panel_preview.cpp (the preview's refresh and the first button's place),
// panel_nudge.cpp (the nudge pad), panel_write.cpp (WRITE), panel_commands.cpp (the keys and the
// system menu's commands).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/preview.h"
#include "editor/known_files.h"
#include "editor/menu_under_edit.h"
#include "formats/ansi_chars.h"
#include "menufile/menu_document.h"
#include "menufile/menufile.h"
#include "platform/controls.h"
#include "platform/services.h"

namespace kav::editor {

// The file-name part of the editor's command line: the characters after its last "\" or ":",
// or the whole line when it holds neither ("C:\menus\sub.ini" and "A:sub.ini" give "sub.ini";
// "C:\menus\" gives ""). Walks whole characters: a trail byte of a double-byte character is
// never a separator.
std::string commandLineFileName(const std::string& commandLine,
                                const LeadBytePredicate& isLeadByte);

// The menu file path the editor's command line names. Windows puts a path that holds a blank
// in double quotes when it starts a program with it (a file dropped on the program, "Open
// with", a shortcut): a line that begins and ends with a double quote loses that one pair.
// Every other line is the path as it is, blanks and any other quote included.
std::string commandLinePath(const std::string& commandLine);

class Panel {
  // First, so that they exist before the controls that belong to the window.
  Services& sys_;
  Window window_;
  // The system's lead bytes (leadBytesOf(sys_)), made once for every handler that walks text.
  const LeadBytePredicate isLeadByte_;

 public:
  static constexpr int kSlots = Preview::kSlots;
  // Outer size of the panel as laid out, twips. Start-up gives the panel the height its
  // controls need under this system's title bar and borders (fitToControls), and this width
  // unless a control would be cut by it.
  static constexpr Twips kWidth = 3135;
  static constexpr Twips kHeight = 7545;
  // The margin the controls leave at the panel's left and top edges, twips; start-up leaves as
  // much below the lowest control, and right of the rightmost one when the width must grow.
  static constexpr Twips kMargin = 120;

  // Builds the panel with every control at its place, caption, range and start value, and wires
  // the handlers. The preview does not exist until Form_Load.
  explicit Panel(Services& sys);
  ~Panel();
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  Window& window() { return window_; }
  // The preview; exists from Form_Load on.
  Preview& preview() { return *preview_; }
  bool hasPreview() const { return preview_ != nullptr; }

  // --- Handlers ---------------------------------------------------------------------------------
  // Start-up: the menu file, the preview, the panel's place, the reading, the first use.
  void Form_Load();
  // Minimized: the preview hides; otherwise it shows. Maximized: back to normal.
  void Form_Resize();
  // Ends the program at once; asks nothing and writes nothing.
  void Form_Unload();
  // The author closes the panel (its close box, Alt+F4, the system menu): while Dirty is true,
  // EXIT's question first. True lets the panel close, which ends the program.
  bool Form_CloseRequest();
  // The author closes the preview (Alt+F4): the same as closing the panel. The preview itself
  // never closes on its own.
  void PreviewCloseRequest();
  void HScroll1_Change();  // the count: Label2 shows it, the preview is refreshed
  void HScroll2_Change();  // the gap: Label4 shows it, the preview is refreshed
  // The caption: unsaved work; the preview's caption follows; the panel is activated.
  void Text6_Change();
  // The background name: unsaved work, even when its file is missing; reloaded when present.
  void Text1_Change();
  void Check1_Click();     // the exit flag: unsaved work
  void Option1_Click(int index);  // the position: the preview is refreshed
  void Option2_Click(int index);  // the orientation = index; the preview is refreshed
  void Label8_Click();     // "More Info": shows the Information frame
  void Command4_Click();   // hides the Information frame
  // A character typed into the background name (Text1) or the file name (Text5): "\", "/" and
  // ":" are refused with a message, and a Backspace keystroke removes the character again.
  void Text1_KeyPress(int keyAscii);
  void Text5_KeyPress(int keyAscii);
  void Check2_Click();     // "Default": Text5 is enabled only while it is not ticked
  // A key on the nudge pad (one Tab stop): the arrows move the first button one pixel (with
  // Shift kBigKeyStep), as Ctrl+arrows on the preview do; Enter or Space gives the centre
  // cell's hint.
  void Frame1_KeyDown(int keyCode, int shift);
  // The pixels of one step of Shift+arrows on the pad and Ctrl+Shift+arrows on the preview.
  static constexpr int kBigKeyStep = 10;
  // An arrow key moves the first button `pixels` that way; the others line up after it, and
  // each key is one undo step. False for any other key.
  bool NudgeByKey(int keyCode, int pixels);
  // The nudge pad: a press starts the 40 ms repeat (the centre cell gives a hint instead of a
  // direction), the release stops it and refreshes the preview; each tick makes one step of
  // the first button, at tick 1 and from tick 10 on.
  void Nudge_MouseDown(int index, int button, int shift, Twips x, Twips y);
  void Nudge_MouseUp(int index, int button, int shift, Twips x, Twips y);
  void Timer1_Timer();
  void Command6_Click();   // "View Readme File": opens kavread.txt, or says it is missing
  void Command1_Click();   // EXIT: asks first while Dirty is true
  void Command2_Click();   // WRITE: writes the menu file

  // --- Procedures shared by the handlers ---------------------------------------------------------
  // Loads the background when it must, lays the slots out, places and shows the preview; or,
  // when the background went missing, hides every slot once. Changes nothing of the menu.
  void RefreshPreview();
  // When no pixel of the first button lies on the background (on any side, negative places
  // too), brings it onto it and says so: each coordinate that lies outside becomes the nearest
  // whole pixel at which the button, as the launcher shows it (without the border that marks a
  // button without a link), lies wholly on the background, flush with its edge (0 when the
  // button is larger than it); a coordinate already inside stays. The named background is
  // loaded first when the preview does not show it yet, so the button is measured against it.
  void PullButtonsOnForm();

  // A handler changed `menu`: records the step for undo and sets Dirty to whether the menu
  // differs from the one last read or written. `kind` merges a run of changes of one kind into
  // one step (UndoHistory::record). Nothing is recorded while a state is being shown.
  void MenuChanged(int kind = 0);
  // The first button goes to (left, top), twips, in the menu and in the preview (a drag or a
  // nudge step); no undo step yet: the release makes it one.
  void MoveFirstButton(Twips left, Twips top);
  // The buttons' order changed (the preview's context menu): `next` shown in every control and
  // in the preview, one undo step.
  void ChangeButtons(const MenuUnderEdit& next);
  // Ctrl+Z and Ctrl+Y: the menu goes one step back or forward, in every control and in the
  // preview, and a screen reader is told which ("Undo: screen place, Bottom right"). `focus`
  // is the control that has the keyboard: an option button the step leaves unselected gives it
  // to the one of its group the step selected. False when there is no such step.
  bool Undo(const Control* focus = nullptr);
  bool Redo(const Control* focus = nullptr);
  // What `later` holds that `earlier` does not, as a reader is told of the step between them:
  // the first value that differs in the panel's order, by a plain name ("screen place, Bottom
  // right", "first button's place, left 79, top 108"); empty when they are the same.
  std::string stepName(const MenuUnderEdit& earlier, const MenuUnderEdit& later);

  // --- Commands on keys and on the panel's system menu (panel_commands.cpp) ---------------------
  // Ids of the panel's system menu items.
  enum Command { kUndo = 1, kRedo, kOpenMenu, kChooseBackground, kTryInLauncher, kDiscRoot };
  // The keys of both windows, wherever the focus is: Ctrl+Z undo, Ctrl+Y and Ctrl+Shift+Z redo,
  // Ctrl+O open another menu, F5 try the menu in the launcher; in the background field F4 and
  // Alt+Down choose its picture. True when the key was one of them.
  bool Shortcut(int keyCode, int shift, const Control* focus);
  void SystemMenu_Click(int id);
  // F5: the menu in the real launcher, kavrun.exe of the folder the menu is written to, as the
  // burnt disc will show it: when the disc's root is not the root of its drive, the launcher is
  // told that folder (menufile::tryCommandLine), so that its "\" and "%" links resolve from
  // there. Unsaved changes are written first when the author says so (Yes), left out (No: the
  // file as last written) or nothing happens (Cancel). A launcher of the last try still shown
  // closes first.
  void TryInLauncher();
  // The disc's root: the folder that becomes the root of the burnt disc, where a "\" link
  // starts. The one the author named (ChangeDiscRoot), else found from the menu's folder
  // (findDiscRoot: the nearest folder at or above it holding an autorun.inf, else the parent of
  // the launcher's folder, the program directory).
  std::string discRoot();
  // The system menu's "Disc's root...": shows the disc's root and how it was found; another
  // folder at or above the menu's folder typed in becomes it, an empty answer finds it again.
  void ChangeDiscRoot();
  // Ctrl+O: another menu file, chosen in the Open dialog, read as the command line's would be
  // (so WRITE writes its name in the program directory); asks first while there are unsaved
  // changes. The undo history starts anew.
  void OpenMenu();
  // F4 in the background field: its picture chosen in the Open dialog.
  void ChooseBackground();
  // The Open dialog for a picture, started in the menu's folder: the plain name the menu then
  // names, after a copy into that folder (with its hover and pressed pictures when
  // `withStates`) for a picture from elsewhere; nothing when the author cancels or declines.
  std::optional<std::string> ChoosePicture(const char* title, bool withStates);
  // The Open dialog for a link's target: the link of the launcher's forms (linkForChosenFile)
  // for the disc's root. A file outside the disc is offered to be copied into a folder of the
  // disc (the launcher's folder unless the author names another) and linked there; declined,
  // it is linked where it is only when the author insists (No the default).
  std::optional<std::string> ChooseLink();

  // A menu file's name the launcher will not open as a menu was typed (`typed`, in the link box
  // or as the INI File Name): says why and offers `offered`, the auto... name. True for Yes.
  bool askForSubMenuName(const std::string& typed, const std::string& offered, const char* title);
  // A button's link names a sub-menu file (auto...ini) that is not in the menu's folder: offers
  // to make it. Yes writes this menu (asking first as F5 does while there are unsaved changes),
  // then shows a new menu of that name: this menu's header, one button with this menu's first
  // picture, linked back to this menu; unsaved, nothing to undo.
  void OfferToMakeSubMenu(const std::string& link);

  // The kinds of the Open dialog's choices; each starts in the folder of the last file chosen
  // of its kind while the editor runs, the first one in the menu's folder.
  enum class ChoiceKind { Picture, Link, Menu };

  // The menu file's text as WRITE composes it from the panel and the preview.
  std::string ComposeMenuText();
  // Where WRITE writes: "automenu.ini" while Check2 is ticked, else Text5's name, in the
  // program directory.
  std::string WritePath();

  // The button count, the gap in pixels and the position code of the menu under edit.
  int buttonCount() const { return menu.count; }
  int buttonGap() const { return menu.gap; }
  int positionCode() const { return menu.position; }

  // --- Controls, in the order they are made (also the Tab order) ---------------------------------
  Label Label1;                      // "No of Buttons"
  Label Label2;                      // the button count's value
  HScrollBar HScroll1;               // the button count, 1 to 20
  Label Label3;                      // "Gap between Buttons"
  Label Label4;                      // the gap's value
  HScrollBar HScroll2;               // the gap in pixels, 0 to 100
  Label Label7;                      // "Bitmap to be used*"
  Label Label8;                      // "More Info", the blue link to the Information frame
  TextBox Text1;                     // the background picture's name
  CommandButton Command7;            // "...": the background chosen in the Open dialog (F4)
  Label Label5;                      // "Caption (Blank = No Title Bar)"
  TextBox Text6;                     // the menu's caption
  CheckBox Check1;                   // "Exit when any button is clicked"
  Frame Frame5;                      // "Button Orientation"
  ControlArray<OptionButton> Option2;  // "Horizontal" (0), "Vertical" (1)
  Label Label13;                     // "INI File Name"
  CheckBox Check2;                   // "Default": WRITE writes automenu.ini
  TextBox Text5;                     // the menu file's name WRITE writes
  Frame Frame1;                      // "Buttons": the nudge pad
  ControlArray<Image> Nudge;         // the pad's nine cells, 0 to 8 row by row; 4 the centre
  Frame Frame2;                      // "Where?": the menu's place on the screen
  Shape Shape2;                      // the drawn screen
  Shape Shape1;                      // the drawn screen's stand
  Line Line1;                        // the drawn stand's foot
  ControlArray<OptionButton> Option1;  // the position code, 0 centre to 4 bottom right
  CommandButton Command2;            // "WRITE"
  CommandButton Command1;            // "EXIT"
  Frame Frame4;                      // "Information"
  TextBox Text4;                     // the help text
  CommandButton Command4;            // "Thanks, I'm done reading this..."
  CommandButton Command6;            // "View Readme File"
  Timer Timer1;                      // the nudge pad's 40 ms repeat

  // --- Variables of the window --------------------------------------------------------------------
  // The menu under edit: what the controls show, the preview lays out and WRITE writes.
  MenuUnderEdit menu;
  int Indexnudge = 0;    // the nudge arrow last pressed, 0 to 8
  std::int16_t L = 0;    // tick counter of the nudge repeat
  bool NoImage = false;  // the background must be loaded as soon as its file is present
  bool Dirty = false;    // the menu differs from the one last read or written

 private:
  std::string programFile(const std::string& name);
  // RefreshPreview's load: when NoImage is true and the background `path` names is present,
  // loads it into the preview (the placeholder when it holds no picture), sizes the preview to
  // it and runs one event pass; NoImage is then false when a picture was loaded.
  void loadBackground(const std::string& path);
  // Reads the menu file at `path` into the controls, line by line (start-up, skip mode), and
  // remembers its bytes for WRITE. False when the file is there but cannot be read: nothing of
  // it is applied. The pictures it names that do not load are in missingPictures_ afterwards.
  bool readMenuFile(const std::string& path);
  // Lists `name` in missingPictures_ unless it is there already.
  void noteMissingPicture(const std::string& name);
  // The reason the file at `path`, which is there, could not be read, as the sentence's end.
  std::string whyUnreadable(const std::string& path);
  // Says that the file at `path` could not be read and the panel shows a new menu instead, under
  // the title `title` (nullptr: the program's).
  void sayUnreadable(const std::string& path, const char* title);
  // WRITE's question before it replaces a file at `path` that holds something else than the
  // editor last read or wrote there; true when the write may go on (nothing there to lose,
  // the editor's own bytes, or Yes).
  bool mayReplace(const std::string& path);
  void showFirstUseInformation();
  // Gives the controls whose own caption says too little the names a screen reader says.
  void nameControlsForReaders();
  // The tips of the controls whose purpose their look does not say (panel_help.cpp).
  void giveToolTips();
  // F1: opens guide.html beside the editor at the part about `focus` (the panel's section when
  // none), or, without guide.html, what "View Readme File" opens.
  void ShowGuide(const Control* focus);
  // The anchor of `control`'s part of the guide ("panel-where").
  std::string guideAnchor(const Control& control) const;
  // `leadPending`: the box's last character was the lead byte of a double-byte one, so this one
  // is its trail byte and no path character.
  void refusePathCharacter(int keyAscii, const char* whereToPutIt, bool& leadPending);
  // Shows `state` in every control and in the preview, recording nothing.
  void showState(const MenuUnderEdit& state);
  // Undo's and redo's word to a reader (`what` "Undo: " or "Redo: ") of the step from
  // `earlier` to `later`, after the focus has left an option button the step unselected.
  void tellStep(const char* what, const MenuUnderEdit& earlier, const MenuUnderEdit& later,
                const Control* focus);
  // The text boxes' handlers give the panel the keyboard again; while a menu is read that
  // waits until the whole menu is shown (finishReading), so the control that then gets the
  // focus is heard with the menu's values, not the new menu's.
  void activatePanel();
  void finishReading();
  bool activateAfterReading_ = false;
  // One nudge step of the arrow `index` (0 to 8).
  void nudgeStep(int index);
  // The "Handy Hints" box of the pad's centre cell.
  void showHandyHints();
  // Reads the menu file at `path` into a new menu: every value back to a new menu's first, the
  // file's lines, the pull onto the preview, the refresh; nothing to undo, nothing unsaved.
  // `title` names the command (the title of its messages). The author hears of a file that
  // cannot be read, and of the pictures it names that the preview cannot show, in one message.
  void readNewMenu(const std::string& path, const char* title);
  // While Dirty is true asks whether to write first (`why` says what comes next): true to go
  // on (written, or No), false to stop (Cancel, or the write failed).
  bool writeFirstWhenAsked(const char* title, const char* why);
  // Copies `from` to `to`, asking before it replaces another file; false when it did not.
  bool copyFileAsked(const std::string& from, const std::string& to, const char* title);
  int tryStarted_ = 0;  // the launcher of the last try (Services::startProgram)
  // Grows each control whose caption this system's font draws wider or taller than its place
  // allows, moving what lies right of it or below it by as much (panel_fit.cpp). Runs once the
  // window is attached: the platform measures the texts.
  void fitControlsToTexts();
  void growToText(Control& control);
  // Grows `control` by dx, dy twips (a negative part: none); the controls of its container
  // right of it in its row move right by dx, those starting lower than its top down by dy.
  void growBy(Control& control, Twips dx, Twips dy);
  // The disc's root the author named; empty: found (discRoot).
  std::string namedDiscRoot_;
  // The folder of the last file chosen in the Open dialog, by ChoiceKind; empty for none yet.
  std::array<std::string, 3> lastChosenFolder_;
  // The Open dialog for one kind of choice, titled `title`, offering that kind's files and all
  // files, started where the last of that kind was chosen; remembers the folder of the file
  // chosen.
  std::optional<std::string> chooseFile(ChoiceKind kind, const char* title);
  // Gives the panel the outer size its controls need (see kWidth).
  void fitToControls();
  // While Dirty is true asks "Are you sure you want to exit without Writing INI?"; true when
  // the editor may end (nothing unsaved, or Yes). False also while that question is already
  // open (a second close asked meanwhile waits for the first answer).
  bool mayEndWithoutWriting();

  std::unique_ptr<Preview> preview_;
  // True while the "Handy Hints" box of a press on the centre cell is open. Windows ends the
  // pad's mouse capture as the box opens, and the release the platform then reports belongs to
  // the box, not to the pad.
  bool hintsOpen_ = false;
  // True while the question of mayEndWithoutWriting is open.
  bool askingToScrap_ = false;
  UndoHistory history_;
  MenuUnderEdit saved_;       // the menu as last read or written
  KnownMenuFiles known_;      // the menu files as last read or written by this editor
  // The pictures the last menu read names that did not load: the background first, then the
  // buttons' in slot order, each name once.
  std::vector<std::string> missingPictures_;
  bool showingState_ = false;  // showState runs: the handlers record nothing
  bool loading_ = false;       // a menu file is being read: the handlers record nothing
  int ticksSincePress_ = 0;    // Timer1's ticks since the last press on the nudge pad
  bool text1LeadPending_ = false;
  bool text5LeadPending_ = false;
};

}  // namespace kav::editor
