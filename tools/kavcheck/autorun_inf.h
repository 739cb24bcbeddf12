// The AutoRun file in a disc's root ("autorun.inf"), read as Windows reads it: an INI file whose
// [autorun] section names the program that starts when the disc is inserted.
//
// Text is 8-bit ANSI. Any bytes are accepted; nothing here fails on bad input.
#pragma once

#include <string>
#include <string_view>

namespace kav::kavcheck {

struct AutorunInf {
  bool hasSection = false;  // the file has an [autorun] section
  // The section's first "open=" key, or failing that its first "shellexecute=" key.
  bool hasOpen = false;
  std::string openKey;  // "open" or "shellexecute", as the file spells it
  std::string open;     // its value
  int openLine = 0;     // its line number, from 1
};

// Reads the file's bytes. Lines end at CR LF, a lone CR or a lone LF. A line "[name]" starts a
// section (blanks inside the brackets dropped); a line "key=value" inside [autorun] sets a key;
// names ignore ASCII case; blanks (space, tab) around names and values are dropped, and so is
// one pair of double quotes around a whole value; the first key of a name counts; lines that
// start with ";" and lines without "=" are ignored.
AutorunInf parseAutorunInf(std::string_view bytes);

// A command line of the open key: the program (in double quotes when its path holds blanks, else
// up to the first blank) and the arguments after it, blanks around them dropped.
struct AutorunCommand {
  std::string program;
  std::string arguments;
};
AutorunCommand splitAutorunCommand(const std::string& command);

}  // namespace kav::kavcheck
