// The editor never loses an author's work without a word: the undo history shares what a step
// did not change, WRITE asks before it replaces a file that holds something else than the
// editor last read or wrote there (another menu, a file it could not read), typing after an
// undo goes on where the change ended, and another menu opened shows as a fresh start would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_rig.h"
#include "formats/whole_files.h"

namespace kav::editor::testing_rig {
namespace {

constexpr const char* kQuestionTitle = "Replace Menu File";

void startOn(Rig& rig, const Menu& menu) {
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  rig.menu("automenu.ini", menu);
  rig.load();
  rig.sys.clearCalls();
}

Menu threeButtons(Rig& rig, const std::string& caption) {
  Menu menu;
  menu.caption = caption;
  rig.addButtons(menu, 3);
  return menu;
}

// --- The history ----------------------------------------------------------------------------------

TEST(EditorKeepingWork, TwoHundredStepsOverALongLineShareItInsteadOfCopyingIt) {
  Rig rig;
  Menu menu = threeButtons(rig, "Course");
  menu.reserved1 = std::string(8u << 20, 'x');  // an 8 MiB line 9, kept as read
  startOn(rig, menu);
  const SharedText line9 = rig.form->menu.reserved1;
  ASSERT_EQ(line9.size(), 8u << 20);

  rig.form->preview().window().activate();
  for (int step = 0; step < 200; ++step) {
    rig.preview().window().raiseKeyDown(key::kRight, key::kCtrlMask);
  }
  EXPECT_TRUE(rig.form->menu.reserved1.shares(line9)) << "the present menu holds a copy";
  // Every state the history holds is the line read, not a copy of it.
  int undone = 0;
  while (rig.form->Undo()) {
    ++undone;
    ASSERT_TRUE(rig.form->menu.reserved1.shares(line9)) << "step " << undone << " holds a copy";
  }
  EXPECT_EQ(undone, 200);
  // WRITE still writes the line whole.
  rig.form->Redo();
  rig.form->Command2.raiseClick();
  const std::string written = *rig.sys.fileContents(Rig::path("automenu.ini"));
  EXPECT_NE(written.find(line9.str() + "\r\n"), std::string::npos);
}

TEST(EditorKeepingWork, TwoHundredStepsUndoAndTheOldestGoFirst) {
  for (const int steps : {200, 201, 250}) {
    SCOPED_TRACE(steps);
    Rig rig;
    startOn(rig, threeButtons(rig, "Course"));
    for (int step = 1; step <= steps; ++step) rig.form->HScroll2.setValue(step % 100);
    int undone = 0;
    while (rig.form->Undo()) ++undone;
    EXPECT_EQ(undone, 200);
    // Back at the menu as read, or at the oldest step kept.
    EXPECT_EQ(rig.form->menu.gap, steps == 200 ? 5 : (steps - 200) % 100);
  }
}

// The present state after each action, typing and undo interleaved: a letter typed right after
// an undo starts a step of its own, and the next undo takes exactly that step back.
TEST(EditorKeepingWork, TypingAfterAnUndoIsAStepOfItsOwn) {
  struct Action {
    const char* what;
    void (*act)(Rig&);
    const char* caption;  // the caption after it
    int gap;
  };
  const std::vector<Action> actions = {
      {"type 'A'", [](Rig& r) { r.form->Text6.userEdited("CourseA"); }, "CourseA", 5},
      {"type 'B'", [](Rig& r) { r.form->Text6.userEdited("CourseAB"); }, "CourseAB", 5},
      {"undo", [](Rig& r) { r.form->Undo(); }, "Course", 5},
      {"type 'C'", [](Rig& r) { r.form->Text6.userEdited("CourseC"); }, "CourseC", 5},
      {"undo", [](Rig& r) { r.form->Undo(); }, "Course", 5},
      {"redo", [](Rig& r) { r.form->Redo(); }, "CourseC", 5},
      {"type 'D'", [](Rig& r) { r.form->Text6.userEdited("CourseCD"); }, "CourseCD", 5},
      {"undo", [](Rig& r) { r.form->Undo(); }, "CourseC", 5},
      {"the gap", [](Rig& r) { r.form->HScroll2.setValue(9); }, "CourseC", 9},
      {"type 'E'", [](Rig& r) { r.form->Text6.userEdited("CourseCE"); }, "CourseCE", 9},
      {"undo", [](Rig& r) { r.form->Undo(); }, "CourseC", 9},
      {"undo", [](Rig& r) { r.form->Undo(); }, "CourseC", 5},
      {"undo", [](Rig& r) { r.form->Undo(); }, "Course", 5},
  };
  Rig rig;
  startOn(rig, threeButtons(rig, "Course"));
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const Action& action = actions[i];
    SCOPED_TRACE(std::to_string(i) + ": " + action.what);
    action.act(rig);
    EXPECT_EQ(rig.form->Text6.text(), action.caption);
    EXPECT_EQ(rig.form->menu.caption, action.caption);
    EXPECT_EQ(rig.form->menu.gap, action.gap);
  }
  EXPECT_FALSE(rig.form->Undo());
}

// Undo and redo leave the caret at the end of the change they restored, so the next letter
// goes in there (the platform reports the caret of the user's own typing).
TEST(EditorKeepingWork, TheCaretStandsWhereTheUndoneChangeEnds) {
  struct Case {
    const char* what;
    const char* typed;     // the text after the author's edit
    std::size_t undoCaret;  // the caret after undo
    std::size_t redoCaret;  // the caret after redo
  };
  const std::vector<Case> cases = {
      {"typed at the end", "My Course 2024", 9, 14},
      {"typed in the middle", "My New Course", 3, 7},
      {"deleted at the end", "My Cour", 9, 7},
      {"all replaced", "Physik", 9, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    startOn(rig, threeButtons(rig, "My Course"));
    TextBox& caption = rig.form->Text6;
    caption.userEdited(c.typed);
    ASSERT_TRUE(rig.form->window().raiseShortcut('Z', key::kCtrlMask, &caption));
    EXPECT_EQ(caption.text(), "My Course");
    EXPECT_EQ(caption.caret(), c.undoCaret);
    ASSERT_TRUE(rig.form->window().raiseShortcut('Y', key::kCtrlMask, &caption));
    EXPECT_EQ(caption.text(), c.typed);
    EXPECT_EQ(caption.caret(), c.redoCaret);
  }

  // The issue's own sequence: End, " 2024", Ctrl+Z, " A" typed where the caret stands.
  Rig rig;
  startOn(rig, threeButtons(rig, "My Course"));
  TextBox& caption = rig.form->Text6;
  caption.userEdited("My Course 2024", 14);
  rig.form->Undo();
  std::string text = caption.text();
  text.insert(caption.caret(), " A");
  caption.userEdited(text, caption.caret() + 2);
  EXPECT_EQ(caption.text(), "My Course A");
  EXPECT_EQ(rig.form->menu.caption, "My Course A");
}

// --- WRITE over a file the editor does not know -------------------------------------------------

TEST(EditorKeepingWork, AFileThatCannotBeReadIsSaidSoAndWriteAsksBeforeReplacingIt) {
  struct Case {
    const char* what;
    bool tooLarge;  // else: there but unreadable
    const char* says;
  };
  const std::vector<Case> cases = {
      {"too large", true,
       "D:\\MENU\\automenu.ini cannot be read: it is 67,108,865 bytes long, and a menu file the "
       "editor and the launcher read is at most 67,108,864 bytes,\r\nso the panel shows a new "
       "menu.\r\n\r\nWRITE asks before it replaces that file."},
      {"unreadable", false,
       "D:\\MENU\\automenu.ini cannot be read: Windows could not read it (it may be locked, or "
       "the disc under it failing),\r\nso the panel shows a new menu.\r\n\r\nWRITE asks before "
       "it replaces that file."},
  };
  for (const bool byOpen : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (byOpen ? ", opened by Ctrl+O" : ", at start-up"));
      Rig rig;
      rig.usedBefore();
      rig.bmp("logo.bmp", 300, 200);
      const std::string path = Rig::path("automenu.ini");
      const std::string bytes = c.tooLarge ? std::string(kMaxWholeFileBytes + 1, 'x') : "Old\r\n";
      if (byOpen) {
        rig.load();  // a new menu: no automenu.ini yet
        rig.sys.addFile(path, bytes);
        if (!c.tooLarge) rig.sys.makeFileUnreadable(path);
        rig.sys.clearCalls();
        rig.sys.fileChoices = {path};
        rig.form->OpenMenu();
      } else {
        rig.sys.addFile(path, bytes);
        if (!c.tooLarge) rig.sys.makeFileUnreadable(path);
        rig.load();
      }
      const auto said = rig.messageBoxes();
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0].args, (std::vector<std::string>{
                                  c.says, "48",
                                  byOpen ? "Open Menu" : "Kavetta Vurorur Programmer"}));
      EXPECT_EQ(rig.form->Text6.text(), "");
      EXPECT_EQ(rig.form->menu.count, 1);

