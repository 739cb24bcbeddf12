// The commands beyond the panel's controls: keys and system menu items for undo and redo,
// trying the menu in the launcher, opening another menu, and choosing pictures and links in the
// system's Open dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/chosen_files.h"
#include "editor_rig.h"
#include "tools/png_write.h"

namespace kav::editor::testing_rig {
namespace {

void start(Rig& rig) {
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  Menu menu;
  menu.caption = "Main";
  rig.addButtons(menu, 2);
  rig.menu("automenu.ini", menu);
  rig.load();
  rig.sys.clearCalls();
}

LeadBytePredicate codePage932() {
  return [](unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
}

TEST(EditorChosenFiles, TheLinkOfAChosenFile) {
  struct Case {
    const char* path;
    const char* folder;
    const char* link;
    bool anotherDrive;
  };
  const std::vector<Case> cases = {
      {"D:\\MENU\\setup.exe", "D:\\MENU", "%setup.exe", false},
      {"D:\\MENU\\docs\\guide.pdf", "D:\\MENU", "%docs\\guide.pdf", false},
      {"d:\\menu\\Docs\\Guide.pdf", "D:\\MENU", "%Docs\\Guide.pdf", false},
      {"D:\\MENU\\autosub.ini", "D:\\MENU", "autosub.ini", false},  // a sub-menu: its bare name
      {"D:\\MENU\\more\\autosub.ini", "D:\\MENU", "%more\\autosub.ini", false},
      {"D:\\MENUS\\a.txt", "D:\\MENU", "\\MENUS\\a.txt", false},  // a longer name is no folder
      {"D:\\other\\a.txt", "D:\\MENU", "\\other\\a.txt", false},
      {"D:\\a.txt", "D:\\MENU", "\\a.txt", false},
      {"D:\\docs\\a.txt", "D:\\", "\\docs\\a.txt", false},  // a menu at a drive's root
      {"D:\\autosub.ini", "D:\\", "autosub.ini", false},
      {"C:\\Windows\\notepad.exe", "D:\\MENU", "C:\\Windows\\notepad.exe", true},
      {"\\\\server\\share\\a.txt", "D:\\MENU", "\\\\server\\share\\a.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A disc whose root is the drive's.
    const ChosenLink chosen =
        linkForChosenFile(c.path, c.folder, parentFolder(c.folder, nullptr), nullptr);
    EXPECT_EQ(chosen.link, c.link);
    EXPECT_EQ(chosen.outsideDisc, c.anotherDrive);
  }
}

TEST(EditorChosenFiles, DoubleByteNamesAreWalkedByCharacters) {
  // "\x83\x5C" is katakana so in code page 932: its trail byte is no "\".
  const std::string so = "\x83\x5C";
  struct Case {
    std::string path;
    std::string folder;
    std::string link;
  };
  const std::vector<Case> cases = {
      {"D:\\" + so + "\\a.exe", "D:\\" + so, "%a.exe"},
      {"D:\\" + so + "\\" + so + "u.bmp", "D:\\" + so, "%" + so + "u.bmp"},
      // The folder D:\ソ is no prefix of D:\ソフト, and D:\<lead byte> is none of D:\ソ.
      {"D:\\" + so + "\x83\x74\\a.exe", "D:\\" + so, "\\" + so + "\x83\x74\\a.exe"},
      {"D:\\" + so + "\\a.exe", "D:\\\x83", "\\" + so + "\\a.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(linkForChosenFile(c.path, c.folder, parentFolder(c.folder, codePage932()),
                                codePage932())
                  .link,
              c.link);
  }
  EXPECT_EQ(splitPath("D:\\" + so, codePage932()).name, so);
  EXPECT_EQ(splitPath("D:\\" + so, nullptr).name, "");
  EXPECT_TRUE(sameFolder("D:\\" + so, "d:\\" + so + "\\", codePage932()));
  EXPECT_FALSE(sameFolder("D:\\" + so + "\x83\x74", "D:\\" + so, codePage932()));
}

TEST(EditorCommands, KeysOnBothWindowsAndTheSystemMenu) {
  Rig rig;
  start(rig);
  Window& panel = rig.form->window();
  Window& preview = rig.preview().window();
  const std::vector<Window::SystemMenuItem>& items = panel.systemMenuItems();
  std::vector<std::string> captions;
  for (const auto& item : items) captions.push_back(item.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y",
                                                 "&Open menu...\tCtrl+O",
                                                 "Choose &background...\tF4",
                                                 "Try in &launcher\tF5",
                                                 "Disc's &root..."}));

