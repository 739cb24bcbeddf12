// kavcheck's fault table for names on the disc: their spelling, what a plain ISO 9660 disc keeps,
// what lies beside the launcher: one fault on the good disc a row, each with every finding it gives
// and the launcher's own outcome beside them (fault_table.h).
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kavcheck/fault_table.h"

namespace kav::kavcheck::testing {

using namespace std::string_literals;

const std::vector<Fault>& nameFaults() {
  static const std::vector<Fault> rows = {
    {"NameMatchesOnlyIgnoringCase",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "B2U.bmp")));
     },
     {"MENU\\automenu.ini:13: warning [case-only-match]: \"B2U.bmp\" matches \"MENU\\b2u.bmp\" "
      "only when case is ignored: it works on Windows, not on a case-sensitive copy",
      "MENU\\automenu.ini:13: warning [case-only-match]: \"B2o.bmp\" matches \"MENU\\b2o.bmp\" "
      "only when case is ignored: it works on Windows, not on a case-sensitive copy",
      "MENU\\automenu.ini:13: warning [case-only-match]: \"B2d.bmp\" matches \"MENU\\b2d.bmp\" "
      "only when case is ignored: it works on Windows, not on a case-sensitive copy"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"NameEndsWithBlankOrDot",
     [](DiscTest& d) {
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 2, "back.bmp ")));
     },
     {"MENU\\automenu.ini:2: warning [name-ends-with-blank-or-dot]: \"back.bmp \" has a name that "
      "ends with a blank or a dot: Windows drops it and opens \"MENU\\back.bmp\", but it is easy "
      "to miss, and other systems keep it"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // Windows gives the five bytes 1252 leaves undefined the C1 controls of their numbers: a
    // name holding one is found.
    {"NameHoldingAByte1252LeavesUndefined",
     [](DiscTest& d) {
       d.write("MENU/\xC2\x81t2u.bmp", bmpBytes(60, 20));  // U+0081 in UTF-8
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\x81t2u.bmp")));
     },
     {"MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no hover image "
      "\"\\x81t2o.bmp\": it keeps its normal image when the pointer is on it",
      "MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no pressed image "
      "\"\\x81t2d.bmp\": it keeps its hover or normal image when pressed"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AnsiLetterMatchesOnlyIgnoringCase",
     [](DiscTest& d) {
       d.write("MENU/\xC3\xA9t2u.bmp", bmpBytes(60, 20));  // "ét2u.bmp" in UTF-8
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\xC9t2u.bmp")));
     },
     {"MENU\\automenu.ini:13: warning [case-only-match]: \"\xC3\x89t2u.bmp\" matches "
      "\"MENU\\\xC3\xA9t2u.bmp\" only when case is ignored: it works on Windows, not on a "
      "case-sensitive copy",
      "MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no hover image "
      "\"\xC3\x89t2o.bmp\": it keeps its normal image when the pointer is on it",
      "MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no pressed image "
      "\"\xC3\x89t2d.bmp\": it keeps its hover or normal image when pressed"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AnsiLetterWithItsCapitalAbove0x80MatchesOnlyIgnoringCase",
     [](DiscTest& d) {
       d.write("MENU/\xC5\xA0t2u.bmp", bmpBytes(60, 20));  // S caron in UTF-8
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "\x9At2u.bmp")));
     },
     {"MENU\\automenu.ini:13: warning [case-only-match]: \"\xC5\xA1t2u.bmp\" matches "
      "\"MENU\\\xC5\xA0t2u.bmp\" only when case is ignored: it works on Windows, not on a "
      "case-sensitive copy",
      "MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no hover image "
      "\"\xC5\xA1t2o.bmp\": it keeps its normal image when the pointer is on it",
      "MENU\\automenu.ini:13: note [no-optional-image]: button 2 has no pressed image "
      "\"\xC5\xA1t2d.bmp\": it keeps its hover or normal image when pressed"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"NameNotKeptByIso9660",
     [](DiscTest& d) {
       d.writeButton("button-two");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "button-twou.bmp")));
     },
     {"MENU\\button-twod.bmp: warning [iso9660-name]: \"MENU\\button-twod.bmp\" is not kept by a "
      "plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)",
      "MENU\\button-twoo.bmp: warning [iso9660-name]: \"MENU\\button-twoo.bmp\" is not kept by a "
      "plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)",
      "MENU\\button-twou.bmp: warning [iso9660-name]: \"MENU\\button-twou.bmp\" is not kept by a "
      "plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176",
     1, "MENU", nullptr, nullptr, FileSystem::Iso9660},
    {"NameEightFoldersDeepNotKeptByIso9660",
     [](DiscTest& d) {
       d.write("MENU/a/b/c/d/e/f/g/back.bmp", bmpBytes(200, 150));
       d.write("MENU/automenu.ini",
               menuFile(withLine(mainMenuLines(), 2, "a\\b\\c\\d\\e\\f\\g\\back.bmp")));
     },
     {"MENU\\a\\b\\c\\d\\e\\f\\g: warning [iso9660-depth]: \"MENU\\a\\b\\c\\d\\e\\f\\g\" is a "
      "folder 9 levels deep (the root's included): a plain ISO 9660 disc without long-name "
      "extensions holds folders at most 8 levels deep, so it keeps neither this folder nor what "
      "it holds"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176",
     1, "MENU", nullptr, nullptr, FileSystem::Iso9660},
    {"LinkThroughAFolderEndingInTwoDotsIsFound",
     [](DiscTest& d) {
       // A folder name before the last keeps two ending dots: the file is found, and only its
       // name is found wanting.
       d.write("D../X.TXT", "x");
       d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 14, "\\D..\\X.TXT")));
     },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 2: opens D:\\D..\\X.TXT, shows 3 buttons in 206 x 176",
     2},
    {"MenuFileLinksOutside",
     [](DiscTest& d) {
       d.write("MENU/../../" + d.outside().filename().string() + "/automenu.ini",
               menuFile(mainMenuLines()));
       d.remove("MENU/automenu.ini");
       std::filesystem::create_symlink(d.outside() / "automenu.ini",
                                       d.root() / "MENU/automenu.ini");
     },
     {"MENU\\automenu.ini: warning [link-outside]: links outside the disc folder to "
      "\"{outside}/automenu.ini\", a disc image may not hold it"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"LauncherFolderLinksOutside",
     [](DiscTest& d) {
       std::filesystem::create_directories(d.outside());
       std::filesystem::rename(d.root() / "MENU", d.outside() / "MENU");
       std::filesystem::create_directory_symlink(d.outside() / "MENU", d.root() / "MENU");
     },
     {"MENU: warning [link-outside]: links outside the disc folder to \"{outside}/MENU\", a disc "
      "image may not hold it"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // A file whose every read fails (a scratched disc, a file system that fails under it):
    // /proc/self/mem fails its first read with EIO.
    {"ButtonImageReadFails",
     [](DiscTest& d) {
       d.remove("MENU/b2u.bmp");
       std::filesystem::create_symlink("/proc/self/mem", d.root() / "MENU/b2u.bmp");
     },
     {"MENU\\automenu.ini:13: error [unreadable]: button 2's image \"b2u.bmp\" cannot be read "
      "(Input/output error), so it is not checked",
      "MENU\\b2u.bmp: warning [link-outside]: links outside the disc folder to "
      "\"/proc/{pid}/mem\", a disc image may not hold it"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"AutorunReadFails",
     [](DiscTest& d) {
       d.remove("autorun.inf");
       std::filesystem::create_symlink("/proc/self/mem", d.root() / "autorun.inf");
     },
     {"autorun.inf: error [unreadable]: cannot be read (Input/output error), so what Windows "
      "starts from the disc is not checked",
      "autorun.inf: warning [link-outside]: links outside the disc folder to \"/proc/{pid}/mem\", "
      "a disc image may not hold it"},
     1,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"EditorFilesBesideTheLauncher",
     [](DiscTest& d) {
       d.write("MENU/kavedit.exe", "MZ");
       d.write("MENU/KAVprog.ini", "");
       d.write("MENU/kavread.txt", "read me\r\n");
     },
     {"MENU: note [editor-on-disc]: kavedit.exe, KAVprog.ini and kavread.txt lie beside the "
      "launcher and are burnt with it: they are the editor's, and the disc does not need them"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    // A Joliet disc (the default) keeps names of up to 64 characters, without ";"; a UDF disc
    // keeps every name Windows has.
    {"NameLongerThanJolietKeeps",
     [](DiscTest& d) { d.write("extras/" + std::string(61, 'n') + ".txt", "x"); },
     {"extras\\nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.txt: warning "
      "[joliet-name]: \"extras\\nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...\" has a "
      "name of 65 characters: a Joliet disc keeps 64 at most, and the burning program cuts it "
      "short or refuses it"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"NameWithASemicolonJolietDoesNotKeep",
     [](DiscTest& d) { d.write("extras/notes;1.txt", "x"); },
     {"extras\\notes;1.txt: warning [joliet-name]: \"extras\\notes;1.txt\" holds \";\", which a "
      "Joliet disc does not keep in a name"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"NameLongerThanJolietKeepsOnUdf",
     [](DiscTest& d) { d.write("extras/" + std::string(61, 'n') + ".txt", "x"); },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176",
     1, "MENU", nullptr, nullptr, FileSystem::Udf},
    {"NameOfUmlautsAndBlanksOnJoliet",
     [](DiscTest& d) { d.write("extras/Lösungen für die 7b.txt", "x"); },
     {},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176"},
    {"NameNoMenuUsesNotKeptByIso9660",
     [](DiscTest& d) { d.write("extras/notes for me.txt", "x"); },
     {"extras\\notes for me.txt: warning [iso9660-name]: \"extras\\notes for me.txt\" is not kept "
      "by a plain ISO 9660 disc without long-name extensions (8.3 names of letters, digits and _)"},
     0,
     "shows 3 buttons in 206 x 176; button 1: shows 1 button in 206 x 176",
     1, "MENU", nullptr, nullptr, FileSystem::Iso9660},
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Names, FaultTest, ::testing::ValuesIn(nameFaults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace kav::kavcheck::testing
