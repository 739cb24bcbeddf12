// The author's mouse on the preview: dragging slot 0, the click that asks for a button's image
// and link, and every way the link loop ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_rig.h"

namespace kav::editor::testing_rig {
namespace {

const std::string kImagePrompt =
    "Type the Name of the Image File for this Button\r\n\r\ne.g.: btn0001u.bmp";
const std::string kLinkPrompt = "Enter the Link for this Button\r\nCancel will blank";
const std::string kNote =
    "Just a note to say you must add a leading slash, \"/\" or \"\\\"\r\n\r\n"
    "UNLESS the button is to another INI File...\r\n"
    "an Internet Address, or a Specified Drive (C:\\dir\\doc.txt)";
const std::string kBlankQuestion =
    "Do you want a Blank Link?\r\n\r\nA Button with a blank link will function\r\n"
    "as an Exit Button in the program";

// A started editor: a 300 x 200 background and 3 buttons of 40 x 20 pixels at 10, 10, gap 5.
void start(Rig& rig) {
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  Menu menu;
  menu.top = "10";
  menu.left = "10";
  rig.addButtons(menu, 3);
  rig.menu("automenu.ini", menu);
  rig.load();
  rig.form->Dirty = false;
  rig.sys.clearCalls();
}

// The platform's events of the primary button on slot `index` (positions in twips).
void down(Rig& rig, int index) { rig.preview().LButton[index].raiseMouseDown(1, 0, 30, 30); }
void move(Rig& rig, int index, Twips x, Twips y, int buttons = 1) {
  rig.preview().LButton[index].raiseMouseMove(buttons, 0, x, y);
}
void up(Rig& rig, int index) { rig.preview().LButton[index].raiseMouseUp(1, 0, 30, 30); }
void click(Rig& rig, int index) { rig.preview().LButton[index].raiseClick(); }

// Each recorded box as "inputBox <title> <default>" or "messageBox <style> <title>".
std::vector<std::string> boxes(const Rig& rig) {
  std::vector<std::string> result;
  for (const Call& call : rig.sys.calls()) {
    if (call.name == "inputBox") result.push_back("inputBox " + call.args[1] + " " + call.args[2]);
    if (call.name == "messageBox") {
      result.push_back("messageBox " + call.args[1] + " " + call.args[2]);
    }
  }
  return result;
}

TEST(EditorInteraction, SixCountedMovesAreAClickTheSeventhDrags) {
  for (const int moves : {6, 7}) {
    SCOPED_TRACE(moves);
    Rig rig;
    start(rig);
    rig.sys.inputBoxAnswers = {""};  // Cancel the image box the click may bring
    down(rig, 0);
    // Each move at the slot's centre (20, 10 pixels into its 40 x 20), so a drag step leaves it
    // where it is; the next test shows the jump.
    for (int i = 0; i < moves; ++i) move(rig, 0, 300, 150);
    const bool dragged = moves == 7;
    EXPECT_EQ(rig.preview().MovedIt, dragged);
    up(rig, 0);
    EXPECT_EQ(rig.preview().XCount, 0);
    EXPECT_EQ(rig.preview().MouseHDown, 0);
    click(rig, 0);
    // Neither the drag (which left the slot where it was) nor the cancelled click changed the
    // menu: nothing is unsaved.
    EXPECT_FALSE(rig.form->Dirty);
    EXPECT_FALSE(rig.preview().MovedIt);
    EXPECT_EQ(rig.sys.callsOf("inputBox").size(), dragged ? 0u : 1u);
  }
}

TEST(EditorInteraction, TheDragPutsTheSlotsCentreUnderThePointerAndTheOthersFollowAtTheRelease) {
  Rig rig;
  start(rig);
  down(rig, 0);
  for (int i = 0; i < 6; ++i) move(rig, 0, 15, 15);
  EXPECT_EQ(rig.leftPx(0), 10);
  move(rig, 0, 900, 450);  // 60, 30 pixels into the slot
  EXPECT_EQ(rig.leftPx(0), 10 + 60 - 20);
  EXPECT_EQ(rig.topPx(0), 10 + 30 - 10);
  move(rig, 0, -1500, -3000);  // far outside, to negative places: nothing limits it
  EXPECT_EQ(rig.leftPx(0), 50 - 100 - 20);
  EXPECT_EQ(rig.topPx(0), 30 - 200 - 10);
  EXPECT_EQ(rig.topPx(1), 35) << "the other slots keep their places during the drag";
  up(rig, 0);
  EXPECT_EQ(rig.leftPx(1), -70);
  EXPECT_EQ(rig.topPx(1), -180 + 25);
  EXPECT_TRUE(rig.form->Dirty) << "the first button moved: unsaved work";
}

// A glide over slot 0, then a click with the wobble of a real mouse: the moves before the press
// do not count, so it stays a click and asks for the image. Only the 7th move of the hold drags.
TEST(EditorInteraction, MovesBeforeThePressDoNotCount) {
  Rig rig;
  start(rig);
  for (int i = 0; i < 12; ++i) move(rig, 0, 15 * i, 15, 0);  // gliding, no button down
  EXPECT_FALSE(rig.preview().MovedIt);
  down(rig, 0);
  EXPECT_EQ(rig.preview().XCount, 0);
  move(rig, 0, 45, 30);  // one pixel of wobble
  up(rig, 0);
  rig.sys.inputBoxAnswers = {""};
  click(rig, 0);
  EXPECT_EQ(rig.leftPx(0), 10);
  EXPECT_EQ(rig.topPx(0), 10);
  EXPECT_EQ(boxes(rig), (std::vector<std::string>{"inputBox Button Image b0u.bmp"}));

  // The next press: six moves of the hold leave slot 0 in place, the seventh drags it.
  for (int i = 0; i < 7; ++i) move(rig, 0, 15, 15, 0);
  down(rig, 0);
  for (int i = 0; i < 6; ++i) move(rig, 0, 900, 450);
  EXPECT_FALSE(rig.preview().MovedIt);
  EXPECT_EQ(rig.leftPx(0), 10);
  move(rig, 0, 900, 450);
  EXPECT_TRUE(rig.preview().MovedIt);
  EXPECT_EQ(rig.leftPx(0), 50);
}

TEST(EditorInteraction, APressAndMoveOnAnotherSlotMovesNothing) {
  Rig rig;
  start(rig);
  down(rig, 2);
  for (int i = 0; i < 20; ++i) move(rig, 2, 900, 450);
  EXPECT_EQ(rig.preview().XCount, 0);
  EXPECT_FALSE(rig.preview().MovedIt);
  EXPECT_EQ(rig.leftPx(2), 10);
  EXPECT_EQ(rig.leftPx(0), 10);
}

TEST(EditorInteraction, ADragThatEndsWithoutAClickSwallowsTheNextClickOnAnySlot) {
  Rig rig;
  start(rig);
  down(rig, 0);
  for (int i = 0; i < 7; ++i) move(rig, 0, 300, 300);
  up(rig, 0);  // released outside slot 0: no click comes
  EXPECT_TRUE(rig.preview().MovedIt);
  EXPECT_TRUE(rig.form->Dirty);  // the button moved
  click(rig, 2);
  EXPECT_TRUE(rig.sys.callsOf("inputBox").empty());
  EXPECT_TRUE(rig.form->Dirty);
  EXPECT_FALSE(rig.preview().MovedIt);
}

TEST(EditorInteraction, CancelInTheImageBoxEndsTheClick) {
  Rig rig;
  start(rig);
  rig.sys.inputBoxAnswers = {""};
  click(rig, 1);
  const auto asked = rig.sys.callsOf("inputBox");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].args, (std::vector<std::string>{kImagePrompt, "Button Image", "b1u.bmp"}));
  EXPECT_TRUE(rig.messageBoxes().empty());
  EXPECT_FALSE(rig.form->Dirty) << "nothing changed";
  EXPECT_EQ(rig.form->menu.images[1], "b1u.bmp");
  EXPECT_EQ(rig.form->menu.links[1], "/b1.txt");
}

