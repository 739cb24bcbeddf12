// The editor's start-up: which file it reads, what each line of a menu file sets, how the pairs
// are counted, the panel's place, the first-use information and Dirty afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor_rig.h"

namespace kav::editor::testing_rig {
namespace {

TEST(EditorStartUp, WithoutAMenuFileThePanelShowsItsStartValues) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  Panel& form = *rig.form;
  EXPECT_EQ(form.Text6.text(), "");
  EXPECT_EQ(form.Text1.text(), "logo.bmp");
  EXPECT_EQ(form.positionCode(), 0);
  EXPECT_TRUE(form.Option1[0].value());
  EXPECT_EQ(form.HScroll2.value(), 5);
  EXPECT_EQ(form.Label4.caption(), "5");
  EXPECT_EQ(form.HScroll1.value(), 1);
  EXPECT_EQ(form.Label2.caption(), "1");
  // A new menu is a column with "Horizontal" selected, so WRITE never leaves line 7 empty.
  EXPECT_EQ(form.menu.orientation, 0);
  EXPECT_TRUE(form.Option2[0].value());
  EXPECT_FALSE(form.Option2[1].value());
  EXPECT_EQ(form.Check1.value(), 0);
  EXPECT_EQ(form.Check2.value(), 0);
  EXPECT_EQ(form.Text5.text(), "automenu.ini");
  EXPECT_TRUE(form.Text5.enabled());
  EXPECT_EQ(rig.slot(0).left(), 120);
  EXPECT_EQ(rig.slot(0).top(), 120);
  EXPECT_FALSE(form.Frame4.visible());
  EXPECT_FALSE(form.Dirty);
  // Missing logo.bmp: the placeholder stays, the window keeps its creation size.
  EXPECT_EQ(rig.background(), "builtin:NoImage");
  EXPECT_EQ(rig.preview().window().width(), 4020);
  EXPECT_EQ(rig.preview().window().height(), 3300);
  EXPECT_TRUE(rig.preview().window().visible());
  EXPECT_TRUE(rig.slot(0).visible());
  EXPECT_EQ(rig.shows(0), "builtin:DefaultButton");
  EXPECT_EQ(rig.preview().Image2.picture(), rig.slot(0).picture());
  EXPECT_TRUE(rig.messageBoxes().empty());
}

TEST(EditorStartUp, ThePanelGoesTopmostAtTheLeftEdgeCentredTopToBottom) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  Window& panel = rig.form->window();
  EXPECT_EQ(panel.caption(), "Kavetta Programmer");
  EXPECT_TRUE(panel.controlBox());
  EXPECT_TRUE(panel.minButton());
  // The controls need 3135 x 7455 twips of client area (209 x 497 pixels); the test platform's
  // title bar and borders add 6 x 26 pixels. The width stays the table's 3135 twips, which
  // holds the rightmost control (3015 twips) inside its 203 pixels of client area.
  EXPECT_EQ(panel.left(), 0);
  EXPECT_EQ(panel.width(), 3135);
  EXPECT_EQ(panel.height(), (497 + 26) * 15);
  EXPECT_EQ(panel.top(), (768 * 15 - (497 + 26) * 15) / 2.0);
  const auto placed = rig.sys.callsOf("setWindowPos");
  ASSERT_EQ(placed.size(), 1u);
  // 1837.5 twips / 15 = 122.5 pixels: a half rounds to the even neighbour.
  EXPECT_EQ(placed[0].args, (std::vector<std::string>{"Form2", "-1", "0", "122", "209", "523",
                                                      "80"}));
  EXPECT_TRUE(rig.sys.isTopmost(panel));
  EXPECT_EQ(rig.form->Frame4.left(), 120);
  EXPECT_EQ(rig.form->Frame4.top(), 120);
}

