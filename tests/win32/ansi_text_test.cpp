// The text rules of the Win32 layer: the arguments after the program name, the directory of a
// path (roots keep their "\", double-byte characters are never split), and names that cannot
// name a file.
#include "platform/win32/portable/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kav::win32 {
namespace {

struct CommandLineCase {
  const char* commandLine;
  const char* arguments;
};

const CommandLineCase kCommandLines[] = {
    {"D:\\MENU\\kavrun.exe /R", "/R"},
    {"\"D:\\MENU\\kavrun.exe\" /R", "/R"},
    {"\"C:\\Program Files\\Kavetta\\kavedit.exe\" D:\\MENU\\automenu.ini",
     "D:\\MENU\\automenu.ini"},
    {"\"C:\\My Menus\\kavedit.exe\" \"D:\\My Menu\\menu two.ini\"",
     "\"D:\\My Menu\\menu two.ini\""},
    {"kavrun.exe \t  /R  ", "/R  "},  // the blanks after the name go, trailing ones stay
    {"\"D:\\MENU\\kavrun.exe\"/r", "/r"},
    {"kavrun.exe", ""},
    {"\"D:\\MENU\\kavrun.exe\"", ""},
    {"\"D:\\MENU\\kavrun.exe", ""},  // an unclosed quote takes the rest as the name
    {"", ""},
};

TEST(AnsiText, ArgumentsFollowTheProgramName) {
  for (const CommandLineCase& c : kCommandLines) {
    SCOPED_TRACE(c.commandLine);
    EXPECT_EQ(argumentsOfCommandLine(c.commandLine), c.arguments);
  }
}

struct DirectoryCase {
  const char* path;
  const char* directory;
};

const DirectoryCase kDirectories[] = {
    {"D:\\MENU\\kavrun.exe", "D:\\MENU"},
    {"D:\\CD\\MENU\\SUB\\kavrun.exe", "D:\\CD\\MENU\\SUB"},
    {"D:\\kavrun.exe", "D:\\"},
    {"d:\\kavrun.exe", "d:\\"},
    {"\\\\server\\share\\kavrun.exe", "\\\\server\\share"},
    {"\\\\?\\D:\\kavrun.exe", "\\\\?\\D:\\"},
    {"\\\\?\\D:\\MENU\\kavrun.exe", "\\\\?\\D:\\MENU"},
    {"D:/MENU/automenu.ini", "D:/MENU"},
    {"\\automenu.ini", "\\"},
    {"KAVprog.ini", "."},
    {"D:KAVprog.ini", "D:"},
};

TEST(AnsiText, DirectoryOfAPath) {
  for (const DirectoryCase& c : kDirectories) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(directoryOfPath(c.path), c.directory);
  }
}

// Shift-JIS (code page 932): lead bytes 0x81-0x9F and 0xE0-0xFC; the trail byte may be 0x5C,
// the byte of "\". "\x95\x5C" is one character (a kanji).
bool isShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

TEST(AnsiText, ATrailByteThatLooksLikeABackslashSplitsNoDirectory) {
  const std::string kanjiFolder = "D:\\\x95\x5C";
  EXPECT_EQ(directoryOfPath(kanjiFolder + "\\kavrun.exe", isShiftJisLeadByte), kanjiFolder);
  // A folder name ending in that character, the program straight inside it.
  EXPECT_EQ(directoryOfPath("D:\\MENU\\\x95\x5C"
                            "kavrun.exe",
                            isShiftJisLeadByte),
            "D:\\MENU");
  // Without the code page's lead bytes, the same bytes split where "\" seems to be.
  EXPECT_EQ(directoryOfPath("D:\\MENU\\\x95\x5C"
                            "kavrun.exe"),
            "D:\\MENU\\\x95");
}

TEST(AnsiText, WildcardsNameNoFile) {
  for (const char* path : {"D:\\MENU\\*.bmp", "D:\\MENU\\b?u.bmp", "D:\\MENU\\<u.bmp",
                           "D:\\MENU\\a>b.bmp", "D:\\MENU\\\"a\".bmp"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(containsWildcard(path));
  }
  for (const char* path : {"D:\\MENU\\btn0001u.bmp", "D:\\MENU\\a b (1).bmp", "D:\\~$x.bmp"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(containsWildcard(path));
  }
}

}  // namespace
}  // namespace kav::win32
