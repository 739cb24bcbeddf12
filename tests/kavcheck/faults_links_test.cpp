// kavcheck's fault table for each button's link: a sub-menu, a file, a program, an address: one
// fault on the good disc a row, each with every finding it gives and the launcher's own outcome
// beside them (fault_table.h).
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kavcheck/fault_table.h"

namespace kav::kavcheck::testing {

using namespace std::string_literals;

const std::vector<Fault>& linkFaults() {
  // Built at the first call and then kept, so the order in which the test files' globals are set
  // up does not matter. The lambdas have touched no disc yet: each runs when its own row is
  // tested.
  static const std::vector<Fault> rows = {
    // kavcheck given the launcher's folder alone: a link to the disc's root is out of its reach,
    // and the launcher opens it.
    {"LinkOutsideTheLauncherFolderChecked",
     [](DiscTest& d) {
       d.write("setup.exe", "MZ");
       // In C++ "\\setup.exe" is the link \setup.exe. A leading "\" means the disc's root, so the
       // launcher puts the drive before it and opens D:\setup.exe. The file is there, hence a note
       // and a 0, not a missing target.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\setup.exe")));
     },
     {"MENU\\automenu.ini:14: note [outside-folder]: button 2's link \"\\setup.exe\" opens a file "
      "outside the folder checked"},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\setup.exe, shows 3 buttons in 206 x 176",
     2, "MENU", nullptr, "MENU"},
    {"LinkWithForwardSlashesIsANetworkPath",
     [](DiscTest& d) {
       // Forward slashes are not the "\" the launcher looks for at the start, so it puts no drive
       // before the link and hands it on unchanged. LinkToNetworkPath is the opposite case: with
       // backslashes the link becomes a path on D:.
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 14, "//server/share/readme.txt")));
     },
     {"MENU\\automenu.ini:14: error [network-link]: button 2's link \"//server/share/readme.txt\" "
      "is a network path: the shell looks for it on the network, not on the disc, and the "
      "launcher says \"Kavetta cannot find the specified file\"; \"%\" names the launcher's "
      "folder, \"\\\" the disc's root"},
     1,
     "shows 3 buttons in 206 x 176; button 2: opens //server/share/readme.txt, shows 3 buttons in "
      "206 x 176",
     2},
    {"LinkBeginningWithABlank",
     [](DiscTest& d) {
       // readme.txt lies beside the launcher on the good disc, so the blank alone breaks the link:
       // "%" is no longer the first character and stays in the name. Of the two blanks after
       // "opens" in the outcome, one is the link's.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, " %readme.txt")));
     },
     {"MENU\\automenu.ini:14: error [missing-link-target]: button 2's link \" %readme.txt\" "
      "begins with a blank, which the launcher keeps (it takes \"%\" and \"\\\" only at the very "
      "start): the shell finds no file so named, and the launcher says \"Kavetta cannot find the "
      "specified file\""},
     1,
     "shows 3 buttons in 206 x 176; button 2: opens  %readme.txt, shows 3 buttons in 206 x 176",
     2},
    {"LinkOfBlanks",
     [](DiscTest& d) {
       // Blanks are not an empty link, which would end the launcher: they go to the shell as a
       // name. The outcome has four after "opens", its own and these three.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "   ")));
     },
     {"MENU\\automenu.ini:14: error [missing-link-target]: button 2's link \"   \" is made of "
      "blanks: the shell finds no file so named, and the launcher says \"Kavetta cannot find the "
      "specified file\""},
     1,
     "shows 3 buttons in 206 x 176; button 2: opens    , shows 3 buttons in 206 x 176",
     2},
    {"LinkToADocumentOfARareType",
     [](DiscTest& d) {
       d.write("MENU/data.qqq", "data");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "%data.qqq")));
     },
     {"MENU\\automenu.ini:14: warning [rare-document-type]: button 2's link \"%data.qqq\" opens a "
      ".qqq file, a type hardly any machine has a program for: where none is installed the "
      "launcher says \"You do not appear to have a program able to open the file\""},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\MENU\\data.qqq, shows 3 buttons in 206 x "
      "176",
     2},
    {"LinkWithADotInAFolderLeavesTheExtensionSearchToTheFile",
     [](DiscTest& d) {
       d.write("MENU/v1.0/setup.exe", "MZ");
       // The last dot of the whole link stands in "v1.0"; a search from there would take "0\setup"
       // for an extension. What counts is the part after the last "\": "setup" has none, so
       // setup.exe is found. The outcome keeps the name as the launcher passes it on.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\MENU\\v1.0\\setup")));
     },
     {"MENU\\automenu.ini:14: note [extension-found]: button 2's link \"\\MENU\\v1.0\\setup\" "
      "names no extension: the shell finds \"MENU\\v1.0\\setup.exe\" and opens it"},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\MENU\\v1.0\\setup, shows 3 buttons in 206 "
      "x 176",
     2},
    {"LinkWithDriveAndForwardSlashesIsADriveLink",
     [](DiscTest& d) {
       // The drive letter decides here, not the slashes: the link is neither a network path nor a
       // relative one. It gets a warning, since the disc cannot tell whether the user's C: holds
       // the file.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "C:/dir/doc.txt")));
     },
     {"MENU\\automenu.ini:14: warning [drive-link]: button 2's link \"C:/dir/doc.txt\" names "
      "drive C:, which need not exist or be the disc on the user's machine: \"%\" names the "
      "launcher's folder, \"\\\" the disc's root"},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens C:/dir/doc.txt, shows 3 buttons in 206 x 176",
     2},
    {"LinkWithoutExtensionFindsComBeforeExe",
     [](DiscTest& d) {
       d.write("MENU/setup.com", "MZ");
       d.write("MENU/setup.exe", "MZ");
       // Both programs fit "%setup", so the row fixes the order of the search: .com comes before
       // .exe. With setup.exe alone, the finding would name that, as it names mark.exe in
       // LinkWithoutExtensionFindsTheProgram.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "%setup")));
     },
     {"MENU\\automenu.ini:14: note [extension-found]: button 2's link \"%setup\" names no "
      "extension: the shell finds \"MENU\\setup.com\" and opens it"},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\MENU\\setup, shows 3 buttons in 206 x 176",
     2},
    {"SubMenuLinkToMissingFile",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "autonone.ini")));
     },
     {"MENU\\automenu.ini:12: error [missing-sub-menu]: button 1 links to the menu file "
      "\"autonone.ini\", which is missing: the launcher says \"That INI File does not exist...\" "
      "and ends",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     1,
     "shows 3 buttons in 206 x 176; button 1: says \"That INI File does not exist...\", ends"},
    {"MenuOpenedAsDocument",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "%autosub.ini")));
     },
     {"MENU\\automenu.ini:12: error [menu-opened-as-document]: button 1's link \"%autosub.ini\" "
      "opens the menu file as a document, not as a sub-menu: a sub-menu link has no \"%\"",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     1,
     "shows 3 buttons in 206 x 176; button 1: opens D:\\MENU\\autosub.ini, shows 3 buttons in 206 "
     "x 176"},
    {"MenuOpenedAsDocumentMissing",
     [](DiscTest& d) {
       // Two faults on one line, both reported: the link is of the wrong kind, and its file is
       // missing. Taking away the "%" alone would lead to the case of SubMenuLinkToMissingFile.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "%autonone.ini")));
     },
     {"MENU\\automenu.ini:12: error [menu-opened-as-document]: button 1's link \"%autonone.ini\" "
      "opens the menu file as a document, not as a sub-menu: a sub-menu link has no \"%\"",
      "MENU\\automenu.ini:12: error [missing-link-target]: button 1's link \"%autonone.ini\" opens "
      "\"MENU\\autonone.ini\", which is not on the disc: the launcher says \"Kavetta cannot find "
      "the specified file\"",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     1,
     "shows 3 buttons in 206 x 176; button 1: opens D:\\MENU\\autonone.ini, says \"Kavetta cannot "
     "find the specified file:\r\nD:\\MENU\\autonone.ini\", shows 3 buttons in 206 x 176"},
    {"LinkToMissingFile",
     [](DiscTest& d) {
       // The folder MENU exists and the file alone is missing, so the launcher names the path it
       // could not find. In LinkIntoMissingFolder the folder is missing too, and there the
       // launcher stays silent.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "%guide.txt")));
     },
     {"MENU\\automenu.ini:14: error [missing-link-target]: button 2's link \"%guide.txt\" opens "
      "\"MENU\\guide.txt\", which is not on the disc: the launcher says \"Kavetta cannot find the "
      "specified file\""},
     1,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\MENU\\guide.txt, says \"Kavetta cannot "
     "find the specified file:\r\nD:\\MENU\\guide.txt\", shows 3 buttons in 206 x 176",
     2},
    {"LinkToDanglingSymbolicLink",
     [](DiscTest& d) {
       // The first path is the target, the second the link made. gone.txt need not exist for that:
       // the folder then lists guide.txt, yet opening it fails. The findings must equal those of
       // LinkToMissingFile, so a directory entry alone does not count as a file.
       std::filesystem::create_symlink(d.root() / "MENU/gone.txt", d.root() / "MENU/guide.txt");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "%guide.txt")));
     },
     {"MENU\\automenu.ini:14: error [missing-link-target]: button 2's link \"%guide.txt\" opens "
      "\"MENU\\guide.txt\", which is not on the disc: the launcher says \"Kavetta cannot find the "
      "specified file\""},
     1,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\MENU\\guide.txt, says \"Kavetta cannot "
     "find the specified file:\r\nD:\\MENU\\guide.txt\", shows 3 buttons in 206 x 176",
     2},
    {"LinkIntoMissingFolder",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\docs\\a.txt")));
     },
     {"MENU\\automenu.ini:14: error [missing-link-target]: button 2's link \"\\docs\\a.txt\" opens "
      "\"docs\\a.txt\", which is not on the disc: nothing opens, and nothing says why"},
     1,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\docs\\a.txt, shows 3 buttons in 206 x 176",
     2},
    {"LinkWithDriveLetter",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "C:\\tools\\x.exe")));
     },
     {"MENU\\automenu.ini:14: warning [drive-link]: button 2's link \"C:\\tools\\x.exe\" names "
      "drive C:, which need not exist or be the disc on the user's machine: \"%\" names the "
      "launcher's folder, \"\\\" the disc's root"},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens C:\\tools\\x.exe, shows 3 buttons in 206 x 176",
     2},
    {"LinkToNetworkPath",
     [](DiscTest& d) {
       // Four backslashes in C++ are two in the link, \\server\x.exe. The launcher sees a leading
       // "\" and puts D: before the whole, which gives D:\\server\x.exe, a path on the disc and
       // not on the network.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\\\server\\x.exe")));
     },
     {"MENU\\automenu.ini:14: error [network-link]: button 2's link \"\\\\server\\x.exe\" is no "
      "network path to the launcher: it puts the disc's drive before it, as before any link "
      "that starts with \"\\\", and opens \"D:\\\\server\\x.exe\", which is not on the disc: "
      "nothing opens, and nothing says why"},
     1,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\\\server\\x.exe, shows 3 buttons in 206 x "
     "176",
     2},
    {"LinkToAddress",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 14, "http://www.example.com/")));
     },
     {"MENU\\automenu.ini:14: note [address]: button 2 opens the address "
      "\"http://www.example.com/\" (not checked)"},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens http://www.example.com/, shows 3 buttons in "
     "206 x 176",
     2},
    {"LinkWithoutFolder",
     [](DiscTest& d) {
       // Without "%" the launcher adds no folder: the outcome opens readme.txt, not
       // D:\MENU\readme.txt. The link still works when the launcher is started from MENU, hence a
       // warning and not an error.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "readme.txt")));
     },
     {"MENU\\automenu.ini:14: warning [relative-link]: button 2's link \"readme.txt\" is opened "
      "from the current directory, which is the launcher's folder only when the launcher is "
      "started from there; \"%readme.txt\" names the file beside the launcher"},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens readme.txt, shows 3 buttons in 206 x 176",
     2},
    {"LinkIntoUnreadableFolder",
     [](DiscTest& d) {
       d.write("docs/a.txt", "a\r\n");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\docs\\a.txt")));
       // Comes last, as a.txt has to be in the folder before the folder is closed to reading.
       // kavcheck then cannot tell whether the file is there, so it reports the link as not
       // checked, and not as missing.
       d.makeUnreadable("docs");
     },
     {"MENU\\automenu.ini:14: error [unreadable]: button 2's link \"\\docs\\a.txt\" is not "
      "checked: the folder \"docs\" cannot be read (Permission denied)"},
     1,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\docs\\a.txt, says \"Kavetta cannot find "
     "the specified file:\r\nD:\\docs\\a.txt\", shows 3 buttons in 206 x 176",
     2},
    // No name on Windows holds a control character: a folder a link goes through, and the
    // launcher's own folder.
    {"LinkThroughAFolderNamedWithEscape",
     [](DiscTest& d) {
       // The literal is split because a hex escape takes in all hex digits that follow: in
       // "\x1Bcs" the c would become part of the number. The compiler joins the parts to the
       // folder name do, ESC, cs.
       d.write(
           "do\x1B"
           "cs/a.txt",
           "a\r\n");
       // Split for the same reason. The file is there in the test's folder, but counts as missing
       // because Windows cannot hold its name. The finding spells the byte out as the four
       // characters \x1B; the outcome holds the raw byte.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14,
                                                      "\\do\x1B"
                                                      "cs\\a.txt")));
     },
     {"MENU\\automenu.ini:14: error [missing-link-target]: button 2's link \"\\do\\x1Bcs\\a.txt\" "
      "opens \"do\\x1Bcs\\a.txt\", which is not on the disc (it holds \\x1B, which no file name "
      "on Windows can hold): nothing opens, and nothing says why"},
     1,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\do\x1B"
     "cs\\a.txt, shows 3 buttons in 206 x 176",
     2},
    {"SubMenuIsALoopOfLinks",
     [](DiscTest& d) {
       // create_symlink throws when the name is taken, so the good disc's file has to go first.
       d.remove("MENU/autosub.ini");
       // A relative target is resolved from the link's own folder, MENU, so this link points at
       // itself and can never be opened. The launcher treats the menu as missing and ends.
       std::filesystem::create_symlink("autosub.ini", d.root() / "MENU/autosub.ini");
     },
     {"MENU\\automenu.ini:12: error [missing-sub-menu]: button 1 links to the menu file "
      "\"autosub.ini\", which is missing (\"MENU\\autosub.ini\" is a loop of symbolic links, not a "
      "file): the launcher says \"That INI File does not exist...\" and ends"},
     1,
     "shows 3 buttons in 206 x 176; button 1: says \"That INI File does not exist...\", ends"},
    {"LinkTargetUnreadable",
     [](DiscTest& d) { d.makeUnreadable("MENU/readme.txt"); },
     {"MENU\\automenu.ini:14: warning [link-target-unreadable]: button 2's link \"%readme.txt\" "
      "opens \"MENU\\readme.txt\", which cannot be read here (Permission denied): the shell's open "
      "fails on a disc that holds it so"},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\MENU\\readme.txt, shows 3 buttons in 206 x "
     "176",
     2},
    {"LinkWithoutExtensionFindsTheProgram",
     [](DiscTest& d) {
       d.write("MENU/mark.exe", "MZ");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "%mark")));
     },
     {"MENU\\automenu.ini:14: note [extension-found]: button 2's link \"%mark\" names no "
      "extension: the shell finds \"MENU\\mark.exe\" and opens it"},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\MENU\\mark, shows 3 buttons in 206 x 176",
     2},
    {"LinkInQuotes",
     [](DiscTest& d) {
       // The inner quotes belong to the link: its first character is then a quote, so "%" is not
       // replaced. The finding puts its own quotes around the link, which is why they appear
       // doubled.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\"%readme.txt\"")));
     },
     {"MENU\\automenu.ini:14: error [quoted-link]: button 2's link \"\"%readme.txt\"\" is in "
      "quotes: the launcher takes \"%\" and \"\\\" only at the start of a link, so the shell "
      "looks for a file so named, which is nowhere, and the launcher says \"Kavetta cannot find "
      "the specified file\"; write the link without quotes"},
     1,
     "shows 3 buttons in 206 x 176; button 2: opens \"%readme.txt\", says \"Kavetta cannot find "
     "the specified file:\r\n\"%readme.txt\"\", shows 3 buttons in 206 x 176",
     2},
    {"LinkOnADriveWithoutAFolder",
     [](DiscTest& d) {
       // No slash follows the colon, so Windows starts from the current folder of D:. The outcome
       // has no message, yet this is an error: it rests on where the launcher was started.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "D:readme.txt")));
     },
     {"MENU\\automenu.ini:14: error [drive-relative-link]: button 2's link \"D:readme.txt\" names "
      "drive D: without a folder: Windows looks for it in the current folder of that drive, which "
      "is the launcher's folder only when the launcher is started from there, and else the "
      "drive's root: then the launcher says \"Kavetta cannot find the specified file\"; \"%\" "
      "names the launcher's folder, \"\\\" the disc's root"},
     1,
     "shows 3 buttons in 206 x 176; button 2: opens D:readme.txt, shows 3 buttons in 206 x 176",
     2},
    {"MenuFileNotNamedAuto",
     [](DiscTest& d) {
       // A complete menu, so its name is the one thing wrong. It gets no menu-not-reached note,
       // unlike autosub.ini: without auto at the front it does not count as a menu file.
       d.write("MENU/lektion1.ini", menuFile(mainMenuLines()));
       // The advised name is "auto" put before the link: lektion1.ini gives autolektion1.ini.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "lektion1.ini")));
     },
     {"MENU\\automenu.ini:12: warning [relative-link]: button 1's link \"lektion1.ini\" is opened "
      "from the current directory, which is the launcher's folder only when the launcher is "
      "started from there; the launcher opens a menu file as a sub-menu only by a link of its "
      "bare name auto....ini: name the file and link to it as \"autolektion1.ini\"",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     0,
     "shows 3 buttons in 206 x 176; button 1: opens lektion1.ini, shows 3 buttons in 206 x 176"},
    {"SubMenuLinkEndingWithABlank",
     [](DiscTest& d) {
       // With a blank after .ini the name no longer has the form of a sub-menu link. Windows drops
       // blanks and dots at the end of a file name, so the shell still finds autosub.ini, but as a
       // document. The advised name has the blank removed.
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "autosub.ini ")));
     },
     {"MENU\\automenu.ini:12: error [menu-opened-as-document]: button 1's link \"autosub.ini \" "
      "ends with a blank or a dot, so it is no sub-menu link: the launcher has the shell open the "
      "menu file as a document (in Notepad), not as a sub-menu",
      "MENU\\automenu.ini:12: warning [relative-link]: button 1's link \"autosub.ini \" is opened "
      "from the current directory, which is the launcher's folder only when the launcher is "
      "started from there; the launcher opens a menu file as a sub-menu only by a link of its "
      "bare name auto....ini: name the file and link to it as \"autosub.ini\"",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     1,
     "shows 3 buttons in 206 x 176; button 1: opens autosub.ini , shows 3 buttons in 206 x 176"},
    {"SubMenuLinkEndingWithADot",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 12, "autosub.ini.")));
     },
     {"MENU\\automenu.ini:12: error [menu-opened-as-document]: button 1's link \"autosub.ini.\" "
      "ends with a blank or a dot, so it is no sub-menu link: the launcher has the shell open the "
      "menu file as a document (in Notepad), not as a sub-menu",
      "MENU\\automenu.ini:12: warning [relative-link]: button 1's link \"autosub.ini.\" is opened "
      "from the current directory, which is the launcher's folder only when the launcher is "
      "started from there; the launcher opens a menu file as a sub-menu only by a link of its "
      "bare name auto....ini: name the file and link to it as \"autosub.ini\"",
      "MENU\\autosub.ini: note [menu-not-reached]: no sub-menu link reaches this menu file"},
     1,
     "shows 3 buttons in 206 x 176; button 1: opens autosub.ini., shows 3 buttons in 206 x 176"},
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Links, FaultTest, ::testing::ValuesIn(linkFaults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           // googletest takes letters, digits and underscores here and stops the
                           // run at a name used twice, so a new row needs a name unique in this
                           // table.
                           return std::string(info.param.name);
                         });

}  // namespace kav::kavcheck::testing
