// Button feedback: hover and pressed images, the normal images put back, "over.wav" on entering
// a button, "exit.wav" when the window closes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "launcher_rig.h"

namespace kav::launcher::testing_rig {
namespace {

using Strings = std::vector<std::string>;

// The four-button disc, with or without over.wav.
void fourButtonDisc(Rig& rig, bool overSound) {
  addFourButtonDisc(rig);
  if (overSound) rig.file("over.wav");
}

enum class Event { Background, Leave, Move, Down, RightDown, Up };

struct Step {
  Event event;
  int slot;
  const char* pictures;  // after the event
  int loads;             // pictures loaded by the event
  bool overSound;        // "over.wav" started by the event
  int buttonMInd;
  bool mouseHDown;
  bool allDefault;
};

void fire(Rig& rig, const Step& step) {
  switch (step.event) {
    case Event::Background: rig.moveOverBackground(); break;
    case Event::Leave: rig.form->window().raiseMouseLeave(); break;
    case Event::Move: rig.moveOver(step.slot); break;
    case Event::Down: rig.press(step.slot); break;
    case Event::RightDown: rig.press(step.slot, 2); break;
    case Event::Up: rig.release(step.slot); break;
  }
}

// One walk through the states from the start (rest, stale): every transition of the state
// machine, with what each event shows, loads and plays.
const std::vector<Step> kWalk = {
    {Event::Background, 0, "uuuu", 4, false, -1, false, true},  // stale: every image reloaded
    {Event::Background, 0, "uuuu", 0, false, -1, false, true},  // clean: nothing loaded
    {Event::Move, 2, "uuou", 5, true, 2, false, false},         // enter 2 from the background
    {Event::Move, 2, "uuou", 0, false, 2, false, false},        // within 2: nothing
    {Event::Move, 3, "uuuu", 4, true, 3, false, false},         // straight to 3: no hover file
    {Event::Move, 1, "uouu", 5, true, 1, false, false},         // from 3 to 1
    {Event::Background, 0, "uuuu", 4, false, -1, false, true},  // hover to background
    {Event::Move, 3, "uuuu", 4, true, 3, false, false},
    {Event::Down, 3, "uuuu", 0, false, 3, true, true},          // no pressed file: keeps normal
    {Event::Up, 3, "uuuu", 1, false, -1, false, false},
    {Event::Move, 1, "uouu", 5, true, 1, false, false},
    {Event::Down, 1, "uduu", 1, false, 1, true, true},
    {Event::Move, 2, "uduu", 0, false, 1, true, true},          // moves during a press: nothing
    {Event::Move, 1, "uduu", 0, false, 1, true, true},
    {Event::Background, 0, "uduu", 0, false, -1, true, true},   // AllDefault spares the reload
    {Event::Up, 1, "uuuu", 1, false, -1, false, false},         // normal, not hover, on release
    {Event::Move, 1, "uouu", 5, true, 1, false, false},         // entering again after release
    {Event::RightDown, 1, "uduu", 1, false, 1, true, true},     // any mouse button presses
    {Event::Up, 1, "uuuu", 1, false, -1, false, false},
    {Event::Down, 0, "duuu", 1, false, -1, true, true},         // press right after a release
    {Event::Up, 0, "uuuu", 1, false, -1, false, false},
    {Event::Background, 0, "uuuu", 4, false, -1, false, true},  // rest, stale, again
};

// The walk with every move over the background replaced by the pointer leaving the window (a
// flick from a button straight outside): the leave does exactly what that move does.
std::vector<Step> walkLeavingTheWindow() {
  std::vector<Step> walk = kWalk;
  for (Step& step : walk) {
    if (step.event == Event::Background) step.event = Event::Leave;
  }
  return walk;
}

TEST(LauncherButtonStates, WalkThroughEveryTransition) {
  for (const bool leaving : {false, true}) {
    for (bool overSound : {true, false}) {
      SCOPED_TRACE(overSound ? "with over.wav" : "without over.wav");
      SCOPED_TRACE(leaving ? "leaving the window instead of moving over the background" : "");
      const std::vector<Step> walk = leaving ? walkLeavingTheWindow() : kWalk;
      Rig rig;
      fourButtonDisc(rig, overSound);
      ASSERT_FALSE(rig.load());
      ASSERT_EQ(pictures(rig), "uuuu");
      ASSERT_EQ(rig.form->ButtonMInd, -1);
      ASSERT_FALSE(rig.form->AllDefault);

      for (std::size_t i = 0; i < walk.size(); ++i) {
        const Step& step = walk[i];
        SCOPED_TRACE("step " + std::to_string(i));
        rig.sys.clearCalls();
        fire(rig, step);
        EXPECT_EQ(pictures(rig), step.pictures);
        EXPECT_EQ(static_cast<int>(rig.sys.callsOf("loadPicture").size()), step.loads);
        const Strings expectedSounds =
            step.overSound && overSound ? Strings{"playSound over.wav 1"} : Strings{};
        EXPECT_EQ(rig.trace({"playSound"}), expectedSounds);
        if (!expectedSounds.empty()) {
          EXPECT_TRUE(rig.called("playSound", "D:\\MENU\\over.wav"));
        }
        EXPECT_EQ(rig.form->ButtonMInd, step.buttonMInd);
        EXPECT_EQ(rig.form->MouseHDown, step.mouseHDown);
        EXPECT_EQ(rig.form->AllDefault, step.allDefault);
      }
    }
  }
}

// Entering a button: the normal images come back in rising order, the sound starts, then the
// hover image is looked up and loaded.
TEST(LauncherButtonStates, EnteringReloadsInOrderThenPlaysThenHovers) {
  Rig rig;
  fourButtonDisc(rig, true);
  ASSERT_FALSE(rig.load());
  rig.sys.clearCalls();
  rig.moveOver(2);
  EXPECT_EQ(rig.trace({"loadPicture", "playSound"}),
            Strings({"loadPicture b0u.bmp", "loadPicture b1u.bmp", "loadPicture b2u.bmp",
                     "loadPicture b3u.bmp", "playSound over.wav 1", "loadPicture b2o.bmp"}));
  // Each file the entry uses is tested for presence once: the sound, then the hover image.
  EXPECT_EQ(rig.trace({"presentFileName"}),
            Strings({"presentFileName over.wav", "presentFileName b2o.bmp"}));
}

// Entering a button asks the file system once for each picture it shows (size and last-write
// time) and reads only a file whose answer changed since it was last read: a picture changed on
// the disc shows at the next entry, and an unchanged one costs no read.
TEST(LauncherButtonStates, EnteringAsksForEachFileOnceAndReadsOnlyTheChangedOnes) {
  using Counts = std::map<std::string, int>;
  struct Row {
    const char* what;
    const char* file;                  // the file changed before the entry into button 1
    std::function<void(Rig&)> change;  // what happens to it on the disc
    int reads;                         // its reads by the entry
    bool newPicture;  // the slot that shows it (1 for b1o.bmp, else 2) has another Picture
  };
  const std::string b2 = Rig::path("b2u.bmp");
  // Another picture in the file, its last-write time left as it was.
  auto rewriteKeepingTheTime = [b2](Rig& rig, int width, int height) {
    const std::uint64_t time = rig.sys.fileStamp(b2)->writeTime;
    rig.sys.addFile(b2, kav::testing::makeBmp(width, height, 0x0000FF));
    rig.sys.setWriteTime(b2, time);
  };
  const std::vector<Row> rows = {
      {"nothing changed", "b2u.bmp", [](Rig&) {}, 0, false},
      {"written again with the same bytes (a new time)", "b2u.bmp",
       [b2](Rig& rig) { rig.sys.addFile(b2, *rig.sys.fileContents(b2)); }, 1, false},
      {"new pixels, the same size (a new time)", "b2u.bmp",
       [b2](Rig& rig) { rig.sys.addFile(b2, kav::testing::makeBmp(40, 20, 0x00FF00)); }, 1,
       true},
      {"grown, its time kept", "b2u.bmp", [&](Rig& rig) { rewriteKeepingTheTime(rig, 44, 22); },
       1, true},
      {"new pixels of the same size and time: taken as unchanged", "b2u.bmp",
       [&](Rig& rig) { rewriteKeepingTheTime(rig, 40, 20); }, 0, false},
      {"the hover picture changed", "b1o.bmp",
       [](Rig& rig) { rig.sys.addFile(Rig::path("b1o.bmp"), kav::testing::makeBmp(40, 20, 1)); },
       1, true},
      {"taken away: the slot keeps its picture", "b2u.bmp",
       [b2](Rig& rig) { rig.sys.removeFile(b2); }, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rig rig;
    fourButtonDisc(rig, true);
    ASSERT_FALSE(rig.load());
    const int slot = std::string(row.file) == "b1o.bmp" ? 1 : 2;
    rig.moveOver(1);
    if (slot == 2) rig.moveOverBackground();
    const PicturePtr before = rig.form->LButton[slot].picture();
    rig.moveOverBackground();
    row.change(rig);
    rig.sys.clearCalls();
    rig.moveOver(1);
    EXPECT_EQ(pictures(rig), "uouu");
    Counts queries;
    for (const char* name : {"b0u.bmp", "b1u.bmp", "b2u.bmp", "b3u.bmp", "b1o.bmp"}) {
      queries[Rig::path(name)] = 1;
    }
    EXPECT_EQ(rig.sys.fileStampQueries(), queries);
    Counts reads = {{Rig::path("over.wav"), 1}};  // the sound it plays
    if (row.reads > 0) reads[Rig::path(row.file)] = row.reads;
    EXPECT_EQ(rig.sys.fileReads(), reads);
    EXPECT_EQ(rig.form->LButton[slot].picture() != before, row.newPicture);
  }
}

TEST(LauncherButtonStates, ImageNamedLogoIsItsOwnHoverImage) {
  Rig rig;
  Menu menu;
  menu.buttons = {{"logo.bmp", "x"}};
  rig.disc(menu);
  ASSERT_FALSE(rig.load());
  rig.sys.clearCalls();
  rig.moveOver(0);
  EXPECT_EQ(rig.trace({"loadPicture"}),
            Strings({"loadPicture logo.bmp", "loadPicture logo.bmp"}));
  EXPECT_EQ(rig.shows(0), "logo.bmp");
}

// The last five characters are replaced whatever they are; the rest keeps its case, the new
// ending is lower case, and the presence test of the platform decides the match.
TEST(LauncherButtonStates, DerivedNamesReplaceTheLastFiveCharacters) {
  struct Row {
    const char* image;
    const char* hover;
    const char* pressed;
  };
  for (const Row& row : {Row{"BTN1U.BMP", "D:\\MENU\\BTN1o.bmp", "D:\\MENU\\BTN1d.bmp"},
                         Row{"pic.gif", "D:\\MENU\\pio.bmp", "D:\\MENU\\pid.bmp"},
                         Row{"Start-u.bmp", "D:\\MENU\\Start-o.bmp", "D:\\MENU\\Start-d.bmp"}}) {
    SCOPED_TRACE(row.image);
    Rig rig;
    Menu menu;
    menu.buttons = {{row.image, ""}};
    rig.bmp(row.image, 40, 20);
    rig.disc(menu);
    ASSERT_FALSE(rig.load());
    rig.sys.clearCalls();
    rig.moveOver(0);
    rig.press(0);
    EXPECT_TRUE(rig.called("presentFileName", row.hover));
    EXPECT_TRUE(rig.called("presentFileName", row.pressed));
  }
  // On a file system whose names ignore case (Windows, the test platform) BTN1O.BMP is found
  // under the derived name BTN1o.bmp.
  Rig rig;
  Menu menu;
  menu.buttons = {{"BTN1U.BMP", ""}};
  rig.bmp("BTN1U.BMP", 40, 20);
  rig.bmp("BTN1O.BMP", 40, 20);
  rig.disc(menu);
  ASSERT_FALSE(rig.load());
  rig.moveOver(0);
  EXPECT_EQ(rig.form->LButton[0].picture()->source(), "D:\\MENU\\BTN1o.bmp");
}

// A PNG button's hover and pressed pictures are PNGs too, over a PNG background; the button
// takes its PNG's size. A BMP hover picture beside a PNG button is not its hover picture.
TEST(LauncherButtonStates, APngButtonShowsItsPngHoverAndPressedPictures) {
  Rig rig;
  Menu menu;
  menu.background = "logo.png";
  menu.buttons = {{"b0u.png", "b0.txt"}};
  rig.png("logo.png", 300, 200);
  rig.png("b0u.png", 48, 30);
  rig.png("b0o.png", 48, 30);
  rig.png("b0d.png", 48, 30);
  rig.bmp("b0o.bmp", 48, 30);
  rig.menu("automenu.ini", menu);
  ASSERT_FALSE(rig.load());
  EXPECT_EQ(rig.background(), "logo.png");
  EXPECT_EQ(rig.form->LButton[0].width(), 48 * 15);
  EXPECT_EQ(rig.form->LButton[0].height(), 30 * 15);
  rig.moveOver(0);
  EXPECT_EQ(rig.shows(0), "b0o.png");
  rig.press(0);
  EXPECT_EQ(rig.shows(0), "b0d.png");
}

TEST(LauncherButtonStates, TagShorterThanFiveCharactersDoesNotBreakAHandler) {
  Rig rig;
  fourButtonDisc(rig, false);
  ASSERT_FALSE(rig.load());
  rig.form->LButton[1].tag = "ab";
  rig.moveOver(1);
  rig.press(1);
  rig.release(1);
  EXPECT_TRUE(rig.called("presentFileName", "o.bmp"));
  EXPECT_TRUE(rig.called("presentFileName", "d.bmp"));
  EXPECT_EQ(rig.shows(1), "b1u.bmp");
}

// Files that are present but hold no picture, and normal images gone from the disc: the
// button keeps the picture it shows, and nothing ends.
TEST(LauncherButtonStates, UnloadableImagesKeepTheCurrentPicture) {
  struct Row {
    const char* what;
    const char* broken;  // file replaced by bytes that are no picture; "" for none
    const char* removed;  // file taken away after start-up; "" for none
    std::vector<Step> steps;
  };
  const std::vector<Row> rows = {
      {"hover holds no picture", "b1o.bmp", "",
       {{Event::Move, 1, "uuuu", 5, true, 1, false, false}}},
      {"pressed holds no picture", "b1d.bmp", "",
       {{Event::Move, 1, "uouu", 5, true, 1, false, false},
        {Event::Down, 1, "uouu", 1, false, 1, true, true}}},
      {"normal images taken out", "", "b0u.bmp",
       {{Event::Move, 1, "uouu", 5, true, 1, false, false},
        {Event::Move, 2, "uuou", 5, true, 2, false, false},
        {Event::Background, 0, "uuuu", 4, false, -1, false, true}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rig rig;
    fourButtonDisc(rig, true);
    if (*row.broken) rig.file(row.broken, "junk");
    ASSERT_FALSE(rig.load());
    if (*row.removed) rig.sys.removeFile(Rig::path(row.removed));
    for (const Step& step : row.steps) {
      rig.sys.clearCalls();
      fire(rig, step);
      EXPECT_EQ(pictures(rig), step.pictures);
      EXPECT_EQ(static_cast<int>(rig.sys.callsOf("loadPicture").size()), step.loads);
    }
  }
  // The normal image turns into no picture while the pressed image shows.
  Rig rig;
  fourButtonDisc(rig, true);
  ASSERT_FALSE(rig.load());
  rig.moveOver(1);
  rig.press(1);
  rig.file("b1u.bmp", "junk");
  rig.release(1);
  EXPECT_EQ(rig.shows(1), "b1d.bmp");
  EXPECT_FALSE(rig.form->MouseHDown);
  EXPECT_EQ(rig.form->ButtonMInd, -1);
}

// The slots whose picture was set, as the window's peer is told of them: "LButton(k)" each time.
class PictureRecorder : public WindowPeer {
 public:
  explicit PictureRecorder(Strings& set) : set_(set) {}
  void windowChanged(Property) override {}
  void activate() override {}
  void controlAdded(Control&) override {}
  void controlChanged(Control& control, Property what) override {
    if (what == Property::Picture) {
      set_.push_back(control.name() + "(" + std::to_string(control.index()) + ")");
    }
  }
  void controlRemoved(Control&) override {}

 private:
  Strings& set_;
};

TEST(LauncherButtonStates, OnlySlotsWhosePictureChangesAreSetAgain) {
  Rig rig;
  fourButtonDisc(rig, true);
  ASSERT_FALSE(rig.load());
  Strings set;
  rig.form->window().setPeer(std::make_unique<PictureRecorder>(set));
  struct Row {
    const char* what;
    std::function<void()> action;
    Strings set;  // the slots given a picture, in order
    const char* pictures;
  };
  const std::vector<Row> rows = {
      {"first move over the background", [&] { rig.moveOverBackground(); }, {}, "uuuu"},
      {"enter 1", [&] { rig.moveOver(1); }, {"LButton(1)"}, "uouu"},
      {"on to 2", [&] { rig.moveOver(2); }, {"LButton(1)", "LButton(2)"}, "uuou"},
      {"on to 3, which has no hover image", [&] { rig.moveOver(3); }, {"LButton(2)"}, "uuuu"},
      {"b0u.bmp changed on the disc, enter 1",
       [&] {
         rig.sys.addFile(Rig::path("b0u.bmp"), kav::testing::makeBmp(40, 20, 0x00FF00));
         rig.moveOver(1);
       },
       {"LButton(0)", "LButton(1)"}, "uouu"},
      // Another size: the new picture cannot pass for the one read before (checked below).
      {"b0u.bmp changed to another size, on to 2",
       [&] {
         rig.sys.addFile(Rig::path("b0u.bmp"), kav::testing::makeBmp(44, 22, 0x0000FF));
         rig.moveOver(2);
       },
       {"LButton(0)", "LButton(1)", "LButton(2)"}, "uuou"},
      {"back to the background", [&] { rig.moveOverBackground(); }, {"LButton(2)"}, "uuuu"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    set.clear();
    rig.sys.clearCalls();
    row.action();
    EXPECT_EQ(set, row.set);
    EXPECT_EQ(pictures(rig), row.pictures);
  }
  // Every normal image is still asked for at each entry: the changed file's picture shows.
  EXPECT_EQ(rig.form->LButton[0].picture()->source(), Rig::path("b0u.bmp"));
  EXPECT_EQ(rig.form->LButton[0].picture()->widthPixels(), 44);
  EXPECT_EQ(rig.form->LButton[0].picture()->heightPixels(), 22);
  rig.sys.clearCalls();
  rig.moveOver(2);
  EXPECT_EQ(rig.trace({"loadPicture"}),
            (Strings{"loadPicture b0u.bmp", "loadPicture b1u.bmp", "loadPicture b2u.bmp",
                     "loadPicture b3u.bmp", "loadPicture b2o.bmp"}));
}

// A bitmap whose headers promise more than its file holds is no picture: a hover or pressed
// image cut short is as good as missing, a normal image cut short on the disc leaves the slot
// as it was.
TEST(LauncherButtonStates, BitmapsCutShortAreNoPictures) {
  const std::string whole = kav::testing::makeBmp(40, 20);
  struct Row {
    const char* what;
    const char* file;    // cut short after start-up
    std::string bytes;   // what is left of it
    std::vector<Step> steps;
  };
  const std::vector<Row> rows = {
      {"hover image, header only", "b1o.bmp", whole.substr(0, 54),
       {{Event::Move, 1, "uuuu", 5, true, 1, false, false}}},
      {"hover image, half its rows", "b1o.bmp", whole.substr(0, 54 + 10 * 120),
       {{Event::Move, 1, "uuuu", 5, true, 1, false, false}}},
      {"pressed image, one byte short", "b1d.bmp", whole.substr(0, whole.size() - 1),
       {{Event::Move, 1, "uouu", 5, true, 1, false, false},
        {Event::Down, 1, "uouu", 1, false, 1, true, true}}},
      {"normal image, header only", "b0u.bmp", whole.substr(0, 54),
       {{Event::Move, 1, "uouu", 5, true, 1, false, false},
        {Event::Background, 0, "uuuu", 4, false, -1, false, true}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rig rig;
    fourButtonDisc(rig, true);
    ASSERT_FALSE(rig.load());
    rig.file(row.file, row.bytes);
    for (const Step& step : row.steps) {
      rig.sys.clearCalls();
      fire(rig, step);
      EXPECT_EQ(pictures(rig), step.pictures);
      EXPECT_EQ(static_cast<int>(rig.sys.callsOf("loadPicture").size()), step.loads);
    }
  }
}

TEST(LauncherButtonStates, MenuWithoutButtons) {
  Rig rig;
  rig.disc(Menu{});
  ASSERT_FALSE(rig.load());
  ASSERT_EQ(rig.form->ButtNo, -1);
  rig.sys.clearCalls();
  rig.moveOverBackground();
  EXPECT_TRUE(rig.sys.callsOf("loadPicture").empty());
  EXPECT_TRUE(rig.form->AllDefault);
  rig.form->AllDefault = false;
  rig.form->ResetButtonImages();
  EXPECT_TRUE(rig.sys.callsOf("loadPicture").empty());
  EXPECT_TRUE(rig.form->AllDefault);
}

TEST(LauncherButtonStates, EventsForSlotsThatDoNotExistAreIgnored) {
  Rig rig;
  fourButtonDisc(rig, true);
  ASSERT_FALSE(rig.load());
  rig.sys.clearCalls();
  for (int slot : {4, 19, 20, -1, 1000}) {
    rig.form->LButton_MouseMove(slot, 0, 0, 0, 0);
    rig.form->LButton_MouseDown(slot, 1, 0, 0, 0);
    rig.form->LButton_MouseUp(slot, 1, 0, 0, 0);
    EXPECT_FALSE(Rig::ends([&] { rig.form->LButton_Click(slot); }));
  }
  EXPECT_TRUE(rig.sys.calls().empty());
  EXPECT_EQ(rig.form->ButtonMInd, -1);
  EXPECT_FALSE(rig.form->MouseHDown);
}

TEST(LauncherButtonStates, ClosingTheWindow) {
  for (bool exitSound : {true, false}) {
    SCOPED_TRACE(exitSound ? "with exit.wav" : "without exit.wav");
    Rig rig;
    fourButtonDisc(rig, false);
    if (exitSound) rig.file("exit.wav");
    ASSERT_FALSE(rig.load());
    rig.sys.clearCalls();
    rig.sys.unloadWindow(rig.form->window());
    const Strings expected = exitSound ? Strings{"unloadWindow", "eventPass",
                                                 "playSound exit.wav 0", "eventPass"}
                                       : Strings{"unloadWindow", "eventPass"};
    EXPECT_EQ(rig.trace({"unloadWindow", "eventPass", "playSound"}), expected);
    EXPECT_TRUE(rig.form->window().unloaded());
  }
}

// A JPEG or GIF button lights up with a hover and a pressed picture of its own ending; one
// named with ".bmp", as every disc before had it, still serves when that is absent.
TEST(LauncherButtonStates, AJpegOrGifButtonShowsTheHoverPictureOfItsOwnEndingFirst) {
  struct Row {
    const char* image;
    std::vector<const char*> present;  // beside the normal image
    const char* hover;                 // what the button shows with the pointer on it
    const char* pressed;               // and pressed
  };
  const Row rows[] = {
      {"Beenden u.jpg", {"Beenden o.jpg", "Beenden d.jpg"}, "Beenden o.jpg", "Beenden d.jpg"},
      {"Beenden u.jpg", {"Beenden o.bmp", "Beenden d.bmp"}, "Beenden o.bmp", "Beenden d.bmp"},
      {"Beenden u.jpg", {"Beenden o.jpg", "Beenden o.bmp", "Beenden d.bmp"}, "Beenden o.jpg",
       "Beenden d.bmp"},
      {"B0U.JPEG", {"B0o.JPEG", "B0d.JPEG"}, "B0o.JPEG", "B0d.JPEG"},
      {"b0u.gif", {"b0o.gif", "b0d.gif"}, "b0o.gif", "b0d.gif"},
      {"b0u.gif", {}, "b0u.gif", "b0u.gif"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.image) + " with " + std::to_string(row.present.size()));
    Rig rig;
    Menu menu;
    menu.buttons = {{row.image, ""}};
    rig.bmp(row.image, 40, 20);
    for (const char* name : row.present) rig.bmp(name, 40, 20);
    rig.disc(menu);
    ASSERT_FALSE(rig.load());
    rig.moveOver(0);
    EXPECT_EQ(rig.shows(0), row.hover);
    rig.press(0);
    EXPECT_EQ(rig.shows(0), row.pressed);
  }
}

}  // namespace
}  // namespace kav::launcher::testing_rig
