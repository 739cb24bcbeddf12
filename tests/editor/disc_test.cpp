// The disc the editor is making: its root (found, shown, named), the links Browse writes for it,
// files from outside it copied onto it, F5 showing the menu as the burnt disc will, and the
// folders each kind of Open dialog starts in.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/chosen_files.h"
#include "editor_rig.h"

namespace kav::editor::testing_rig {
namespace {

using Strings = std::vector<std::string>;

LeadBytePredicate codePage932() {
  return [](unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
}

constexpr const char* kRoot = "D:\\PHYSIK7B";
constexpr const char* kMenuDir = "D:\\PHYSIK7B\\MENU";

std::string inMenu(const std::string& name) { return std::string(kMenuDir) + "\\" + name; }

// A disc kept as the guide says, in D:\PHYSIK7B on a larger drive: autorun.inf there, the
// launcher, the editor and the menus in MENU\, the videos in VIDEOS\; a PDF in the author's
// Documents folder on C:.
void physikDisc(Rig& rig, bool autorun = true) {
  rig.usedBefore();
  rig.sys.programDir = kMenuDir;
  for (const char* folder : {"D:\\PHYSIK7B", "D:\\PHYSIK7B\\MENU", "D:\\PHYSIK7B\\VIDEOS",
                             "D:\\PHYSIK7B\\DOCS", "C:\\users\\root\\Documents"}) {
    rig.sys.addDirectory(folder);
  }
  if (autorun) rig.sys.addFile("D:\\PHYSIK7B\\autorun.inf", "[autorun]\r\nopen=MENU\\kavrun.exe\r\n");
  rig.sys.addFile(inMenu("kavrun.exe"), "MZ");
  rig.sys.addFile(inMenu("logo.bmp"), kav::testing::makeBmp(300, 200));
  rig.sys.addFile(inMenu("b0u.bmp"), kav::testing::makeBmp(40, 20));
  rig.sys.addFile("D:\\PHYSIK7B\\VIDEOS\\Video Lektion 1.mp4", "video");
  rig.sys.addFile("C:\\users\\root\\Documents\\Arbeitsblatt Lektion 1.pdf", "%PDF");
  Menu menu;
  menu.buttons = {{"b0u.bmp", "/b0.txt"}};
  rig.sys.addFile(inMenu("automenu.ini"), menu.text());
  rig.load();
  rig.sys.clearCalls();
}

TEST(EditorDisc, TheDiscsRoot) {
  struct Case {
    const char* what;
    std::string menuFolder;
    std::set<std::string> withAutorun;
    std::string root;
  };
  const std::string so = "\x83\x5C";  // katakana so in code page 932: its trail byte is no "\"
  const std::vector<Case> cases = {
      {"autorun.inf in the parent", "C:\\PHYSIK7B\\MENU", {"C:\\PHYSIK7B"}, "C:\\PHYSIK7B"},
      {"autorun.inf in the same folder", "C:\\PHYSIK7B", {"C:\\PHYSIK7B"}, "C:\\PHYSIK7B"},
      {"two levels up", "C:\\KURSE\\PHYSIK7B\\MENU", {"C:\\KURSE"}, "C:\\KURSE"},
      {"the nearest one", "C:\\KURSE\\PHYSIK7B\\MENU", {"C:\\KURSE", "C:\\KURSE\\PHYSIK7B"},
       "C:\\KURSE\\PHYSIK7B"},
      {"none: the parent of the launcher's folder", "C:\\PHYSIK7B\\MENU", {}, "C:\\PHYSIK7B"},
      {"none, the launcher at a drive's root", "E:\\", {}, "E:\\"},
      {"a drive's root", "E:\\MENU", {"E:\\"}, "E:\\"},
      {"a menu folder written with its last \\", "C:\\PHYSIK7B\\MENU\\", {}, "C:\\PHYSIK7B"},
      {"a double-byte name", "D:\\" + so + "\\MENU", {"D:\\" + so}, "D:\\" + so},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string root = findDiscRoot(
        c.menuFolder, c.menuFolder,
        [&c](const std::string& folder) { return c.withAutorun.count(folder) > 0; },
        codePage932());
    EXPECT_EQ(root, c.root);
  }
}

TEST(EditorDisc, TheLinkOfAChosenFileOnADiscKeptInAFolder) {
  struct Case {
    std::string path;
    std::string launcherFolder;
    std::string root;
    std::string link;
    bool outside;
  };
  const std::string so = "\x83\x5C";
  const std::string menu = "C:\\PHYSIK7B\\MENU";
  const std::string root = "C:\\PHYSIK7B";
  const std::vector<Case> cases = {
      // Below the launcher's folder: "%".
      {"C:\\PHYSIK7B\\MENU\\Arbeitsblatt.pdf", menu, root, "%Arbeitsblatt.pdf", false},
      {"C:\\PHYSIK7B\\MENU\\docs\\a.pdf", menu, root, "%docs\\a.pdf", false},
      {"C:\\PHYSIK7B\\MENU\\autolek1.ini", menu, root, "autolek1.ini", false},
      // Elsewhere on the disc: "\" from the disc's root.
      {"C:\\PHYSIK7B\\VIDEOS\\Video Lektion 1.mp4", menu, root, "\\VIDEOS\\Video Lektion 1.mp4",
       false},
      {"c:\\physik7b\\Readme.txt", menu, root, "\\Readme.txt", false},
      // The launcher at the disc's root: "\" (a "%" would double the "\" on the disc).
      {"C:\\PHYSIK7B\\docs\\a.pdf", root, root, "\\docs\\a.pdf", false},
      {"C:\\PHYSIK7B\\autolek1.ini", root, root, "autolek1.ini", false},
      // Outside the disc: as chosen.
      {"C:\\PHYSIK7BX\\a.txt", menu, root, "C:\\PHYSIK7BX\\a.txt", true},
      {"C:\\users\\root\\Documents\\a.pdf", menu, root, "C:\\users\\root\\Documents\\a.pdf",
       true},
      {"E:\\a.pdf", menu, root, "E:\\a.pdf", true},
      {"\\\\server\\share\\a.pdf", menu, root, "\\\\server\\share\\a.pdf", true},
      // Double-byte names, walked by characters.
      {"D:\\" + so + "\\VIDEOS\\" + so + ".mp4", "D:\\" + so + "\\MENU", "D:\\" + so,
       "\\VIDEOS\\" + so + ".mp4", false},
      {"D:\\" + so + "\x83\x74\\a.mp4", "D:\\" + so + "\\MENU", "D:\\" + so,
       "D:\\" + so + "\x83\x74\\a.mp4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const ChosenLink chosen = linkForChosenFile(c.path, c.launcherFolder, c.root, codePage932());
    EXPECT_EQ(chosen.link, c.link);
    EXPECT_EQ(chosen.outsideDisc, c.outside);
  }
}

// Browse in the link box of a button, on the disc kept in D:\PHYSIK7B.
TEST(EditorDisc, BrowseWritesLinksForTheBurntDiscAndOffersToCopyWhatItWouldNotHold) {
  struct Case {
    const char* what;
    std::string chosen;
    std::vector<int> replies;   // to the copy offer and the warning
    Strings folderAnswers;      // to "into which folder"
    std::string stored;
    std::string copiedTo;       // "" for no copy
  };
  const std::string pdf = "C:\\users\\root\\Documents\\Arbeitsblatt Lektion 1.pdf";
  const std::vector<Case> cases = {
      {"on the disc, elsewhere than the launcher's folder",
       "D:\\PHYSIK7B\\VIDEOS\\Video Lektion 1.mp4", {}, {}, "\\VIDEOS\\Video Lektion 1.mp4", ""},
      {"outside, copied into the launcher's folder", pdf, {mb::kResultYes}, {kMenuDir},
       "%Arbeitsblatt Lektion 1.pdf", inMenu("Arbeitsblatt Lektion 1.pdf")},
      {"outside, copied into another folder of the disc", pdf, {mb::kResultYes},
       {"D:\\PHYSIK7B\\DOCS\\"}, "\\DOCS\\Arbeitsblatt Lektion 1.pdf",
       "D:\\PHYSIK7B\\DOCS\\Arbeitsblatt Lektion 1.pdf"},
      {"outside, a folder off the disc named: nothing", pdf, {mb::kResultYes},
       {"C:\\users\\root"}, "/b0.txt", ""},
      {"outside, not copied, insisted on", pdf, {mb::kResultNo, mb::kResultYes}, {}, pdf, ""},
      {"outside, not copied, the warning's default No", pdf, {mb::kResultNo, mb::kResultNo}, {},
       "/b0.txt", ""},
      {"outside, Cancel", pdf, {2}, {}, "/b0.txt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    physikDisc(rig);
    rig.sys.fileChoices = {c.chosen};
    rig.sys.inputBoxBrowses = {false, true};  // the image box as it is, Browse in the link box
    rig.sys.inputBoxAnswers = {"b0u.bmp"};
    for (const std::string& folder : c.folderAnswers) rig.sys.inputBoxAnswers.push_back(folder);
    rig.sys.messageBoxAnswers = {c.replies.begin(), c.replies.end()};
    rig.slot(0).raiseClick();
    EXPECT_EQ(rig.form->menu.links[0], c.stored);
    if (!c.copiedTo.empty()) EXPECT_EQ(rig.sys.fileContents(c.copiedTo), "%PDF");
    const auto boxes = rig.messageBoxes();
    if (!c.replies.empty()) {
      ASSERT_FALSE(boxes.empty());
      EXPECT_NE(boxes[0].args[0].find("is not on the disc"), std::string::npos);
      EXPECT_EQ(boxes[0].args[1], std::to_string(3 + mb::kQuestion));
    }
    if (c.replies.size() == 2) {
      ASSERT_GE(boxes.size(), 2u);
      EXPECT_EQ(boxes[1].args[0].rfind("The disc will not hold ", 0), 0u);
      EXPECT_EQ(boxes[1].args[1], std::to_string(mb::kYesNo + mb::kExclamation + 256));
    }
    for (const Call& asked : rig.sys.callsOf("inputBox")) {
      if (asked.args[1] == "Choose Link") EXPECT_EQ(asked.args[2], kMenuDir);  // the default
    }
  }
}

TEST(EditorDisc, F5TellsTheLauncherTheDiscsRoot) {
  struct Case {
    const char* what;
    bool autorun;
    std::string named;  // typed into "Disc's root..." first; "" for none
    Strings started;
  };
  const std::string launcher = inMenu("kavrun.exe");
  const std::vector<Case> cases = {
      {"found by autorun.inf", true, "", {launcher, kMenuDir, "/TRYROOT=D:\\PHYSIK7B"}},
      {"no autorun.inf: the launcher's parent", false, "", {launcher, kMenuDir,
                                                          "/TRYROOT=D:\\PHYSIK7B"}},
      {"named: the menu's folder", true, "D:\\PHYSIK7B\\MENU\\",
       {launcher, kMenuDir, "/TRYROOT=D:\\PHYSIK7B\\MENU"}},
      {"named: the drive's root, which needs no word", true, "D:\\", {launcher, kMenuDir}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    physikDisc(rig, c.autorun);
    if (!c.named.empty()) {
      rig.sys.inputBoxAnswers = {c.named};
      rig.form->window().raiseSystemMenu(Panel::kDiscRoot);
    }
    EXPECT_TRUE(rig.form->window().raiseShortcut(key::kF5, 0));
    const auto started = rig.sys.callsOf("startProgram");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].args, c.started);
  }
}

TEST(EditorDisc, TheDiscsRootIsShownAndChangedOnTheSystemMenu) {
  struct Case {
    const char* what;
    std::string answer;
    std::string root;      // afterwards
    bool refused;
  };
  const std::vector<Case> cases = {
      {"OK on the root shown", kRoot, kRoot, false},
      {"the drive's root", "d:\\", "d:\\", false},
      {"a folder below the menu's: refused", "D:\\PHYSIK7B\\MENU\\SUB", kRoot, true},
      {"a folder beside it: refused", "D:\\PHYSIK7B\\VIDEOS", kRoot, true},
      {"a folder that is not there: refused", "D:\\PHYS", kRoot, true},
      {"cleared: found again", "", kRoot, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    physikDisc(rig);
    rig.sys.inputBoxAnswers = {c.answer};
    rig.form->window().raiseSystemMenu(Panel::kDiscRoot);
    const auto asked = rig.sys.callsOf("inputBox");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].args[1], "Disc's Root");
    EXPECT_EQ(asked[0].args[2], kRoot);
    EXPECT_EQ(asked[0].args[0].rfind("The disc's root is D:\\PHYSIK7B\r\n(found: the nearest "
                                     "folder above the menu's that holds autorun.inf)", 0),
              0u)
        << asked[0].args[0];
    EXPECT_EQ(rig.form->discRoot(), c.root);
    EXPECT_EQ(rig.messageBoxes().size(), c.refused ? 1u : 0u);
  }
}

// Each kind of choice starts where the author last chose a file of that kind.
TEST(EditorDisc, EachKindOfOpenDialogStartsWhereTheLastOfItsKindWasChosen) {
  Rig rig;
  physikDisc(rig);
  rig.sys.addDirectory("D:\\PHYSIK7B\\BILDER");
  rig.sys.addFile("D:\\PHYSIK7B\\BILDER\\b1u.bmp", kav::testing::makeBmp(40, 20));
  rig.sys.messageBoxAnswers = {mb::kResultYes};  // copy the picture beside the menu
  rig.sys.fileChoices = {std::string("D:\\PHYSIK7B\\BILDER\\b1u.bmp"),
                         std::string("D:\\PHYSIK7B\\VIDEOS\\Video Lektion 1.mp4"),
                         std::nullopt, std::nullopt, std::nullopt};
  ASSERT_TRUE(rig.form->ChoosePicture("Choose Button Image", true));
  ASSERT_TRUE(rig.form->ChooseLink());
  rig.form->ChooseBackground();
  rig.form->ChooseLink();
  rig.form->OpenMenu();
  Strings started;
  for (const Call& call : rig.sys.callsOf("chooseFileToOpen")) started.push_back(call.args[1]);
  EXPECT_EQ(started, (Strings{kMenuDir, kMenuDir, "D:\\PHYSIK7B\\BILDER",
                              "D:\\PHYSIK7B\\VIDEOS", kMenuDir}));
}

// The "..." at the right end of the background field opens the choice F4 opens there.
TEST(EditorDisc, TheBackgroundFieldsButtonChoosesItsPicture) {
  Rig rig;
  physikDisc(rig);
  rig.sys.addFile(inMenu("tafel.bmp"), kav::testing::makeBmp(320, 240));
  rig.sys.fileChoices = {inMenu("tafel.bmp")};
  rig.form->Command7.raiseClick();
  const auto asked = rig.sys.callsOf("chooseFileToOpen");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].args[0], "Choose Background");
  EXPECT_EQ(rig.form->Text1.text(), "tafel.bmp");
  EXPECT_EQ(rig.form->Command7.caption(), "...");
}

}  // namespace
}  // namespace kav::editor::testing_rig
