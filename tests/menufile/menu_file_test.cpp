// Menu files as the editor composes and writes them, read back by the launcher's and the
// editor's list rules.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "menufile/menufile.h"
#include "platform/testing/test_platform.h"

namespace kav::menufile {
namespace {

using Buttons = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<std::string>;

constexpr const char* kMenuPath = "D:\\MENU\\automenu.ini";

// Reads lines 1 to 10 the way both readers do: one shared buffer, a failed read keeps its text.
Lines readHeader(MenuReader& reader) {
  Lines header;
  std::string line;
  for (int i = 0; i < 10; ++i) {
    (void)reader.nextLine(line);
    header.push_back(line);
  }
  return header;
}

// The launcher's list: pairs until an empty image line or the end of the file. A missing link
// line leaves the buffer holding the image line, as in the launcher's skip mode.
Buttons launcherButtons(MenuReader& reader) {
  Buttons buttons;
  std::string line;
  while (!reader.atEnd()) {
    (void)reader.nextLine(line);
    if (line.empty()) break;
    std::string image = line;
    (void)reader.nextLine(line);
    buttons.emplace_back(image, line);
  }
  return buttons;
}

// The editor's list: pairs until the end of the file, the last one being the closing pair.
Buttons editorButtons(MenuReader& reader) {
  Buttons pairs;
  std::string line;
  while (!reader.atEnd()) {
    (void)reader.nextLine(line);
    std::string image = line;
    (void)reader.nextLine(line);
    pairs.emplace_back(image, line);
  }
  if (!pairs.empty()) pairs.pop_back();
  return pairs;
}

MenuText headerOnly() {
  MenuText menu;
  menu.caption = "Kavetta Demo";
  menu.background = "logo.bmp";
  menu.position = "2";
  menu.gap = "5";
  menu.top = "8";
  menu.left = "66.666664";
  menu.orientation = "0";
  menu.exitFlag = "1";
  menu.reserved1 = "reserved one";
  menu.reserved2 = "";
  return menu;
}

Lines headerLines(const MenuText& menu) {
  return {menu.caption, menu.background, menu.position,  menu.gap,       menu.top,
          menu.left,    menu.orientation, menu.exitFlag, menu.reserved1, menu.reserved2};
}

Buttons namedButtons(int count) {
  Buttons buttons;
  for (int k = 0; k < count; ++k) {
    const std::string n = std::to_string(k);
    buttons.emplace_back("b" + n + "u.bmp", k % 3 == 2 ? "" : "doc" + n + ".pdf");
  }
  return buttons;
}

class MenuFileOnDisc : public ::testing::Test {
 protected:
  MenuFileOnDisc() { sys.addDirectory("D:\\MENU"); }

  // Composes `menu`, writes it as the editor does, and opens it again.
  void writeAndOpen(const MenuText& menu) {
    ASSERT_TRUE(writeMenuFile(sys, kMenuPath, composeMenu(menu)));
    ASSERT_TRUE(reader.open(sys, kMenuPath));
  }
  void openBytes(const std::string& bytes) {
    sys.addFile(kMenuPath, bytes);
    ASSERT_TRUE(reader.open(sys, kMenuPath));
  }

