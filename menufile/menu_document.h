// The menu file read once into one document, and the ways each program takes that document.
//
// The document is what the file holds, nothing more: each of the ten header lines with whether
// the file holds it, its text and its number value, then the lines after the header (the pairs
// of image line and link line) to the end of the file, by the line reader's rule (CR LF or a
// lone CR ends a line). What a program makes of a line the file lacks, where its button list
// ends and what it does with each pair is its list policy, below; the launcher's start-up and
// its sub-menu switch, the editor and kavcheck all read through here. What each then does with
// the lines (messages, pictures, controls) stays its own.
//
// Text is 8-bit ANSI bytes as the file holds them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/whole_files.h"
#include "menufile/menufile.h"

namespace kav::menufile {

// One header line as read.
struct MenuLine {
  bool present = false;                // the file holds this line
  std::string text;                    // its text without the line end; empty when absent
  std::optional<std::int32_t> value;   // roundedDown(text); none when absent or no number
};

// The ten header lines by name, in file order (the reading counterpart of MenuText).
struct MenuHeader {
  static constexpr std::size_t kLines = 10;

  MenuLine caption;      // line 1
  MenuLine background;   // line 2
  MenuLine position;     // line 3
  MenuLine gap;          // line 4
  MenuLine top;          // line 5
  MenuLine left;         // line 6
  MenuLine orientation;  // line 7
  MenuLine exitFlag;     // line 8
  MenuLine reserved1;    // line 9
  MenuLine reserved2;    // line 10

  // The ten lines, line 1 first.
  std::array<MenuLine*, kLines> lines();
  std::array<const MenuLine*, kLines> lines() const;
};

// A menu file read whole. Copies hold the bytes of their own.
class MenuDocument {
 public:
  // The number in the file of the first line after the header.
  static constexpr int kFirstBodyLine = 11;

  // An empty file: no line at all.
  MenuDocument() = default;
  // The document of `bytes`, the whole file.
  explicit MenuDocument(std::string bytes);

  MenuHeader header;
  // How many header lines the file holds, 0 to 10: lines after that many are absent.
  std::size_t headerLines = 0;

  // The lines after the tenth, one by one from line 11 to the end of the file. Empty when the
  // file ends within its header. Valid while this document lives and is not assigned to.
  LineCursor bodyLines() const;

 private:
  std::string bytes_;
  std::size_t bodyStart_ = 0;
};

// The document of the file at `path` through the platform's whole-file read; none when the file
// cannot be read.
std::optional<MenuDocument> readMenuDocument(WholeFiles& files, const std::string& path);

// --- Each program's policy over the document -----------------------------------------------------

// The header as the launcher's start-up takes it, in skip mode: every line is read into one
// buffer, so a line the file lacks takes the text (and so the number value) of the line before
// it; a file without line 1 gives an empty caption. `present` stays as the file has it.
MenuHeader startUpHeader(const MenuDocument& document);
// The same, taking the document's header lines instead of copying them (a line may be most of
// a large file); the document's header is left empty.
MenuHeader startUpHeader(MenuDocument&& document);

// The header lines that hold numbers, in file order: the window's position, the gap between
// buttons, the first button's top and left, and the orientation (lines 3 to 7).
inline constexpr MenuLine MenuHeader::*const kNumberLines[] = {
    &MenuHeader::position, &MenuHeader::gap, &MenuHeader::top, &MenuHeader::left,
    &MenuHeader::orientation};

// The number in the file (from 1) of a header line.
int headerLineNumber(MenuLine MenuHeader::*line);

// How many header lines the launcher's sub-menu switch takes before it stops: it stops at the
// first line the file lacks, and at the first of kNumberLines without a number value; 10 when
// it takes them all. The switch applies the lines it takes, in order, and then stops part-way.
std::size_t switchHeaderLines(const MenuDocument& document);

// One pair of the button list, with the numbers of its lines in the file.
struct ButtonPair {
  std::string image;
  std::optional<std::string> link;  // none when the file ends right after the image line
  int imageLine = 0;
  int linkLine = 0;  // 0 when there is no link line
};

// The launcher's button list, for its start-up and its switch alike: pairs from line 11 until
// the first empty image line (see endsButtonList), a 21st image line (refused) or the end of
// the file. Empty when the file ends within its header.
struct LauncherButtonList {
  std::vector<ButtonPair> buttons;  // at most kMaxButtons
  int emptyImageLine = 0;           // the empty image line that ended the list; 0 for none
  int extraImageLine = 0;           // the 21st image line, which the launcher refuses; 0 for none
  // No line follows the last pair read (or the header, without pairs): the launcher makes no
  // spare slot after it.
  bool endsAtEndOfFile = false;
};
LauncherButtonList launcherButtonList(const MenuDocument& document);

// The editor's pairs: from line 11 to the end of the file, two lines a pair, an empty image
// line included; the last pair lacks its link when the file ends after its image line. Calls
// `visit` for each pair in order.
void forEachEditorPair(const MenuDocument& document,
                       const std::function<void(const ButtonPair&)>& visit);

// The editor's pairs and its closing-pair rule: the editor writes one pair of empty lines after
// the last button, so a last pair whose image line is empty is that closing pair and no button;
// a last pair with an image (a file that ends right after a button's link) is a button.
struct EditorPairs {
  std::vector<ButtonPair> pairs;  // the first pairs, as many as were asked for
  std::size_t pairCount = 0;      // every pair of the file
  bool closingPair = false;       // the last pair is the closing pair
  std::size_t buttonCount() const { return closingPair ? pairCount - 1 : pairCount; }
};
EditorPairs editorPairs(const MenuDocument& document, std::size_t kept);

}  // namespace kav::menufile
