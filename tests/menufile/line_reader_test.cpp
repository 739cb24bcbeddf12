// The menu file's line reader: where lines end, what a failed read leaves behind, and that a
// file is read once, whole, at open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menufile/menufile.h"
#include "platform/testing/test_platform.h"

namespace kav::menufile {
namespace {

using Lines = std::vector<std::string>;

// Every line the reader gives, checking atEnd before each read and a failing read after the last.
Lines readAllLines(MenuReader& reader) {
  Lines lines;
  std::string line;
  // Asking atEnd before each read ties the two together: an atEnd that turned true too late would
  // show as a failed read here, one that turned true too early as missing lines.
  while (!reader.atEnd()) {
    EXPECT_TRUE(reader.nextLine(line));
    lines.push_back(line);
  }
  // The marker replaces the last line's text, so a failing read that wrote that same text again,
  // or cleared the variable, would be noticed.
  line = "kept";
  EXPECT_FALSE(reader.nextLine(line));
  EXPECT_EQ(line, "kept");
  return lines;
}

struct LineEndCase {
  const char* what;
  std::string bytes;
  Lines lines;
};

// A CR ends a line and takes an LF directly behind it along. In "a\r\n\nb" the first LF goes with
// the CR and the second starts the next line, "\nb". Bytes left after the last line end form one
// more line; when none are left, none is added. The last row passes its lengths, 8 and 6, because
// a string made from the bare literal would stop at the NUL.
const LineEndCase kLineEndCases[] = {
    {"CR LF ends lines", "one\r\ntwo\r\n", {"one", "two"}},
    {"a lone CR ends a line", "one\rtwo\r", {"one", "two"}},
    {"a lone LF is text", "one\ntwo\r\nthree", {"one\ntwo", "three"}},
    {"an LF after CR LF belongs to the next line", "a\r\n\nb", {"a", "\nb"}},
    {"an LF before a CR is text", "a\n\r\n", {"a\n"}},
    {"a line of only LF", "\n", {"\n"}},
    {"CR CR LF: a lone CR, then CR LF", "a\r\r\nb", {"a", "", "b"}},
    {"CR CR: two line ends", "a\r\r", {"a", ""}},
    {"LF CR: text, then a line end", "a\n\rb", {"a\n", "b"}},
    {"a last line without a line end", "one\r\ntwo", {"one", "two"}},
    {"one line without a line end", "abc", {"abc"}},
    {"a lone trailing CR adds no line", "abc\r", {"abc"}},
    {"an empty file has no lines", "", {}},
    {"a single CR LF is one empty line", "\r\n", {""}},
    {"a single CR is one empty line", "\r", {""}},
    {"the editor's closing lines", "link\r\n\r\n\r\n", {"link", "", ""}},
    {"blanks are kept", "  a \t\r\n\t", {"  a \t", "\t"}},
    {"8-bit bytes and NUL are text", std::string("\xE9t\xE9\0x\xFF\r\n", 8),
     {std::string("\xE9t\xE9\0x\xFF", 6)}},
};

TEST(MenuReader, EndsLinesAtCrLfAndLoneCrOnly) {
  for (const LineEndCase& c : kLineEndCases) {
    SCOPED_TRACE(c.what);
    MenuReader reader;
    reader.openBytes(c.bytes);
    EXPECT_TRUE(reader.isOpen());
    EXPECT_EQ(reader.atEnd(), c.lines.empty());
    EXPECT_EQ(readAllLines(reader), c.lines);
  }
}

// A caller in skip mode keeps the text of its last good read when a read fails.
TEST(MenuReader, FailedReadLeavesTheCallersTextAsItWas) {
  struct Case {
    const char* what;
    // Captureless lambdas convert to this plain function pointer; each brings a fresh reader into
    // one state in which no line is left.
    void (*prepare)(MenuReader&);
  };
  const Case cases[] = {
      {"never opened", [](MenuReader&) {}},
      {"empty file", [](MenuReader& r) { r.openBytes(""); }},
      {"past the last line", [](MenuReader& r) {
         r.openBytes("only\r\n");
         std::string line;
         EXPECT_TRUE(r.nextLine(line));
       }},
      {"closed", [](MenuReader& r) {
         // Two lines are still unread here, so atEnd can be true afterwards only if close drops
         // them.
         r.openBytes("a\r\nb\r\n");
         r.close();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuReader reader;
    c.prepare(reader);
    EXPECT_TRUE(reader.atEnd());
    std::string line = "previous line's text";
    EXPECT_FALSE(reader.nextLine(line));
    // The second try shows that a failure does not move the reader on to something readable.
    EXPECT_FALSE(reader.nextLine(line));
    EXPECT_EQ(line, "previous line's text");
  }
}

// The short header of a broken file: the reads after its end fail, and the caller's variable
// still holds the last line that was there.
TEST(MenuReader, ShortFileKeepsLastLineInTheSharedBuffer) {
  MenuReader reader;
  reader.openBytes("Caption\r\nlogo.bmp\r\n3");
  std::string line;
  Lines seen;
  // Ten reads, one for each header line: three succeed, the last of them without a line end, and
  // seven fail and leave "3" in place. The result is ignored because the variable's content is
  // what counts.
  for (int i = 0; i < 10; ++i) {
    (void)reader.nextLine(line);
    seen.push_back(line);
  }
  EXPECT_EQ(seen, (Lines{"Caption", "logo.bmp", "3", "3", "3", "3", "3", "3", "3", "3"}));
}

class MenuReaderOnDisc : public ::testing::Test {
 protected:
  testing::TestPlatform sys;
  MenuReader reader;
};

TEST_F(MenuReaderOnDisc, ReadsTheWholeFileOnceAtOpen) {
  sys.addFile("D:\\MENU\\automenu.ini", "Main\r\nlogo.bmp\r\n0\r\n");
  // The path differs in case from the one added and must still find the file; the call log below
  // keeps the spelling given here.
  ASSERT_TRUE(reader.open(sys, "d:\\menu\\AUTOMENU.INI"));
  // The disc is taken out: the lines are already in memory.
  sys.removeFile("D:\\MENU\\automenu.ini");
  EXPECT_EQ(readAllLines(reader), (Lines{"Main", "logo.bmp", "0"}));
  EXPECT_EQ(sys.callsOf("readWholeFile"),
            (std::vector<testing::Call>{{"readWholeFile", {"d:\\menu\\AUTOMENU.INI"}}}));
}

TEST_F(MenuReaderOnDisc, OpenReplacesTheFileOpenBefore) {
  sys.addFile("D:\\MENU\\automenu.ini", "main 1\r\nmain 2\r\n");
  sys.addFile("D:\\MENU\\autosub.ini", "sub 1\r\n");
  ASSERT_TRUE(reader.open(sys, "D:\\MENU\\automenu.ini"));
  std::string line;
  // One line is taken first, so the reader stands in the middle of the first file: neither that
  // position nor the unread "main 2" may carry over.
  ASSERT_TRUE(reader.nextLine(line));
  ASSERT_TRUE(reader.open(sys, "D:\\MENU\\autosub.ini"));
  EXPECT_EQ(readAllLines(reader), (Lines{"sub 1"}));
}

TEST_F(MenuReaderOnDisc, FailedOpenLeavesTheReaderClosed) {
  sys.addFile("D:\\MENU\\automenu.ini", "main 1\r\nmain 2\r\n");
  sys.addDirectory("D:\\MENU\\autodir.ini");
  // A file that does not exist, a directory in place of a file, and a drive on which nothing was
  // added.
  const char* unreadable[] = {"D:\\MENU\\missing.ini", "D:\\MENU\\autodir.ini", "E:\\automenu.ini"};
  for (const char* path : unreadable) {
    SCOPED_TRACE(path);
    // Opened anew in each round, so that every failing open meets a reader that holds a file.
    // Without this the later rounds would start from a closed reader and prove nothing about
    // dropping the old lines.
    ASSERT_TRUE(reader.open(sys, "D:\\MENU\\automenu.ini"));
    EXPECT_FALSE(reader.open(sys, path));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_TRUE(reader.atEnd());
    std::string line = "before";
    EXPECT_FALSE(reader.nextLine(line));
    EXPECT_EQ(line, "before");
  }
}

TEST_F(MenuReaderOnDisc, EmptyFileOpensWithNoLines) {
  sys.addFile("D:\\MENU\\automenu.ini", "");
  ASSERT_TRUE(reader.open(sys, "D:\\MENU\\automenu.ini"));
  // This is what tells an empty file from a failed open: both are at their end at once, but only
  // the empty file leaves the reader open.
  EXPECT_TRUE(reader.isOpen());
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(readAllLines(reader), Lines{});
}

}  // namespace
}  // namespace kav::menufile
