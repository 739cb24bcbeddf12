// The test platform's file system and the file-presence test, as the programs see them through
// Services: Windows path rules, attributes, whole-file reads and writes.
#include <gtest/gtest.h>

#include <string>

#include "platform/services.h"
#include "platform/testing/test_platform.h"

namespace kav::testing {
namespace {

// A program directory as a CD would hold it, with the current directory inside it.
class FileSystemTest : public ::testing::Test {
 protected:
  FileSystemTest() {
    sys.currentDir = "D:\\MENU";
    sys.addFile("D:\\MENU\\Logo.BMP", "logo");
    sys.addFile("D:\\MENU\\Hidden.bmp", "hidden", attr::kHidden);
    sys.addFile("D:\\MENU\\System.bmp", "system", attr::kSystem);
    sys.addFile("D:\\MENU\\Both.bmp", "both", attr::kHidden | attr::kSystem);
    sys.addFile("D:\\MENU\\Archived.bmp", "archived", 1 | 32);  // read-only + archive
    sys.addFile("D:\\MENU\\a.b", "short");
    sys.addFile("D:\\MENU\\\xDC" "ber.bmp", "latin");  // "Über.bmp" in Windows-1252
    sys.addDirectory("D:\\MENU\\Sub");
    sys.addFile("C:\\Other\\Logo.BMP", "elsewhere");
    sys.addFile("\\\\Server\\Share\\Disc\\Logo.BMP", "network");
  }
  TestPlatform sys;
};

TEST_F(FileSystemTest, PresentFileNameFollowsWindowsPathRules) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"D:\\MENU\\Logo.BMP", "Logo.BMP"},
      {"d:\\menu\\logo.bmp", "Logo.BMP"},         // any case finds it, the stored case comes back
      {"D:/MENU/logo.bmp", "Logo.BMP"},           // "/" separates too
      {"D:\\MENU\\\\logo.bmp", "Logo.BMP"},       // a doubled separator inside the path
      {"D:\\\\MENU//Logo.BMP", "Logo.BMP"},
      {"logo.bmp", "Logo.BMP"},                   // relative to the current directory
      {"\\MENU\\logo.bmp", "Logo.BMP"},           // root of the current directory's drive
      {"D:logo.bmp", "Logo.BMP"},                 // drive-relative, current drive
      {"C:logo.bmp", ""},                         // drive-relative, other drive: its root
      {"C:\\Other\\logo.bmp", "Logo.BMP"},
      {"\\\\server\\SHARE\\disc\\logo.bmp", "Logo.BMP"},  // a network share
      {"//Server/Share//Disc/Logo.BMP", "Logo.BMP"},
      {"\\\\Server\\Disc\\Logo.BMP", ""},          // another share of that server
      {"\\\\Server", ""},
      {"D:\\MENU\\\xFC" "BER.BMP", "\xDC" "ber.bmp"},  // ANSI letters ignore case as well
      {"D:\\MENU\\Archived.bmp", "Archived.bmp"},   // read-only and archive are ordinary
      {"D:\\MENU\\a.b", "a.b"},
      {"D:\\MENU\\Sub", ""},                      // a directory
      {"D:\\MENU\\Sub\\", ""},
      {"D:\\MENU", ""},
      {"D:\\", ""},
      {"D:\\MENU\\Logo.BMP\\", ""},               // ends in "\": names no file
      {"D:\\MENU\\Hidden.bmp", ""},
      {"D:\\MENU\\System.bmp", ""},
      {"D:\\MENU\\Both.bmp", ""},
      {"D:\\MENU\\none.bmp", ""},
      {"E:\\MENU\\Logo.BMP", ""},                 // same name on another drive
      {"D:\\MENU\\*.bmp", ""},                    // wildcards name no file
      {"D:\\MENU\\Logo.?MP", ""},
      {"D:\\MENU\\L*", ""},
      {"*", ""},
      {"D:\\MENU\\..\\MENU\\Logo.BMP", "Logo.BMP"},  // ".." goes up, as on Windows
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(sys.presentFileName(c.path), c.expected);
  }
}

TEST_F(FileSystemTest, PresentFileNameIsRecordedWithThePathAsPassed) {
  sys.presentFileName("d:/menu/LOGO.bmp");
  EXPECT_EQ(sys.calls(), (std::vector<Call>{{"presentFileName", {"d:/menu/LOGO.bmp"}}}));
}

