// A click on a button: a blank link ends the launcher, a sub-menu link switches the menu, any
// other link is resolved and opened, then reported or followed by the end or the loss of the
// topmost place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher_rig.h"

namespace kav::launcher::testing_rig {
namespace {

using Strings = std::vector<std::string>;

// A main menu whose button 0 links to `link`, with click.wav and exit.wav on the disc.
void discWithLink(Rig& rig, const std::string& link, const std::string& exitFlag = "0") {
  Menu menu;
  menu.exitFlag = exitFlag;
  rig.addButtons(menu, 2);
  menu.buttons[0].second = link;
  rig.disc(menu);
  rig.file("click.wav");
  rig.file("exit.wav");
}

TEST(LauncherLinks, ResolvedFileAndWorkingDirectory) {
  struct Row {
    const char* link;
    const char* file;
    const char* directory;
  };
  const std::vector<Row> rows = {
      {"%docs\\guide.txt", "D:\\MENU\\docs\\guide.txt", "D:\\MENU\\docs\\"},
      {"%guide.txt", "D:\\MENU\\guide.txt", "D:\\MENU\\"},
      {"%", "D:\\MENU\\", "D:\\MENU\\"},
      {"\\setup\\setup.exe", "D:\\setup\\setup.exe", "D:\\setup\\"},
      {"setup.exe", "setup.exe", ""},
      {"docs/index.htm", "docs/index.htm", "docs/"},
      {"C:\\tools\\view.exe", "C:\\tools\\view.exe", "C:\\tools\\"},
      {"http://example.com/a", "http://example.com/a", "http://example.com/"},
      {"%a/b\\c.txt", "D:\\MENU\\a/b\\c.txt", "D:\\MENU\\a/b\\"},
      {"%automenu.ini", "D:\\MENU\\automenu.ini", "D:\\MENU\\"},
      {"Autorun.inf", "Autorun.inf", ""},
      {" setup.exe", " setup.exe", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.link);
    Rig rig;
    discWithLink(rig, row.link);
    ASSERT_FALSE(rig.load());
    rig.sys.clearCalls();
    ASSERT_FALSE(rig.click(0));
    const std::vector<Call> opens = rig.sys.callsOf("shellExecute");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].args, Strings({"Form1", row.file, row.directory, "1"}));
    EXPECT_EQ(rig.form->ActionStr, row.link);
    EXPECT_TRUE(rig.sys.callsOf("readWholeFile").empty());
  }
}

// The drive comes from DriveLoc, so a program directory on another drive gives that drive.
TEST(LauncherLinks, DriveAndDirectoryComeFromTheProgramDirectory) {
  Rig rig;
  rig.sys.programDir = "E:\\CD\\MENU";
  Menu menu;
  menu.buttons = {{"b0u.bmp", "%x\\y.txt"}, {"b0u.bmp", "\\z.exe"}};
  rig.sys.addFile("E:\\CD\\MENU\\b0u.bmp", kav::testing::makeBmp(40, 20));
  rig.sys.addFile("E:\\CD\\MENU\\logo.bmp", kav::testing::makeBmp(300, 200));
  rig.sys.addFile("E:\\CD\\MENU\\automenu.ini", menu.text());
  ASSERT_FALSE(rig.load());
  ASSERT_FALSE(rig.click(0));
  ASSERT_FALSE(rig.click(1));
  const std::vector<Call> opens = rig.sys.callsOf("shellExecute");
  ASSERT_EQ(opens.size(), 2u);
  EXPECT_EQ(opens[0].args, Strings({"Form1", "E:\\CD\\MENU\\x\\y.txt", "E:\\CD\\MENU\\x\\", "1"}));
  EXPECT_EQ(opens[1].args, Strings({"Form1", "E:\\z.exe", "E:\\", "1"}));
}

