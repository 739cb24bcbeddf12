// Fuzz target for the launcher: any bytes as the menus it reads and a walk of the user over them.
//
// The input is "automenu.ini", then a NUL byte and "auto2.ini" (a sub-menu any link of the form
// "auto2.ini" opens), then a NUL byte and the walk: each byte one step by the pointer or the
// keyboard on the window as shown (see step()). The program directory holds a few bitmaps and
// sounds the menus may name (the dictionary launcher.dict).
//
// Invariants: start-up, every entry, press, click, key and sub-menu switch end or go on without
// a fault (the sanitizers watch); after start-up the slots that exist are 0 to ButtNo; a key
// selection, when there is one, is a slot that exists and is shown. libFuzzer runs it with -DKAV_FUZZ=ON; every
// test run replays the corpus.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "launcher/menu_window.h"
#include "platform/testing/test_platform.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using kav::launcher::MenuWindow;
using kav::testing::ProgramEnded;
using kav::testing::TestPlatform;

// At most this many steps of a walk, so one input stays quick.
constexpr std::size_t kMaxSteps = 64;

void addDisc(TestPlatform& sys, const std::string& menu, const std::string& subMenu) {
  sys.addDirectory("D:\\MENU");
  sys.addFile("D:\\MENU\\logo.bmp", kav::testing::makeBmp(300, 200));
  sys.addFile("D:\\MENU\\tiny.bmp", kav::testing::makeBmp(1, 1));
  sys.addFile("D:\\MENU\\b0u.bmp", kav::testing::makeBmp(40, 20));
  sys.addFile("D:\\MENU\\b0o.bmp", kav::testing::makeBmp(40, 20, 0xFFFF00));
  sys.addFile("D:\\MENU\\b0d.bmp", kav::testing::makeBmp(40, 20, 0xFF0000));
  sys.addFile("D:\\MENU\\b1u.bmp", kav::testing::makeBmp(4000, 3));
  sys.addFile("D:\\MENU\\cutu.bmp", kav::testing::makeBmp(40, 20).substr(0, 60));
  sys.addFile("D:\\MENU\\over.wav", "RIFF....WAVE");
  sys.addFile("D:\\MENU\\click.wav", "RIFF....WAVE");
  sys.addFile("D:\\MENU\\readme.txt", "text");
  sys.addFile("D:\\MENU\\automenu.ini", menu);
  sys.addFile("D:\\MENU\\auto2.ini", subMenu);
}

void checkSlotsAfterStartUp(const MenuWindow& form) {
  for (int k = 0; k < MenuWindow::kMaxButtons; ++k) {
    FUZZ_CHECK(form.LButton.exists(k) == (k <= form.ButtNo || k == 0));
  }
}

// A switch that stops part-way may leave slots beyond ButtNo, as it leaves what it changed.
void checkSelection(const MenuWindow& form) {
  if (form.ButtonSel >= 0) {
    FUZZ_CHECK(form.LButton.exists(form.ButtonSel));
    FUZZ_CHECK(form.LButton[form.ButtonSel].visible());
  }
}

// One step of the walk: the low five bits pick a slot (or the background; 20 and above), the
// high three what happens there.
void step(MenuWindow& form, std::uint8_t code) {
  const int slot = code & 0x1F;
  // The mouse reaches only a slot that is shown, as a hidden one lets it through.
  const bool onSlot = slot < MenuWindow::kMaxButtons && form.LButton.exists(slot) &&
                      form.LButton[slot].visible();
  constexpr int kKeys[] = {0x28, 0x26, 0x09, 0x24, 0x23, 0x0D, 0x20, 0x1B};  // Down ... Escape
  switch (code >> 5) {
    case 0:
      if (onSlot) {
        form.LButton[slot].raiseMouseMove(0, 0, 5, 5);
      } else {
        form.Image1.raiseMouseMove(0, 0, 10, 10);
      }
      break;
    case 1:
      if (onSlot) form.LButton[slot].raiseMouseDown(1, 0, 5, 5);
      break;
    case 2:
      if (onSlot) form.LButton[slot].raiseMouseUp(1, 0, 5, 5);
      break;
    case 3:
      if (onSlot) {
        form.LButton[slot].raiseMouseDown(1, 0, 5, 5);
        form.LButton[slot].raiseMouseUp(1, 0, 5, 5);
        form.LButton[slot].raiseClick();
      }
      break;
    case 4:
      form.window().raiseKeyDown(kKeys[slot % 8], slot & 8 ? 1 : 0);
      break;
    case 5:
      form.window().raiseKeyUp(kKeys[slot % 8], slot & 8 ? 1 : 0);
      break;
    case 6:
      form.window().raiseKeyDown(kKeys[slot % 8], 0);
      form.window().raiseKeyUp(kKeys[slot % 8], 0);
      break;
    default:
      form.window().raiseLostFocus();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 8192) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t firstNul = input.find('\0');
  const std::string menu = input.substr(0, firstNul);
  std::string subMenu;
  std::string walk;
  if (firstNul != std::string::npos) {
    const std::size_t secondNul = input.find('\0', firstNul + 1);
    subMenu = input.substr(firstNul + 1, secondNul - (firstNul + 1));
    if (secondNul != std::string::npos) walk = input.substr(secondNul + 1, kMaxSteps);
  }

  TestPlatform sys;
  addDisc(sys, menu, subMenu);
  try {
    MenuWindow form(sys);
    sys.attachWindow(form.window());
    form.window().load();
    checkSlotsAfterStartUp(form);
    checkSelection(form);
    for (const char code : walk) {
      step(form, static_cast<std::uint8_t>(code));
      sys.eventPass();
      checkSelection(form);
    }
  } catch (const ProgramEnded&) {
  }
  return 0;
}
