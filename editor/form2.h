// The editor's control panel, Form2: one control for each value of the menu under edit, the
// nudge pad, the Information frame, WRITE and EXIT. Its load handler is the editor's start-up:
// it creates the preview (Form1), places itself topmost at the left edge of the screen, reads the
// menu file into its controls (each control's handler runs as it is set, as for the author's own
// change) and gives the first-use information.
//
// Contracts:
// - Places and sizes are twips; the menu file's pixels are converted with the screen's
//   twips-per-pixel factors.
// - Text is 8-bit ANSI, as the menu files hold it.
// - Files are named by full path: the program directory + "\" + the name. The first-use flag
//   file is the bare name "KAVprog.ini", so it lies in the current working directory.
// - The program ends only through Services::endProgram (in host tests it throws).
//
// Who calls what: the platform builds a Form2, attaches its window and runs window().load().
// From then on the platform's window events run the handlers below. Handlers and variables are
// public so that tests drive and read them as the platform would.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editor/form1.h"
#include "menufile/menu_document.h"
#include "menufile/menufile.h"
#include "platform/ansi_chars.h"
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

class Form2 {
  // First, so that they exist before the controls that belong to the window.
  Services& sys_;
  Window window_;

 public:
  static constexpr int kSlots = Form1::kSlots;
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
  explicit Form2(Services& sys);
  ~Form2();
  Form2(const Form2&) = delete;
  Form2& operator=(const Form2&) = delete;

  Window& window() { return window_; }
  // The preview; exists from Form_Load on.
  Form1& preview() { return *preview_; }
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
  void Option2_Click(int index);  // the orientation: AlignVal = index; the preview is refreshed
  void Label8_Click();     // "More Info": shows the Information frame
  void Command4_Click();   // hides the Information frame
  // A character typed into the background name (Text1) or the file name (Text5): "\", "/" and
  // ":" are refused with a message, and a Backspace keystroke removes the character again.
  void Text1_KeyPress(int keyAscii);
  void Text5_KeyPress(int keyAscii);
  void Check2_Click();     // "Default": Text5 is enabled only while it is not ticked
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
  // Loads the background when it must, lays the slots out, places and shows the preview, and sets
  // Dirty; or, when the background went missing, hides every slot once.
  void RefreshPreview();
  // Brings slot 0 back onto the preview when it lies outside it (divides its left and top by 15
  // until both are inside) and says so.
  void PullButtonsOnForm();

  // The menu file's text as WRITE composes it from the panel and the preview.
  std::string ComposeMenuText();
  // Where WRITE writes: "automenu.ini" while Check2 is ticked, else Text5's name, in the
  // program directory.
  std::string WritePath();

  // The button count that Label2 shows, the gap in pixels that Label4 shows, and the position
  // code: the index of the selected Option1, 0 when none is.
  int buttonCount() const;
  int buttonGap() const;
  int positionCode() const;

  // --- Controls, in the order they are made (also the Tab order) ---------------------------------
  Label Label1;
  Label Label2;
  HScrollBar HScroll1;
  Label Label3;
  Label Label4;
  HScrollBar HScroll2;
  Label Label7;
  Label Label8;
  TextBox Text1;
  Label Label5;
  TextBox Text6;
  CheckBox Check1;
  Frame Frame5;
  ControlArray<OptionButton> Option2;
  Label Label13;
  CheckBox Check2;
  TextBox Text5;
  Frame Frame1;
  ControlArray<Image> Nudge;
  Frame Frame2;
  Shape Shape2;
  Shape Shape1;
  Line Line1;
  ControlArray<OptionButton> Option1;
  CommandButton Command2;
  CommandButton Command1;
  Frame Frame4;
  TextBox Text4;
  CommandButton Command4;
  CommandButton Command6;
  Timer Timer1;

  // --- Variables of the window --------------------------------------------------------------------
  // Orientation of menu line 7: empty until a file is read or an orientation option is clicked;
  // empty or 0 a column, any other value a row.
  std::optional<std::int32_t> AlignVal;
  int Indexnudge = 0;    // the nudge arrow last pressed, 0 to 8
  std::int16_t L = 0;    // tick counter of the nudge repeat
  bool NoImage = false;  // the background must be loaded as soon as its file is present
  bool Dirty = false;    // the menu changed since it was read or last written
  // Image file name and link of each slot, as read or entered.
  std::array<std::string, kSlots> ButtonImg;
  std::array<std::string, kSlots> ButtonLink;
  // Menu lines 9 and 10, held exactly as read.
  std::string Reserved1;
  std::string Reserved2;

 private:
  std::string programFile(const std::string& name);
  // Reads the menu file at `path` into the controls, line by line (start-up, skip mode).
  void readMenuFile(const std::string& path);
  void showFirstUseInformation();
  // Gives the controls whose own caption says too little the names a screen reader says.
  void nameControlsForReaders();
  void refusePathCharacter(int keyAscii, const char* whereToPutIt);
  // Gives the panel the outer size its controls need (see kWidth).
  void fitToControls();
  // While Dirty is true asks "Are you sure you want to exit without Writing INI?"; true when
  // the editor may end (nothing unsaved, or Yes). False also while that question is already
  // open (a second close asked meanwhile waits for the first answer).
  bool mayEndWithoutWriting();

  std::unique_ptr<Form1> preview_;
  // True while the "Handy Hints" box of a press on the centre cell is open. Windows ends the
  // pad's mouse capture as the box opens, and the release the platform then reports belongs to
  // the box, not to the pad.
  bool hintsOpen_ = false;
  // True while the question of mayEndWithoutWriting is open.
  bool askingToScrap_ = false;
};

}  // namespace kav::editor