// Started by the editor's F5 for a disc kept in C:\PHYSIK7B, the launcher resolves "\" and "%"
// links from that folder as the burnt disc will from its root; a command line that names no
// folder holding the program directory changes nothing.
TEST(LauncherLinks, ATryResolvesLinksFromTheDiscsRootItIsTold) {
  struct Row {
    const char* commandLine;
    const char* link;
    const char* file;
    const char* directory;
  };
  const std::vector<Row> rows = {
      {"/TRYROOT=C:\\PHYSIK7B", "\\VIDEOS\\Video Lektion 3.mp4",
       "C:\\PHYSIK7B\\VIDEOS\\Video Lektion 3.mp4", "C:\\PHYSIK7B\\VIDEOS\\"},
      {"/TRYROOT=C:\\PHYSIK7B", "%Arbeitsblatt.pdf", "C:\\PHYSIK7B\\MENU\\Arbeitsblatt.pdf",
       "C:\\PHYSIK7B\\MENU\\"},
      {"/tryroot=c:\\physik7b\\", "\\a.txt", "C:\\PHYSIK7B\\a.txt", "C:\\PHYSIK7B\\"},
      {"/TRYROOT=C:\\PHYSIK7B\\MENU", "\\a.txt", "C:\\PHYSIK7B\\MENU\\a.txt",
       "C:\\PHYSIK7B\\MENU\\"},
      {"/TRYROOT=C:\\", "\\a.txt", "C:\\a.txt", "C:\\"},
      // Not above the program directory, or no switch: the drive, as on any disc.
      {"/TRYROOT=C:\\OTHER", "\\a.txt", "C:\\a.txt", "C:\\"},
      {"/TRYROOT=C:\\PHYSIK7", "\\a.txt", "C:\\a.txt", "C:\\"},
      {"/TRYROOT=", "\\a.txt", "C:\\a.txt", "C:\\"},
      {"C:\\PHYSIK7B", "\\a.txt", "C:\\a.txt", "C:\\"},
      {"", "%a.txt", "C:\\PHYSIK7B\\MENU\\a.txt", "C:\\PHYSIK7B\\MENU\\"},
      {"C:\\PHYSIK7B", "C:\\tools\\x.exe", "C:\\tools\\x.exe", "C:\\tools\\"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.commandLine) + " " + row.link);
    Rig rig;
    rig.sys.programDir = "C:\\PHYSIK7B\\MENU";
    rig.sys.commandLineText = row.commandLine;
    Menu menu;
    menu.buttons = {{"b0u.bmp", row.link}};
    rig.sys.addFile("C:\\PHYSIK7B\\MENU\\b0u.bmp", kav::testing::makeBmp(40, 20));
    rig.sys.addFile("C:\\PHYSIK7B\\MENU\\logo.bmp", kav::testing::makeBmp(300, 200));
    rig.sys.addFile("C:\\PHYSIK7B\\MENU\\automenu.ini", menu.text());
    ASSERT_FALSE(rig.load());
    ASSERT_FALSE(rig.click(0));
    const std::vector<Call> opens = rig.sys.callsOf("shellExecute");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].args, Strings({"Form1", row.file, row.directory, "1"}));
  }
}

struct Outcome {
  int shellResult;
  const char* exitFlag;
  Strings trace;         // from the shell open on
  const char* message;   // "" for none
  bool ends;
  bool topmostAfter;
};