// The panel's outer size is the client area its controls need (their lowest bottom and
// rightmost right edge, and the margin of 120 twips beyond them) plus whatever title bar and
// borders the system draws; the width stays the table's unless a control would be cut.
TEST(EditorStartUp, ThePanelIsSizedSoThatEveryControlLiesInsideItsClientArea) {
  struct Case {
    const char* what;
    int titleBar;    // outer height less client height, pixels
    int frameWidth;  // outer width less client width, pixels
    int width;       // the panel's outer size, pixels
    int height;
  };
  const Case cases[] = {
      {"an old thin title bar", 25, 6, 209, 522},
      {"the test platform's", 26, 6, 209, 523},
      {"a tall title bar", 40, 8, 209, 537},
      {"borders so wide that the table's width would cut the controls", 30, 12, 221, 527},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.usedBefore();
    rig.sys.titleBarPixels = c.titleBar;
    rig.sys.frameWidthPixels = c.frameWidth;
    rig.load();
    Window& panel = rig.form->window();
    EXPECT_EQ(panel.width(), c.width * 15);
    EXPECT_EQ(panel.height(), c.height * 15);
    EXPECT_EQ(panel.top(), (768 - c.height) * 15 / 2.0);
    const Twips clientWidth = panel.width() - c.frameWidth * 15;
    const Twips clientHeight = panel.height() - c.titleBar * 15;
    for (const Control* control : panel.controls()) {
      if (control->container() != nullptr || control->kind() == ControlKind::Timer) continue;
      SCOPED_TRACE(control->name());
      EXPECT_LE(control->left() + control->width(), clientWidth);
      EXPECT_LE(control->top() + control->height(), clientHeight);
    }
    // The controls keep the places of the layout: EXIT, the nudge pad's frame and "Where?".
    EXPECT_EQ(rig.form->Command1.top(), 6840);
    EXPECT_EQ(rig.form->Frame1.top() + rig.form->Frame1.height(), 7335);
    EXPECT_EQ(rig.form->Frame2.left(), 1200);
  }
}

