// The AutoRun file in a disc's root ("autorun.inf"), read as Windows reads it: an INI file whose
// [autorun] section names the program that starts when the disc is inserted.
//
// Text is 8-bit ANSI. Any bytes are accepted; nothing here fails on bad input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kav::kavcheck {

struct AutorunInf {
  bool hasSection = false;  // the file has an [autorun] section
  // The section's first "open=" key, or failing that its first "shellexecute=" key.
  bool hasOpen = false;
  std::string openKey;  // "open" or "shellexecute", as the file spells it
  std::string open;     // its value
  int openLine = 0;     // its line number, from 1
  // The section's first "icon=" key: the icon Explorer shows for the disc.
  bool hasIcon = false;
  std::string iconKey;  // "icon", as the file spells it
  std::string icon;     // its value: a file, then optionally "," and the icon's number
  int iconLine = 0;     // its line number, from 1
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

// The value of icon=, "file[,index]", split as the shell splits an icon's place: the file up to
// the last comma, and the number that the text after it starts with (0 without one, or without
// a comma); blanks around either dropped. An index of 0 or more counts the file's icons from
// the first; a negative one names the icon whose resource number is its magnitude.
struct AutorunIcon {
  std::string file;
  int index = 0;
};
AutorunIcon splitAutorunIcon(const std::string& value);

// What a file named by icon= holds, read from its bytes as Windows' shell reads it for the
// disc's icon: an icon file (.ico: one icon, whatever sizes it holds), a bitmap (one icon, made
// from the picture), or a Windows program or library (.exe, .dll) with its icon groups, counted
// in the order of its resource directory (named ones first, then by number).
struct IconsInFile {
  enum class Kind { None, IconFile, Bitmap, Program };
  Kind kind = Kind::None;
  int count = 0;             // icons the file holds
  std::vector<int> numbers;  // a program's icon groups by resource number, -1 for a named one
  std::string why;           // for Kind::None, or a program without icons: why it shows none
};
IconsInFile readIcons(std::string_view bytes);

// Whether `icon` picks one of the icons `file` holds.
bool holdsIcon(const IconsInFile& file, int index);

}  // namespace kav::kavcheck
