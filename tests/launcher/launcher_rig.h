// A menu disc in the test platform's file system and a MenuWindow driven through the real
// handlers.
//
// The disc is D:\MENU (the test platform's program directory). A test writes menu files and
// bitmaps of chosen sizes there, runs the load handler as the platform would (attach, then
// load), fires mouse events on the controls and key events on the window, and reads pictures,
// places, variables and the recorded platform calls. A program end (ProgramEnded) is caught
// here and reported as true.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "launcher/menu_window.h"
#include "platform/testing/test_platform.h"
#include "tests/menu_disc_rig.h"
#include "tests/menu_file_text.h"
#include "tools/png_write.h"

namespace kav::launcher::testing_rig {

using kav::testing::Call;
using kav::testing::ProgramEnded;
using kav::testing::TestPlatform;

// One menu file, line by line (tests/menu_file_text.h), with the launcher tests' usual header:
// caption "Main", logo.bmp, the top-left corner, no gap, the first button at 0, 0, a column.
struct Menu : kav::testing::MenuFileText {
  Menu() {
    caption = "Main";
    background = "logo.bmp";
    position = "1";
    gap = "0";
    top = "0";
    left = "0";
    orientation = "0";
    exitFlag = "0";
  }
};

class Rig : public kav::testing::MenuDiscRig<Rig> {
 public:
  Rig() = default;
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  TestPlatform sys;
  std::unique_ptr<MenuWindow> form;

  // A PNG of width x height pixels with an alpha channel (its pixels half transparent) in the
  // program directory.
  void png(const std::string& name, int width, int height) {
    sys.addFile(path(name), kav::encodePng(kav::rgbaImage(
                                static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                                std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height,
                                                           0x80FF0000u))));
  }
  // A present file that holds no picture (or a sound: its bytes do not matter).
  void file(const std::string& name, const std::string& bytes = "RIFF....WAVE") {
    sys.addFile(path(name), bytes);
  }

  // The usual disc: automenu.ini as given, its background logo.bmp of 300 x 200 pixels.
  void disc(const Menu& main) {
    bmp("logo.bmp", 300, 200);
    menu("automenu.ini", main);
  }

  // Builds the MenuWindow as the platform does and runs its load handler. True when the program
  // ended.
  bool load() {
    form = std::make_unique<MenuWindow>(sys);
    sys.attachWindow(form->window());
    return ends([this] { form->window().load(); });
  }

  // Mouse events as the platform raises them on the controls (primary button, no shift).
  void moveOverBackground() { form->Image1.raiseMouseMove(0, 0, 10, 10); }
  void moveOver(int slot) { form->LButton[slot].raiseMouseMove(0, 0, 5, 5); }
  void press(int slot, int button = 1) { form->LButton[slot].raiseMouseDown(button, 0, 5, 5); }
  void release(int slot, int button = 1) { form->LButton[slot].raiseMouseUp(button, 0, 5, 5); }
  // A primary-button click: down, up, click. True when it ended the program.
  bool click(int slot) {
    return ends([this, slot] {
      press(slot);
      release(slot);
      form->LButton[slot].raiseClick();
    });
  }

  // Keys as the platform raises them on the window (no shift unless given).
  void keyDown(int code, int shift = 0) { form->window().raiseKeyDown(code, shift); }
  void keyUp(int code, int shift = 0) { form->window().raiseKeyUp(code, shift); }
  // A key pressed and released. True when it ended the program.
  bool key(int code, int shift = 0) {
    return ends([this, code, shift] {
      keyDown(code, shift);
      keyUp(code, shift);
    });
  }

  // The file name (without directory) of the picture a slot shows; "" for none.
  std::string shows(int slot) const { return nameOf(form->LButton[slot].picture()); }
  std::string background() const { return nameOf(form->Image1.picture()); }

  // The window's outer place and size in pixels.
  double leftPx() const { return form->window().left() / sys.tppX; }
  double topPx() const { return form->window().top() / sys.tppY; }
  double widthPx() const { return form->window().width() / sys.tppX; }
  double heightPx() const { return form->window().height() / sys.tppY; }

  // The recorded calls of the given members, each written short (see describe), in order.
  std::vector<std::string> trace(std::initializer_list<const char*> names) const {
    std::vector<std::string> result;
    for (const Call& call : sys.calls()) {
      for (const char* name : names) {
        if (call.name == name) result.push_back(describe(call));
      }
    }
    return result;
  }

  // A call as short text: the member's name, and for sounds the file name and flags, for
  // message boxes the style and title, for z-order the insert-after value, for shell opens the
  // file, for picture loads, reads and presence tests the file name.
  static std::string describe(const Call& call) {
    if (call.name == "playSound") return "playSound " + baseName(call.args[0]) + " " + call.args[1];
    if (call.name == "messageBox") return "messageBox " + call.args[1] + " " + call.args[2];
    if (call.name == "setWindowPos") return "setWindowPos " + call.args[1];
    if (call.name == "shellExecute") return "shellExecute " + call.args[1];
    if (call.name == "loadPicture" || call.name == "readWholeFile" ||
        call.name == "presentFileName") {
      return call.name + " " + baseName(call.args[0]);
    }
    return call.name;
  }

  // The texts of every message box shown.
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const Call& call : sys.callsOf("messageBox")) texts.push_back(call.args[0]);
    return texts;
  }

  // True when some call of member `name` had `argument` as its first argument.
  bool called(const char* name, const std::string& argument) const {
    for (const Call& call : sys.callsOf(name)) {
      if (!call.args.empty() && call.args[0] == argument) return true;
    }
    return false;
  }

 private:
  static std::string nameOf(const PicturePtr& picture) {
    return picture ? baseName(picture->source()) : std::string();
  }
};

// Four buttons b0 to b3 in a column (orientation "0") or a row ("1"), linking to b0.txt ...
// b3.txt, on logo.bmp. b0, b1 and b2 have hover (o) and pressed (d) images; b3 has neither. No
// sound is on the disc.
inline void addFourButtonDisc(Rig& rig, const std::string& orientation = "0") {
  Menu menu;
  menu.orientation = orientation;
  for (int k = 0; k < 4; ++k) {
    const std::string name = "b" + std::to_string(k);
    rig.bmp(name + "u.bmp", 40, 20);
    if (k < 3) {
      rig.bmp(name + "o.bmp", 40, 20);
      rig.bmp(name + "d.bmp", 40, 20);
    }
    menu.buttons.emplace_back(name + "u.bmp", name + ".txt");
  }
  rig.disc(menu);
}

// What each slot of a four-button disc shows, one letter per slot: u normal, o hover, d
// pressed, ? anything else.
inline std::string pictures(const Rig& rig) {
  std::string letters;
  for (int k = 0; k <= rig.form->ButtNo; ++k) {
    const std::string name = rig.shows(k);
    const bool ours = name.size() == 7 && name.compare(0, 2, "b" + std::to_string(k)) == 0;
    letters += ours ? name[2] : '?';
  }
  return letters;
}

}  // namespace kav::launcher::testing_rig
