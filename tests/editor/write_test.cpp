// WRITE: the text it composes, where it goes, and what a failed write leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_rig.h"

namespace kav::editor::testing_rig {
namespace {

const std::string kFailed = "Unable to write, please check filename entered and try again";

std::string lines(const std::vector<std::string>& all) {
  std::string text;
  for (const std::string& line : all) text += line + "\r\n";
  return text;
}

TEST(EditorWrite, CountOneWithNothingSetByteForByte) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  rig.form->Command2.raiseClick();
  // Ten header lines (8 and 8: 120 twips at 15 twips per pixel; line 7 "0": a new menu is a
  // column, never an empty line that a sub-menu switch cannot read), one pair of empty lines,
  // the closing line, the final line break.
  EXPECT_EQ(rig.sys.fileContents(Rig::path("automenu.ini")),
            lines({"", "logo.bmp", "0", "5", "8", "8", "0", "0", "", "", "", "", ""}) + "\r\n");
  EXPECT_FALSE(rig.form->Dirty);
  EXPECT_TRUE(rig.messageBoxes().empty());
}

TEST(EditorWrite, AFileReadAndWrittenAgainComesOutTheSameButForAnEmptyLine7) {
  Rig rig;
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  // A button without an image in the middle, the closing pair, the final line break.
  const std::string original =
      lines({"Caption", "logo.bmp", "3", "12", "-4", "17", "", "1", "res one", "res two",
             "b0u.bmp", "/b0.txt", "", "", "b2u.bmp", "auto2.ini", ""}) +
      "\r\n";
  rig.sys.addFile(Rig::path("automenu.ini"), original);
  rig.bmp("b0u.bmp", 40, 20);
  rig.bmp("b2u.bmp", 40, 20);
  rig.load();
  rig.form->Command2.raiseClick();
  const std::string expected =
      lines({"Caption", "logo.bmp", "3", "12", "-4", "17", "0", "1", "res one", "res two",
             "b0u.bmp", "/b0.txt", "", "", "b2u.bmp", "auto2.ini", ""}) +
      "\r\n";
  EXPECT_EQ(rig.sys.fileContents(Rig::path("automenu.ini")), expected);
}

TEST(EditorWrite, AFractionOfAPixelIsWrittenAsTheShortestDecimal) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  rig.form->MoveFirstButton(1000, -7.5);
  const std::string text = rig.form->ComposeMenuText();
  EXPECT_NE(text.find("\r\n5\r\n-0.5\r\n66.666664\r\n"), std::string::npos) << text;
}

TEST(EditorWrite, OnlyThePairsUpToTheCountAndTheRestComeBackWhenItIsRaised) {
  Rig rig;
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  Menu menu;
  rig.addButtons(menu, 5);
  rig.menu("automenu.ini", menu);
  rig.load();
  rig.form->HScroll1.setValue(3);
  const std::string three = rig.form->ComposeMenuText();
  EXPECT_NE(three.find("b2u.bmp\r\n/b2.txt\r\n\r\n"), std::string::npos);
  EXPECT_EQ(three.find("b3u.bmp"), std::string::npos);
  rig.form->HScroll1.setValue(5);
  rig.form->Command2.raiseClick();
  EXPECT_EQ(rig.sys.fileContents(Rig::path("automenu.ini")), menu.text());
}

TEST(EditorWrite, DefaultWritesAutomenuWhateverTheNameField) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  rig.form->Text5.setText("other.ini");
  rig.form->Check2.setValue(1);
  EXPECT_FALSE(rig.form->Text5.enabled());
  rig.form->Command2.raiseClick();
  EXPECT_TRUE(rig.sys.fileExists(Rig::path("automenu.ini")));
  EXPECT_FALSE(rig.sys.fileExists(Rig::path("other.ini")));
  rig.form->Check2.setValue(0);
  EXPECT_TRUE(rig.form->Text5.enabled());
  EXPECT_EQ(rig.form->Text5.text(), "other.ini");
  rig.form->Command2.raiseClick();
  EXPECT_TRUE(rig.sys.fileExists(Rig::path("other.ini")));
}

TEST(EditorWrite, ANameFromTheCommandLineIsWrittenInTheProgramDirectory) {
  Rig rig;
  rig.usedBefore();
  rig.sys.addFile("C:\\menus\\sub.ini", Menu{}.text());
  rig.sys.commandLineText = "C:\\menus\\sub.ini";
  rig.load();
  rig.form->HScroll2.setValue(9);
  rig.form->Command2.raiseClick();
  EXPECT_EQ(rig.sys.fileContents("C:\\menus\\sub.ini"), Menu{}.text());
  ASSERT_TRUE(rig.sys.fileExists(Rig::path("sub.ini")));
}

