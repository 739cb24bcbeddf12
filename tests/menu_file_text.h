// The one writer of menu files for the test rigs: each field is the text of its line as it
// stands in the file, written as it is (a CR or LF in a field is not cut), so a test can make
// any file the programs may meet, also ones the editor never writes.
#pragma once

#include <string>

#include "menufile/menufile.h"

namespace kav::testing {

// The fields of menufile::MenuText, each the text of its line, written raw.
struct MenuFileText : menufile::MenuText {
  // How the file ends after the last link line.
  enum class Ending {
    Editor,     // CR LF, then an empty line and one more CR LF, as the editor writes
    LineEnd,    // the last link line's CR LF and nothing more
    NoLineEnd,  // the last link line without a line end
  };
  Ending ending = Ending::Editor;

  std::string text() const {
    std::string bytes;
    for (const std::string* line : {&caption, &background, &position, &gap, &top, &left,
                                    &orientation, &exitFlag, &reserved1, &reserved2}) {
      bytes += *line + "\r\n";
    }
    for (const auto& button : buttons) bytes += button.first + "\r\n" + button.second + "\r\n";
    if (ending == Ending::Editor) bytes += "\r\n\r\n";
    if (ending == Ending::NoLineEnd && bytes.size() >= 2) bytes.resize(bytes.size() - 2);
    return bytes;
  }
};

// `text` (lines ended by CR LF) with every CR LF made `lineEnd`: a file made on a system that
// ends its lines with a lone CR or a lone LF.
inline std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      out += lineEnd;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace kav::testing
