// A menu disc in the test platform's file system and the editor's panel and preview driven
// through the real handlers.
//
// The program directory is D:\MENU; the current working directory, where the first-use flag
// file lives, is C:\WORK. A test writes menu files and bitmaps there, runs the panel's load
// handler as the platform would (attach, then load), sets controls as the author would and reads
// the controls, the slots, the variables and the recorded platform calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/panel.h"
#include "platform/testing/test_platform.h"
#include "tests/menu_disc_rig.h"
#include "tests/menu_file_text.h"

namespace kav::editor {
// How a failed expectation shows a text of the menu under edit.
inline void PrintTo(const SharedText& text, std::ostream* out) { *out << '"' << text.str() << '"'; }
}  // namespace kav::editor

namespace kav::editor::testing_rig {

using kav::testing::Call;
using kav::testing::ProgramEnded;
using kav::testing::TestPlatform;

// One menu file, line by line (tests/menu_file_text.h), with the editor tests' usual header: no
// caption, logo.bmp, centred, a gap of 5, the first button at 8, 8, a column.
struct Menu : kav::testing::MenuFileText {
  Menu() {
    background = "logo.bmp";
    position = "0";
    gap = "5";
    top = "8";
    left = "8";
    orientation = "0";
    exitFlag = "0";
  }
  // True: the editor's closing pair and final line break after the last link line; false: the
  // file ends with the last link line's CR LF.
  bool closingPair = true;

  std::string text() const {
    MenuFileText file = *this;
    file.ending = closingPair ? Ending::Editor : Ending::LineEnd;
    return file.text();
  }
};

class Rig : public kav::testing::MenuDiscRig<Rig> {
 public:
  Rig() {
    sys.currentDir = "C:\\WORK";
    sys.addDirectory("C:\\WORK");
    sys.addDirectory(kDir);
  }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  TestPlatform sys{"Kavetta Vurorur Programmer"};
  std::unique_ptr<Panel> form;

  // The editor has been used in the current directory before: no first-use information.
  void usedBefore() { sys.addFile("C:\\WORK\\KAVprog.ini", "flag\r\n"); }

  // Adds `count` buttons b<k>u.bmp of width x height pixels with links /b<k>.txt, and their
  // bitmaps.
  void addButtons(Menu& menu, int count, int width = 40, int height = 20) {
    MenuDiscRig::addButtons(menu, count, width, height, "b", "/");
  }

  // Builds the panel as the platform does and runs its load handler.
  void load() {
    form = std::make_unique<Panel>(sys);
    sys.attachWindow(form->window());
    form->window().load();
  }

  Preview& preview() { return form->preview(); }
  PictureBox& slot(int index) { return form->preview().LButton[index]; }

  // A slot's place and outer size in pixels.
  double leftPx(int index) { return slot(index).left() / sys.tppX; }
  double topPx(int index) { return slot(index).top() / sys.tppY; }
  double widthPx(int index) { return slot(index).width() / sys.tppX; }
  double heightPx(int index) { return slot(index).height() / sys.tppY; }
  // The preview window's outer place and size in pixels.
  double previewLeftPx() { return preview().window().left() / sys.tppX; }
  double previewTopPx() { return preview().window().top() / sys.tppY; }
  double previewWidthPx() { return preview().window().width() / sys.tppX; }
  double previewHeightPx() { return preview().window().height() / sys.tppY; }
  // The preview's client area: its outer size less the frame the test platform draws for it.
  double previewClientWidthPx() {
    return previewWidthPx() - sys.outerSizeForClient(preview().window(), 0, 0).width / sys.tppX;
  }
  double previewClientHeightPx() {
    return previewHeightPx() - sys.outerSizeForClient(preview().window(), 0, 0).height / sys.tppY;
  }

  // The source of the picture a slot or the background shows: a file name, or "builtin:...".
  std::string shows(int index) { return nameOf(slot(index).picture()); }
  std::string background() { return nameOf(preview().Image1.picture()); }

  std::vector<Call> messageBoxes() const { return sys.callsOf("messageBox"); }

 private:
  static std::string nameOf(const PicturePtr& picture) {
    if (!picture) return std::string();
    const std::string& source = picture->source();
    return source.rfind("builtin:", 0) == 0 ? source : baseName(source);
  }
};

}  // namespace kav::editor::testing_rig
