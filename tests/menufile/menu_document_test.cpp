// The menu document: what a file holds line by line, and each program's policy over the same
// bytes (the start-up's kept text, the switch's stop, the launcher's list end, the editor's
// pairs and closing pair).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menufile/menu_document.h"
#include "platform/testing/test_platform.h"

namespace kav::menufile {
namespace {

// The last line gets its CR LF too, so an empty list gives no bytes at all, while a list of one
// empty text gives one empty line.
std::string lines(const std::vector<std::string>& all) {
  std::string text;
  for (const std::string& line : all) text += line + "\r\n";
  return text;
}

// The numbers are chosen for their rounding: values round down, so "2.9" gives 2 and "-0.5" gives
// -1, where cutting off the fraction would give 0. The last line is present but empty, which must
// stay distinct from an absent one.
const std::vector<std::string> kHeader = {"Menu", "logo.bmp", "2.9", "5", "8",
                                          "-0.5", "0",        "x",   "r1", ""};

TEST(MenuDocument, HeaderLinesWithPresenceTextAndNumberValue) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t held;
    std::vector<std::optional<std::string>> texts;  // none: the line is absent
    std::vector<std::optional<std::int32_t>> values;
  };
  const std::optional<std::string> absent;
  const std::optional<std::int32_t> none;
  const Case cases[] = {
      {"ten lines", lines(kHeader), 10,
       {"Menu", "logo.bmp", "2.9", "5", "8", "-0.5", "0", "x", "r1", ""},
       {none, none, 2, 5, 8, -1, 0, none, none, none}},
      {"three lines, the last without a line end", "A\r\n\r\n 4 ", 3,
       {"A", "", " 4 ", absent, absent, absent, absent, absent, absent, absent},
       {none, none, 4, none, none, none, none, none, none, none}},
      {"an empty file", "", 0,
       {absent, absent, absent, absent, absent, absent, absent, absent, absent, absent},
       {none, none, none, none, none, none, none, none, none, none}},
      {"lone CRs end lines, a lone LF is text", "a\rb\nc\r\r12,5\r", 4,
       {"a", "b\nc", "", "12,5", absent, absent, absent, absent, absent, absent},
       {none, none, none, 12, none, none, none, none, none, none}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MenuDocument document(c.bytes);
    EXPECT_EQ(document.headerLines, c.held);
    const auto header = document.header.lines();
    // Both expectation lists are indexed without a check, so each row needs an entry for every
    // header line, absent ones included.
    for (std::size_t i = 0; i < MenuHeader::kLines; ++i) {
      SCOPED_TRACE("line " + std::to_string(i + 1));
      EXPECT_EQ(header[i]->present, c.texts[i].has_value());
      // An absent line has empty text, just like an empty line in the file; only the present flag
      // tells them apart.
      EXPECT_EQ(header[i]->text, c.texts[i].value_or(""));
      EXPECT_EQ(header[i]->value, c.values[i]);
    }
  }
}

TEST(MenuDocument, TheStartUpKeepsThePreviousTextForAMissingLine) {
  // The file ends after line 4: lines 5 to 10 take line 4's text, and with it its value.
  const MenuHeader header = startUpHeader(MenuDocument(lines({"C", "bg.bmp", "3", "7"})));
  EXPECT_EQ(header.gap.text, "7");
  EXPECT_EQ(header.top.text, "7");
  EXPECT_EQ(header.top.value, 7);
  // Filling in text and value does not set the flag, so a caller can still see that the file
  // lacked the line.
  EXPECT_FALSE(header.top.present);
  EXPECT_EQ(header.reserved2.text, "7");
  EXPECT_EQ(header.exitFlag.value, 7);
  // Without any line, every line is empty text.
  const MenuHeader empty = startUpHeader(MenuDocument(""));
  for (const MenuLine* line : empty.lines()) {
    EXPECT_EQ(line->text, "");
    EXPECT_FALSE(line->value);
  }
}

TEST(MenuDocument, TheSwitchStopsAtTheFirstLineItCannotTake) {
  struct Case {
    const char* what;
    std::vector<std::string> header;
    std::size_t taken;
  };
  std::vector<std::string> ordinary = kHeader;
  ordinary[2] = "2";
  auto with = [&ordinary](std::size_t index, const std::string& text) {
    std::vector<std::string> changed = ordinary;
    changed[index] = text;
    return changed;
  };
  const Case cases[] = {
      {"every line: the exit flag and the reserved lines need no number", ordinary, 10},
      {"line 3 no number", with(2, "centre"), 2},
      {"line 4 no number", with(3, ""), 3},
      {"line 5 no number", with(4, "x"), 4},
      {"line 6 no number", with(5, "1,2,3"), 5},
      {"line 7 no number", with(6, ""), 6},
      {"caption and background may be empty", with(1, ""), 10},
      {"the file ends after line 8",
       std::vector<std::string>(ordinary.begin(), ordinary.begin() + 8), 8},
      {"no line at all", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(switchHeaderLines(MenuDocument(lines(c.header))), c.taken);
  }
}

// The same bytes after the header, through the launcher's list and the editor's pairs.
TEST(MenuDocument, EachProgramsListOverTheSameBytes) {
  using Pairs = std::vector<std::pair<std::string, std::optional<std::string>>>;
  struct Case {
    const char* what;
    std::string pairs;  // the bytes after the ten header lines
    Pairs launcher;
    int emptyImageLine;
    int extraImageLine;
    // True when the launcher's list stopped because the lines ran out, false when an empty image
    // line or the limit of 20 buttons stopped it.
    bool endsAtEndOfFile;
    Pairs editor;  // every pair the editor reads
    // The pairs less a closing one, which is a last pair with both lines empty. A pair such as ""
    // and "b.txt" still counts, so four pairs ending in a closing pair give 3.
    std::size_t editorButtons;
  };
  const std::optional<std::string> noLink;
  std::string twentyOne;
  Pairs twenty;
  for (int k = 0; k < 21; ++k) {
    twentyOne += "b" + std::to_string(k) + "u.bmp\r\nl\r\n";
    // The launcher keeps 20 buttons, so the pair with index 20 is left out here; its image line,
    // 11 + 2 * 20 = 51, is the one reported as extra.
    if (k < 20) twenty.emplace_back("b" + std::to_string(k) + "u.bmp", "l");
  }
  const Case cases[] = {
      {"as the editor writes: the closing pair is no button",
       lines({"au.bmp", "a.txt", "bu.bmp", "", "", ""}),
       {{"au.bmp", "a.txt"}, {"bu.bmp", ""}}, 15, 0, false,
       {{"au.bmp", "a.txt"}, {"bu.bmp", ""}, {"", ""}}, 2},
      {"an empty image line ends the launcher's list; the editor reads on",
       lines({"au.bmp", "a.txt", "", "b.txt", "cu.bmp", "c.txt", "", ""}),
       {{"au.bmp", "a.txt"}}, 13, 0, false,
       {{"au.bmp", "a.txt"}, {"", "b.txt"}, {"cu.bmp", "c.txt"}, {"", ""}}, 3},
      {"an empty image line in the middle of a file ending right after its last link",
       lines({"au.bmp", "a.txt", "", "b.txt", "cu.bmp", "c.txt"}),
       {{"au.bmp", "a.txt"}}, 13, 0, false,
       {{"au.bmp", "a.txt"}, {"", "b.txt"}, {"cu.bmp", "c.txt"}}, 3},
      {"a file ending right after a link: both keep every button",
       lines({"au.bmp", "a.txt", "bu.bmp", "b.txt"}),
       {{"au.bmp", "a.txt"}, {"bu.bmp", "b.txt"}}, 0, 0, true,
       {{"au.bmp", "a.txt"}, {"bu.bmp", "b.txt"}}, 2},
      {"a file ending after an image line: its pair has no link",
       lines({"au.bmp", "a.txt", "bu.bmp"}),
       {{"au.bmp", "a.txt"}, {"bu.bmp", noLink}}, 0, 0, true,
       {{"au.bmp", "a.txt"}, {"bu.bmp", noLink}}, 2},
      {"an image line of blanks is a name", lines({" ", "x", "", ""}), {{" ", "x"}}, 13, 0,
       false, {{" ", "x"}, {"", ""}}, 1},
      {"nothing after the header", "", {}, 0, 0, true, {}, 0},
      {"only the closing pair", lines({"", ""}), {}, 11, 0, false, {{"", ""}}, 0},
      {"a 21st image line is refused", twentyOne, twenty, 0, 51, false, {}, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MenuDocument document(lines(kHeader) + c.pairs);

    const LauncherButtonList list = launcherButtonList(document);
    Pairs launcher;
    for (const ButtonPair& pair : list.buttons) launcher.emplace_back(pair.image, pair.link);
    EXPECT_EQ(launcher, c.launcher);
    EXPECT_EQ(list.emptyImageLine, c.emptyImageLine);
    EXPECT_EQ(list.extraImageLine, c.extraImageLine);
    EXPECT_EQ(list.endsAtEndOfFile, c.endsAtEndOfFile);
    // Some rows expect no button, and indexing an empty list would be undefined.
    if (!list.buttons.empty()) {
      EXPECT_EQ(list.buttons[0].imageLine, 11);
      EXPECT_EQ(list.buttons[0].linkLine, list.buttons[0].link ? 12 : 0);
    }

    const EditorPairs editor = editorPairs(document, 20);
    EXPECT_EQ(editor.buttonCount(), c.editorButtons);
    // That row leaves its editor pairs empty, so the comparisons below would not fit it; its count
    // of 21 has already been checked above.
    if (c.extraImageLine != 0) continue;  // more pairs than slots: counted, not kept
    Pairs pairs;
    for (const ButtonPair& pair : editor.pairs) pairs.emplace_back(pair.image, pair.link);
    EXPECT_EQ(pairs, c.editor);
    EXPECT_EQ(editor.pairCount, c.editor.size());
  }
}

TEST(MenuDocument, TheEditorKeepsTheFirstPairsAndCountsThemAll) {
  std::string pairs;
  for (int k = 0; k < 25; ++k) pairs += "b" + std::to_string(k) + "u.bmp\r\nl\r\n";
  // The two line ends after the 25 named pairs form one more pair with both lines empty, the
  // closing one.
  const EditorPairs editor = editorPairs(MenuDocument(lines(kHeader) + pairs + "\r\n\r\n"), 20);
  EXPECT_EQ(editor.pairs.size(), 20u);
  EXPECT_EQ(editor.pairs.back().image, "b19u.bmp");
  EXPECT_EQ(editor.pairs.back().imageLine, 11 + 2 * 19);
  // 25 named pairs and the closing pair, though only 20 are kept.
  EXPECT_EQ(editor.pairCount, 26u);
  // The closing pair lies beyond the 20 slots and must be recognised all the same; without that,
  // buttonCount would give 26 instead of 25.
  EXPECT_TRUE(editor.closingPair);
  EXPECT_EQ(editor.buttonCount(), 25u);
}

TEST(MenuDocument, ReadThroughTheWholeFileReadOnce) {
  testing::TestPlatform sys;
  sys.addFile("D:\\MENU\\automenu.ini", lines(kHeader));
  const std::optional<MenuDocument> document = readMenuDocument(sys, "D:\\MENU\\automenu.ini");
  ASSERT_TRUE(document);
  EXPECT_EQ(document->header.caption.text, "Menu");
  // Checked before the next read is tried, so the log holds just the calls made for this one
  // document.
  EXPECT_EQ(sys.callsOf("readWholeFile").size(), 1u);
  // A file that cannot be read gives no document at all, unlike an empty file, which gives one
  // without lines.
  EXPECT_FALSE(readMenuDocument(sys, "D:\\MENU\\none.ini"));
  // A copy holds its own bytes: its lines outlive the original.
  std::optional<MenuDocument> original = MenuDocument(lines(kHeader) + lines({"au.bmp", "a"}));
  const MenuDocument copy = *original;
  // Destroys the original together with its bytes; a copy whose lines still pointed into them
  // would be left dangling.
  original.reset();
  EXPECT_EQ(launcherButtonList(copy).buttons.at(0).image, "au.bmp");
}

}  // namespace
}  // namespace kav::menufile