      // No keeps the file; Yes replaces it.
      rig.form->HScroll1.setValue(2);
      rig.sys.clearCalls();
      rig.sys.messageBoxAnswers = {mb::kResultNo};
      rig.form->Command2.raiseClick();
      const auto asked = rig.messageBoxes();
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].args[0].rfind("D:\\MENU\\automenu.ini is there, but it cannot be read: ",
                                       0),
                0u)
          << asked[0].args[0];
      EXPECT_EQ(asked[0].args[1], "308") << "Yes and No, No the default";
      EXPECT_EQ(asked[0].args[2], kQuestionTitle);
      EXPECT_EQ(rig.sys.fileContents(path)->size(), bytes.size());
      EXPECT_TRUE(rig.form->Dirty);

      rig.sys.messageBoxAnswers = {mb::kResultYes};
      if (!c.tooLarge) rig.sys.removeFile(path), rig.sys.addFile(path, bytes);  // writable again
      rig.form->Command2.raiseClick();
      EXPECT_EQ(rig.sys.fileContents(path), rig.form->ComposeMenuText() + "\r\n");
      EXPECT_FALSE(rig.form->Dirty);
    }
  }
}

TEST(EditorKeepingWork, WriteAfterOpeningAnotherFoldersMenuAsksBeforeReplacingThisOne) {
  Rig rig;
  Menu disc = threeButtons(rig, "Physik 7b");
  startOn(rig, disc);
  const std::string mine = Rig::path("automenu.ini");
  const std::string discBytes = *rig.sys.fileContents(mine);
  Menu colleague;
  colleague.caption = "Kollege";
  colleague.gap = "9";
  rig.sys.addFile("C:\\Men\xfc Kollege 2023\\MENU\\automenu.ini", colleague.text());
  rig.sys.fileChoices = {std::string("C:\\Men\xfc Kollege 2023\\MENU\\automenu.ini")};
  rig.form->OpenMenu();
  ASSERT_EQ(rig.form->Text6.text(), "Kollege");
  ASSERT_EQ(rig.form->WritePath(), mine);

  rig.sys.clearCalls();
  rig.sys.messageBoxAnswers = {mb::kResultNo};
  rig.form->Command2.raiseClick();
  const auto asked = rig.messageBoxes();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].args, (std::vector<std::string>{
                               "D:\\MENU\\automenu.ini holds another menu than the one in the "
                               "panel.\r\nIts menu's caption: \"Physik 7b\"\r\n\r\nReplace it by "
                               "the menu in the panel?",
                               "308", kQuestionTitle}));
  EXPECT_EQ(rig.sys.fileContents(mine), discBytes) << "No keeps the disc's menu";
  EXPECT_TRUE(rig.sys.callsOf("writeWholeFile").empty());

  rig.sys.messageBoxAnswers = {mb::kResultYes};
  rig.form->Command2.raiseClick();
  EXPECT_EQ(rig.sys.fileContents(mine), rig.form->ComposeMenuText() + "\r\n");

  // What this editor wrote there is its own: the next WRITE asks nothing.
  rig.form->HScroll2.setValue(20);
  rig.sys.clearCalls();
  rig.form->Command2.raiseClick();
  EXPECT_TRUE(rig.messageBoxes().empty());
  EXPECT_NE(rig.sys.fileContents(mine)->find("\r\n20\r\n"), std::string::npos);
}

