// The portable window and control model: control arrays, pictures that size their control,
// change handlers that run exactly once, option groups, and what a peer is told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/services.h"

namespace kav {
namespace {

// The width and height are in pixels, and the control turns them into twips with its window's
// factors. The result is a shared pointer to a const picture, so tests can compare pointers to
// tell a shared picture from an equal one.
PicturePtr picture(int width, int height, const char* source = "pic.bmp") {
  return std::make_shared<const Picture>(width, height, source);
}

// The names become part of the expected log lines, so changing a string here breaks the
// comparisons below. The switch has no default, which lets a compiler warn about an enumerator
// without a case; a value outside the enumeration falls through to "?".
std::string propertyName(Property what) {
  switch (what) {
    case Property::Bounds: return "Bounds";
    case Property::Visible: return "Visible";
    case Property::Enabled: return "Enabled";
    case Property::Caption: return "Caption";
    case Property::Picture: return "Picture";
    case Property::Border: return "Border";
    case Property::Text: return "Text";
    case Property::Value: return "Value";
    case Property::Interval: return "Interval";
    case Property::WindowState: return "WindowState";
    case Property::Appearance: return "Appearance";
    case Property::Container: return "Container";
  }
  return "?";
}

// A negative index marks a control that belongs to no array and is written by its bare name, as in
// "Label2". An array element carries its index even when that is 0, as in "Option1(0)".
std::string controlName(const Control& control) {
  return control.index() < 0 ? control.name()
                             : control.name() + "(" + std::to_string(control.index()) + ")";
}

// Writes down every notification as one line of text. On controlAdded it also notes the
// element's place, size, visibility and picture as they are at that moment.
class RecordingPeer : public WindowPeer {
 public:
  // The peer keeps a reference and not a copy, so the log must outlive it.
  explicit RecordingPeer(std::vector<std::string>& log) : log_(log) {}
  void windowChanged(Property what) override { log_.push_back("window " + propertyName(what)); }
  void activate() override { log_.push_back("activate"); }
  void controlAdded(Control& control) override {
    // The casts drop any fraction of a twip, which keeps the lines free of decimals.
    std::string line = "added " + controlName(control) + " at " +
                       std::to_string(static_cast<int>(control.left())) + "," +
                       std::to_string(static_cast<int>(control.top())) + " size " +
                       std::to_string(static_cast<int>(control.width())) + "x" +
                       std::to_string(static_cast<int>(control.height())) +
                       (control.visible() ? " visible" : " hidden");
    // The kind is tested before the static_cast, since the cast itself checks nothing and would be
    // undefined for another control type. A box without a picture is written as "none" rather than
    // dereferenced.
    if (control.kind() == ControlKind::PictureBox) {
      const auto& box = static_cast<PictureBox&>(control);
      line += " picture " + (box.picture() ? box.picture()->source() : std::string("none"));
      line += " border " + std::to_string(box.borderStyle());
    }
    log_.push_back(line);
  }
  void controlChanged(Control& control, Property what) override {
    log_.push_back("changed " + controlName(control) + " " + propertyName(what));
  }
  void controlRemoved(Control& control) override {
    log_.push_back("removed " + controlName(control));
  }