  rig.form->HScroll2.setValue(8);
  rig.form->HScroll2.setValue(9);
  EXPECT_TRUE(panel.raiseShortcut('Z', key::kCtrlMask, &rig.form->Text6));
  EXPECT_EQ(rig.form->menu.gap, 8);
  EXPECT_TRUE(preview.raiseShortcut('Z', key::kCtrlMask));
  EXPECT_EQ(rig.form->menu.gap, 5);
  EXPECT_TRUE(preview.raiseShortcut('Y', key::kCtrlMask));
  EXPECT_EQ(rig.form->menu.gap, 8);
  EXPECT_TRUE(panel.raiseShortcut('Z', key::kCtrlMask | key::kShiftMask));
  EXPECT_EQ(rig.form->menu.gap, 9);
  panel.raiseSystemMenu(Panel::kUndo);
  EXPECT_EQ(rig.form->menu.gap, 8);
  panel.raiseSystemMenu(Panel::kRedo);
  EXPECT_EQ(rig.form->menu.gap, 9);

  // Keys that are not the panel's go on to the control.
  EXPECT_FALSE(panel.raiseShortcut('Z', 0, &rig.form->Text6));
  EXPECT_FALSE(panel.raiseShortcut(key::kF4, key::kAltMask, &rig.form->Text1)) << "Alt+F4 closes";
  EXPECT_FALSE(panel.raiseShortcut(key::kF4, 0, &rig.form->Text6)) << "F4 belongs to the field";
  EXPECT_TRUE(rig.sys.callsOf("chooseFileToOpen").empty());
  EXPECT_TRUE(panel.raiseShortcut(key::kF4, 0, &rig.form->Text1));
  EXPECT_TRUE(panel.raiseShortcut(key::kDown, key::kAltMask, &rig.form->Text1));
  EXPECT_EQ(rig.sys.callsOf("chooseFileToOpen").size(), 2u);
}

TEST(EditorCommands, ABackgroundChosenFromAnotherFolderIsCopiedBesideTheMenu) {
  Rig rig;
  start(rig);
  rig.sys.addFile("C:\\art\\sky.bmp", kav::testing::makeBmp(320, 240));
  rig.sys.fileChoices = {std::string("C:\\art\\sky.bmp")};
  rig.sys.messageBoxAnswers = {mb::kResultYes};
  rig.form->ChooseBackground();
  const auto asked = rig.sys.callsOf("chooseFileToOpen");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].args, (std::vector<std::string>{
                               "Choose Background", "D:\\MENU",
                               "Pictures (*.bmp;*.png;*.gif;*.jpg;*.jpeg)|*.bmp;*.png;*.gif;*.jpg;*.jpeg",
                               "All files (*.*)|*.*"}));
  EXPECT_EQ(rig.sys.fileContents(Rig::path("sky.bmp")), kav::testing::makeBmp(320, 240));
  EXPECT_EQ(rig.form->Text1.text(), "sky.bmp");
  EXPECT_EQ(rig.background(), "sky.bmp");
  EXPECT_EQ(rig.previewClientWidthPx(), 320);
}