TEST(EditorInteraction, AnImageThatIsPresentShowsAtItsOwnSizeAndTheOthersWaitForTheLayout) {
  Rig rig;
  start(rig);
  rig.bmp("btn0001u.bmp", 70, 30);
  rig.sys.inputBoxAnswers = {"btn0001u.bmp", "/doc.txt"};
  click(rig, 0);
  EXPECT_EQ(rig.shows(0), "btn0001u.bmp");
  EXPECT_EQ(rig.widthPx(0), 70);
  EXPECT_EQ(rig.heightPx(0), 30);
  EXPECT_EQ(rig.form->menu.images[0], "btn0001u.bmp");
  EXPECT_EQ(rig.form->menu.links[0], "/doc.txt");
  EXPECT_EQ(rig.topPx(1), 35) << "laid out again only at the next layout";
  EXPECT_TRUE(rig.messageBoxes().empty()) << "a link with a leading slash gets no note";
  rig.preview().RelayoutPreview();
  EXPECT_EQ(rig.topPx(1), 45);
}

TEST(EditorInteraction, AnImageThatIsMissingOrNoPictureIsNotFoundAndTheLinkIsAskedAllTheSame) {
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "a file that holds no picture" : "a missing file");
    Rig rig;
    start(rig);
    if (present) rig.sys.addFile(Rig::path("text.bmp"), "no picture");
    rig.sys.inputBoxAnswers = {"text.bmp", "\\new.txt"};
    click(rig, 2);
    EXPECT_EQ(boxes(rig), (std::vector<std::string>{
                              "inputBox Button Image b2u.bmp",
                              "messageBox 0 Kavetta Vurorur Programmer",
                              "inputBox Link Information /b2.txt"}));
    EXPECT_EQ(rig.messageBoxes()[0].args[0], "Image not found!");
    EXPECT_EQ(rig.shows(2), "b2u.bmp");
    EXPECT_EQ(rig.form->menu.images[2], "b2u.bmp");
    EXPECT_EQ(rig.form->menu.links[2], "\\new.txt");
  }
}