 private:
  std::vector<std::string>& log_;
};

class ControlsTest : public ::testing::Test {
 protected:
  // Tests call this after their setup, so that the setup's own changes stay out of the log.
  // Controls that exist by then are not announced afterwards: the exact logs expected below hold
  // no "added" line for them.
  void attachRecorder() { form.setPeer(std::make_unique<RecordingPeer>(log)); }
  // Declared before the window on purpose. Members are destroyed in reverse order, so the log is
  // still there for anything the recorder writes while the window goes away.
  std::vector<std::string> log;
  // Both factors are 15 twips per pixel, so a picture 20 pixels wide makes a control 300 twips
  // wide.
  Window form{"Form1", 15, 15};
};

// --- Control arrays ---------------------------------------------------------------------------

TEST_F(ControlsTest, LoadMakesAHiddenCopyOfElementZero) {
  // Constructing the array already makes element 0, which is visible and serves as the template
  // for load().
  ControlArray<PictureBox> buttons(form, "LButton");
  PictureBox& first = buttons[0];
  first.setBorderStyle(1);
  first.setPicture(picture(40, 20, "D:\\MENU\\b1u.bmp"));
  // Passing the current width and height back changes the place and leaves the size that the
  // picture gave.
  first.move(300, 450, first.width(), first.height());
  first.tag = "D:\\MENU\\b1u.bmp";
  ASSERT_TRUE(first.visible());

  PictureBox& second = buttons.load(1);
  EXPECT_FALSE(second.visible());
  EXPECT_TRUE(first.visible());
  EXPECT_EQ(second.left(), 300);
  EXPECT_EQ(second.top(), 450);
  // The border adds one pixel on each side: (40 + 2) * 15 = 630 twips wide and (20 + 2) * 15 = 330
  // high.
  EXPECT_EQ(second.width(), 42 * 15);
  EXPECT_EQ(second.height(), 22 * 15);
  // This compares pointers: the copy shares the picture of element 0 and does not hold a
  // duplicate.
  EXPECT_EQ(second.picture(), first.picture());
  EXPECT_EQ(second.borderStyle(), 1);
  EXPECT_EQ(second.tag, first.tag);
  EXPECT_EQ(second.name(), "LButton");
  EXPECT_EQ(second.index(), 1);

  // A later element copies element 0 as it is then, not as it was.
  first.setPicture(picture(10, 10, "D:\\MENU\\b2u.bmp"));
  PictureBox& third = buttons.load(2);
  EXPECT_EQ(third.picture()->source(), "D:\\MENU\\b2u.bmp");
  // Element 0 had refitted itself to the new picture, (10 + 2) * 15 = 180 twips, before it was
  // copied. The second element keeps the old picture, so a copy does not follow its template
  // later.
  EXPECT_EQ(third.width(), 12 * 15);
  EXPECT_EQ(second.picture()->source(), "D:\\MENU\\b1u.bmp");
}

TEST_F(ControlsTest, ImageArrayLoadCopiesPictureStretchAndBorder) {
  ControlArray<Image> images(form, "Pics");
  // Stretch comes first, so the 5 x 5 picture set below does not shrink the image to 75 twips and
  // the 600 x 900 from move() survives to be copied.
  images[0].setStretch(true);
  images[0].move(15, 30, 600, 900);
  images[0].setPicture(picture(5, 5));
  images[0].setBorderStyle(1);
  // Index 4 follows directly on 0: the indexes of an array may have gaps.
  Image& copy = images.load(4);
  EXPECT_FALSE(copy.visible());
  EXPECT_TRUE(copy.stretch());
  EXPECT_EQ(copy.borderStyle(), 1);
  EXPECT_EQ(copy.picture(), images[0].picture());
  EXPECT_EQ(copy.width(), 600);
  EXPECT_EQ(copy.height(), 900);
}

TEST_F(ControlsTest, UnloadRemovesElementsButNeverElementZero) {
  ControlArray<PictureBox> buttons(form, "LButton");
  // The elements are loaded out of order to show that indexes() lists them ascending, whatever the
  // order of loading.
  buttons.load(1);
  buttons.load(3);
  buttons.load(2);
  EXPECT_EQ(buttons.indexes(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(buttons.count(), 4);

  buttons.unload(2);
  // Unloading element 0 is ignored without an error, so the array keeps its template for later
  // loads.
  buttons.unload(0);
  buttons.unload(7);  // no such element
  EXPECT_EQ(buttons.indexes(), (std::vector<int>{0, 1, 3}));
  EXPECT_TRUE(buttons.exists(0));
  EXPECT_FALSE(buttons.exists(2));
  EXPECT_EQ(form.controls().size(), 3u);  // the window forgets the unloaded element

  buttons.load(2);  // an unloaded index can be loaded again
  EXPECT_EQ(buttons.count(), 4);
}

TEST_F(ControlsTest, ArrayHandlersReceiveTheElementIndex) {
  ControlArray<PictureBox> buttons(form, "LButton");
  buttons.load(1);
  buttons.load(5);
  std::vector<std::string> seen;
  // The handlers belong to the array and are set after the elements were loaded, so elements 1 and
  // 5 must reach handlers that did not exist when they were made.
  buttons.onClick = [&](int i) { seen.push_back("click " + std::to_string(i)); };
  buttons.onDblClick = [&](int i) { seen.push_back("dblclick " + std::to_string(i)); };
  // The element index comes before the arguments of the single control's event. Element 5 raised
  // with (1, 2, 30, 45) is therefore logged as "down 5 1 2 30 45".
  buttons.onMouseDown = [&](int i, int b, int s, Twips x, Twips y) {
    seen.push_back("down " + std::to_string(i) + " " + std::to_string(b) + " " +
                   std::to_string(s) + " " + std::to_string(static_cast<int>(x)) + " " +
                   std::to_string(static_cast<int>(y)));
  };
  buttons.onMouseMove = [&](int i, int, int, Twips, Twips) {
    seen.push_back("move " + std::to_string(i));
  };
  buttons.onMouseUp = [&](int i, int, int, Twips, Twips) {
    seen.push_back("up " + std::to_string(i));
  };
  buttons[5].raiseMouseDown(1, 2, 30, 45);
  buttons[5].raiseMouseMove(1, 0, 31, 45);
  buttons[5].raiseMouseUp(1, 0, 31, 45);
  buttons[5].raiseClick();
  buttons[0].raiseClick();
  buttons[1].raiseDblClick();
  EXPECT_EQ(seen, (std::vector<std::string>{"down 5 1 2 30 45", "move 5", "up 5", "click 5",
                                            "click 0", "dblclick 1"}));

  ControlArray<TextBox> texts(form, "Text");
  texts.load(2);
  ControlArray<HScrollBar> bars(form, "HScroll");
  bars.load(3);
  std::vector<int> changedTexts, changedBars;
  texts.onChange = [&](int i) { changedTexts.push_back(i); };
  bars.onChange = [&](int i) { changedBars.push_back(i); };
  // A change from code and an edit by the user reach the same array handler, each with its own
  // element's index.
  texts[2].setText("x");
  texts[0].userEdited("y");
  bars[3].setValue(7);
  EXPECT_EQ(changedTexts, (std::vector<int>{2, 0}));
  EXPECT_EQ(changedBars, (std::vector<int>{3}));
}

// --- Pictures size their controls --------------------------------------------------------------

TEST(PictureSizing, PictureBoxAndImageTakeTheSizeOfTheirPicture) {
  // With a fitting control the expected size is (pixels + 2 if bordered) * factor, taken per axis.
  // For a border and factors 12 and 15 that is 102 * 12 = 1224 by 52 * 15 = 780.
  struct Case {
    const char* what;
    ControlKind kind;
    int border;
    bool fits;  // PictureBox autoSize, or Image without stretch
    double tppX, tppY;
    Twips expectedWidth, expectedHeight;  // for a 100 x 50 pixel picture, from 777 x 888
  };
  const Case cases[] = {
      {"picture box", ControlKind::PictureBox, 0, true, 15, 15, 1500, 750},
      {"picture box, border", ControlKind::PictureBox, 1, true, 15, 15, 102 * 15, 52 * 15},
      {"picture box, unequal factors", ControlKind::PictureBox, 0, true, 12, 15, 1200, 750},
      {"picture box, border, unequal", ControlKind::PictureBox, 1, true, 12, 15, 102 * 12, 52 * 15},
      {"picture box, fractional factors", ControlKind::PictureBox, 0, true, 12.5, 7.5, 1250, 375},
      {"picture box without autoSize", ControlKind::PictureBox, 1, false, 15, 15, 777, 888},
      {"image", ControlKind::Image, 0, true, 15, 15, 1500, 750},
      {"image, unequal factors", ControlKind::Image, 0, true, 12, 15, 1200, 750},
      {"image, border", ControlKind::Image, 1, true, 12, 15, 102 * 12, 52 * 15},
      {"stretched image", ControlKind::Image, 0, false, 15, 15, 777, 888},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window form("Form1", c.tppX, c.tppY);
    // Declared after the window, so the control is destroyed first and can still take leave of a
    // living window. The base pointer lets both kinds share the checks at the end.
    std::unique_ptr<Control> control;
    if (c.kind == ControlKind::PictureBox) {
      auto box = std::make_unique<PictureBox>(form, "Picture1");
      // The fitting mode is set before the size and the picture. 777 x 888 matches none of the
      // fitted sizes, so a control that failed to fit, or fitted when it should not, shows up.
      box->setAutoSize(c.fits);
      box->move(30, 60, 777, 888);
      box->setBorderStyle(c.border);
      box->setPicture(picture(100, 50));
      control = std::move(box);
    } else {
      auto image = std::make_unique<Image>(form, "Image1");
      // An image that stretches adapts the picture to itself, so stretch is the opposite of
      // fitting.
      image->setStretch(!c.fits);
      image->move(30, 60, 777, 888);
      image->setBorderStyle(c.border);
      image->setPicture(picture(100, 50));
      control = std::move(image);
    }
    EXPECT_EQ(control->width(), c.expectedWidth);
    EXPECT_EQ(control->height(), c.expectedHeight);
    EXPECT_EQ(control->left(), 30);  // the place stays
    EXPECT_EQ(control->top(), 60);
  }
}

TEST_F(ControlsTest, ImageStretchChangeIsToldAndEndingItRefits) {
  Image image(form, "Image1");
  image.setStretch(true);
  image.setPicture(picture(20, 10));
  image.move(0, 0, 3000, 3000);
  attachRecorder();
  // Setting the value it already has must neither refit the image nor reach the peer.
  image.setStretch(true);
  EXPECT_TRUE(log.empty());
  // The image goes from 3000 x 3000 back to 20 * 15 = 300 by 10 * 15 = 150. The peer gets one
  // Picture line and no Bounds line, so it has to take the new size along with the picture.
  image.setStretch(false);
  EXPECT_EQ(image.width(), 300);
  EXPECT_EQ(image.height(), 150);
  EXPECT_EQ(log, (std::vector<std::string>{"changed Image1 Picture"}));
}

TEST_F(ControlsTest, NoPictureKeepsTheSizeAndABorderChangeRefits) {
  PictureBox box(form, "Picture1");
  box.setPicture(picture(20, 10));
  // Taking the picture away leaves the control at the size that picture gave it; it does not
  // return to an earlier size.
  box.setPicture(nullptr);
  EXPECT_EQ(box.picture(), nullptr);
  EXPECT_EQ(box.width(), 300);
  EXPECT_EQ(box.height(), 150);

  box.setPicture(picture(20, 10));
  // A border change alone recomputes the size from the current picture: 22 * 15 = 330 twips with
  // the border, 20 * 15 = 300 without it.
  box.setBorderStyle(1);
  EXPECT_EQ(box.width(), 22 * 15);
  box.setBorderStyle(0);
  EXPECT_EQ(box.width(), 20 * 15);

  Image image(form, "Image1");
  image.move(0, 0, 975, 375);  // an image without a picture keeps the size it was made with
  image.setPicture(nullptr);
  EXPECT_EQ(image.width(), 975);
  EXPECT_EQ(image.height(), 375);
  image.setPicture(picture(300, 200));
  image.setPicture(nullptr);
  EXPECT_EQ(image.width(), 4500);
  EXPECT_EQ(image.height(), 3000);
}

// --- Values set from code run their handler exactly once ----------------------------------------

TEST_F(ControlsTest, TextBoxChangeRunsOncePerRealChange) {
  TextBox text(form, "Text6");
  int changes = 0;
  text.onChange = [&] { ++changes; };
  text.setText("Kavetta");
  EXPECT_EQ(changes, 1);
  text.setText("Kavetta");
  EXPECT_EQ(changes, 1);
  // An edit reported by the user's side is compared with the stored text just as setText() does,
  // so a report that brings nothing new runs no handler.
  text.userEdited("Kavetta");
  EXPECT_EQ(changes, 1);
  text.userEdited("Kavetta!");
  EXPECT_EQ(changes, 2);
  text.setText("");
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(text.text(), "");
}

TEST_F(ControlsTest, CheckBoxClickRunsOncePerRealChange) {
  CheckBox check(form, "Check1");
  std::vector<int> valuesSeen;
  // The handler reads the value back from the control, which proves that the new value is stored
  // before the handler runs.
  check.onClick = [&] { valuesSeen.push_back(check.value()); };
  check.setValue(1);
  check.setValue(1);
  check.userClicked();  // ticked -> clear
  check.userClicked();  // clear -> ticked
  // A check box takes 2 as a third value besides 0 and 1, and moving to it or away from it counts
  // as a click like the others.
  check.setValue(2);
  check.setValue(0);
  EXPECT_EQ(valuesSeen, (std::vector<int>{1, 0, 1, 2, 0}));
}

TEST_F(ControlsTest, ScrollBarChangeRunsOncePerRealChangeWithinItsRange) {
  HScrollBar bar(form, "HScroll1");
  bar.setRange(1, 20);  // value 0 is clamped to 1: one change
  std::vector<int> valuesSeen;
  // Attached after the first setRange(), whose clamping from 0 to 1 would otherwise put a 1 at the
  // head of the list.
  bar.onChange = [&] { valuesSeen.push_back(bar.value()); };
  bar.setValue(5);
  bar.setValue(5);
  bar.setValue(99);   // clamped to 20
  bar.setValue(21);   // clamped to 20 again: no change
  bar.userScrolled(3);
  // The value stands at 3 after the user's scroll, below the new minimum, so it is raised to 5 and
  // the handler runs.
  bar.setRange(5, 10);  // the value follows the new range: one change
  bar.setRange(5, 12);  // the value is still in range: none
  EXPECT_EQ(valuesSeen, (std::vector<int>{5, 20, 3, 5}));
  EXPECT_EQ(bar.value(), 5);
}

TEST_F(ControlsTest, OptionButtonsInOneContainerFormAGroup) {
  ControlArray<OptionButton> windowGroup(form, "Option1");
  windowGroup.load(1);
  windowGroup.load(2);
  // Declared before the array whose elements sit in it, so the frame is destroyed after them and
  // their container stays valid to the end.
  Frame frame(form, "Frame1");
  ControlArray<OptionButton> frameGroup(form, "Option2");
  // The container must be set before load(), because the copy takes the container that element 0
  // has at that moment.
  frameGroup[0].setContainer(&frame);
  frameGroup.load(1);  // the copy sits in the frame too
  std::vector<std::string> clicks;
  windowGroup.onClick = [&](int i) { clicks.push_back("Option1(" + std::to_string(i) + ")"); };
  frameGroup.onClick = [&](int i) { clicks.push_back("Option2(" + std::to_string(i) + ")"); };

  frameGroup[1].setValue(true);
  windowGroup[0].setValue(true);
  windowGroup[2].setValue(true);
  windowGroup[2].setValue(true);  // already selected: no click
  windowGroup[1].userSelected();

  // Selecting Option1(2) clears Option1(0), yet the list has no entry for the cleared button:
  // losing the selection is not a click. The choice in the frame causes nothing in the window's
  // group.
  EXPECT_EQ(clicks,
            (std::vector<std::string>{"Option2(1)", "Option1(0)", "Option1(2)", "Option1(1)"}));
  EXPECT_FALSE(windowGroup[0].value());
  EXPECT_TRUE(windowGroup[1].value());
  EXPECT_FALSE(windowGroup[2].value());
  EXPECT_TRUE(frameGroup[1].value());  // the frame's group kept its choice
  EXPECT_FALSE(frameGroup[0].value());

  // A new element never takes the selection, even from a selected element 0.
  frameGroup[0].setValue(true);
  // Copying the selected state would leave two buttons chosen in one group or take the choice from
  // element 0. Frame element 1 is clear here because selecting element 0 just before cleared it.
  OptionButton& added = frameGroup.load(2);
  EXPECT_FALSE(added.value());
  EXPECT_TRUE(frameGroup[0].value());
  EXPECT_FALSE(frameGroup[1].value());
}

TEST_F(ControlsTest, TimerTicksOnlyWhileEnabledWithAnInterval) {
  Timer timer(form, "Timer1");
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  EXPECT_FALSE(timer.visible());
  // The test calls tick() by hand, so no real time passes. Of the four ticks one counts: the
  // others meet an interval of 0, a disabled timer, and an interval of 0 again.
  timer.tick();  // interval 0
  timer.setInterval(40);
  timer.tick();
  timer.setEnabled(false);
  timer.tick();
  timer.setEnabled(true);
  timer.setInterval(0);
  timer.tick();
  EXPECT_EQ(ticks, 1);
}

// --- What a peer is told --------------------------------------------------------------------------

TEST_F(ControlsTest, PeerSeesEachChangeFromCodeOnce) {
  Label label(form, "Label2");
  TextBox text(form, "Text6");
  CheckBox check(form, "Check1");
  HScrollBar bar(form, "HScroll1");
  // Attached after the four controls were made, so the log starts with the first real change.
  attachRecorder();

  label.setCaption("5");
  label.setCaption("5");
  text.setText("a");
  text.setText("a");
  check.setValue(1);
  bar.setValue(3);
  bar.setEnabled(false);
  // One call that changes place and size gives a single Bounds line, and repeating it with equal
  // numbers gives none.
  label.move(0, 0, 100, 100);
  label.move(0, 0, 100, 100);
  label.setVisible(false);

  EXPECT_EQ(log, (std::vector<std::string>{
                     "changed Label2 Caption", "changed Text6 Text", "changed Check1 Value",
                     "changed HScroll1 Value", "changed HScroll1 Enabled", "changed Label2 Bounds",
                     "changed Label2 Visible"}));
}

// What the user did is already on screen: the peer hears nothing of it, the handler runs once.
TEST_F(ControlsTest, UserChangesRunTheHandlerWithoutEchoToThePeer) {
  TextBox text(form, "Text6");
  CheckBox check(form, "Check1");
  HScrollBar bar(form, "HScroll1");
  bar.setRange(0, 100);
  ControlArray<OptionButton> options(form, "Option1");
  options.load(1);
  // Selected before the handlers and the recorder are in place, so that this choice appears in
  // neither list and option 0 is there to be cleared later.
  options[0].setValue(true);
  std::vector<std::string> handlers;
  text.onChange = [&] { handlers.push_back("text " + text.text()); };
  check.onClick = [&] { handlers.push_back("check " + std::to_string(check.value())); };
  bar.onChange = [&] { handlers.push_back("bar " + std::to_string(bar.value())); };
  options.onClick = [&](int i) { handlers.push_back("option " + std::to_string(i)); };
  attachRecorder();

  text.userEdited("b");
  check.userClicked();
  bar.userScrolled(40);
  bar.userScrolled(40);
  options[1].userSelected();
  options[1].userSelected();

  EXPECT_EQ(handlers,
            (std::vector<std::string>{"text b", "check 1", "bar 40", "option 1"}));
  // Only the option the user did not touch, cleared by the model's group, is told.
  EXPECT_EQ(log, (std::vector<std::string>{"changed Option1(0) Value"}));
  EXPECT_EQ(text.text(), "b");
  EXPECT_EQ(check.value(), 1);
  EXPECT_EQ(bar.value(), 40);
  EXPECT_FALSE(options[0].value());
  EXPECT_TRUE(options[1].value());

  // A reported value outside the range is kept within it, and the peer shows the kept value.
  log.clear();
  bar.userScrolled(250);
  EXPECT_EQ(bar.value(), 100);
  EXPECT_EQ(log, (std::vector<std::string>{"changed HScroll1 Value"}));
  // The handler sees the clamped value and not the reported 250, so program code does not meet a
  // value outside the range.
  EXPECT_EQ(handlers.back(), "bar 100");
}

TEST_F(ControlsTest, WindowTellsItsPeerAndAdoptedBoundsAreNotEchoed) {
  attachRecorder();
  int resizes = 0;
  form.onResize = [&] { ++resizes; };
  form.setCaption("Kavetta");
  form.setCaption("Kavetta");
  form.move(2040, 1500, 2190, 0);
  // This takes over bounds that the real window already has. The model stores the height of 390,
  // but the log's one Bounds line comes from move(); echoing it would send the window its own size
  // back.
  form.adoptBounds(2040, 1500, 2190, 390);
  form.setWindowState(Window::State::Maximized);
  // The state chosen by the user is stored in the same silent way, so the single WindowState line
  // belongs to the call from code above.
  form.userChangedState(Window::State::Normal);
  // Showing the window is told as "activate", with no Visible line.
  form.show();

  EXPECT_EQ(log, (std::vector<std::string>{"window Caption", "window Bounds", "window WindowState",
                                           "activate"}));
  EXPECT_EQ(form.height(), 390);
  // The count covers the whole sequence, so a further call that starts to run onResize is noticed
  // here.
  EXPECT_EQ(resizes, 2);
  EXPECT_TRUE(form.visible());
  EXPECT_EQ(form.windowState(), Window::State::Normal);
}

TEST_F(ControlsTest, LoadedElementIsAnnouncedAfterItsPropertiesWereCopied) {
  ControlArray<PictureBox> buttons(form, "LButton");
  buttons[0].setBorderStyle(1);
  buttons[0].setPicture(picture(40, 20, "b1u.bmp"));
  buttons[0].move(300, 450, buttons[0].width(), buttons[0].height());
  attachRecorder();

  // The announcement must come once the copy is complete. Announced earlier, the element would
  // show default values in place of 630x330, the picture and the border.
  buttons.load(1);
  buttons[1].setTop(1000);
  buttons.unload(1);

  // A notification about element 1 before it was announced may come (the peer ignores it);
  // after the announcement, only the real changes.
  std::vector<std::string> fromAnnouncement;
  bool announced = false;
  for (const std::string& line : log) {
    // rfind with position 0 looks for the word at the very start of the line. The flag is set
    // before the test below it, so the announcement itself is kept, and it stays set for the lines
    // after it.
    if (line.rfind("added", 0) == 0) announced = true;
    if (announced) fromAnnouncement.push_back(line);
  }
  EXPECT_EQ(fromAnnouncement,
            (std::vector<std::string>{
                "added LButton(1) at 300,450 size 630x330 hidden picture b1u.bmp border 1",
                "changed LButton(1) Bounds", "removed LButton(1)"}));
}

// A menu switch runs inside a button's click and unloads that very button.
TEST_F(ControlsTest, ClickHandlerMayUnloadTheElementItCameFrom) {
  ControlArray<PictureBox> buttons(form, "LButton");
  buttons.load(1);
  buttons.load(2);
  attachRecorder();
  std::vector<int> clicked;
  // The clicked element is unloaded while its own raiseClick() is still running, so the model must
  // keep that call valid until the handler returns. The index arrives by value and does not depend
  // on the element.
  buttons.onClick = [&](int i) {
    clicked.push_back(i);
    buttons.unload(1);
    buttons.unload(2);
    buttons.load(1);
  };
  buttons[2].raiseClick();
  EXPECT_EQ(clicked, (std::vector<int>{2}));
  EXPECT_EQ(buttons.indexes(), (std::vector<int>{0, 1}));
  // Element 1 is looked up afresh, because the handler replaced the earlier one; a reference taken
  // before the first click would be stale. This click reloads element 1 during its own event, and
  // unload(2) finds nothing to remove.
  buttons[1].raiseClick();
  EXPECT_EQ(clicked, (std::vector<int>{2, 1}));
  // The order follows the handler's unload calls, 1 before 2, although the click came from element
  // 2.
  EXPECT_EQ(log.at(0), "removed LButton(1)");
  EXPECT_EQ(log.at(1), "removed LButton(2)");
}

TEST_F(ControlsTest, DestroyedControlTellsThePeerAndLeavesTheWindow) {
  attachRecorder();
  // The recorder is already attached, yet the log checked below has no "added" line: constructing
  // a control outside an array is not announced, while destroying it is.
  auto label = std::make_unique<Label>(form, "Label9");
  ASSERT_EQ(form.controls().size(), 1u);
  label.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"removed Label9"}));
  EXPECT_TRUE(form.controls().empty());
}

TEST_F(ControlsTest, UnloadRunsTheHandlerOnceAndHidesTheWindow) {
  int unloads = 0;
  form.onUnload = [&] { ++unloads; };
  form.show();
  // The second call must do nothing: the handler has run, and unloaded() stays true once the
  // window has been unloaded.
  form.runUnload();
  form.runUnload();
  EXPECT_EQ(unloads, 1);
  EXPECT_TRUE(form.unloaded());
  EXPECT_FALSE(form.visible());
}

}  // namespace
}  // namespace kav
