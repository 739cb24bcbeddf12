// Menus made under other Windows locales: number lines with a comma as the decimal separator,
// and names in a double-byte code page whose trail bytes look like "\".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher_rig.h"

namespace kav::launcher::testing_rig {
namespace {

using Strings = std::vector<std::string>;

// Code page 932: ソ 0x83 0x5C, フ 0x83 0x74, ト 0x83 0x67, 表 0x95 0x5C.
const std::string kSo = "\x83\x5C";
const std::string kSoFuTo = kSo + "\x83\x74" + "\x83\x67";
const std::string kHyo = "\x95\x5C";

// The header lines as a menu made where the decimal separator is a comma holds them.
Menu commaHeader(Menu menu) {
  menu.position = "2,9";
  menu.gap = "7,5";
  menu.top = "12,5";
  menu.left = "-3,5";
  menu.orientation = "0,0";
  return menu;
}

TEST(LauncherLocales, CommaNumbersReadAtStartUpAndInASwitch) {
  Rig rig;
  Menu main;
  rig.addButtons(main, 2);
  main.buttons[0].second = "autosub.ini";
  rig.disc(commaHeader(main));
  Menu sub;
  sub.caption = "Sub";
  rig.addButtons(sub, 3, 30, 30, "s");
  rig.menu("autosub.ini", commaHeader(sub));

  ASSERT_FALSE(rig.load());
  MenuWindow& form = *rig.form;
  const auto expectHeader = [&form](int buttonHeight) {
    EXPECT_EQ(form.DisplayPos, 2);
    EXPECT_EQ(form.BTop, 12 * 15);
    EXPECT_EQ(form.BLeft, -4 * 15);
    EXPECT_EQ(form.AlignVal, 0);
    EXPECT_EQ(form.ButtonGap, 7 * 15);
    EXPECT_EQ(form.LButton[0].top(), 12 * 15);
    EXPECT_EQ(form.LButton[1].top(), 12 * 15 + buttonHeight * 15 + 7 * 15);
  };
  {
    SCOPED_TRACE("start-up");
    expectHeader(20);
  }
  ASSERT_FALSE(rig.click(0));
  {
    SCOPED_TRACE("switch");
    EXPECT_EQ(form.window().caption(), "Sub");
    EXPECT_EQ(form.ButtNo, 2);  // every step ran: all three buttons are counted
    expectHeader(30);
  }
  EXPECT_TRUE(rig.messages().empty());
}

// The launcher hands the platform's code page to the link rules: under 932 the working
// directory ends at the real "\", under 1252 at the trail byte of ソ.
TEST(LauncherLocales, LinksOpenInTheFolderOfTheirCharacters) {
  struct Row {
    int codePage;
    std::string link;
    std::string file;
    std::string directory;
  };
  const std::vector<Row> rows = {
      {932, "%setup\\" + kSoFuTo + ".exe", "D:\\MENU\\setup\\" + kSoFuTo + ".exe",
       "D:\\MENU\\setup\\"},
      {1252, "%setup\\" + kSoFuTo + ".exe", "D:\\MENU\\setup\\" + kSoFuTo + ".exe",
       "D:\\MENU\\setup\\" + kSo},
      {932, "\\" + kHyo, "D:\\" + kHyo, "D:\\"},
      {1252, "\\" + kHyo, "D:\\" + kHyo, "D:\\" + kHyo},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.codePage) + " " + row.link);
    Rig rig;
    rig.sys.codePage = row.codePage;
    Menu menu;
    rig.addButtons(menu, 1);
    menu.buttons[0].second = row.link;
    rig.disc(menu);
    ASSERT_FALSE(rig.load());
    ASSERT_FALSE(rig.click(0));
    const std::vector<Call> opens = rig.sys.callsOf("shellExecute");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].args, Strings({"Form1", row.file, row.directory, "1"}));
  }
}

// The hover and pressed images replace the last five characters of the normal image's path:
// "表ソ.bmp" has "表o.bmp" and "表d.bmp" under 932, where ソ is one character.
TEST(LauncherLocales, HoverAndPressedImagesOfADoubleByteName) {
  for (const int codePage : {932, 1252}) {
    SCOPED_TRACE(codePage);
    const std::string stem = codePage == 932 ? kHyo : kHyo + "\x83";
    Rig rig;
    rig.sys.codePage = codePage;
    Menu menu;
    menu.buttons = {{kHyo + kSo + ".bmp", "x.txt"}};
    rig.bmp(kHyo + kSo + ".bmp", 40, 20);
    rig.bmp(stem + "o.bmp", 40, 20);
    rig.bmp(stem + "d.bmp", 40, 20);
    rig.disc(menu);
    ASSERT_FALSE(rig.load());
    const auto shown = [&rig] { return rig.form->LButton[0].picture()->source(); };
    ASSERT_EQ(shown(), Rig::path(kHyo + kSo + ".bmp"));
    rig.moveOver(0);
    EXPECT_EQ(shown(), Rig::path(stem + "o.bmp"));
    rig.press(0);
    EXPECT_EQ(shown(), Rig::path(stem + "d.bmp"));
    rig.release(0);
    EXPECT_EQ(shown(), Rig::path(kHyo + kSo + ".bmp"));
  }
}

}  // namespace
}  // namespace kav::launcher::testing_rig