// Each caption of the panel fits its control whatever font the system draws it in: where the
// font needs more room than the table gives, the control grows to its text and what lies right
// of it or below it moves by as much; where every text fits, the table's places stay. The test
// platform measures a line as its characters times a width, by a line height.
TEST(EditorStartUp, EveryCaptionOfThePanelFitsItsControlInTheSystemsFont) {
  struct Case {
    const char* what;
    int charPixels;
    int linePixels;
    Twips gapValueLeft;  // Label4, right of "Gap between Buttons" in its row
    Twips writeTop;      // WRITE, below every caption of the left column
  };
  const Case cases[] = {
      // 19 characters of "Gap between Buttons" take 95 of its 121 pixels: the table stays.
      {"a font the table fits", 5, 13, 2280, 6240},
      // 152 pixels: the label grows by 465 twips and the gap's value moves as much.
      {"a wider font", 8, 13, 2280 + 465, 6240},
      // 209 pixels: 1320 twips more.
      {"a much wider font", 11, 13, 2280 + 1320, 6240},
      // Lines of 22 pixels: every row of the left column grows by 5 pixels (17 -> 22) or more,
      // and what lies below it moves down.
      {"a taller font", 5, 22, 2280, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.usedBefore();
    rig.sys.textCharPixels = c.charPixels;
    rig.sys.textLinePixels = c.linePixels;
    rig.load();
    Panel& form = *rig.form;
    Window& panel = form.window();
    const Twips clientWidth = panel.width() - rig.sys.frameWidthPixels * 15;
    const Twips clientHeight = panel.height() - rig.sys.titleBarPixels * 15;
    for (const Control* control : panel.controls()) {
      SCOPED_TRACE(control->name() + "(" + std::to_string(control->index()) + ")");
      const std::string caption = shownCaption(*control);
      if (!caption.empty()) {
        const Twips text = caption.size() * c.charPixels * 15.0;
        const Twips line = c.linePixels * 15.0;
        switch (control->kind()) {
          case ControlKind::Label:
            EXPECT_GE(control->width(), text);
            EXPECT_GE(control->height(), line);
            break;
          case ControlKind::CheckBox:
          case ControlKind::OptionButton:
            // The box and its gap (13 pixels and more) before the text.
            EXPECT_GE(control->width(), text + 13 * 15);
            EXPECT_GE(control->height(), line);
            break;
          default:  // a button's edges, a frame's corner around the caption
            EXPECT_GT(control->width(), text);
            if (control->kind() == ControlKind::CommandButton) EXPECT_GT(control->height(), line);
        }
      }
      // Inside its frame or the client area (the Information frame waits out of sight at
      // first; start-up puts it at the panel's top left).
      const Control* frame = control->container();
      if (control->kind() == ControlKind::Timer || control->kind() == ControlKind::Line) continue;
      EXPECT_LE(control->left() + control->width(), frame ? frame->width() : clientWidth);
      EXPECT_LE(control->top() + control->height(), frame ? frame->height() : clientHeight);
    }
    // No two controls of one container overlap by more than the model pixel the table lets a
    // label's foot lie over the control below it, but the Information frame that covers the
    // panel and the "Where?" drawing's parts, which lie on one another by design.
    for (const Control* a : panel.controls()) {
      for (const Control* b : panel.controls()) {
        if (a >= b || a->container() != b->container()) continue;
        if (a == &form.Frame4 || b == &form.Frame4 || a->container() == &form.Frame2) continue;
        if (a->kind() == ControlKind::Timer || b->kind() == ControlKind::Timer) continue;
        const Twips across = std::min(a->left() + a->width(), b->left() + b->width()) -
                             std::max(a->left(), b->left());
        const Twips down = std::min(a->top() + a->height(), b->top() + b->height()) -
                           std::max(a->top(), b->top());
        const bool apart = across <= 15 || down <= 15;
        EXPECT_TRUE(apart) << a->name() << " and " << b->name();
      }
    }
    EXPECT_EQ(form.Label4.left(), c.gapValueLeft);
    if (c.writeTop >= 0) {
      EXPECT_EQ(form.Command2.top(), c.writeTop);
    } else {
      EXPECT_GT(form.Command2.top(), 6240);
    }
  }
}

// What the file's lines set, against a file whose every line is ordinary.
struct ReadingCase {
  const char* what;
  std::function<void(Rig&, Menu&)> arrange;
  int position = 0;
  int gap = 5;
  int exitFlag = 0;
  int count = 1;
  int alignVal = 0;
  double topPixels = 8;
  double leftPixels = 8;
};

TEST(EditorStartUp, EachLineOfTheMenuFile) {
  const std::vector<ReadingCase> cases = {
      {"an ordinary file", [](Rig&, Menu&) {}},
      {"position 3", [](Rig&, Menu& m) { m.position = "3"; }, 3},
      {"position 2.9 rounds down", [](Rig&, Menu& m) { m.position = "2.9"; }, 2},
      {"position 7 is no option: centred stays", [](Rig&, Menu& m) { m.position = "7"; }, 0},
      {"position -1", [](Rig&, Menu& m) { m.position = "-1"; }, 0},
      {"gap 40", [](Rig&, Menu& m) { m.gap = "40"; }, 0, 40},
      {"gap 150 is out of range: 5 stays", [](Rig&, Menu& m) { m.gap = "150"; }, 0, 5},
      {"gap x is no number", [](Rig&, Menu& m) { m.gap = "x"; }, 0, 5},
      {"exit flag 1", [](Rig&, Menu& m) { m.exitFlag = "1"; }, 0, 5, 1},
      {"exit flag 2 greys", [](Rig&, Menu& m) { m.exitFlag = "2"; }, 0, 5, 2},
      {"exit flag 1.5 rounds to 2", [](Rig&, Menu& m) { m.exitFlag = "1.5"; }, 0, 5, 2},
      {"exit flag 3 is out of range", [](Rig&, Menu& m) { m.exitFlag = "3"; }, 0, 5, 0},
      {"line 7 of 2 selects Vertical", [](Rig&, Menu& m) { m.orientation = "2"; }, 0, 5, 0, 1,
       1},
      {"line 7 empty selects Horizontal", [](Rig&, Menu& m) { m.orientation = ""; }, 0, 5, 0,
       1, 0},
      {"line 7 of -3 selects Vertical", [](Rig&, Menu& m) { m.orientation = "-3"; }, 0, 5, 0,
       1, 1},
      {"line 5 of 12.9", [](Rig&, Menu& m) { m.top = "12.9"; }, 0, 5, 0, 1, 0, 12},
      {"line 5 of -0.5", [](Rig&, Menu& m) { m.top = "-0.5"; }, 0, 5, 0, 1, 0, -1},
      {"line 6 no number: 120 twips stay", [](Rig&, Menu& m) { m.left = "left"; }, 0, 5, 0, 1,
       0, 8, 8},
      {"3 buttons", [](Rig& r, Menu& m) { r.addButtons(m, 3); }, 0, 5, 0, 3},
      {"count 0: no pair at all", [](Rig&, Menu& m) { m.closingPair = false; }, 0, 5, 0, 1},
      {"count 0: only the closing pair", [](Rig&, Menu&) {}, 0, 5, 0, 1},
      {"count 21", [](Rig& r, Menu& m) { r.addButtons(m, 21); }, 0, 5, 0, 1},
      {"count 20", [](Rig& r, Menu& m) { r.addButtons(m, 20); }, 0, 5, 0, 20},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const ReadingCase& c = cases[i];
    SCOPED_TRACE(::testing::Message() << "case " << i << ": " << c.what);
    Rig rig;
    rig.usedBefore();
    rig.bmp("logo.bmp", 300, 200);
    Menu menu;
    if (i == 0) rig.addButtons(menu, 1);
    c.arrange(rig, menu);
    rig.menu("automenu.ini", menu);
    rig.load();
    Panel& form = *rig.form;
    EXPECT_EQ(form.positionCode(), c.position);
    EXPECT_EQ(form.HScroll2.value(), c.gap);
    EXPECT_EQ(form.Label4.caption(), std::to_string(c.gap));
    EXPECT_EQ(form.Check1.value(), c.exitFlag);
    EXPECT_EQ(form.HScroll1.value(), c.count);
    EXPECT_EQ(form.Label2.caption(), std::to_string(c.count));
    EXPECT_EQ(form.menu.orientation, c.alignVal);
    EXPECT_TRUE(form.Option2[c.alignVal].value());
    EXPECT_EQ(rig.topPx(0), c.topPixels);
    EXPECT_EQ(rig.leftPx(0), c.leftPixels);
    EXPECT_FALSE(form.Dirty);
    EXPECT_TRUE(rig.messageBoxes().empty());
  }
}

TEST(EditorStartUp, CaptionBackgroundAndReservedLinesAreTakenAsTheyStand) {
  Rig rig;
  rig.usedBefore();
  rig.bmp("back.bmp", 200, 100);
  Menu menu;
  menu.caption = "My Disc";
  menu.background = "back.bmp";
  menu.reserved1 = "  kept 1 ";
  menu.reserved2 = "kept\n2";
  rig.addButtons(menu, 2);
  rig.menu("automenu.ini", menu);
  rig.load();
  EXPECT_EQ(rig.form->Text6.text(), "My Disc");
  EXPECT_EQ(rig.preview().window().caption(), "My Disc");
  EXPECT_EQ(rig.form->Text1.text(), "back.bmp");
  EXPECT_EQ(rig.background(), "back.bmp");
  EXPECT_EQ(rig.previewClientWidthPx(), 200);
  EXPECT_EQ(rig.previewClientHeightPx(), 100);
  EXPECT_EQ(rig.form->menu.reserved1, "  kept 1 ");
  EXPECT_EQ(rig.form->menu.reserved2, "kept\n2");
  EXPECT_FALSE(rig.form->NoImage);
}

TEST(EditorStartUp, ButtonsOfAFileTheEditorWrote) {
  Rig rig;
  rig.usedBefore();
  rig.bmp("logo.bmp", 300, 200);
  Menu menu;
  rig.addButtons(menu, 3, 50, 30);
  menu.buttons[1].second = "";                       // an exit button
  menu.buttons.emplace_back("gone0u.bmp", "/x.txt");  // a picture that is missing
  rig.menu("automenu.ini", menu);
  rig.load();
  Panel& form = *rig.form;
  EXPECT_EQ(form.HScroll1.value(), 4);
  EXPECT_EQ(rig.shows(0), "b0u.bmp");
  EXPECT_EQ(rig.shows(2), "b2u.bmp");
  EXPECT_EQ(rig.shows(3), "builtin:DefaultButton");
  EXPECT_EQ(form.menu.images[3], "gone0u.bmp");  // kept, so a write keeps it
  EXPECT_EQ(form.menu.links[1], "");
  EXPECT_EQ(form.menu.links[2], "/b2.txt");
  // The closing pair fell on slot 4: empty names, the default picture, not counted.
  EXPECT_EQ(form.menu.images[4], "");
  EXPECT_EQ(form.menu.links[4], "");
  EXPECT_EQ(rig.shows(4), "builtin:DefaultButton");
  EXPECT_FALSE(rig.slot(4).visible());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(rig.slot(i).visible()) << i;
}

TEST(EditorStartUp, TwentyButtonsTheClosingPairFallsOnNoSlot) {
  Rig rig;
  rig.usedBefore();
  rig.bmp("logo.bmp", 600, 500);
  Menu menu;
  rig.addButtons(menu, 20, 20, 10);
  rig.menu("automenu.ini", menu);
  rig.load();
  EXPECT_EQ(rig.form->HScroll1.value(), 20);
  EXPECT_EQ(rig.form->Label2.caption(), "20");
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(rig.shows(i), "b" + std::to_string(i) + "u.bmp") << i;
    EXPECT_TRUE(rig.slot(i).visible()) << i;
  }
  EXPECT_EQ(rig.form->menu.images[19], "b19u.bmp");
}