TEST(EditorCommands, BrowseInTheImageBoxTakesAPictureWithItsHoverAndPressedPictures) {
  struct Case {
    const char* what;
    std::string chosen;
    int answer;  // to the copy question; 0: none asked
    std::string stored;
    std::vector<std::string> copied;
  };
  const std::vector<Case> cases = {
      {"from the menu's folder: its name", "D:\\MENU\\b1u.bmp", 0, "b1u.bmp", {}},
      {"from another folder, copied", "C:\\art\\staru.bmp", mb::kResultYes, "staru.bmp",
       {"staru.bmp", "staro.bmp", "stard.bmp"}},
      {"from another folder, not copied", "C:\\art\\staru.bmp", mb::kResultNo, "b0u.bmp", {}},
      // A PNG's hover and pressed pictures are PNGs (the bitmaps beside them are not its own).
      {"a PNG from another folder, copied", "C:\\art\\roundu.png", mb::kResultYes,
       "roundu.png", {"roundu.png", "roundo.png", "roundd.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    start(rig);
    for (const char* name : {"staru.bmp", "staro.bmp", "stard.bmp", "roundo.bmp", "roundd.bmp"}) {
      rig.sys.addFile(std::string("C:\\art\\") + name, kav::testing::makeBmp(50, 25));
    }
    for (const char* name : {"roundu.png", "roundo.png", "roundd.png"}) {
      rig.sys.addFile(std::string("C:\\art\\") + name,
                      encodePng(rgbaImage(50, 25, std::vector<std::uint32_t>(50 * 25, 0x80FF0000u))));
    }
    rig.sys.fileChoices = {c.chosen};
    rig.sys.inputBoxBrowses = {true};
    rig.sys.inputBoxAnswers = {"/b0.txt"};  // the link box, as it was
    if (c.answer != 0) rig.sys.messageBoxAnswers = {c.answer};
    rig.slot(0).raiseClick();
    EXPECT_EQ(rig.form->menu.images[0], c.stored);
    EXPECT_EQ(rig.shows(0), c.stored);
    for (const std::string& name : c.copied) {
      EXPECT_TRUE(rig.sys.fileExists(Rig::path(name))) << name;
    }
    if (c.copied.empty()) EXPECT_FALSE(rig.sys.fileExists(Rig::path("staru.bmp")));
    EXPECT_FALSE(rig.sys.fileExists(Rig::path("roundo.bmp")));
  }
}

TEST(EditorCommands, BrowseInTheLinkBoxGivesTheLaunchersLinkForms) {
  struct Case {
    const char* what;
    std::string chosen;
    std::vector<int> answers;  // message boxes: the copy offer and the warning, then the note
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"below the menu's folder", "D:\\MENU\\docs\\a.pdf", {}, "%docs\\a.pdf"},
      {"elsewhere on the drive", "D:\\setup\\go.exe", {}, "\\setup\\go.exe"},
      // Outside the disc: first the offer to copy it onto the disc (No), then the warning.
      {"another drive, insisted on", "C:\\tools\\x.exe", {mb::kResultNo, mb::kResultYes},
       "C:\\tools\\x.exe"},
      {"another drive, declined", "C:\\tools\\x.exe", {mb::kResultNo, mb::kResultNo},
       "/b0.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    start(rig);
    rig.sys.fileChoices = {c.chosen};
    rig.sys.inputBoxBrowses = {false, true};  // the image box as it is, Browse in the link box
    rig.sys.inputBoxAnswers = {"b0u.bmp"};
    rig.sys.messageBoxAnswers = {c.answers.begin(), c.answers.end()};
    rig.slot(0).raiseClick();
    EXPECT_EQ(rig.form->menu.links[0], c.stored);
    const auto asked = rig.sys.callsOf("chooseFileToOpen");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].args[0], "Choose Link");
    // A link may name any file: the one filter is all files.
    EXPECT_EQ(std::vector<std::string>(asked[0].args.begin() + 2, asked[0].args.end()),
              std::vector<std::string>{"All files (*.*)|*.*"});
  }
}

TEST(EditorCommands, TryInLauncher) {
  struct Case {
    const char* what;
    bool dirty;
    int answer;     // to the write-first question
    bool written;   // the file holds the change afterwards
    bool started;
  };
  const std::vector<Case> cases = {
      {"nothing unsaved", false, 0, false, true},
      {"unsaved, Yes: written, then tried", true, mb::kResultYes, true, true},
      {"unsaved, No: the file as last written", true, mb::kResultNo, false, true},
      {"unsaved, Cancel: nothing", true, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.sys.addFile(Rig::path("kavrun.exe"), "MZ");
    start(rig);
    const std::string before = *rig.sys.fileContents(Rig::path("automenu.ini"));
    if (c.dirty) rig.form->HScroll2.setValue(11);
    if (c.answer != 0) rig.sys.messageBoxAnswers = {c.answer};
    EXPECT_TRUE(rig.form->window().raiseShortcut(key::kF5, 0));
    EXPECT_EQ(rig.messageBoxes().size(), c.dirty ? 1u : 0u);
    EXPECT_EQ(*rig.sys.fileContents(Rig::path("automenu.ini")) != before, c.written);
    const auto started = rig.sys.callsOf("startProgram");
    ASSERT_EQ(started.size(), c.started ? 1u : 0u);
    if (c.started) {
      EXPECT_EQ(started[0].args, (std::vector<std::string>{"D:\\MENU\\kavrun.exe", "D:\\MENU"}));
    }
    EXPECT_EQ(rig.form->Dirty, c.dirty && !c.written);
  }
}

TEST(EditorCommands, TryingAgainClosesTheLauncherOfTheLastTryFirst) {
  Rig rig;
  rig.sys.addFile(Rig::path("kavrun.exe"), "MZ");
  start(rig);
  rig.form->TryInLauncher();
  rig.form->TryInLauncher();
  std::vector<std::string> calls;
  for (const Call& call : rig.sys.calls()) {
    if (call.name == "startProgram" || call.name == "endStartedProgram") {
      calls.push_back(call.name);
    }
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"startProgram", "endStartedProgram",
                                             "startProgram"}));
  EXPECT_EQ(rig.sys.runningPrograms.size(), 1u);
  // The launcher of the last try was closed by hand: nothing to end.
  rig.sys.runningPrograms.clear();
  rig.sys.clearCalls();
  rig.form->TryInLauncher();
  EXPECT_TRUE(rig.sys.callsOf("endStartedProgram").empty());
  EXPECT_EQ(rig.sys.callsOf("startProgram").size(), 1u);
}

