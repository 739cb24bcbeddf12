// Menu files as the editor composes and writes them, read back by the launcher's and the
// editor's own list rules (launcherButtonList, editorPairs).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menufile/menu_document.h"
#include "menufile/menu_rules.h"
#include "menufile/menufile.h"
#include "platform/testing/test_platform.h"

namespace kav::menufile {
namespace {

using Buttons = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<std::string>;

constexpr const char* kMenuPath = "D:\\MENU\\automenu.ini";

// The ten header lines' texts as the document holds them.
Lines headerTexts(const MenuDocument& document) {
  Lines header;
  for (const MenuLine* line : document.header.lines()) header.push_back(line->text);
  return header;
}

// A pair as a program takes it: the image line, and the link line when the file holds one.
using Listed = std::vector<std::pair<std::string, std::optional<std::string>>>;

Listed listed(const std::vector<ButtonPair>& pairs) {
  Listed out;
  for (const ButtonPair& pair : pairs) out.emplace_back(pair.image, pair.link);
  return out;
}

Listed withLinks(const Buttons& buttons) {
  Listed out;
  for (const auto& [image, link] : buttons) out.emplace_back(image, link);
  return out;
}

// The launcher's buttons of `document`, by its own list rule.
Listed launcherButtons(const MenuDocument& document) {
  return listed(launcherButtonList(document).buttons);
}

// The editor's buttons of `document`, by its own pairs and closing-pair rule.
Listed editorButtons(const MenuDocument& document) {
  EditorPairs pairs = editorPairs(document, kMaxButtons + 1);
  pairs.pairs.resize(pairs.buttonCount());
  return listed(pairs.pairs);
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

  // Composes `menu`, writes it as the editor does, and reads it again.
  MenuDocument writeAndRead(const MenuText& menu) {
    EXPECT_TRUE(writeMenuFile(sys, kMenuPath, composeMenu(menu)));
    return readBack();
  }
  MenuDocument readBytes(const std::string& bytes) {
    sys.addFile(kMenuPath, bytes);
    return readBack();
  }
  MenuDocument readBack() {
    std::optional<MenuDocument> document = readMenuDocument(sys, kMenuPath);
    EXPECT_TRUE(document.has_value());
    return document ? *document : MenuDocument();
  }

  testing::TestPlatform sys;
};

TEST_F(MenuFileOnDisc, EditorFileReadsBackAsItsButtonsByBothRules) {
  for (int count : {1, 2, 3, 20}) {
    SCOPED_TRACE(std::to_string(count) + " buttons");
    MenuText menu = headerOnly();
    menu.buttons = namedButtons(count);

    const MenuDocument document = writeAndRead(menu);
    EXPECT_EQ(headerTexts(document), headerLines(menu));
    EXPECT_EQ(launcherButtons(document), withLinks(menu.buttons));
    EXPECT_EQ(editorButtons(document), withLinks(menu.buttons));
  }
}

// Files that are not exactly as the editor writes them, where the two rules part.
TEST_F(MenuFileOnDisc, ListRulesOnFilesOfOtherShapes) {
  const std::string header =
      "Menu\r\nlogo.bmp\r\n0\r\n5\r\n8\r\n8\r\n0\r\n0\r\n\r\n\r\n";
  const std::optional<std::string> noLinkLine;
  struct Case {
    const char* what;
    std::string pairs;
    Listed launcher;
    Listed editor;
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
      {"a file ending right after a link line: both keep the last button",
       "au.bmp\r\na.txt\r\nbu.bmp\r\nb.txt\r\n",
       {{"au.bmp", "a.txt"}, {"bu.bmp", "b.txt"}},
       {{"au.bmp", "a.txt"}, {"bu.bmp", "b.txt"}}},
      {"the last link line without a line end: both keep the last button",
       "au.bmp\r\na.txt\r\nbu.bmp\r\nb.txt",
       {{"au.bmp", "a.txt"}, {"bu.bmp", "b.txt"}},
       {{"au.bmp", "a.txt"}, {"bu.bmp", "b.txt"}}},
      // The launcher then links the image's full path (its start-up tests); the editor keeps
      // the slot's link as it was.
      {"a file ending after an image line: that pair has no link line",
       "au.bmp\r\na.txt\r\nbu.bmp\r\n",
       {{"au.bmp", "a.txt"}, {"bu.bmp", noLinkLine}},
       {{"au.bmp", "a.txt"}, {"bu.bmp", noLinkLine}}},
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
    const MenuDocument document = readBytes(header + c.pairs);
    EXPECT_EQ(launcherButtons(document), c.launcher);
    EXPECT_EQ(editorButtons(document), c.editor);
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
  const MenuDocument document = writeAndRead(menu);
  Lines expectedHeader = headerLines(menu);
  expectedHeader[0] = "Top";
  expectedHeader[8] = "line";
  EXPECT_EQ(headerTexts(document), expectedHeader);
  EXPECT_EQ(launcherButtons(document), (Listed{{"au.bmp", "a\ntext"}, {"bu.bmp", "b.txt"}}));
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