TEST_F(FileSystemTest, IsPresentNeedsANameOfTheMinimumLength) {
  sys.addFile("D:\\MENU\\abc", "three");
  sys.addFile("D:\\MENU\\abcd", "four");
  struct Case {
    const char* path;
    std::size_t minimum;
    bool expected;
  };
  const Case cases[] = {
      {"D:\\MENU\\a.b", 4, false},  // a button image name of 3 characters fails the default...
      {"D:\\MENU\\a.b", 3, true},   // ...and passes the button images' threshold of 3
      {"D:\\MENU\\abc", 4, false},
      {"D:\\MENU\\abcd", 4, true},
      {"D:\\MENU\\Logo.BMP", 4, true},
      {"D:\\MENU\\Logo.BMP", 9, false},  // the name without its directory is what counts
      {"D:\\MENU\\Hidden.bmp", 1, false},
      {"D:\\MENU\\none", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " min " + std::to_string(c.minimum));
    EXPECT_EQ(isPresent(sys, c.path, c.minimum), c.expected);
  }
  EXPECT_FALSE(isPresent(sys, "D:\\MENU\\a.b"));  // the default threshold is 4
  EXPECT_TRUE(isPresent(sys, "D:\\MENU\\abcd"));
}

TEST_F(FileSystemTest, ReadWholeFileReadsAnyFileButNoDirectory) {
  struct Case {
    const char* path;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"d:\\MENU\\LOGO.bmp", "logo"},
      {"D:\\MENU\\Hidden.bmp", "hidden"},  // hidden files open like any other
      {"D:\\MENU\\System.bmp", "system"},
      {"Logo.BMP", "logo"},
      {"D:\\MENU\\Sub", std::nullopt},
      {"D:\\MENU\\Logo.BMP\\", std::nullopt},
      {"D:\\MENU\\none", std::nullopt},
      {"D:\\MENU\\*.BMP", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(sys.readWholeFile(c.path), c.expected);
  }
  EXPECT_EQ(sys.callsOf("readWholeFile").front(), (Call{"readWholeFile", {"d:\\MENU\\LOGO.bmp"}}));
}

