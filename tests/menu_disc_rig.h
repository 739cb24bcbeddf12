// What the editor's and the launcher's test rigs share: the disc folder D:\MENU in the test
// platform's file system, the bitmaps, menu files and buttons a test puts there, and the catch
// of a program end.
//
// A rig derives from MenuDiscRig<Rig> and holds its TestPlatform as the member `sys`.
#pragma once

#include <functional>
#include <string>

#include "platform/testing/test_platform.h"

namespace kav::testing {

template <class Rig>
class MenuDiscRig {
 public:
  static constexpr const char* kDir = "D:\\MENU";

  static std::string path(const std::string& name) { return std::string(kDir) + "\\" + name; }

  // A bitmap of width x height pixels in the program directory.
  void bmp(const std::string& name, int width, int height) {
    platform().addFile(path(name), makeBmp(width, height));
  }
  // The menu file `name` in the program directory: `menu`'s text (tests/menu_file_text.h).
  template <class Menu>
  void menu(const std::string& name, const Menu& menu) {
    platform().addFile(path(name), menu.text());
  }
  // Adds `count` buttons named <prefix><k>u.bmp of width x height pixels, with links
  // <linkStart><prefix><k>.txt, to `menu`, and their bitmaps to the disc.
  template <class Menu>
  void addButtons(Menu& menu, int count, int width = 40, int height = 20,
                  const std::string& prefix = "b", const std::string& linkStart = "") {
    for (int k = 0; k < count; ++k) {
      const std::string name = prefix + std::to_string(k);
      bmp(name + "u.bmp", width, height);
      menu.buttons.emplace_back(name + "u.bmp", linkStart + name + ".txt");
    }
  }

  // Runs `action`; true when it ended the program.
  static bool ends(const std::function<void()>& action) {
    try {
      action();
      return false;
    } catch (const ProgramEnded&) {
      return true;
    }
  }

  static std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }

 private:
  TestPlatform& platform() { return static_cast<Rig*>(this)->sys; }
};

}  // namespace kav::testing
