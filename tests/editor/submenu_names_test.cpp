// Sub-menus named as the launcher needs them: a link or an INI File Name the launcher cannot
// open as a menu is questioned with the auto... name offered, "No Path Information!" shows only
// for the links it is about, and a link to a sub-menu that is not there yet offers to make it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/chosen_files.h"
#include "editor_rig.h"
#include "menufile/menu_rules.h"

namespace kav::editor::testing_rig {
namespace {

using Strings = std::vector<std::string>;

// Gives the editor a three-button automenu.ini to load. The buttons are b0u.bmp to b2u.bmp with
// the links /b0.txt to /b2.txt, which the expected boxes below show as defaults. The recorded
// calls are cleared last, so that boxes() and messageBoxes() see just what a test does afterwards.
void start(Rig& rig) {
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  Menu menu;
  menu.caption = "Physik 7b";
  rig.addButtons(menu, 3);
  rig.menu("automenu.ini", menu);
  rig.load();
  rig.sys.clearCalls();
}

// Each recorded box as "inputBox <title> <default>" or "messageBox <style> <title>".
Strings boxes(const Rig& rig) {
  Strings result;
  for (const Call& call : rig.sys.calls()) {
    if (call.name == "inputBox") result.push_back("inputBox " + call.args[1] + " " + call.args[2]);
    // args[0], the text of the box, is left out: this list compares kind, style, title and order,
    // and a test that cares about the wording reads args[0] itself.
    if (call.name == "messageBox") result.push_back("messageBox " + call.args[1] + " " + call.args[2]);
  }
  return result;
}

TEST(EditorSubMenuNames, TheNoPathNoteIsOnlyForTheLinksItIsAbout) {
  struct Case {
    const char* link;
    bool note;
  };
  // A %, slash or backslash at the front, a drive letter, a web or mail address and an auto....ini
  // name go without the note. A backslash further in does not count: docs\a.pdf gets the note,
  // \VIDEOS\a.mp4 does not. For a drive the colon is enough, as in e:setup.exe.
  const std::vector<Case> cases = {
      {"%Arbeitsblatt.pdf", false},   {"%", false},
      {"\\VIDEOS\\a.mp4", false},     {"/docs/a.htm", false},
      {"C:\\dir\\doc.txt", false},    {"e:setup.exe", false},
      {"autolek1.ini", false},        {"AUTOX.INI", false},
      {"http://example.com", false},  {"www.example.com", false},
      {"mailto:a@example.com", false}, {"", false},
      {"setup.exe", true},            {"docs\\a.pdf", true},
      {"Video Lektion 1.mp4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(needsPathNote(c.link, nullptr), c.note);
    if (std::string(c.link).empty()) continue;  // the blank-link question: TheLinkLoop
    // Through the link box of a button.
    Rig rig;
    start(rig);
    // The sub-menus are there: nothing offered.
    for (const char* menuFile : {"autolek1.ini", "AUTOX.INI"}) rig.bmp(menuFile, 1, 1);
    // The boxes take these answers in order, image first and link second. Giving b1u.bmp back
    // keeps the image, so that the link is all that varies.
    rig.sys.inputBoxAnswers = {"b1u.bmp", c.link};
    rig.slot(1).raiseClick();
    // The note does not refuse the link: it is stored as typed with or without it.
    EXPECT_EQ(rig.form->menu.links[1], c.link);
    const Strings expected = {"inputBox Button Image b1u.bmp", "inputBox Link Information /b1.txt"};
    Strings withNote = expected;
    withNote.push_back("messageBox 32 No Path Information!");
    EXPECT_EQ(boxes(rig), c.note ? withNote : expected);
  }
}

TEST(EditorSubMenuNames, MenuFileNamesTheLauncherCannotOpenAsMenus) {
  struct Row {
    const char* name;
    bool questioned;   // as a link
    const char* offered;
  };
  // The offered name drops a leading % or directory and a dot or space at the end, then gains
  // "auto" and ".ini" where they are lacking: \MENU\Lek2.INI gives autoLek2.INI, its letter case
  // kept. Another extension is not replaced but extended, so autorun.inf gives autorun.inf.ini.
  const std::vector<Row> rows = {
      {"lektion1.ini", true, "autolektion1.ini"},
      {"AUTOX.INI", false, "AUTOX.INI"},
      {"autox.ini.", true, "autox.ini"},
      {"autox.ini ", true, "autox.ini"},
      {"%lektion1.ini", true, "autolektion1.ini"},
      {"%autosub.ini", true, "autosub.ini"},
      {"\\MENU\\Lek2.INI", true, "autoLek2.INI"},
      {"lektion2", false, "autolektion2.ini"},
      {"autorun.inf", false, "autorun.inf.ini"},
      {"Lektion.pdf", false, "autoLektion.pdf.ini"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The two answers are independent. lektion2 does not end in .ini and so is not questioned as a
    // link, yet a name is still derived for it.
    EXPECT_EQ(menufile::namesMenuFileButIsNoSubMenuLink(row.name, nullptr), row.questioned);
    EXPECT_EQ(menufile::subMenuNameFor(row.name, nullptr), row.offered);
  }
}

TEST(EditorSubMenuNames, ALinkTheLauncherCannotOpenAsAMenuIsQuestioned) {
  struct Case {
    const char* what;
    Strings answers;          // of the link boxes
    std::vector<int> replies;  // of the message boxes
    std::string stored;
    Strings boxes;            // after the image box
  };
  const std::string question = "messageBox 36 Sub-menu Name";
  const std::string linkBox = "inputBox Link Information ";
  // Yes does not store the auto name by itself: the link box opens again with that name as its
  // default, and the second answer is what is stored. A Yes row therefore needs two link answers,
  // a No row one.
  const std::vector<Case> cases = {
      {"Yes: the auto name in the box", {"lektion1.ini", "autolektion1.ini"},
       {mb::kResultYes}, "autolektion1.ini",
       {linkBox + "/b1.txt", question, linkBox + "autolektion1.ini"}},
      {"No: as typed, without the note", {"lektion1.ini"}, {mb::kResultNo}, "lektion1.ini",
       {linkBox + "/b1.txt", question}},
      {"a dot at its end", {"autolek1.ini.", "autolek1.ini"}, {mb::kResultYes}, "autolek1.ini",
       {linkBox + "/b1.txt", question, linkBox + "autolek1.ini"}},
      {"upper case is a sub-menu link", {"AUTOLEK1.INI"}, {}, "AUTOLEK1.INI",
       {linkBox + "/b1.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    start(rig);
    // Both auto names must exist as files, whatever they contain; otherwise the offer to make a
    // missing sub-menu would add a box to the list.
    rig.bmp("autolek1.ini", 1, 1);
    rig.bmp("autolektion1.ini", 1, 1);
    rig.sys.inputBoxAnswers = {"b1u.bmp"};
    for (const std::string& answer : c.answers) rig.sys.inputBoxAnswers.push_back(answer);
    rig.sys.messageBoxAnswers = {c.replies.begin(), c.replies.end()};
    rig.slot(1).raiseClick();
    EXPECT_EQ(rig.form->menu.links[1], c.stored);
    Strings expected = {"inputBox Button Image b1u.bmp"};
    expected.insert(expected.end(), c.boxes.begin(), c.boxes.end());
    EXPECT_EQ(boxes(rig), expected);
  }
  // The question's text names both names.
  Rig rig;
  start(rig);
  rig.sys.inputBoxAnswers = {"b1u.bmp", "lektion1.ini"};
  // Just the first box is examined below; the second No stands ready should another box follow.
  rig.sys.messageBoxAnswers = {mb::kResultNo, mb::kResultNo};
  rig.slot(1).raiseClick();
  ASSERT_FALSE(rig.messageBoxes().empty());
  EXPECT_EQ(rig.messageBoxes()[0].args[0],
            "The launcher opens a menu file as a menu only when its name begins with \"auto\" "
            "and ends in \".ini\":\r\na link to lektion1.ini opens it as a document (in "
            "Notepad), or finds nothing.\r\n\r\nUse the name autolektion1.ini instead?");
}

TEST(EditorSubMenuNames, WriteQuestionsAnIniFileNameTheLauncherCannotOpenAsAMenu) {
  struct Case {
    const char* what;
    const char* name;
    bool ticked;       // "Default": automenu.ini
    int reply;         // to the question; 0 for none asked
    const char* written;  // "" for nothing written
  };
  // The reply decides the file: Yes writes the auto name, No the typed one, Cancel (2) none. With
  // "Default" ticked the typed name is not used, so there is nothing to question.
  const std::vector<Case> cases = {
      {"Yes: the auto name", "lektion2.ini", false, mb::kResultYes, "autolektion2.ini"},
      {"No: as typed", "lektion2.ini", false, mb::kResultNo, "lektion2.ini"},
      {"Cancel: nothing", "lektion2.ini", false, 2, ""},
      {"an auto name", "AUTOLEK2.INI", false, 0, "AUTOLEK2.INI"},
      {"Default ticked", "lektion2.ini", true, 0, "automenu.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    start(rig);
    rig.form->Check2.setValue(c.ticked ? 1 : 0);
    rig.form->Text5.setText(c.name);
    // A changed gap leaves the menu unsaved. Without it, Dirty could not tell a cancelled WRITE
    // from a finished one.
    rig.form->HScroll2.setValue(9);
    rig.sys.clearCalls();
    if (c.reply != 0) rig.sys.messageBoxAnswers = {c.reply};
    rig.form->Command2.raiseClick();
    const auto shown = rig.messageBoxes();
    // Checked with ASSERT because the next line reads shown[0], which must not happen on an empty
    // list.
    ASSERT_EQ(shown.size(), c.reply != 0 ? 1u : 0u);
    if (c.reply != 0) EXPECT_EQ(shown[0].args[2], "INI File Name");
    const std::string written = c.written;
    // Dirty is cleared by a write under either name, and stays set after Cancel, the one row with
    // nothing written.
    EXPECT_EQ(rig.form->Dirty, written.empty());
    if (!written.empty()) {
      EXPECT_TRUE(rig.sys.fileExists(Rig::path(written)));
      // The name field follows the file: after Yes it changes from lektion2.ini to
      // autolektion2.ini. With "Default" ticked the field is not what was written, so it is not
      // compared.
      if (!c.ticked) EXPECT_EQ(rig.form->Text5.text(), written);
    }
    if (c.reply == mb::kResultYes) EXPECT_FALSE(rig.sys.fileExists(Rig::path(c.name)));
  }
}

TEST(EditorSubMenuNames, ALinkToASubMenuThatIsNotThereYetOffersToMakeIt) {
  struct Case {
    const char* what;
    std::vector<int> replies;  // the offer, the write-first question
    bool made;
    bool mainWritten;
  };
  const std::vector<Case> cases = {
      {"Yes, Yes: written, then the new menu", {mb::kResultYes, mb::kResultYes}, true, true},
      {"Yes, No: the new menu, this one left as last written",
       {mb::kResultYes, mb::kResultNo}, true, false},
      {"Yes, Cancel: nothing", {mb::kResultYes, 2}, false, false},
      {"No: nothing", {mb::kResultNo}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    start(rig);
    // Kept to tell afterwards whether the write-first question led to automenu.ini being written.
    // The click below changes a link, so a write must alter this text.
    const std::string before = *rig.sys.fileContents(Rig::path("automenu.ini"));
    rig.sys.inputBoxAnswers = {"b1u.bmp", "autolek1.ini"};
    rig.sys.messageBoxAnswers = {c.replies.begin(), c.replies.end()};
    rig.slot(1).raiseClick();
    const auto shown = rig.messageBoxes();
    ASSERT_GE(shown.size(), 1u);
    EXPECT_EQ(shown[0].args[2], "New Sub-menu");
    // rfind with position 0 can match at the very start alone, so a result of 0 means "begins
    // with"; the rest of the message is left open.
    EXPECT_EQ(shown[0].args[0].rfind("There is no autolek1.ini in D:\\MENU yet: at this button "
                                     "the launcher would say \"That INI File does not exist...\"",
                                     0),
              0u);
    EXPECT_EQ(*rig.sys.fileContents(Rig::path("automenu.ini")) != before, c.mainWritten);
    // Declining at either question leaves the editor on automenu.ini with its three buttons. The
    // link just typed stays, although its file does not exist.
    if (!c.made) {
      EXPECT_EQ(rig.form->Text5.text(), "automenu.ini");
      EXPECT_EQ(rig.form->menu.count, 3);
      EXPECT_EQ(rig.form->menu.links[1], "autolek1.ini");
      continue;
    }
    // The new menu: this one's header, one button back, unsaved; WRITE writes autolek1.ini.
    EXPECT_EQ(rig.form->Check2.value(), 0);
    EXPECT_EQ(rig.form->Text5.text(), "autolek1.ini");
    EXPECT_EQ(rig.form->menu.count, 1);
    EXPECT_EQ(rig.form->menu.caption, "Physik 7b");
    EXPECT_EQ(rig.form->menu.images[0], "b0u.bmp");
    EXPECT_EQ(rig.form->menu.links[0], "automenu.ini");
    EXPECT_TRUE(rig.form->Dirty);
    // The new menu begins with an empty history, so undo cannot lead back into the menu it was
    // opened from.
    EXPECT_FALSE(rig.form->Undo());
    // Drops any reply left over, so that WRITE cannot be answered by one meant for the earlier
    // questions.
    rig.sys.messageBoxAnswers.clear();
    rig.form->Command2.raiseClick();
    EXPECT_FALSE(rig.form->Dirty);
    const std::optional<std::string> made = rig.sys.fileContents(Rig::path("autolek1.ini"));
    ASSERT_TRUE(made);
    // start() set no header field but the caption, so a Menu with that caption and the one button
    // back describes the whole file, and the texts can be compared byte for byte.
    Menu expected;
    expected.caption = "Physik 7b";
    expected.buttons = {{"b0u.bmp", "automenu.ini"}};
    EXPECT_EQ(*made, expected.text());
  }
}

}  // namespace
}  // namespace kav::editor::testing_rig
