// kavcheck's fault table for autorun.inf: what Windows starts from the disc, and the way to the
// launcher's folder: one fault on the good disc a row, each with every finding it gives and the
// launcher's own outcome beside them (fault_table.h).
#include <sys/stat.h>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kavcheck/fault_table.h"
#include "tests/kavcheck/icon_files.h"

namespace kav::kavcheck::testing {

using namespace std::string_literals;

// Supplies the autorun.inf cases: each row damages the good disc, then gives the lines kavcheck
// must report, its exit code and what the launcher does. FaultTest writes the disc, calls the
// row's function, runs checker and launcher on the same folder and compares all three. The
// launcher is started from the folder the row gives, not through autorun.inf, so most faults leave
// its outcome at the usual three buttons. Rows that move the launcher or start it elsewhere must
// therefore end with a click and that folder. Warnings alone give exit code 0, an error gives 1.
const std::vector<Fault>& autorunFaults() {
  // Built on the first call and kept until the program ends, so the reference handed out, and the
  // table addresses allFaultTables() collects, stay valid. The rows are aggregates filled by
  // position: a row that sets the launcher's folder must give the click before it.
  static const std::vector<Fault> rows = {
    // What Windows starts from the disc is autorun.inf's affair: the launcher, started from its
    // folder, shows its menu all the same.
    {"AutorunWithoutSection",
     [](DiscTest& d) { d.write("autorun.inf", "open=MENU\\kavrun.exe\r\nlabel=Test\r\n"); },
     {"autorun.inf: warning [autorun-no-section]: no [autorun] section: Windows starts nothing "
      "when the disc is inserted"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunWithoutOpenLine",
     [](DiscTest& d) { d.write("autorun.inf", "[autorun]\r\nlabel=Test\r\n"); },
     {"autorun.inf: warning [autorun-no-open]: [autorun] has no open= line: Windows starts nothing "
      "when the disc is inserted"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunOpensByDriveLetter",
     [](DiscTest& d) {
       d.write("autorun.inf", "[autorun]\r\nopen=D:\\MENU\\kavrun.exe\r\nlabel=Test\r\n");
     },
     {"autorun.inf:2: warning [autorun-open-drive]: open= starts \"D:\\MENU\\kavrun.exe\" by a "
      "drive letter, which need not be the disc's on the user's machine"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunStartsAnotherProgram",
     [](DiscTest& d) {
       // The file has to exist: without it the finding would be autorun-open-missing, an error, in
       // place of this warning.
       d.write("setup.exe", "MZ");
       // No automenu.ini lies beside setup.exe in the root, which is what the finding says. The
       // menu in MENU is untouched, so the launcher still shows it.
       d.write("autorun.inf", "[autorun]\r\nopen=setup.exe\r\nlabel=Test\r\n");
     },
     {"autorun.inf:2: warning [autorun-not-launcher]: open= starts \"setup.exe\", not a launcher "
      "beside \"MENU\\automenu.ini\""},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunStartsAnotherProgramBesideTheLauncher",
     [](DiscTest& d) {
       // Unlike setup.exe above, this program does have automenu.ini beside it, so the folder is
       // right and the name alone tells it from the launcher; the finding is worded differently
       // for that.
       d.write("MENU/tool.exe", "MZ");
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\tool.exe\r\nlabel=Test\r\n");
     },
     {"autorun.inf:2: warning [autorun-not-launcher]: open= starts \"MENU\\tool.exe\", another "
      "program than the launcher kavrun.exe beside \"MENU\\automenu.ini\": Windows starts that "
      "program when the disc is inserted, and the menu does not appear"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // An icon file whose header is sound and whose one image is junk holds no icon.
    {"AutorunIconFileOfJunk",
     [](DiscTest& d) {
       // Put in the root under the very name icon= gives. Without the file the row would turn into
       // AutorunIconFileMissing below.
       d.write("disc.ico", iconFileOf({32}, std::string(64, '\xFF')));
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun.exe\r\nicon=disc.ico\r\n");
     },
     {"autorun.inf:3: warning [autorun-icon-not-icon]: icon= names \"disc.ico\", which holds no "
      "icon (an icon file none of whose images can be read): Explorer shows the drive's own icon "
      "for the disc"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunIconProgramWhoseGroupLoops",
     [](DiscTest& d) {
       d.write("MENU/kavrun.exe", withGroupTarget(program({1}), 0, 0x80000000u));
       // The number after the comma picks an icon by its place, counted from 0, so 0 asks for the
       // first.
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun.exe\r\nicon=MENU\\kavrun.exe,0\r\n");
     },
     {"autorun.inf:3: warning [autorun-icon-not-icon]: icon= names \"MENU\\kavrun.exe\", which "
      "holds no icon (a program without icons): Explorer shows the drive's own icon for the disc"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // A program's icon group counts only when an icon it names can be read.
    {"AutorunIconProgramWhoseIconsAreJunk",
     [](DiscTest& d) {
       // The icon is listed in the program but its image is 64 bytes of 0xFF. That is why the
       // reason differs from the row above: the program has icons, yet none whose image can be
       // read.
       d.write("MENU/kavrun.exe", programOf({1}, 0, true, std::string(64, '\xFF'), true));
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun.exe\r\nicon=MENU\\kavrun.exe,0\r\n");
     },
     {"autorun.inf:3: warning [autorun-icon-not-icon]: icon= names \"MENU\\kavrun.exe\", which "
      "holds no icon (a program none of whose icons' images can be read): Explorer shows the "
      "drive's own icon for the disc"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunIconProgramWhoseIconsAreMissing",
     [](DiscTest& d) {
       // Here the image is iconImage(16) instead of junk, and the last argument is false where the
       // row above passes true. Both rows expect the same words, so an absent image and an
       // unreadable one are reported alike.
       d.write("MENU/kavrun.exe", programOf({1, 101}, 0, true, iconImage(16), false));
       // A negative number asks for an icon by its resource number, here 101, not by its place.
       // The program is built with 101, so the expected finding is about the images and not
       // autorun-icon-index.
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun.exe\r\nicon=MENU\\kavrun.exe,-101\r\n");
     },
     {"autorun.inf:3: warning [autorun-icon-not-icon]: icon= names \"MENU\\kavrun.exe\", which "
      "holds no icon (a program none of whose icons' images can be read): Explorer shows the "
      "drive's own icon for the disc"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunIconFileMissing",
     [](DiscTest& d) {
       // No disc.ico is written, and that is the whole fault; compare AutorunIconFileOfJunk, where
       // the same line finds a file.
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun.exe\r\nicon=disc.ico\r\n");
     },
     {"autorun.inf:3: warning [autorun-icon-missing]: icon= names \"disc.ico\", which is not on "
      "the disc: Explorer shows the drive's own icon for the disc"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunIconByDriveLetter",
     [](DiscTest& d) {
       // Gives the launcher a real icon, so that nothing but the drive letter can be at fault.
       d.write("MENU/kavrun.exe", program({1}));
       d.write("autorun.inf",
               "[autorun]\r\nopen=MENU\\kavrun.exe\r\nicon=D:\\MENU\\kavrun.exe,0\r\n");
     },
     {"autorun.inf:3: warning [autorun-icon-drive]: icon= names \"D:\\MENU\\kavrun.exe\" by a "
      "drive letter, which need not be the disc's on the user's machine"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunIconFileHoldsNoIcon",
     [](DiscTest& d) {
       // readme.txt is already on the good disc, so the row needs no file of its own: the finding
       // is that it holds no icon, not that it is missing.
       d.write("autorun.inf",
               "[autorun]\r\nopen=MENU\\kavrun.exe\r\nicon=MENU\\readme.txt\r\n");
     },
     {"autorun.inf:3: warning [autorun-icon-not-icon]: icon= names \"MENU\\readme.txt\", which "
      "holds no icon (not an icon file, a bitmap or a Windows program): Explorer shows the "
      "drive's own icon for the disc"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunIconIndexPastTheIcons",
     [](DiscTest& d) {
       // Two icons, so the places that exist are 0 and 1.
       d.write("MENU/kavrun.exe", program({1, 101}));
       // 2 is the first number past the end, which catches a check that compares with the count by
       // "greater than" instead of "greater or equal".
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun.exe\r\nicon=MENU\\kavrun.exe,2\r\n");
     },
     {"autorun.inf:3: warning [autorun-icon-index]: icon= asks for icon 2 of "
      "\"MENU\\kavrun.exe\", which holds 2 icons (numbers 0 to 1): Explorer shows the drive's own "
      "icon for the disc"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"NoAutorun",
     [](DiscTest& d) { d.remove("autorun.inf"); },
     {"autorun.inf: warning [no-autorun]: no autorun.inf in the disc's root: the disc does not "
      "start the menu by itself"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunOpensMissingProgram",
     [](DiscTest& d) { d.write("autorun.inf", "[AutoRun]\r\nopen = MENU\\kavrun2.exe\r\n"); },
     {"autorun.inf:2: error [autorun-open-missing]: open= starts \"MENU\\kavrun2.exe\", which is "
      "not on the disc: Windows reports it when the disc is opened"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunStartsLauncherWithoutMenu",
     [](DiscTest& d) {
       // The program is spelt with a capital K, and the finding still calls it the launcher: its
       // name is matched without regard to case.
       d.write("autorun.inf", "[autorun]\r\nopen=BIN\\Kavrun.exe\r\n");
       // BIN gets the program and no automenu.ini, while the good menu stays in MENU. The row's
       // last field starts the launcher from BIN, where it ends with its message instead of
       // showing buttons.
       d.write("BIN/Kavrun.exe", "MZ");
     },
     {"autorun.inf:2: error [autorun-launcher-no-menu]: open= starts the launcher "
      "\"BIN\\Kavrun.exe\" in a folder without automenu.ini: the launcher says \"Initialisation "
      "File ... is missing, Exiting...\" and ends"},
     1,
     "says \"Initialisation File \"automenu.ini\" is missing, Exiting...\", ends",
     1,
     "BIN"},
    {"AutorunHidesTheMenu",
     [](DiscTest& d) { d.write("autorun.inf", "[autorun]\nopen=MENU\\kavrun.exe /R\n"); },
     {"autorun.inf:2: error [autorun-hidden]: the launcher is started with /R, which hides its "
      "window: the menu never shows, and the hidden launcher keeps running, so every later "
      "start of the menu ends at once as a second instance until that process is ended (in the "
      "Task Manager)"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"MenuInTheRoot",
     [](DiscTest& d) {
       d.write("automenu.ini", menuFile(subMenuLines()));
       // Names the launcher in the root, which makes the root the folder whose menu is checked,
       // although MENU still holds a good one.
       d.write("autorun.inf", "[autorun]\r\nopen=kavrun.exe\r\n");
       // Lets open= find its program. The launcher's outcome is the refusal to run from the root,
       // not a missing background, so it looks at its folder before its pictures; the empty last
       // field stands for the root.
       d.write("kavrun.exe", "MZ");
     },
     {"automenu.ini: error [menu-in-root]: the menu lies in the disc's root, where the launcher "
      "refuses to run: keep the launcher and its files in a folder",
      "automenu.ini:2: error [missing-background]: the background \"back.bmp\" is missing: at "
      "start-up the launcher says \"Logo Image ... is missing, Exiting...\" and ends; a switch to "
      "this menu reports it and keeps the old background",
      "automenu.ini:11: error [missing-button-image]: button 1's image \"b1u.bmp\" is missing: the "
      "launcher says \"Could not find button image\" and ends",
      ": note [no-sound]: no start.wav: no sound when the menu is first shown",
      ": note [no-sound]: no over.wav: no sound when the pointer enters a button",
      ": note [no-sound]: no click.wav: no sound after a link has been opened",
      ": note [no-sound]: no change.wav: no sound when another menu replaces the shown one",
      ": note [no-sound]: no exit.wav: no sound when the menu closes"},
     1,
     "says \"This Software is not designed to run from the Root Directory\rPlease place the "
     "program and its files in a subdirectory and try again\", ends",
     1,
     ""},
    {"AutorunUnreadable",
     [](DiscTest& d) {
       // The text names a program that is not on the disc. Were it read, autorun-open-missing
       // would appear, so the lone "unreadable" finding shows that nothing was drawn from the
       // contents.
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun2.exe\r\n");
       // Must follow the write, which needs the file still open to writing. The check then runs
       // through asUser, since root could read the file whatever its mode.
       d.makeUnreadable("autorun.inf");
     },
     {"autorun.inf: error [unreadable]: cannot be read (Permission denied), so what Windows starts "
      "from the disc is not checked"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunLargerThanTheReadLimit",
     [](DiscTest& d) {
       // Again a missing program, so that any reading of the oversized file would show as a second
       // finding.
       d.write("autorun.inf", "[autorun]\r\nopen=MENU\\kavrun2.exe\r\n");
       // Grows the file with zero bytes to 67108865, one more than 64 MiB (67108864).
       // AutorunExactlyTheReadLimit, the last row, holds the other side of this limit.
       std::filesystem::resize_file(d.root() / "autorun.inf", 64u * 1024u * 1024u + 1u);
     },
     {"autorun.inf: error [unreadable]: cannot be read (larger than 64 MiB), so what Windows "
      "starts from the disc is not checked"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"SearchedFolderUnreadable",
     [](DiscTest& d) {
       // With no open= line to name the launcher's folder, kavcheck has to search the disc for
       // automenu.ini, and so comes upon AAA.
       d.remove("autorun.inf");
       // Left empty, so there is truly no menu in it; kavcheck cannot know that and must say so,
       // as an error.
       std::filesystem::create_directories(d.root() / "AAA");
       // Takes away the right to read the folder once it exists. MENU is still found and checked,
       // and gives no finding of its own.
       d.makeUnreadable("AAA");
     },
     {"autorun.inf: warning [no-autorun]: no autorun.inf in the disc's root: the disc does not "
      "start the menu by itself",
      "AAA: error [unreadable]: whether this folder holds automenu.ini is not checked: the folder "
      "\"AAA\" cannot be read (Permission denied); the launcher's folder may be this one, not "
      "\"MENU\""},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"LauncherFolderNameEscaped",
     [](DiscTest& d) {
       // An open= line naming MENU would point at nothing after the rename and add a finding.
       // Without the file the folder is found by searching.
       d.remove("autorun.inf");
       // The name holds an escape character and a line break. Printed raw, the break would split
       // the finding in two and leave a line of its own reading like a summary; the report must
       // write them as \x1B and \x0A. The row's last field keeps the raw name, since the launcher
       // is run in the real folder.
       std::filesystem::rename(d.root() / "MENU", d.root() / "M\x1B[8m\nkavcheck 0 errors");
     },
     {"autorun.inf: warning [no-autorun]: no autorun.inf in the disc's root: the disc does not "
      "start the menu by itself",
      "M\\x1B[8m\\x0Akavcheck 0 errors: error [launcher-folder-unspelt]: the launcher's folder "
      "name holds \"\\x1B\", which no name on Windows holds: a disc cannot keep it so, and a "
      "launcher whose path held it would say \"Initialisation File \"automenu.ini\" is missing, "
      "Exiting...\" and ends"},
     1,
     "says \"Initialisation File \"automenu.ini\" is missing, Exiting...\", ends",
     1,
     "M\x1B[8m\nkavcheck 0 errors"},
    {"LauncherFolderNameNotInTheCodePage",
     [](DiscTest& d) {
       // Removed for the same reason as in the row above: the folder is to be found by search
       // under its new name.
       d.remove("autorun.inf");
       // Three UTF-8 bytes make one letter, and the N after them is no hex digit, so the last
       // escape ends where it should. Windows-1252 lacks the letter, so both the finding and the
       // launcher's folder in this row have "M?NU": one "?" for the letter, not three.
       std::filesystem::rename(d.root() / "MENU", d.root() / "M\xE4\xB8\xADNU");  // a CJK letter
     },
     {"autorun.inf: warning [no-autorun]: no autorun.inf in the disc's root: the disc does not "
      "start the menu by itself",
      "M?NU: error [launcher-folder-unspelt]: the launcher's folder name holds \"?\", as "
      "Windows-1252 spells each character it lacks: on Windows with that code page the launcher's "
      "path holds it too, and it says \"Initialisation File \"automenu.ini\" is missing, "
      "Exiting...\" and ends"},
     1,
     "says \"Initialisation File \"automenu.ini\" is missing, Exiting...\", ends",
     1,
     "M?NU"},
    {"LauncherFolderNamedWithTab",
     [](DiscTest& d) {
       // A tab is allowed in a name on the system the test runs on, but not on Windows, so the
       // folder itself is reported.
       std::filesystem::rename(d.root() / "MENU", d.root() / "ME\tNU");
       // Here autorun.inf stays and names the new folder, tab included. The program's name ends at
       // the tab, leaving "ME", which is not on the disc: hence a second finding, while the
       // launcher's folder is still found.
       d.write("autorun.inf", "[autorun]\r\nopen=ME\tNU\\kavrun.exe\r\n");
     },
     {"autorun.inf:2: error [autorun-open-missing]: open= starts \"ME\", which is not on the "
      "disc: Windows reports it when the disc is opened",
      "ME\\x09NU: error [launcher-folder-unspelt]: the launcher's folder name holds \"\\x09\", "
      "which no name on Windows holds: a disc cannot keep it so, and a launcher whose path held "
      "it would say \"Initialisation File \"automenu.ini\" is missing, Exiting...\" and ends"},
     1,
     "says \"Initialisation File \"automenu.ini\" is missing, Exiting...\", ends",
     1,
     "ME\tNU"},
    {"AutorunIsAFifo",
     [](DiscTest& d) {
       // mkfifo fails when the name is already taken, so the good file has to go first. Opening a
       // FIFO to read waits for a writer, so a checker that opened it before looking at its kind
       // could hang here.
       d.remove("autorun.inf");
       ::mkfifo((d.root() / "autorun.inf").c_str(), 0644);
     },
     {"autorun.inf: warning [no-autorun]: \"autorun.inf\" is a FIFO, not a file: the disc does not "
      "start the menu by itself"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"LauncherFolderNameHoldsColon",
     [](DiscTest& d) {
       // Leaves the search as the only way to the folder, so that no broken open= line adds to the
       // findings.
       d.remove("autorun.inf");
       // Windows keeps the colon for drive letters and the like. The launcher's outcome is the
       // same as for the tab and the escape character: it does not find its automenu.ini.
       std::filesystem::rename(d.root() / "MENU", d.root() / "ME:NU");
     },
     {"autorun.inf: warning [no-autorun]: no autorun.inf in the disc's root: the disc does not "
      "start the menu by itself",
      "ME:NU: error [launcher-folder-unspelt]: the launcher's folder name holds \":\", which no "
      "name on Windows holds: a disc cannot keep it so, and a launcher whose path held it would "
      "say \"Initialisation File \"automenu.ini\" is missing, Exiting...\" and ends"},
     1,
     "says \"Initialisation File \"automenu.ini\" is missing, Exiting...\", ends",
     1,
     "ME:NU"},
    {"AutorunExactlyTheReadLimit",
     [](DiscTest& d) {
       // Pads the good autorun.inf, without rewriting it, with zero bytes to exactly 67108864. No
       // finding is expected: the limit itself is still allowed, and the zero bytes after the text
       // do no harm.
       std::filesystem::resize_file(d.root() / "autorun.inf", 64u * 1024u * 1024u);
     },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
  };
  return rows;
}

// Runs the FaultTest body of fault_table_test.cpp once for each row. A row added above becomes a
// test without any change here.
INSTANTIATE_TEST_SUITE_P(Autorun, FaultTest, ::testing::ValuesIn(autorunFaults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           // Names each test after its row instead of its number. GoogleTest wants
                           // these names unique and made of letters, digits and underscores, so a
                           // row's name must keep to that.
                           return std::string(info.param.name);
                         });

}  // namespace kav::kavcheck::testing
