// The test platform where launcher and editor tests rely on it: pictures from BMP headers,
// scripted answers, the call record, event passes, program end and the title-bar emulation.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/png_check.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/testing/test_platform.h"
#include "tools/png_write.h"

namespace kav::testing {
namespace {

void putLe(std::string& bytes, std::size_t offset, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

// makeBmp with one header field overwritten.
std::string patchedBmp(int width, int height, std::size_t offset, std::uint32_t value, int size) {
  std::string bytes = makeBmp(width, height);
  putLe(bytes, offset, value, size);
  return bytes;
}

// A 24-bit bitmap with the 12-byte header of OS/2 and Windows 2: 16-bit width and height, then
// the pixel rows, each padded to 4 bytes.
std::string coreHeaderBmp(std::uint16_t width, std::uint16_t height) {
  std::string bytes(26 + (width * 3u + 3) / 4 * 4 * height, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  putLe(bytes, 2, 26, 4);
  putLe(bytes, 10, 26, 4);
  putLe(bytes, 14, 12, 4);
  putLe(bytes, 18, width, 2);
  putLe(bytes, 20, height, 2);
  putLe(bytes, 22, 1, 2);
  putLe(bytes, 24, 24, 2);
  return bytes;
}

// A bitmap with a header larger than BITMAPINFOHEADER (124 bytes, BITMAPV5HEADER), and a file
// that holds the whole bitmap or ends inside the header.
std::string largeHeaderBmp(int width, int height, bool whole) {
  const std::string info = makeBmp(width, height);
  std::string bytes = info.substr(0, 54) + std::string(124 - 40, '\0') + info.substr(54);
  putLe(bytes, 10, 14 + 124, 4);
  putLe(bytes, 14, 124, 4);
  if (!whole) bytes.resize(14 + 100);
  return bytes;
}

TEST(Pictures, SizeComesFromTheBmpOrPngHeaders) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::pair<int, int>> size;  // nothing: no picture
  };
  const Case cases[] = {
      {"24-bit bitmap", makeBmp(3, 2), std::make_pair(3, 2)},
      {"one pixel", makeBmp(1, 1), std::make_pair(1, 1)},
      {"wide button", makeBmp(160, 32), std::make_pair(160, 32)},
      {"top-down rows", patchedBmp(3, 2, 22, static_cast<std::uint32_t>(-2), 4),
       std::make_pair(3, 2)},
      {"core header", coreHeaderBmp(5, 7), std::make_pair(5, 7)},
      {"large header", largeHeaderBmp(9, 4, true), std::make_pair(9, 4)},
      {"large header cut short", largeHeaderBmp(9, 4, false), std::nullopt},
      {"headers only, no pixels", makeBmp(3, 2).substr(0, 54), std::nullopt},
      {"half the rows", makeBmp(3, 2).substr(0, 54 + 12), std::nullopt},
      {"info header cut short", makeBmp(3, 2).substr(0, 53), std::nullopt},
      {"core header cut short", coreHeaderBmp(5, 7).substr(0, 25), std::nullopt},
      {"only the file header", makeBmp(3, 2).substr(0, 14), std::nullopt},
      {"only BM", "BM", std::nullopt},
      {"empty file", "", std::nullopt},
      {"lower-case bm", "bm" + makeBmp(3, 2).substr(2), std::nullopt},
      {"a GIF", "GIF89a\x03\x00\x02\x00\x80\x00\x00" + std::string(60, '\0'), std::nullopt},
      {"text", "[menu]\r\nthis is no picture\r\n" + std::string(60, ' '), std::nullopt},
      {"zero width", patchedBmp(3, 2, 18, 0, 4), std::nullopt},
      {"negative width", patchedBmp(3, 2, 18, static_cast<std::uint32_t>(-3), 4), std::nullopt},
      {"zero height", patchedBmp(3, 2, 22, 0, 4), std::nullopt},
      {"most negative height", patchedBmp(3, 2, 22, 0x80000000u, 4), std::nullopt},
      {"core header, zero width", coreHeaderBmp(0, 7), std::nullopt},
      {"core header, zero height", coreHeaderBmp(5, 0), std::nullopt},
      {"header size 8", patchedBmp(3, 2, 14, 8, 4), std::nullopt},
      {"header size 39", patchedBmp(3, 2, 14, 39, 4), std::nullopt},
      {"header size beyond the file", patchedBmp(3, 2, 14, 0xFFFFFFF0u, 4), std::nullopt},
      // A PNG is told by its signature, whatever the name (here .bmp) says.
      {"a PNG", encodePng(rgbaImage(7, 5, std::vector<std::uint32_t>(35, 0x80102030u))),
       std::make_pair(7, 5)},
      {"a PNG cut off",
       encodePng(rgbaImage(7, 5, std::vector<std::uint32_t>(35, 0x80102030u))).substr(0, 60),
       std::nullopt},
      {"a PNG past the pixel limit",
       [] {
         std::string bytes = encodePng(rgbaImage(1, 1, {0xFF000000u}));
         bytes[16] = 0x01;  // width 16777217
         const std::uint32_t crc = pngCrc(std::string_view(bytes).substr(12, 17));
         for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
         return bytes;
       }(),
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPlatform sys;
    sys.addFile("D:\\MENU\\Pic.bmp", c.bytes);
    const PicturePtr loaded = sys.loadPicture("d:\\menu\\PIC.BMP");
    if (!c.size) {
      EXPECT_EQ(loaded, nullptr);
      continue;
    }
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->widthPixels(), c.size->first);
    EXPECT_EQ(loaded->heightPixels(), c.size->second);
    EXPECT_EQ(loaded->source(), "d:\\menu\\PIC.BMP");  // the path as passed
  }
}

TEST(Pictures, MissingFilesAndDirectoriesGiveNoPictureAndEveryLoadIsRecorded) {
  TestPlatform sys;
  sys.addDirectory("D:\\MENU\\back.bmp");
  sys.addFile("D:\\MENU\\hidden.bmp", makeBmp(4, 4), attr::kHidden);
  EXPECT_EQ(sys.loadPicture("D:\\MENU\\none.bmp"), nullptr);
  EXPECT_EQ(sys.loadPicture("D:\\MENU\\back.bmp"), nullptr);
  EXPECT_EQ(sys.loadPicture(""), nullptr);
  EXPECT_NE(sys.loadPicture("D:\\MENU\\hidden.bmp"), nullptr);  // opening ignores attributes
  EXPECT_EQ(sys.callsOf("loadPicture"),
            (std::vector<Call>{{"loadPicture", {"D:\\MENU\\none.bmp"}},
                               {"loadPicture", {"D:\\MENU\\back.bmp"}},
                               {"loadPicture", {""}},
                               {"loadPicture", {"D:\\MENU\\hidden.bmp"}}}));
}

TEST(Pictures, MakeBmpWritesPaddedBottomUpRows) {
  struct Case {
    int width, height;
    std::size_t fileSize;  // 54 header bytes + rows padded to 4 bytes
  };
  const Case cases[] = {{1, 1, 58}, {2, 3, 78}, {3, 1, 66}, {4, 2, 78}, {5, 1, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::string bytes = makeBmp(c.width, c.height, 0x112233);
    ASSERT_EQ(bytes.size(), c.fileSize);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]) | static_cast<unsigned char>(bytes[3]) << 8,
              static_cast<int>(c.fileSize));
    EXPECT_EQ(bytes[10], 54);                        // pixels right after the headers
    EXPECT_EQ(bytes[28], 24);                        // bits per pixel
    EXPECT_EQ(bytes.substr(54, 3), "\x33\x22\x11");  // blue, green, red
  }
  EXPECT_THROW(makeBmp(0, 4), std::invalid_argument);
  EXPECT_THROW(makeBmp(4, -1), std::invalid_argument);
}