TEST(EditorKeepingWork, WriteAsksWhenTheFileChangedMeanwhileAndNotForItsOwn) {
  struct Case {
    const char* what;
    void (*meanwhile)(Rig&);
    const char* asks;  // empty: no question
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](Rig&) {}, ""},
      {"the file written by another program",
       [](Rig& r) {
         Menu other;
         other.caption = "From elsewhere";
         r.sys.addFile(Rig::path("automenu.ini"), other.text());
       },
       "D:\\MENU\\automenu.ini has changed since this editor last read or wrote it.\r\nIts menu's "
       "caption: \"From elsewhere\"\r\n\r\nReplace it by the menu in the panel?"},
      {"the file removed", [](Rig& r) { r.sys.removeFile(Rig::path("automenu.ini")); }, ""},
      // Its own file, of the size it read, held open by another program: the write itself says
      // whether it can replace it.
      {"the file held by another program",
       [](Rig& r) { r.sys.makeFileUnreadable(Rig::path("automenu.ini")); }, ""},
      {"the file grown and unreadable",
       [](Rig& r) {
         r.sys.addFile(Rig::path("automenu.ini"), std::string(kMaxWholeFileBytes + 1, 'x'));
       },
       "D:\\MENU\\automenu.ini is there, but it cannot be read: it is 67,108,865 bytes long, and "
       "a menu file the editor and the launcher read is at most 67,108,864 bytes,\r\nso the "
       "editor cannot tell which menu it holds.\r\n\r\nReplace it by the menu in the panel?"},
      {"another existing file named to write",
       [](Rig& r) {
         r.sys.addFile(Rig::path("autosub.ini"), "\r\nlogo.bmp\r\n");
         r.form->Check2.setValue(0);
         r.form->Text5.setText("AUTOSUB.INI");
       },
       "D:\\MENU\\AUTOSUB.INI holds another menu than the one in the panel.\r\nIts menu has no "
       "caption.\r\n\r\nReplace it by the menu in the panel?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    startOn(rig, threeButtons(rig, "Course"));
    rig.form->HScroll2.setValue(15);
    c.meanwhile(rig);
    rig.sys.clearCalls();
    rig.sys.messageBoxAnswers = {mb::kResultNo};
    rig.form->Command2.raiseClick();
    const auto asked = rig.messageBoxes();
    if (std::string(c.asks).empty()) {
      EXPECT_TRUE(asked.empty());
      EXPECT_FALSE(rig.form->Dirty);
    } else {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].args[0], c.asks);
      EXPECT_TRUE(rig.form->Dirty);
    }
  }
}