TEST_F(FileSystemTest, WriteWholeFileNeedsAnExistingDirectoryAndNoDirectoryInTheWay) {
  struct Case {
    const char* path;
    bool succeeds;
    const char* readBackAs;  // where the written bytes are found afterwards
  };
  const Case cases[] = {
      {"D:\\MENU\\new.ini", true, "d:\\menu\\NEW.INI"},
      {"D:\\MENU\\Sub\\deeper.ini", true, "D:\\MENU\\Sub\\deeper.ini"},
      {"C:\\top.ini", true, "C:\\top.ini"},           // the root of a drive always exists
      {"relative.ini", true, "D:\\MENU\\relative.ini"},
      {"D:\\MENU\\logo.bmp", true, "D:\\MENU\\Logo.BMP"},  // replaces, any case
      {"D:\\MENU\\NoSuchDir\\x.ini", false, nullptr},
      {"D:\\MENU\\Logo.BMP\\x.ini", false, nullptr},  // the parent is a file
      {"D:\\MENU\\Sub", false, nullptr},               // a directory has that name
      {"D:\\MENU\\x.ini\\", false, nullptr},
      {"D:\\MENU\\*.ini", false, nullptr},
      {"", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string bytes = std::string("written to ") + c.path;
    EXPECT_EQ(sys.writeWholeFile(c.path, bytes), c.succeeds);
    if (c.readBackAs) {
      EXPECT_EQ(sys.fileContents(c.readBackAs), bytes);
    }
  }
  EXPECT_FALSE(sys.fileExists("D:\\MENU\\NoSuchDir\\x.ini"));
  EXPECT_FALSE(sys.directoryExists("D:\\MENU\\NoSuchDir"));  // a write makes no directory
  EXPECT_TRUE(sys.directoryExists("D:\\MENU\\Sub"));
}

TEST_F(FileSystemTest, WriteWholeFileReplacesBytesButKeepsNameAndAttributes) {
  ASSERT_TRUE(sys.writeWholeFile("d:\\menu\\hidden.BMP", "new\r\nbytes"));
  EXPECT_EQ(sys.fileContents("D:\\MENU\\Hidden.bmp"), "new\r\nbytes");
  EXPECT_EQ(sys.presentFileName("D:\\MENU\\Hidden.bmp"), "");  // still hidden

  ASSERT_TRUE(sys.writeWholeFile("d:\\menu\\logo.bmp", std::string("a\0b", 3)));
  EXPECT_EQ(sys.fileContents("D:\\MENU\\Logo.BMP"), std::string("a\0b", 3));
  EXPECT_EQ(sys.presentFileName("D:\\MENU\\LOGO.BMP"), "Logo.BMP");

  ASSERT_TRUE(sys.writeWholeFile("D:\\MENU\\Fresh.Ini", "x"));
  EXPECT_EQ(sys.presentFileName("D:\\MENU\\fresh.ini"), "Fresh.Ini");
}

TEST_F(FileSystemTest, FailedWritesLeaveTheOldFileAndAreRecorded) {
  sys.failWrites = true;
  EXPECT_FALSE(sys.writeWholeFile("D:\\MENU\\Logo.BMP", "lost"));
  EXPECT_FALSE(sys.writeWholeFile("D:\\MENU\\new.ini", "lost"));
  EXPECT_EQ(sys.fileContents("D:\\MENU\\Logo.BMP"), "logo");
  EXPECT_FALSE(sys.fileExists("D:\\MENU\\new.ini"));
  EXPECT_EQ(sys.callsOf("writeWholeFile"),
            (std::vector<Call>{{"writeWholeFile", {"D:\\MENU\\Logo.BMP", "lost"}},
                               {"writeWholeFile", {"D:\\MENU\\new.ini", "lost"}}}));
}

TEST_F(FileSystemTest, AddFileMakesItsParentsAndRemoveFileTakesADirectoryWithItsContents) {
  sys.addFile("E:\\One\\Two\\three.txt", "3");
  EXPECT_TRUE(sys.directoryExists("e:\\one"));
  EXPECT_TRUE(sys.directoryExists("E:/One/Two/"));
  EXPECT_FALSE(sys.fileExists("E:\\One\\Two"));
  EXPECT_TRUE(sys.fileExists("e:\\one\\two\\THREE.TXT"));
  EXPECT_TRUE(sys.writeWholeFile("E:\\One\\Two\\four.txt", "4"));

  sys.addFile("E:\\One\\Two\\three.txt", "replaced", attr::kHidden);
  EXPECT_EQ(sys.fileContents("E:\\One\\Two\\three.txt"), "replaced");
  EXPECT_TRUE(sys.fileExists("E:\\One\\Two\\three.txt"));  // hidden files exist all the same

  sys.addFile("E:\\OneMore.txt", "not below One");
  sys.removeFile("e:\\ONE");
  EXPECT_FALSE(sys.directoryExists("E:\\One"));
  EXPECT_FALSE(sys.directoryExists("E:\\One\\Two"));
  EXPECT_FALSE(sys.fileExists("E:\\One\\Two\\three.txt"));
  EXPECT_FALSE(sys.fileExists("E:\\One\\Two\\four.txt"));
  EXPECT_TRUE(sys.fileExists("E:\\OneMore.txt"));

  sys.removeFile("D:\\MENU\\logo.bmp");
  EXPECT_EQ(sys.presentFileName("D:\\MENU\\Logo.BMP"), "");
  sys.removeFile("D:\\MENU\\never.txt");  // nothing there: nothing happens
  EXPECT_TRUE(sys.fileExists("D:\\MENU\\a.b"));
}

TEST_F(FileSystemTest, TestSetupThatCannotExistOnWindowsIsRefused) {
  EXPECT_THROW(sys.addFile("D:\\MENU\\Logo.BMP\\inside.txt", ""), std::invalid_argument);
  EXPECT_THROW(sys.addFile("D:\\MENU\\Sub", ""), std::invalid_argument);
  EXPECT_THROW(sys.addFile("D:\\MENU\\*.txt", ""), std::invalid_argument);
  EXPECT_THROW(sys.addDirectory("D:\\MENU\\Logo.BMP"), std::invalid_argument);
  EXPECT_EQ(sys.fileContents("D:\\MENU\\Logo.BMP"), "logo");
}

TEST(FileSystemCurrentDirectory, RelativePathsFollowTheCurrentDirectoryWhenItChanges) {
  TestPlatform sys;
  sys.addFile("C:\\KAVprog.ini", "root");
  sys.addFile("E:\\Work\\KAVprog.ini", "work");
  EXPECT_EQ(sys.readWholeFile("KAVprog.ini"), "root");  // current directory: C: root
  sys.currentDir = "E:\\Work\\";
  EXPECT_EQ(sys.readWholeFile("kavprog.ini"), "work");
  EXPECT_EQ(sys.readWholeFile("\\Work\\KAVprog.ini"), "work");
  EXPECT_EQ(sys.readWholeFile("C:KAVprog.ini"), "root");
  EXPECT_TRUE(sys.writeWholeFile("KAVprog.ini", "written"));
  EXPECT_EQ(sys.fileContents("E:\\Work\\KAVprog.ini"), "written");
  EXPECT_EQ(sys.fileContents("C:\\KAVprog.ini"), "root");
}

}  // namespace
}  // namespace kav::testing