TEST(EditorStartUp, AHandMadeFileThatEndsAfterItsLastLinkKeepsEveryButton) {
  for (const int buttons : {1, 3, 20}) {
    SCOPED_TRACE(buttons);
    Rig rig;
    rig.usedBefore();
    rig.bmp("logo.bmp", 600, 500);
    Menu menu;
    rig.addButtons(menu, buttons, 20, 10);
    menu.closingPair = false;
    rig.menu("automenu.ini", menu);
    rig.load();
    const int last = buttons - 1;
    EXPECT_EQ(rig.form->HScroll1.value(), buttons);
    EXPECT_EQ(rig.shows(last), "b" + std::to_string(last) + "u.bmp");
    EXPECT_EQ(rig.form->menu.images[last], "b" + std::to_string(last) + "u.bmp");
    EXPECT_EQ(rig.form->menu.links[last], "/b" + std::to_string(last) + ".txt");
    EXPECT_TRUE(rig.slot(last).visible());
  }
}

// A menu file made where lines end with a lone CR reads as the same menu; one whose lines end
// with a lone LF is one line, the caption, and the panel keeps its start values for the rest.
TEST(EditorStartUp, LoneCrOrLfLineEnds) {
  Menu menu;
  menu.caption = "Ends";
  menu.position = "4";
  menu.gap = "3";
  menu.top = "7";
  menu.left = "9";
  menu.exitFlag = "1";
  for (const char* lineEnd : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(lineEnd)));
    Rig rig;
    rig.usedBefore();
    rig.bmp("logo.bmp", 300, 200);
    Menu withButtons = menu;
    rig.addButtons(withButtons, 2, 50, 30);
    const std::string bytes = kav::testing::withLineEnds(withButtons.text(), lineEnd);
    rig.sys.addFile(Rig::path("automenu.ini"), bytes);
    rig.load();
    Panel& form = *rig.form;
    EXPECT_TRUE(rig.messageBoxes().empty());
    if (std::string(lineEnd) == "\n") {
      EXPECT_EQ(form.Text6.text(), bytes);
      EXPECT_EQ(form.Text1.text(), "logo.bmp");
      EXPECT_EQ(form.positionCode(), 0);
      EXPECT_EQ(form.HScroll2.value(), 5);
      EXPECT_EQ(form.HScroll1.value(), 1);
      EXPECT_EQ(form.Check1.value(), 0);
      EXPECT_EQ(rig.slot(0).top(), 120);
      EXPECT_EQ(rig.shows(0), "builtin:DefaultButton");
      continue;
    }
    EXPECT_EQ(form.Text6.text(), "Ends");
    EXPECT_EQ(form.Text1.text(), "logo.bmp");
    EXPECT_EQ(form.positionCode(), 4);
    EXPECT_EQ(form.HScroll2.value(), 3);
    EXPECT_EQ(form.HScroll1.value(), 2);
    EXPECT_EQ(form.Check1.value(), 1);
    EXPECT_EQ(rig.slot(0).top(), 7 * 15);
    EXPECT_EQ(rig.slot(0).left(), 9 * 15);
    EXPECT_EQ(rig.shows(1), "b1u.bmp");
    EXPECT_EQ(form.menu.links[1], "/b1.txt");
    EXPECT_FALSE(rig.slot(2).visible());
  }
}

