// kavcheck's fault table for the menus reached from the start menu and the ways between them: one
// fault on the good disc a row, each with every finding it gives and the launcher's own outcome
// beside them (fault_table.h).
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kavcheck/fault_table.h"

namespace kav::kavcheck::testing {

using namespace std::string_literals;

const std::vector<Fault>& menuGraphFaults() {
  static const std::vector<Fault> rows = {
    {"MenuNotReached",
     [](DiscTest& d) { d.write("MENU/autoold.ini", menuFile(subMenuLines())); },
     {"MENU\\autoold.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"SubMenuOfDocumentsOnly",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini", menuFile(withLine(subMenuLines(), 12, "%readme.txt")));
     },
     {"MENU\\autosub.ini: error [no-way-out]: no button of this menu ends the launcher, and its "
      "exit flag is 0: once here, the user can leave only with Alt+F4 (the launcher has no close "
      "box); its buttons: 1 opens \"%readme.txt\""},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"MenusLeadingOnlyToEachOther",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 16, "%readme.txt")));
     },
     {"MENU\\automenu.ini: error [no-way-out]: no button of this menu ends the launcher, nor one "
      "of a menu it leads to, and its exit flag is 0: once here, the user can leave only with "
      "Alt+F4 (the launcher has no close box); its buttons: 1 leads to \"autosub.ini\", 2 opens "
      "\"%readme.txt\", 3 opens \"%readme.txt\"",
      "MENU\\autosub.ini: error [no-way-out]: no button of this menu ends the launcher, nor one of "
      "a menu it leads to, and its exit flag is 0: once here, the user can leave only with Alt+F4 "
      "(the launcher has no close box); its buttons: 1 leads to \"automenu.ini\""},
     1,
     "shows 3 buttons in 206 x 176; button 3: opens D:\\MENU\\readme.txt, shows 3 buttons in "
     "206 x 176",
     3},
    // start -> sub -> sub2, and only sub2 closes: each menu has its way out through the next.
    {"ChainClosingOnlyAtItsEnd",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 16, "%readme.txt")));
       d.write("MENU/autosub.ini", menuFile(withLine(subMenuLines(), 12, "autosub2.ini")));
       d.write("MENU/autosub2.ini", menuFile(withLine(subMenuLines(), 12, "")));
     },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // A number in the exit flag that is no number makes the launcher end after every link:
    // a way out, never "no way out".
    {"ExitFlagNoNumberIsAWayOut",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini",
               menuFile(withLine(withLine(subMenuLines(), 12, "%readme.txt"), 8, "yes")));
     },
     {"MENU\\autosub.ini:8: warning [exit-flag-no-number]: line 8, the exit flag, is no number "
      "(\"yes\"): the launcher ends after every link it opens, as with 1"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"ExitFlagOneIsAWayOut",
     [](DiscTest& d) {
       d.write("MENU/autosub.ini",
               menuFile(withLine(withLine(subMenuLines(), 8, "1"), 12, "%readme.txt")));
     },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(MenuGraph, FaultTest, ::testing::ValuesIn(menuGraphFaults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace kav::kavcheck::testing
