// kavcheck's fault table for a menu's text: its bytes, its header lines, the end of its button
// list: one fault on the good disc a row, each with every finding it gives and the launcher's own
// outcome beside them (fault_table.h).
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kavcheck/fault_table.h"

namespace kav::kavcheck::testing {

using namespace std::string_literals;

const std::vector<Fault>& menuTextFaults() {
  static const std::vector<Fault> rows = {
    {"Utf8BytesInMenuAreReadAsAnsi",
     [](DiscTest& d) {
       // The launcher reads the line as "Ã©t2u.bmp", not as the disc's "ét2u.bmp".
       d.write("MENU/\xC3\xA9t2u.bmp", bmpBytes(60, 20));
       // In UTF-8 é is the two bytes C3 A9, which Windows-1252 reads as Ã and ©. The finding
       // prints these two in UTF-8, hence C3 83 C2 A9; the outcome keeps the menu's raw bytes. The
       // image is missed at start-up, so no button is ever shown.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\xC3\xA9t2u.bmp")));
     },
     {"MENU\\automenu.ini:13: warning [utf8-menu]: line 13 holds letters of UTF-8, which the "
      "launcher reads as characters of Windows-1252: \"\xC3\x83\xC2\xA9t2u.bmp\"; save the menu "
      "in the ANSI code page (ANSI in Notepad)",
      "MENU\\automenu.ini:13: error [missing-button-image]: button 2's image "
      "\"\xC3\x83\xC2\xA9t2u.bmp\" is missing: the launcher says \"Could not find button image\" "
      "and ends"},
     1,
     "says \"Could not find button image: \rD:\\MENU\\\xC3\xA9t2u.bmp\rExiting...\", ends"},
    {"HeaderCutShort",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini", menuFile({"Sub", "back.bmp", "0"}));
     },
     {"MENU\\autosub.ini:3: error [header-cut-short]: the file ends after 3 of the 10 header "
      "lines: a switch to this menu stops at line 4, part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 3 buttons in 206 x 176"},
    {"NumberLineWithoutValue",
     [](DiscTest& d) {
       // An error although button 1 works: the sub-menu's button leads back to automenu.ini, and
       // that switch stops at "abc", where start-up takes 0.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 5, "abc")));
     },
     {"MENU\\automenu.ini:5: error [no-number]: line 5, the first button's top, has no number "
      "value (\"abc\"): at start-up the first button's top is 0; a switch to this menu stops here, "
      "part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"NumberLineOnlyReadAtStartUp",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini", menuFile(withLine(subMenuLines(), 12, "")));
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 3, "middle")));
     },
     {"MENU\\automenu.ini:3: warning [no-number]: line 3, the window's position, has no number "
      "value (\"middle\"): at start-up the window is centred"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ExitFlagNoNumber",
     [](DiscTest& d) { d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 8, ""))); },
     {"MENU\\automenu.ini:8: warning [exit-flag-no-number]: line 8, the exit flag, is no number "
      "(\"\"): the launcher ends after every link it opens, as with 1"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"MoreThanTwentyButtons",
     [](DiscTest& d) {
       std::vector<std::string> lines = header("Sub");
       for (int i = 0; i < 21; ++i) {
         lines.push_back("b1u.bmp");
         lines.push_back("automenu.ini");
       }
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     {"MENU\\autosub.ini:51: error [too-many-buttons]: a 21st image line: the launcher says \"No "
      "more than 20 buttons allowed\" and ends"},
     1,
     "shows 3 buttons in 206 x 176; button 1: says \"No more than 20 buttons allowed. Please "
     "define fewer and restart\", ends"},
    {"ListCutShortByEmptyImageLine",
     [](DiscTest& d) {
       std::vector<std::string> lines = header("Sub");
       for (const char* line :
            {"b1u.bmp", "automenu.ini", "", "%readme.txt", "b2u.bmp", "automenu.ini", "", ""}) {
         lines.push_back(line);
       }
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     {"MENU\\autosub.ini:13: error [list-cut-short]: an empty image line ends the button list "
      "here: 2 more buttons after it (as the editor reads the file) are never shown"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"NoLinkLine",
     [](DiscTest& d) {
       std::vector<std::string> lines = subMenuLines();
       lines.resize(11);
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     {"MENU\\autosub.ini:11: error [no-link-line]: the file ends after button 1's image line, "
      "without its link line: a switch to this menu stops here, part-way"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 0 buttons in 206 x 176"},
    {"MenuWithoutButtonsIsHeadedZeroButtons",
     [](DiscTest& d) {
       std::vector<std::string> lines = header("Sub");
       lines.push_back("");
       lines.push_back("");
       d.write("MENU/autosub.ini", menuFile(lines));
     },
     {"MENU\\autosub.ini: error [no-buttons]: no buttons: a switch to this menu is a dead end: no "
      "button leads back or closes the menu, only Alt+F4"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 0 buttons in 206 x 176",
     1,
     "MENU",
      "menu MENU\\autosub.ini: 0 buttons, reached from MENU\\automenu.ini:12"},
    {"MenuFileUnreadable",
     [](DiscTest& d) { d.makeUnreadable("MENU/autosub.ini"); },
     {"MENU\\autosub.ini: error [menu-unreadable]: cannot be read (Permission denied), so it is "
      "not checked"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 3 buttons in 206 x 176"},
    {"BackgroundNameHoldsNul",
     [](DiscTest& d) {
       // The length is given because a string made from a bare literal stops at the first NUL: 8 +
       // 1 + 4 = 13 characters keep "junk" behind it.
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 2, std::string("back.bmp\0junk", 13))));
     },
     {"MENU\\automenu.ini:2: warning [name-holds-nul]: line 2 holds a NUL byte: Windows reads the "
      "name only up to it, as \"back.bmp\""},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"LinkHoldsNul",
     [](DiscTest& d) {
       // Here 11 + 1 + 4 = 16 characters. The outcome holds the NUL too, so its literal ends in s,
       // which keeps the full length.
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 14, std::string("%readme.txt\0.exe", 16))));
     },
     {"MENU\\automenu.ini:14: warning [name-holds-nul]: line 14 holds a NUL byte: Windows reads "
      "the name only up to it, as \"%readme.txt\""},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\MENU\\readme.txt\x00.exe, shows 3 "
     "buttons in 206 x 176"s,
     2},
    {"SubMenuReadFails",
     [](DiscTest& d) {
       d.remove("MENU/autosub.ini");
       // On Linux this file opens, but reading it from the start fails with an input/output error,
       // so the failure comes after the opening. "self" leads to the running process's number, for
       // which the finding has {pid}.
       std::filesystem::create_symlink("/proc/self/mem", d.root() / "MENU/autosub.ini");
     },
     {"MENU\\autosub.ini: error [menu-unreadable]: cannot be read (Input/output error), so it is "
      "not checked",
      "MENU\\autosub.ini: warning [link-outside]: links outside the disc folder to "
      "\"/proc/{pid}/mem\", a disc image may not hold it"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 3 buttons in 206 x 176"},
    {"StartMenuUnreadable",
     [](DiscTest& d) { d.makeUnreadable("MENU/automenu.ini"); },
     {"MENU\\automenu.ini: error [menu-unreadable]: cannot be read (Permission denied), so it is "
      "not checked, nor any menu it links to"},
     1,
     "says \"Logo Image \"D:\\MENU\\\" is missing, Exiting...\", ends",
     1,
     "MENU",
      "menu MENU\\automenu.ini: not read, the start menu"},
    {"StartMenuHeaderCutShort",
     [](DiscTest& d) {
       // Cut like HeaderCutShort, but start-up goes on where a switch would stop. No link line is
       // left, so autosub.ini is not reached.
       d.write("MENU/automenu.ini", menuFile({"Test", "back.bmp", "0"}));
     },
     {"MENU\\automenu.ini:3: error [header-cut-short]: the file ends after 3 of the 10 header "
      "lines: at start-up each missing line takes the text of the line before it and no button is "
      "shown",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     1,
     "shows 0 buttons in 206 x 176"},
    {"StartMenuWithoutButtons",
     [](DiscTest& d) { d.write("MENU/automenu.ini", menuFile(header("Test"))); },
     {"MENU\\automenu.ini: error [no-buttons]: no buttons: at start-up the menu shows its "
      "background alone, and only Alt+F4 closes it",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     1,
     "shows 0 buttons in 206 x 176"},
    {"SubMenuWithoutButtons",
     [](DiscTest& d) { d.write("MENU/autosub.ini", menuFile(header("Sub"))); },
     {"MENU\\autosub.ini: error [no-buttons]: no buttons: a switch to this menu is a dead end: no "
      "button leads back or closes the menu, only Alt+F4"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 0 buttons in 206 x 176"},
    {"MenuSavedAsUtf8WithAByteOrderMark",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini", "\xEF\xBB\xBF" + menuFile(subMenuLines()));
     },
     {"MENU\\autosub.ini:1: warning [utf8-menu]: the file starts with the byte-order mark of "
      "UTF-8: the launcher reads every byte as a character of Windows-1252, so the caption reads "
      "\"\xC3\xAF\xC2\xBB\xC2\xBFSub\" and no name with a letter beyond A to Z is found; save the "
      "menu in the ANSI code page (ANSI in Notepad)"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(MenuText, FaultTest, ::testing::ValuesIn(menuTextFaults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace kav::kavcheck::testing