// An empty image line in the middle of a hand-made file that ends right after its last link:
// the editor keeps every pair as a button, the empty one too.
TEST(EditorStartUp, AHandMadeFileWithAnEmptyImageLineInTheMiddleKeepsEveryButton) {
  Rig rig;
  rig.usedBefore();
  rig.bmp("logo.bmp", 600, 500);
  Menu menu;
  rig.addButtons(menu, 3, 20, 10);
  menu.buttons[1].first = "";
  menu.closingPair = false;
  rig.menu("automenu.ini", menu);
  rig.load();
  EXPECT_EQ(rig.form->HScroll1.value(), 3);
  EXPECT_EQ(rig.form->menu.images[1], "");
  EXPECT_EQ(rig.form->menu.images[2], "b2u.bmp");
  EXPECT_EQ(rig.form->menu.links[2], "/b2.txt");
}

TEST(EditorStartUp, AFileCutShortKeepsTheValuesOfTheLinesItLacks) {
  Rig rig;
  rig.usedBefore();
  rig.sys.addFile(Rig::path("automenu.ini"), "Cut\r\nlogo.bmp\r\n3\r\n");
  rig.load();
  EXPECT_EQ(rig.form->Text6.text(), "Cut");
  EXPECT_EQ(rig.form->positionCode(), 3);
  EXPECT_EQ(rig.form->HScroll2.value(), 5);
  EXPECT_EQ(rig.slot(0).top(), 120);
  EXPECT_EQ(rig.form->Check1.value(), 0);
  EXPECT_EQ(rig.form->HScroll1.value(), 1);
  EXPECT_EQ(rig.form->menu.orientation, 0);
}