TEST(EditorCommands, TryInLauncherSaysPlainlyWhatIsMissing) {
  struct Case {
    const char* what;
    bool launcher;
    bool menu;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"no kavrun.exe", false, true, "There is no kavrun.exe in D:\\MENU"},
      {"no automenu.ini", true, false, "There is no automenu.ini in D:\\MENU yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.usedBefore();
    if (c.launcher) rig.sys.addFile(Rig::path("kavrun.exe"), "MZ");
    if (c.menu) rig.menu("automenu.ini", Menu());
    rig.load();
    rig.sys.clearCalls();
    rig.form->TryInLauncher();
    const auto boxes = rig.messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].args[0].rfind(c.says, 0), 0u) << boxes[0].args[0];
    EXPECT_EQ(boxes[0].args[2], "Try in Launcher");
    EXPECT_TRUE(rig.sys.callsOf("startProgram").empty());
  }
}

TEST(EditorCommands, OpenAnotherMenu) {
  Rig rig;
  start(rig);
  Menu other;
  other.caption = "Other";
  other.gap = "12";
  rig.addButtons(other, 4, 30, 30);
  rig.sys.addFile("C:\\menus\\autoother.ini", other.text());
  rig.form->HScroll1.setValue(1);
  rig.sys.messageBoxAnswers = {mb::kResultNo};  // leave the change out
  rig.sys.fileChoices = {std::string("C:\\menus\\autoother.ini")};
  EXPECT_TRUE(rig.form->window().raiseShortcut('O', key::kCtrlMask));
  const auto asked = rig.sys.callsOf("chooseFileToOpen");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].args, (std::vector<std::string>{"Open Menu", "D:\\MENU",
                                                     "Menu files (auto*.ini)|auto*.ini",
                                                     "All files (*.*)|*.*"}));
  EXPECT_EQ(rig.form->Text6.text(), "Other");
  EXPECT_EQ(rig.form->Text5.text(), "autoother.ini");
  EXPECT_EQ(rig.form->menu.count, 4);
  EXPECT_EQ(rig.form->menu.gap, 12);
  EXPECT_EQ(rig.form->Label2.caption(), "4");
  EXPECT_EQ(rig.widthPx(3), 30);
  EXPECT_FALSE(rig.form->Dirty);
  EXPECT_FALSE(rig.form->Undo()) << "a new file read clears the history";
  // The first menu was left as it was written.
  EXPECT_NE(rig.sys.fileContents(Rig::path("automenu.ini"))->find("Main"), std::string::npos);

  // Cancel in the question, or in the dialog: nothing changes.
  rig.form->HScroll2.setValue(3);
  rig.sys.clearCalls();
  rig.sys.messageBoxAnswers = {2};
  rig.form->OpenMenu();
  EXPECT_TRUE(rig.sys.callsOf("chooseFileToOpen").empty());
  rig.sys.messageBoxAnswers = {mb::kResultNo};
  rig.form->OpenMenu();
  EXPECT_EQ(rig.form->menu.gap, 3);
  EXPECT_TRUE(rig.form->Dirty);
}

}  // namespace
}  // namespace kav::editor::testing_rig