struct FailedWrite {
  const char* what;
  std::function<void(Rig&)> arrange;
};

TEST(EditorWrite, AFailedWriteSaysSoLeavesTheOldFileAndKeepsDirty) {
  const std::vector<FailedWrite> cases = {
      {"a read-only directory", [](Rig& r) { r.sys.makeDirectoryReadOnly(Rig::kDir); }},
      {"an empty name", [](Rig& r) { r.form->Text5.setText(""); }},
      {"a read-only file",
       [](Rig& r) {
         r.sys.addFile(Rig::path("automenu.ini"), "old\r\n", kav::testing::attr::kReadOnly);
       }},
      // A name that ends in ".ini" but is no auto....ini is questioned first (No: as typed).
      {"a wildcard",
       [](Rig& r) {
         r.form->Text5.setText("*.ini");
         r.sys.messageBoxAnswers = {mb::kResultNo};
       }},
      {"a device name", [](Rig& r) { r.form->Text5.setText("CON"); }},
      {"a device name with an extension",
       [](Rig& r) {
         r.form->Text5.setText("nul.ini");
         r.sys.messageBoxAnswers = {mb::kResultNo};
       }},
      {"a full disc", [](Rig& r) { r.sys.failWrites = true; }},
  };
  for (const FailedWrite& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.usedBefore();
    // The menu the editor read: WRITE replaces it without asking.
    rig.sys.addFile(Rig::path("automenu.ini"), "old\r\n");
    rig.load();
    rig.form->HScroll1.setValue(2);
    ASSERT_TRUE(rig.form->Dirty);
    c.arrange(rig);
    const std::string before = *rig.sys.fileContents(Rig::path("automenu.ini"));
    rig.sys.clearCalls();
    rig.form->Command2.raiseClick();
    std::vector<Call> boxes;
    for (const Call& box : rig.messageBoxes()) {
      if (box.args[2] != "INI File Name") boxes.push_back(box);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].args, (std::vector<std::string>{kFailed, "0",
                                                       "Kavetta Vurorur Programmer"}));
    EXPECT_EQ(rig.sys.fileContents(Rig::path("automenu.ini")), before);
    EXPECT_TRUE(rig.form->Dirty);
    // EXIT still asks.
    rig.sys.messageBoxAnswers = {mb::kResultNo};
    rig.form->Command1.raiseClick();
    EXPECT_FALSE(rig.form->window().unloaded());
  }
}

// On a screen whose factors differ (15 twips per pixel across, 12 down) each axis keeps its
// own: line 5 is read and written with the vertical factor, line 6 with the horizontal one,
// and a nudge step is one pixel of each.
TEST(EditorWrite, TopAndLeftKeepTheirOwnFactorsOnA15By12Screen) {
  Rig rig;
  rig.sys.tppX = 15;
  rig.sys.tppY = 12;
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  rig.sys.addFile(Rig::path("automenu.ini"),
                  lines({"", "logo.bmp", "0", "5", "10", "20", "0", "0", "", "", "", "", ""}));
  rig.load();
  EXPECT_EQ(rig.slot(0).top(), 120);   // 10 pixels of 12 twips
  EXPECT_EQ(rig.slot(0).left(), 300);  // 20 pixels of 15 twips
  // Down and right: one tick, one pixel each way.
  rig.form->Nudge[8].raiseMouseDown(1, 0, 5, 5);
  rig.form->Timer1.tick();
  rig.form->Nudge[8].raiseMouseUp(1, 0, 5, 5);
  EXPECT_EQ(rig.slot(0).top(), 132);
  EXPECT_EQ(rig.slot(0).left(), 315);
  rig.form->Command2.raiseClick();
  EXPECT_EQ(rig.sys.fileContents(Rig::path("automenu.ini")),
            lines({"", "logo.bmp", "0", "5", "11", "21", "0", "0", "", "", "", "", ""}) +
                "\r\n");
}

TEST(EditorWrite, AltWAndEnterPressWrite) {
  Rig rig;
  Panel form(rig.sys);
  EXPECT_EQ(form.Command2.caption().find("&W"), 0u);
  EXPECT_TRUE(form.Command2.isDefault());
}

}  // namespace
}  // namespace kav::editor::testing_rig