TEST(EditorStartUp, TheFileNamePartOfTheCommandLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\menus\\sub.ini", "sub.ini"}, {"A:sub.ini", "sub.ini"}, {"sub.ini", "sub.ini"},
      {"C:\\menus\\", ""},               {"\"C:\\a b\\x.ini\"", "x.ini\""},
      {"D:\\x:y\\z", "z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandLineFileName(c.first, LeadBytePredicate()), c.second) << c.first;
  }
  // Code page 932: the second byte of "\x83\x5C" is no "\".
  const auto shiftJis = [](unsigned char b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; };
  EXPECT_EQ(commandLineFileName("C:\\menus\\\x83\x5C.ini", shiftJis), "\x83\x5C.ini");
  EXPECT_EQ(commandLineFileName("C:\\menus\\\x83\x5C.ini", LeadBytePredicate()), ".ini");
}

// Windows quotes a path with a blank when it starts the editor with it; one enclosing pair goes.
TEST(EditorStartUp, TheMenuPathOfTheCommandLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\"D:\\My Menus\\sub.ini\"", "D:\\My Menus\\sub.ini"},
      {"C:\\menus\\sub.ini", "C:\\menus\\sub.ini"},
      {"\"sub.ini\"", "sub.ini"},
      // Anything but one pair around the whole line stays as it is.
      {"\"D:\\My Menus\\sub.ini", "\"D:\\My Menus\\sub.ini"},
      {"D:\\My Menus\\sub.ini\"", "D:\\My Menus\\sub.ini\""},
      {"\"", "\""},
      {"\"\"", ""},
      {"\"\"x.ini\"\"", "\"x.ini\""},
      {" \"x.ini\"", " \"x.ini\""},
      {"D:\\My Menus\\sub.ini ", "D:\\My Menus\\sub.ini "},
  };
  for (const auto& c : cases) EXPECT_EQ(commandLinePath(c.first), c.second) << c.first;
}

