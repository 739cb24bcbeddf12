// Windows' answer for a path, given alike by the test platform's file system (which the
// launcher's host tests run on) and by kavcheck's disc folder (which looks at a real folder as
// Windows will): one table, both file systems holding the same disc.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/test_platform.h"
#include "tests/kavcheck/disc_fixture.h"
#include "tests/kavcheck/launcher_outcome.h"
#include "tools/kavcheck/disc_folder.h"
#include "tools/kavcheck/report.h"

namespace kav::kavcheck {
namespace {

using namespace std::string_literals;

struct PathRow {
  std::string written;  // after "D:\"
  const char* found;    // the file's name as Windows finds it; "" when it finds none
};

const PathRow kPaths[] = {
    {"MENU\\b1.bmp", "b1.bmp"},
    {"menu\\B1.BMP", "b1.bmp"},                // case is ignored
    {"MENU/b1.bmp", "b1.bmp"},                 // "/" separates too
    {"MENU\\\\b1.bmp", "b1.bmp"},              // a doubled separator counts once
    {"MENU\\b1.bmp.", "b1.bmp"},               // the last name loses its ending dots...
    {"MENU\\b1.bmp ", "b1.bmp"},               // ...and blanks
    {"MENU\\b1.bmp. .. ", "b1.bmp"},
    {"MENU.\\b1.bmp", "b1.bmp"},               // a folder name loses one ending dot
    {"MENU..\\b1.bmp", ""},                    // but not two
    {"MENU \\b1.bmp", ""},                     // nor a blank
    {".\\MENU\\b1.bmp", "b1.bmp"},             // "." is dropped
    {"MENU\\.\\b1.bmp", "b1.bmp"},
    {"MENU\\SUB\\..\\b1.bmp", "b1.bmp"},       // ".." goes up
    {"..\\MENU\\b1.bmp", "b1.bmp"},            // never above the root
    {"MENU\\SUB\\..\\..\\MENU\\b1.bmp", "b1.bmp"},
    {"MENU\\b1.bmp\\.", "b1.bmp"},
    {"MENU\\SUB\\..", ""},                     // a folder is no file
    {"MENU\\b1.bmp\0.exe"s, "b1.bmp"},         // read up to a NUL byte
    {"MENU\\b1.bmp\0*"s, ""},                  // but a wildcard after it finds nothing
    {"MENU\\b*.bmp", ""},                      // wildcards and characters no name holds
    {"MENU\\b1.bm?", ""},
    {"MENU\\b\t1.bmp", ""},
    {"MENU\\b2.bmp", ""},                      // no such file
    {"MENU\\SUB\\b1.bmp", ""},
};

class PathRules : public testing::DiscTest {};

TEST_F(PathRules, TestPlatformAndDiscFolderGiveWindowsAnswer) {
  write("MENU/b1.bmp", testing::bmpBytes(4, 4));
  std::filesystem::create_directories(root() / "MENU" / "SUB");
  kav::testing::TestPlatform sys;
  testing::copyDisc(root(), sys);
  const DiscFolder disc(root(), true);
  for (const PathRow& row : kPaths) {
    const std::string path = "D:\\" + row.written;
    SCOPED_TRACE(escapeControls(path));
    EXPECT_EQ(sys.presentFileName(path), row.found) << "the test platform";
    const Resolved resolved = disc.resolve(path);
    const bool found = resolved.exists && resolved.isFile && resolved.neverFound == 0;
    EXPECT_EQ(found ? resolved.foundName : std::string(), row.found) << "kavcheck's disc folder";
  }
}

}  // namespace
}  // namespace kav::kavcheck