// --- Scripts and the record -----------------------------------------------------------------

TEST(Scripts, AnswersComeInOrderThenTheDefaults) {
  TestPlatform sys("Kavetta Vurorur Programmer");
  Window form("Form2", 15, 15);
  sys.messageBoxAnswers = {mb::kResultYes, mb::kResultNo};
  sys.inputBoxAnswers = {"first", ""};
  sys.shellResults = {shell::kFileNotFound, shell::kNoAssociation};

  EXPECT_EQ(sys.messageBox("Save?", mb::kYesNoQuestion), mb::kResultYes);
  EXPECT_EQ(sys.messageBox("Again?", mb::kYesNoQuestion, std::string("Own title")), mb::kResultNo);
  EXPECT_EQ(sys.messageBox("Done"), mb::kResultOk);
  EXPECT_EQ(sys.inputBox("Name?", "Kavetta", "automenu.ini"), "first");
  EXPECT_EQ(sys.inputBox("Name?", "Kavetta", "automenu.ini"), "");
  EXPECT_EQ(sys.inputBox("Name?", "Kavetta", "x"), "");
  EXPECT_EQ(sys.shellExecute(form, "D:\\MENU\\a.doc", "D:\\MENU", shell::kShowNormal), 2);
  EXPECT_EQ(sys.shellExecute(form, "b.xyz", "", shell::kShowMaximized), 31);
  EXPECT_EQ(sys.shellExecute(form, "c", "", shell::kShowNormal), 42);

  EXPECT_EQ(sys.calls(),
            (std::vector<Call>{
                {"messageBox", {"Save?", "36", "Kavetta Vurorur Programmer"}},
                {"messageBox", {"Again?", "36", "Own title"}},
                {"messageBox", {"Done", "0", "Kavetta Vurorur Programmer"}},
                {"inputBox", {"Name?", "Kavetta", "automenu.ini"}},
                {"inputBox", {"Name?", "Kavetta", "automenu.ini"}},
                {"inputBox", {"Name?", "Kavetta", "x"}},
                {"shellExecute", {"Form2", "D:\\MENU\\a.doc", "D:\\MENU", "1"}},
                {"shellExecute", {"Form2", "b.xyz", "", "3"}},
                {"shellExecute", {"Form2", "c", "", "1"}},
            }));
}