TEST(EditorStartUp, AMenuNamedOnTheCommandLineIsReadAndNamesTheFileToWrite) {
  struct Case {
    std::string commandLine;
    std::string fileAt;  // where the test puts the menu file
    std::string text5;
  };
  const std::vector<Case> cases = {
      {"C:\\menus\\sub.ini", "C:\\menus\\sub.ini", "sub.ini"},
      {"A:sub.ini", "A:\\sub.ini", "sub.ini"},
      // Relative to the current working directory, not the program directory.
      {"sub.ini", "C:\\WORK\\sub.ini", "sub.ini"},
      // A path with a blank, in the quotes Windows puts around it.
      {"\"C:\\My Menus\\sub.ini\"", "C:\\My Menus\\sub.ini", "sub.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    Rig rig;
    rig.usedBefore();
    Menu menu;
    menu.caption = "From " + c.commandLine;
    rig.sys.addFile(c.fileAt, menu.text());
    rig.menu("automenu.ini", Menu{});
    rig.sys.commandLineText = c.commandLine;
    rig.load();
    EXPECT_EQ(rig.form->Text6.text(), "From " + c.commandLine);
    EXPECT_EQ(rig.form->Text5.text(), c.text5);
    EXPECT_EQ(rig.form->WritePath(), Rig::path(c.text5));
  }
}

TEST(EditorStartUp, ACommandLineNamingAMissingFileStartsWithoutAFile) {
  Rig rig;
  rig.usedBefore();
  Menu menu;
  menu.caption = "Not this one";
  rig.menu("automenu.ini", menu);
  rig.sys.commandLineText = "C:\\menus\\gone.ini";
  rig.load();
  EXPECT_EQ(rig.form->Text6.text(), "");
  EXPECT_EQ(rig.form->Text5.text(), "gone.ini");
  EXPECT_EQ(rig.form->menu.orientation, 0);
  EXPECT_FALSE(rig.form->Dirty);
}

TEST(EditorStartUp, FirstUseInformationOncePerWorkingDirectory) {
  Rig rig;
  rig.load();
  const auto boxes = rig.messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].args,
            (std::vector<std::string>{
                "Before begining, please read the Information screen fully,\r\n"
                "it will allow you to make full use of Kavetta in a minimum time.\r\n"
                "Scroll down to read the text fully.\r\n\r\n"
                "Remember you can click \"More Info\" (the blue text) to bring\r\n"
                "the Information Screen up again",
                "64", "Please Note"}));
  EXPECT_TRUE(rig.form->Frame4.visible());
  EXPECT_EQ(rig.sys.fileContents("C:\\WORK\\KAVprog.ini"),
            std::string("This file is a flag that just says you have previously used the "
                        "program, delete it to bring up the first use message.\r\n"));
  EXPECT_FALSE(rig.sys.fileExists(Rig::path("KAVprog.ini")));
  EXPECT_FALSE(rig.form->Dirty);

  // The next start in the same directory: no information.
  rig.sys.clearCalls();
  rig.load();
  EXPECT_TRUE(rig.messageBoxes().empty());
  EXPECT_FALSE(rig.form->Frame4.visible());

  // Another working directory is another first use.
  rig.sys.currentDir = "C:\\";
  rig.load();
  EXPECT_EQ(rig.messageBoxes().size(), 1u);
}