// --- Another menu opened ---------------------------------------------------------------------------

TEST(EditorKeepingWork, AnotherMenuWithMissingPicturesShowsAsAFreshStartWouldAndSaysWhich) {
  // The other menu names a background and two buttons that are not in the menu's folder.
  Menu other;
  other.caption = "Lektion 1";
  other.background = "lektion.bmp";
  other.buttons = {{"b0u.bmp", "%a.pdf"}, {"gone1u.bmp", "%b.pdf"}, {"gone2u.bmp", ""}};
  const std::string otherPath = "C:\\Kollege\\MENU\\autolek1.ini";

  // What a fresh start on that file shows.
  Rig fresh;
  fresh.usedBefore();
  fresh.bmp("b0u.bmp", 90, 45);  // as the folder of the editor below holds it
  fresh.sys.addFile(otherPath, other.text());
  fresh.sys.commandLineText = otherPath;
  fresh.load();

  Rig rig;
  Menu mine;
  mine.caption = "Main";
  rig.addButtons(mine, 4, 90, 45);
  startOn(rig, mine);
  ASSERT_EQ(rig.background(), "logo.bmp");
  rig.preview().window().activate();
  rig.preview().window().raiseKeyDown(key::kEnd, 0);  // a selection on the 4th button
  rig.sys.addFile(otherPath, other.text());
  rig.sys.fileChoices = {otherPath};
  rig.sys.clearCalls();
  rig.form->OpenMenu();

  EXPECT_EQ(rig.background(), fresh.background());
  EXPECT_EQ(rig.background(), "builtin:NoImage");
  EXPECT_EQ(rig.previewWidthPx(), fresh.previewWidthPx());
  EXPECT_EQ(rig.previewHeightPx(), fresh.previewHeightPx());
  EXPECT_EQ(rig.preview().ButtonSel, -1);
  for (int i = 0; i < Preview::kSlots; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rig.shows(i), fresh.shows(i));
    EXPECT_EQ(rig.slot(i).visible(), fresh.slot(i).visible());
    EXPECT_EQ(rig.widthPx(i), fresh.widthPx(i));
    if (rig.slot(i).visible()) {
      EXPECT_EQ(rig.leftPx(i), fresh.leftPx(i));
      EXPECT_EQ(rig.topPx(i), fresh.topPx(i));
    }
  }
  const auto said = rig.messageBoxes();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].args, (std::vector<std::string>{
                              "These pictures of the menu are not in the menu's folder D:\\MENU\r\n"
                              "(or hold no picture the editor can show), so the preview shows "
                              "placeholders for them:\r\n    lektion.bmp\r\n    gone1u.bmp\r\n"
                              "    gone2u.bmp\r\n\r\nThe launcher looks for them there too. Copy "
                              "them into that folder, or choose others (F4 in the background "
                              "field, a click on a button).",
                              "48", "Open Menu"}));
}

}  // namespace
}  // namespace kav::editor::testing_rig