TEST(Scripts, EnvironmentAnswersAndTheirRecord) {
  TestPlatform sys;
  EXPECT_EQ(sys.programTitle(), "Kavetta Vurorur");
  EXPECT_EQ(sys.programDirectory(), "D:\\MENU");
  EXPECT_FALSE(sys.previousInstance());
  EXPECT_EQ(sys.commandLine(), "");
  EXPECT_EQ(sys.screenWidth(), 1024 * 15);
  EXPECT_EQ(sys.screenHeight(), 768 * 15);

  sys.programDir = "D:\\";
  sys.anotherInstanceRunning = true;
  sys.commandLineText = "/R";
  sys.screenWidthPixels = 640;
  sys.screenHeightPixels = 480;
  sys.tppX = 12;
  sys.tppY = 7.5;
  EXPECT_EQ(sys.programDirectory(), "D:\\");
  EXPECT_TRUE(sys.previousInstance());
  EXPECT_EQ(sys.commandLine(), "/R");
  EXPECT_EQ(sys.screenWidth(), 640 * 12);
  EXPECT_EQ(sys.screenHeight(), 480 * 7.5);
  EXPECT_EQ(sys.twipsPerPixelX(), 12);
  EXPECT_EQ(sys.twipsPerPixelY(), 7.5);

  sys.playSound("D:\\MENU\\start.wav", snd::kAsync);
  sys.sendBackspace();
  EXPECT_EQ(sys.callsOf("programDirectory"), (std::vector<Call>(2, Call{"programDirectory", {}})));
  EXPECT_EQ(sys.callsOf("playSound"),
            (std::vector<Call>{{"playSound", {"D:\\MENU\\start.wav", "1"}}}));
  EXPECT_EQ(sys.calls().back(), (Call{"sendBackspace", {}}));
  EXPECT_EQ(sys.calls().size(), 8u);  // the screen and factors are not recorded
  sys.clearCalls();
  EXPECT_TRUE(sys.calls().empty());
}