TEST(EditorStartUp, AFlagFileThatCannotBeWrittenIsIgnored) {
  Rig rig;
  rig.sys.failWrites = true;
  rig.load();
  EXPECT_EQ(rig.messageBoxes().size(), 1u);
  EXPECT_FALSE(rig.sys.fileExists("C:\\WORK\\KAVprog.ini"));
  rig.sys.failWrites = false;
  rig.load();
  EXPECT_EQ(rig.messageBoxes().size(), 2u);
}

TEST(EditorStartUp, TheInformationTextExactly) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  const std::string& text = rig.form->Text4.text();
  EXPECT_TRUE(rig.form->Text4.multiLine());
  EXPECT_TRUE(rig.form->Text4.locked());
  EXPECT_EQ(text.substr(0, 46), "Buttons with a border around them have no link");
  EXPECT_NE(text.find("as an exit button.\r\n\r\nYou set the button image"), std::string::npos);
  EXPECT_NE(text.find("in them.\r\n\r\nTo use Autorun"), std::string::npos);
  EXPECT_NE(text.find("format:\r\n\r\n[autorun]\r\nopen=automenu\\automenu.exe\r\n"
                      "icon=automenu\\automenu.exe\r\n\r\nSee readme.txt"),
            std::string::npos);
  const std::string end = "Click on \"More Info\" to bring this up again.\r\n";
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
  EXPECT_EQ(text.find("\r\n\r\n\r\n"), std::string::npos);
}

TEST(EditorStartUp, MinimizeHidesThePreviewAndRestoreBringsItBack) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  Window& preview = rig.preview().window();
  ASSERT_TRUE(preview.visible());
  rig.form->window().userChangedState(Window::State::Minimized);
  EXPECT_FALSE(preview.visible());
  rig.form->window().userChangedState(Window::State::Normal);
  EXPECT_TRUE(preview.visible());
  rig.form->window().userChangedState(Window::State::Maximized);
  EXPECT_EQ(rig.form->window().windowState(), Window::State::Normal);
  EXPECT_TRUE(preview.visible());
}

// The panel's Unload (what EXIT's Yes and the close box's Yes lead to) asks nothing more: the
// question belongs to the close request before it.
TEST(EditorStartUp, UnloadingThePanelEndsTheProgramWithoutAQuestion) {
  Rig rig;
  rig.usedBefore();
  rig.load();
  rig.form->HScroll1.setValue(3);
  ASSERT_TRUE(rig.form->Dirty);
  rig.sys.clearCalls();
  EXPECT_TRUE(Rig::ends([&] { rig.sys.unloadWindow(rig.form->window()); }));
  EXPECT_TRUE(rig.messageBoxes().empty());
  EXPECT_TRUE(rig.sys.callsOf("writeWholeFile").empty());
}

}  // namespace
}  // namespace kav::editor::testing_rig
