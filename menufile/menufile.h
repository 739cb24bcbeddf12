// The menu file: ten header lines, then pairs of image line and link line.
//
// 8-bit ANSI text, CR LF line ends. A reader ends a line at CR LF or at a lone CR; a lone LF is
// part of the line's text; a last line without a line end is a line like any other. Numbers are
// read as rounded-down values (see roundedDown). Both programs read and write through here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace kav::menufile {

// The name of the main menu file in the program directory.
inline constexpr const char* kDefaultMenuName = "automenu.ini";

// Reads one menu file line by line, strictly in file order. It holds the whole file's bytes,
// read at open(), so a disc taken out afterwards cannot break a read half-way.
class MenuReader {
 public:
  MenuReader() = default;

  // Opens `path` through the platform's whole-file read. Closes any file open before. False when
  // the file cannot be read; the reader is then closed.
  bool open(Services& sys, const std::string& path);
  // Opens over bytes already in memory (tests, fuzzing).
  void openBytes(std::string bytes);
  bool isOpen() const { return open_; }

  // The next line without its line end into `line`. At the end of the file, or with no file
  // open, returns false and leaves `line` exactly as it was: a caller in skip mode keeps its
  // previous text.
  [[nodiscard]] bool nextLine(std::string& line);

  // True when no further line follows, and when no file is open.
  bool atEnd() const;

  // Forgets the file. Closing a closed reader does nothing.
  void close();

 private:
  std::string bytes_;
  std::size_t position_ = 0;
  bool open_ = false;
};

// The rounded-down value of a number line: the greatest whole number not above the number the
// text reads as. Accepted: blanks (space, tab) around; an optional sign; decimal digits with an
// optional decimal point and fraction ("12", "12.7", ".5", "5."); an optional exponent ("1e3",
// "2.5E-1"). No value for empty text, anything else, or a result outside the 32-bit range.
// Exact: "2.99999999999999999999" gives 2.
std::optional<std::int32_t> roundedDown(std::string_view text);

// Compares the number `text` reads as (same syntax as roundedDown) with `whole`, exactly:
// "1", "1.0", "+1", "1e0" equal 1; "1.5" does not. No value when the text is no number.
std::optional<bool> numberEquals(std::string_view text, std::int32_t whole);

// The text read as a number and rounded to the nearest whole number, a half to the even
// neighbour ("0.5" -> 0, "1.5" -> 2). No value when the text is no number or out of range.
std::optional<std::int32_t> roundedToNearest(std::string_view text);

// The text form of a pixel quotient of single precision for lines 5 and 6: a whole value as
// bare digits ("-3", "120"), a fraction as the shortest plain decimal ("66.66666") whose
// rounded-down value is that of `quotient`. Never an exponent.
std::string formatPixelQuotient(float quotient);

// The menu as the editor composes it: each field is one line's text.
struct MenuText {
  std::string caption;      // line 1
  std::string background;   // line 2
  std::string position;     // line 3
  std::string gap;          // line 4
  std::string top;          // line 5
  std::string left;         // line 6
  std::string orientation;  // line 7
  std::string exitFlag;     // line 8
  std::string reserved1;    // line 9
  std::string reserved2;    // line 10
  std::vector<std::pair<std::string, std::string>> buttons;  // image, link
};

// The ten header lines, each pair, and one empty line, each followed by CR LF.
std::string composeMenu(const MenuText& menu);

// Writes `text` and one more CR LF as the whole file `path` (created or replaced) through the
// platform. False when the file cannot be created or written.
bool writeMenuFile(Services& sys, const std::string& path, const std::string& text);

}  // namespace kav::menufile