TEST(Scripts, TopmostFollowsTheLastZOrderCallOfEachWindow) {
  TestPlatform sys;
  Window menu("Form1", 15, 15);
  Window other("Form2", 15, 15);
  EXPECT_FALSE(sys.isTopmost(menu));
  sys.setWindowPos(menu, zorder::kTopmost, 1, 2, 3, 4, zorder::kShowNoActivate);
  EXPECT_TRUE(sys.isTopmost(menu));
  EXPECT_FALSE(sys.isTopmost(other));
  sys.setWindowPos(menu, 0, 1, 2, 3, 4, zorder::kShowNoActivate);  // HWND_TOP: stays in the band
  EXPECT_TRUE(sys.isTopmost(menu));
  sys.setWindowPos(menu, zorder::kNoTopmost, 1, 2, 3, 4, 0x4 | 0x10);  // SWP_NOZORDER: ignored
  EXPECT_TRUE(sys.isTopmost(menu));
  sys.setWindowPos(menu, zorder::kNoTopmost, 1, 2, 3, 4, zorder::kShowNoActivate);
  EXPECT_FALSE(sys.isTopmost(menu));
  EXPECT_EQ(sys.callsOf("setWindowPos").back(),
            (Call{"setWindowPos", {"Form1", "-2", "1", "2", "3", "4", "80"}}));
}

TEST(Scripts, ShowWindowFlagMakesAHiddenWindowVisible) {
  TestPlatform sys;
  Window menu("Form1", 15, 15);
  sys.attachWindow(menu);
  ASSERT_FALSE(menu.visible());
  sys.setWindowPos(menu, zorder::kTopmost, 0, 0, 10, 10, 0x10);  // SWP_NOACTIVATE alone
  EXPECT_FALSE(menu.visible());
  sys.setWindowPos(menu, zorder::kTopmost, 0, 0, 10, 10, zorder::kShowNoActivate);
  EXPECT_TRUE(menu.visible());
  sys.setWindowPos(menu, zorder::kTopmost, 0, 0, 10, 10, 0x80);  // SWP_HIDEWINDOW
  EXPECT_FALSE(menu.visible());
}

// --- Event passes and the end of the program ----------------------------------------------------

TEST(Events, APassRunsWhatWasQueuedBeforeItAndLaterEventsWaitForTheNext) {
  TestPlatform sys;
  std::vector<std::string> ran;
  sys.queueEvent([&] {
    ran.push_back("A");
    sys.playSound("over.wav", snd::kAsync);
    sys.queueEvent([&] {
      ran.push_back("C");
      sys.queueEvent([&] { ran.push_back("E"); });
    });
  });
  sys.queueEvent([&] {
    ran.push_back("B");
    sys.eventPass();  // a handler's own pass runs what is queued at its start: D, then C
  });
  sys.queueEvent([&] { ran.push_back("D"); });

  sys.eventPass();
  // E was queued during the first pass, so it waits, though the inner pass ran part of the queue.
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "D", "C"}));
  sys.eventPass();
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "D", "C", "E"}));
  sys.eventPass();
  EXPECT_EQ(ran.size(), 5u);
  // The pass is recorded before what its events do.
  EXPECT_EQ(sys.calls(), (std::vector<Call>{{"eventPass", {}},
                                            {"playSound", {"over.wav", "1"}},
                                            {"eventPass", {}},
                                            {"eventPass", {}},
                                            {"eventPass", {}}}));
}

