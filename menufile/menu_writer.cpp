// Composing the menu file's text and writing it in one piece.
#include "menufile/menufile.h"

namespace kav::menufile {
namespace {

constexpr const char* kLineEnd = "\r\n";

// One line of the file. A field is one line's text: a CR in it would end the line there and push
// every later line out of place, so the text stops at its first CR. An LF is text and stays.
void appendLine(std::string& text, const std::string& field) {
  text.append(field, 0, field.find('\r'));
  text += kLineEnd;
}

}  // namespace

std::string composeMenu(const MenuText& menu) {
  std::string text;
  for (const std::string* header :
       {&menu.caption, &menu.background, &menu.position, &menu.gap, &menu.top, &menu.left,
        &menu.orientation, &menu.exitFlag, &menu.reserved1, &menu.reserved2}) {
    appendLine(text, *header);
  }
  for (const auto& [image, link] : menu.buttons) {
    appendLine(text, image);
    appendLine(text, link);
  }
  text += kLineEnd;  // the closing empty line
  return text;
}

std::string menuFileBytes(std::string text) {
  text += kLineEnd;
  return text;
}

bool writeMenuFile(WholeFiles& files, const std::string& path, const std::string& text) {
  return files.writeWholeFile(path, menuFileBytes(text));
}

}  // namespace kav::menufile