TEST(LauncherLinks, OutcomeOfAShellOpen) {
  const Strings reported = {"shellExecute D:\\MENU\\docs\\a.pdf", "eventPass",
                            "playSound click.wav 0"};
  auto then = [&reported](Strings more) {
    Strings all = reported;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Strings closes = {"eventPass",  "unloadWindow", "eventPass", "playSound exit.wav 0",
                          "eventPass",  "endProgram"};
  const Strings dropsTopmost = {"eventPass", "setWindowPos -2"};
  const char* notFound = "Kavetta cannot find the specified file:\r\nD:\\MENU\\docs\\a.pdf";
  const char* noProgram =
      "You do not appear to have a program able to open the file:\r\nD:\\MENU\\docs\\a.pdf";
  const std::vector<Outcome> rows = {
      {2, "1", then({"messageBox 16 Kavetta"}), notFound, false, true},
      {2, "0", then({"messageBox 16 Kavetta"}), notFound, false, true},
      {31, "1", then({"messageBox 48 Kavetta"}), noProgram, false, true},
      {3, "0", then(dropsTopmost), "", false, false},  // another failure counts as success
      {0, "0", then(dropsTopmost), "", false, false},  // the open could not be made at all
      {3, "1", then(closes), "", true, true},
      {42, "1", then(closes), "", true, true},
      {42, "0", then(dropsTopmost), "", false, false},
      {42, "1.0", then(closes), "", true, true},
      {42, " 1 ", then(closes), "", true, true},
      {42, "1.5", then(dropsTopmost), "", false, false},
      {42, "1,0", then(closes), "", true, true},  // a comma is a decimal separator too
      {42, "1,5", then(dropsTopmost), "", false, false},
      {42, "1,0.0", then(closes), "", true, true},  // two separators: no number
      {42, "-1", then(dropsTopmost), "", false, false},
      {42, "2", then(dropsTopmost), "", false, false},
      {42, "", then(closes), "", true, true},   // no number: the comparison fails, then closes
      {42, "yes", then(closes), "", true, true},
  };
  for (const Outcome& row : rows) {
    SCOPED_TRACE("result " + std::to_string(row.shellResult) + ", exit flag '" + row.exitFlag +
                 "'");
    Rig rig;
    discWithLink(rig, "%docs\\a.pdf", row.exitFlag);
    ASSERT_FALSE(rig.load());
    rig.sys.clearCalls();
    rig.sys.shellResults.push_back(row.shellResult);

    EXPECT_EQ(rig.click(0), row.ends);
    EXPECT_EQ(rig.trace({"shellExecute", "eventPass", "playSound", "messageBox", "unloadWindow",
                         "setWindowPos", "endProgram"}),
              row.trace);
    EXPECT_EQ(rig.messages(), *row.message ? Strings{row.message} : Strings{});
    EXPECT_EQ(rig.sys.isTopmost(rig.form->window()), row.topmostAfter);
    if (!row.topmostAfter && !row.ends) {
      // It gives up the topmost band where it stands, shown and not activated.
      const std::vector<Call> positions = rig.sys.callsOf("setWindowPos");
      ASSERT_EQ(positions.size(), 1u);
      EXPECT_EQ(positions[0].args,
                Strings({"Form1", "-2", "0", "0", "306", "226", "80"}));
    }
  }
}

TEST(LauncherLinks, WithoutClickSoundNothingPlaysBeforeTheMessage) {
  Rig rig;
  discWithLink(rig, "missing.doc");
  rig.sys.removeFile(Rig::path("click.wav"));
  ASSERT_FALSE(rig.load());
  rig.sys.clearCalls();
  rig.sys.shellResults.push_back(2);
  ASSERT_FALSE(rig.click(0));
  EXPECT_EQ(rig.trace({"shellExecute", "eventPass", "playSound", "messageBox"}),
            Strings({"shellExecute missing.doc", "eventPass", "messageBox 16 Kavetta"}));
}

TEST(LauncherLinks, BlankLinkClosesWithTheExitSoundAndEnds) {
  for (const char* exitFlag : {"0", "1"}) {
    SCOPED_TRACE(exitFlag);
    Rig rig;
    discWithLink(rig, "", exitFlag);
    ASSERT_FALSE(rig.load());
    rig.sys.clearCalls();
    EXPECT_TRUE(rig.click(0));
    EXPECT_EQ(rig.trace({"shellExecute", "eventPass", "playSound", "unloadWindow", "endProgram"}),
              Strings({"unloadWindow", "eventPass", "playSound exit.wav 0", "eventPass",
                       "endProgram"}));
    EXPECT_TRUE(rig.form->window().unloaded());
  }
}

// A link of the form auto...ini switches the menu: no shell open, no click sound, no change of
// the topmost place; NewINI comes from the link as written.
TEST(LauncherLinks, SubMenuLinks) {
  struct Row {
    const char* link;
    bool switches;
  };
  for (const Row& row : {Row{"AutoSub.INI", true}, Row{"autosub.ini", true},
                         Row{"AUTO.INI", true}, Row{"autoini", true}, Row{"auto\\x.ini", true},
                         Row{"%autosub.ini", false}, Row{"Autorun.inf", false},
                         Row{"sub.ini", false}, Row{"autosub.ini.txt", false},
                         Row{"auto", false}}) {
    SCOPED_TRACE(row.link);
    Rig rig;
    discWithLink(rig, row.link);
    Menu sub;
    sub.caption = "Sub";
    rig.addButtons(sub, 1, 30, 30, "s");
    rig.menu(row.link[0] == '%' ? "autosub.ini" : row.link, sub);
    ASSERT_FALSE(rig.load());
    rig.sys.clearCalls();

    ASSERT_FALSE(rig.click(0));
    EXPECT_EQ(rig.sys.callsOf("shellExecute").empty(), row.switches);
    EXPECT_EQ(rig.called("playSound", "D:\\MENU\\click.wav"), !row.switches);
    EXPECT_EQ(rig.form->ActionStr, row.link);
    if (row.switches) {
      EXPECT_EQ(rig.form->NewINI, std::string("D:\\MENU\\") + row.link);
      EXPECT_EQ(rig.form->window().caption(), "Sub");
      EXPECT_TRUE(rig.sys.callsOf("setWindowPos").empty());
      EXPECT_TRUE(rig.sys.isTopmost(rig.form->window()));
    } else {
      EXPECT_EQ(rig.form->NewINI, "");
      EXPECT_EQ(rig.form->window().caption(), "Main");
    }
  }
}

// The sub-menu test looks at the link after the "%" rule; the menu file is the link as written.
// On a share whose server name begins with "auto" the two differ.
TEST(LauncherLinks, SubMenuRuleOnTheResolvedLinkNewIniAsWritten) {
  Rig rig;
  const std::string dir = "\\\\autoserver\\menus";
  rig.sys.programDir = dir;
  Menu main;
  main.buttons = {{"b0u.bmp", "%x.ini"}};
  Menu sub;
  sub.caption = "Sub";
  rig.sys.addFile(dir + "\\b0u.bmp", kav::testing::makeBmp(40, 20));
  rig.sys.addFile(dir + "\\logo.bmp", kav::testing::makeBmp(300, 200));
  rig.sys.addFile(dir + "\\automenu.ini", main.text());
  rig.sys.addFile(dir + "\\%x.ini", sub.text());
  ASSERT_FALSE(rig.load());
  ASSERT_FALSE(rig.click(0));
  EXPECT_TRUE(rig.sys.callsOf("shellExecute").empty());
  EXPECT_EQ(rig.form->NewINI, dir + "\\%x.ini");
  EXPECT_EQ(rig.form->window().caption(), "Sub");
}

// An event pass in the click may run a click that was queued meanwhile; it runs to its end
// first, and the first click then goes on.
TEST(LauncherLinks, AClickQueuedDuringTheOpenRunsInItsEventPass) {
  Rig rig;
  discWithLink(rig, "first.doc");
  ASSERT_FALSE(rig.load());
  rig.form->ButtonLink[1] = "second.doc";
  rig.sys.clearCalls();
  rig.sys.queueEvent([&rig] { rig.form->LButton_Click(1); });
  ASSERT_FALSE(rig.click(0));
  EXPECT_EQ(rig.trace({"shellExecute"}),
            Strings({"shellExecute first.doc", "shellExecute second.doc"}));
  EXPECT_EQ(rig.form->ActionStr, "second.doc");
}

}  // namespace
}  // namespace kav::launcher::testing_rig