TEST(Events, EventsQueuedDuringAPassRunAtTheNextPass) {
  TestPlatform sys;
  std::vector<int> ran;
  std::function<void()> requeue = [&] {
    ran.push_back(static_cast<int>(ran.size()));
    if (ran.size() < 3) sys.queueEvent(requeue);
  };
  sys.queueEvent(requeue);
  sys.eventPass();
  EXPECT_EQ(ran, (std::vector<int>{0}));
  sys.eventPass();
  sys.eventPass();
  sys.eventPass();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST(Events, EndProgramThrowsAndLeavesLaterEventsQueued) {
  TestPlatform sys;
  std::vector<std::string> ran;
  sys.queueEvent([&] {
    ran.push_back("end");
    sys.endProgram();
  });
  sys.queueEvent([&] { ran.push_back("after"); });
  EXPECT_THROW(sys.eventPass(), ProgramEnded);
  EXPECT_EQ(ran, (std::vector<std::string>{"end"}));
  EXPECT_EQ(sys.calls().back(), (Call{"endProgram", {}}));
  sys.eventPass();
  EXPECT_EQ(ran, (std::vector<std::string>{"end", "after"}));
}

TEST(Events, UnloadWindowRecordsThenRunsTheUnloadHandler) {
  TestPlatform sys;
  Window menu("Form1", 15, 15);
  sys.attachWindow(menu);
  menu.onUnload = [&] { sys.playSound("D:\\MENU\\exit.wav", snd::kSync); };
  menu.show();
  sys.unloadWindow(menu);
  EXPECT_TRUE(menu.unloaded());
  EXPECT_FALSE(menu.visible());
  EXPECT_EQ(sys.calls(), (std::vector<Call>{{"attachWindow", {"Form1"}},
                                            {"unloadWindow", {"Form1"}},
                                            {"playSound", {"D:\\MENU\\exit.wav", "0"}}}));
  EXPECT_THROW(sys.endProgram(), ProgramEnded);
}

// --- The attached window ------------------------------------------------------------------------

TEST(AttachedWindow, ACaptionGivesTheWindowAtLeastATitleBarsHeight) {
  struct Case {
    const char* what;
    double tppY;
    int titleBarPixels;
    Twips heightBefore;
    const char* caption;
    Twips expectedHeight;
  };
  const Case cases[] = {
      {"made with height 0", 15, 26, 0, "Kavetta", 390},
      {"other factor and title bar", 12, 30, 0, "Kavetta", 360},
      {"fractional factor", 7.5, 23, 0, "K", 172.5},
      {"lower than a title bar", 15, 26, 200, "Kavetta", 390},
      {"tall enough already", 15, 26, 3360, "Menu", 3360},
      {"exactly a title bar", 15, 26, 390, "Menu", 390},
      {"no caption", 15, 26, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPlatform sys;
    sys.tppY = c.tppY;
    sys.titleBarPixels = c.titleBarPixels;
    Window form("Form1", 15, c.tppY);
    form.move(2040, 1500, 2190, c.heightBefore);
    sys.attachWindow(form);
    form.setCaption(c.caption);
    EXPECT_EQ(form.height(), c.expectedHeight);
    EXPECT_EQ(form.left(), 2040);  // only the height changes
    EXPECT_EQ(form.top(), 1500);
    EXPECT_EQ(form.width(), 2190);
  }
}

TEST(AttachedWindow, TheHeightStaysWhenTheCaptionGoesAndTheProgramMayShrinkItThen) {
  TestPlatform sys;
  Window form("Form1", 15, 15);
  form.move(2040, 1500, 2190, 0);
  sys.attachWindow(form);
  form.setCaption("Kavetta");
  ASSERT_EQ(form.height(), 390);
  form.setCaption("");
  EXPECT_EQ(form.height(), 390);
  form.setHeight(3030);  // a window without a title bar may be set to any height
  EXPECT_EQ(form.height(), 3030);
  form.setCaption("Main menu");
  EXPECT_EQ(form.height(), 3030);
}

TEST(AttachedWindow, OnlyAnAttachedWindowGainsATitleBarsHeight) {
  TestPlatform sys;
  Window plain("Form1", 15, 15);
  plain.setCaption("Kavetta");
  EXPECT_EQ(plain.height(), 0);  // no peer: nothing real to measure
  sys.attachWindow(plain);       // made real with a caption: it has its title bar at once
  EXPECT_EQ(plain.height(), 390);
}

TEST(AttachedWindow, ShowLeavesTheWindowVisibleAndControlsChangeSilently) {
  TestPlatform sys;
  Window form("Form1", 15, 15);
  ControlArray<PictureBox> buttons(form, "LButton");
  Image background(form, "Image1");
  sys.attachWindow(form);
  buttons.load(1);
  buttons[1].setPicture(sys.loadPicture("none.bmp"));
  buttons[1].setVisible(true);
  background.setPicture(nullptr);
  buttons.unload(1);
  form.show();
  EXPECT_TRUE(form.visible());
  form.hide();
  EXPECT_FALSE(form.visible());
  EXPECT_EQ(sys.callsOf("attachWindow"), (std::vector<Call>{{"attachWindow", {"Form1"}}}));
}

}  // namespace
}  // namespace kav::testing