TEST(EditorInteraction, TheLinkLoop) {
  struct Case {
    const char* what;
    std::string previous;              // the slot's link before the click
    std::vector<std::string> answers;  // of the link boxes, in order
    std::vector<int> replies;          // of the message boxes, in order
    std::string stored;
    std::vector<std::string> boxes;    // after the image box
  };
  const std::string linkBox = "inputBox Link Information ";
  const std::string note = "messageBox 32 No Path Information!";
  const std::string blank = "messageBox 36 Blank Link Confirmation";
  const std::vector<Case> cases = {
      {"a leading slash: no note", "/old.txt", {"/new.txt"}, {}, "/new.txt",
       {linkBox + "/old.txt"}},
      {"a bare program name: the note, then stored as typed", "", {"setup.exe"}, {1},
       "setup.exe", {linkBox, note}},
      // The empty link has its own question and no note.
      {"empty with a link before, Yes: blank", "/old.txt", {""}, {mb::kResultYes}, "",
       {linkBox + "/old.txt", blank}},
      {"empty with a link before, No: the old link stays", "/old.txt", {""}, {mb::kResultNo},
       "/old.txt", {linkBox + "/old.txt", blank}},
      // A sub-menu link gets no note; the menu it names is not there, so it is offered.
      {"empty without a link before, No: asked again", "", {"", "auto2.ini"},
       {mb::kResultNo, mb::kResultNo}, "auto2.ini",
       {linkBox, blank, linkBox, "messageBox 36 New Sub-menu"}},
      {"empty twice, then Yes", "", {"", ""}, {mb::kResultNo, mb::kResultYes}, "",
       {linkBox, blank, linkBox, blank}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    start(rig);
    rig.form->menu.links[1] = c.previous;
    rig.sys.inputBoxAnswers = {"b1u.bmp"};  // the image box first
    for (const std::string& answer : c.answers) rig.sys.inputBoxAnswers.push_back(answer);
    for (const int reply : c.replies) rig.sys.messageBoxAnswers.push_back(reply);
    click(rig, 1);
    EXPECT_EQ(rig.form->menu.links[1], c.stored);
    std::vector<std::string> expected = {"inputBox Button Image b1u.bmp"};
    expected.insert(expected.end(), c.boxes.begin(), c.boxes.end());
    EXPECT_EQ(boxes(rig), expected);
    EXPECT_TRUE(rig.sys.inputBoxAnswers.empty());
    EXPECT_TRUE(rig.sys.messageBoxAnswers.empty());
  }
}

TEST(EditorInteraction, TheTextsOfTheLinkLoop) {
  Rig rig;
  start(rig);
  rig.sys.inputBoxAnswers = {"b0u.bmp", "", "setup.exe"};
  rig.sys.messageBoxAnswers = {mb::kResultNo, 1};
  rig.form->menu.links[0] = "";
  click(rig, 0);
  const auto asked = rig.sys.callsOf("inputBox");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[1].args, (std::vector<std::string>{kLinkPrompt, "Link Information", ""}));
  const auto shown = rig.messageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].args[0], kBlankQuestion);
  EXPECT_EQ(shown[1].args[0], kNote);
}

TEST(EditorInteraction, ALinkSetOnABorderedSlotKeepsItsBorderUntilTheNextLayout) {
  Rig rig;
  start(rig);
  rig.form->menu.links[1] = "";
  rig.preview().RelayoutPreview();
  ASSERT_EQ(rig.slot(1).borderStyle(), 1);
  rig.sys.inputBoxAnswers = {"b1u.bmp", "/x.txt"};
  click(rig, 1);
  EXPECT_EQ(rig.slot(1).borderStyle(), 1);
  down(rig, 1);
  up(rig, 1);
  EXPECT_EQ(rig.slot(1).borderStyle(), 0);
}

}  // namespace
}  // namespace kav::editor::testing_rig