  testing::TestPlatform sys;
  MenuReader reader;
};

TEST_F(MenuFileOnDisc, EditorFileReadsBackAsItsButtonsByBothRules) {
  for (int count : {1, 2, 3, 20}) {
    SCOPED_TRACE(std::to_string(count) + " buttons");
    MenuText menu = headerOnly();
    menu.buttons = namedButtons(count);

    writeAndOpen(menu);
    EXPECT_EQ(readHeader(reader), headerLines(menu));
    EXPECT_EQ(launcherButtons(reader), menu.buttons);

    ASSERT_TRUE(reader.open(sys, kMenuPath));
    EXPECT_EQ(readHeader(reader), headerLines(menu));
    EXPECT_EQ(editorButtons(reader), menu.buttons);
  }
}

// Files that are not exactly as the editor writes them, where the two rules part.
TEST_F(MenuFileOnDisc, ListRulesOnFilesOfOtherShapes) {
  const std::string header =
      "Menu\r\nlogo.bmp\r\n0\r\n5\r\n8\r\n8\r\n0\r\n0\r\n\r\n\r\n";
  struct Case {
    const char* what;
    std::string pairs;
    Buttons launcher;
    Buttons editor;
  };
  const Case cases[] = {
      {"an empty image line ends the launcher's list; the editor reads on",
       "au.bmp\r\na.txt\r\n\r\nb.txt\r\ncu.bmp\r\nc.txt\r\n\r\n\r\n",
       {{"au.bmp", "a.txt"}},
       {{"au.bmp", "a.txt"}, {"", "b.txt"}, {"cu.bmp", "c.txt"}}},
      {"an image line of blanks is a name",
       "au.bmp\r\na.txt\r\n \r\nb.txt\r\n\r\n\r\n",
       {{"au.bmp", "a.txt"}, {" ", "b.txt"}},
       {{"au.bmp", "a.txt"}, {" ", "b.txt"}}},
      {"a file ending right after a link line: the editor loses the last button",
       "au.bmp\r\na.txt\r\nbu.bmp\r\nb.txt\r\n",
       {{"au.bmp", "a.txt"}, {"bu.bmp", "b.txt"}},
       {{"au.bmp", "a.txt"}}},
      {"the last link line without a line end",
       "au.bmp\r\na.txt\r\nbu.bmp\r\nb.txt",
       {{"au.bmp", "a.txt"}, {"bu.bmp", "b.txt"}},
       {{"au.bmp", "a.txt"}}},
      {"a file ending after an image line: the buffer keeps the image name for the link",
       "au.bmp\r\na.txt\r\nbu.bmp\r\n",
       {{"au.bmp", "a.txt"}, {"bu.bmp", "bu.bmp"}},
       {{"au.bmp", "a.txt"}}},
      {"an empty line 11: no button",
       "\r\n\r\n",
       {},
       {}},
      {"nothing after the header",
       "",
       {},
       {}},
      {"lines ended by lone CRs read as the same menu",
       "au.bmp\ra.txt\r\r\r",
       {{"au.bmp", "a.txt"}},
       {{"au.bmp", "a.txt"}}},
      {"an LF inside a link stays part of it",
       "au.bmp\r\na\nb.txt\r\n\r\n\r\n",
       {{"au.bmp", "a\nb.txt"}},
       {{"au.bmp", "a\nb.txt"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openBytes(header + c.pairs);
    (void)readHeader(reader);
    EXPECT_EQ(launcherButtons(reader), c.launcher);
    ASSERT_TRUE(reader.open(sys, kMenuPath));
    (void)readHeader(reader);
    EXPECT_EQ(editorButtons(reader), c.editor);
  }
}

TEST(ComposeMenu, HeaderPairsThenClosingLineEachEndedByCrLf) {
  MenuText menu;
  menu.background = "logo.bmp";
  menu.position = "0";
  menu.gap = "5";
  menu.top = "8";
  menu.left = "8";
  menu.exitFlag = "0";
  menu.buttons = {{"", ""}};
  // The editor's file with nothing set: ten header lines, one empty pair, the closing line.
  EXPECT_EQ(composeMenu(menu), "\r\nlogo.bmp\r\n0\r\n5\r\n8\r\n8\r\n\r\n0\r\n\r\n\r\n\r\n\r\n\r\n");

  menu.buttons = {{"au.bmp", "a.txt"}, {"", "autosub.ini"}};
  EXPECT_EQ(composeMenu(menu),
            "\r\nlogo.bmp\r\n0\r\n5\r\n8\r\n8\r\n\r\n0\r\n\r\n\r\n"
            "au.bmp\r\na.txt\r\n\r\nautosub.ini\r\n\r\n");
}

// A field is one line: a CR inside it must not push the later lines out of place.
TEST_F(MenuFileOnDisc, CrInsideAFieldEndsItsLine) {
  MenuText menu = headerOnly();
  menu.caption = "Top\rhalf";
  menu.reserved1 = "line\r\nbreak";
  menu.buttons = {{"au.bmp\r", "a\ntext\r.txt"}, {"bu.bmp", "b.txt"}};
  writeAndOpen(menu);
  Lines expectedHeader = headerLines(menu);
  expectedHeader[0] = "Top";
  expectedHeader[8] = "line";
  EXPECT_EQ(readHeader(reader), expectedHeader);
  EXPECT_EQ(launcherButtons(reader), (Buttons{{"au.bmp", "a\ntext"}, {"bu.bmp", "b.txt"}}));
}

TEST_F(MenuFileOnDisc, WriteAddsOneCrLfAndReplacesTheFile) {
  sys.addFile(kMenuPath, "an older, longer menu file\r\n\r\n\r\n\r\n");
  ASSERT_TRUE(writeMenuFile(sys, kMenuPath, "text\r\n"));
  EXPECT_EQ(sys.fileContents(kMenuPath), std::optional<std::string>("text\r\n\r\n"));
  EXPECT_EQ(sys.callsOf("writeWholeFile"),
            (std::vector<testing::Call>{{"writeWholeFile", {kMenuPath, "text\r\n\r\n"}}}));
}

TEST_F(MenuFileOnDisc, FailedWriteIsReported) {
  sys.addFile(kMenuPath, "old\r\n");
  sys.failWrites = true;
  EXPECT_FALSE(writeMenuFile(sys, kMenuPath, "new\r\n"));
  EXPECT_EQ(sys.fileContents(kMenuPath), std::optional<std::string>("old\r\n"));

  sys.failWrites = false;
  const char* unwritable[] = {"D:\\MENU\\", "D:\\NO SUCH DIR\\automenu.ini"};
  for (const char* path : unwritable) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(writeMenuFile(sys, path, "new\r\n"));
  }
}

}  // namespace
}  // namespace kav::menufile
