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

#include "formats/whole_files.h"

namespace kav::menufile {

// The name of the main menu file in the program directory.
inline constexpr const char* kDefaultMenuName = "automenu.ini";

// The lines of bytes that someone else holds, one by one by the rule above. It refers to the
// bytes, which must outlive it.
class LineCursor {
 public:
  LineCursor() = default;
  explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}

  // The next line without its line end into `line`. At the end, returns false and leaves `line`
  // exactly as it was.
  [[nodiscard]] bool next(std::string& line);
  // True when no further line follows.
  bool atEnd() const { return position_ >= bytes_.size(); }
  // Where the next line starts, as an offset into the bytes.
  std::size_t position() const { return position_; }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

// Reads one menu file line by line, strictly in file order. It holds the whole file's bytes,
// read at open(), so a disc taken out afterwards cannot break a read half-way.
class MenuReader {
 public:
  MenuReader() = default;
  MenuReader(const MenuReader&) = delete;
  MenuReader& operator=(const MenuReader&) = delete;

  // Opens `path` through the platform's whole-file read. Closes any file open before. False when
  // the file cannot be read; the reader is then closed.
  bool open(WholeFiles& files, const std::string& path);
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
  LineCursor lines_;
  bool open_ = false;
};

// Number lines. A number text is read exactly in decimal, never through binary floating point.
// The syntax, after blanks (space, tab) on both sides are dropped:
//
//   [sign] mantissa [exponent]
//   sign      "+" or "-"
//   mantissa  digits, digits "." digits, digits ".", or "." digits   ("12", "12.7", "5.", ".5")
//   exponent  "e" or "E", an optional sign, then digits              ("1e3", "2.5E-1", "7e+0")
//
// Digits are "0" to "9". The decimal separator is "." or ",", whatever the locale of the machine
// that reads the file, so a menu made where the separator is a comma reads the same everywhere
// ("12,5", ",5", "1,5e2"); a mantissa holds at most one separator. Nothing else is a number: not
// empty text or blanks alone, "." or "," alone, "1.2.3", "1,2,3", "1.234,5" (no thousands
// separators), "1 2", "- 1", "--1", "0x10", "1e", "1e+", "inf". The writer keeps to ".". An
// exponent may have any number of digits: "1e-999999999" is a tiny number and
// "1e999999999" a huge one, and either costs no more than reading its digits.

// The rounded-down value of a number line: the greatest whole number not above the number the
// text reads as ("12.7" -> 12, "-3.5" -> -4, "-0.0000000001" -> -1, "2.99999999999999999999"
// -> 2, "1e-999999999" -> 0). No value when the text is no number, or when the result lies
// outside the 32-bit range ("1e999999999", "2147483648", "-2147483648.5").
std::optional<std::int32_t> roundedDown(std::string_view text);

// Compares the number `text` reads as with `whole`, exactly: "1", "1.0", "+1", "1e0", "0.1e1",
// "  1 " equal 1; "1.5", "-1", "1.00001" do not; a number outside the 32-bit range equals no
// `whole`. No value when the text is no number ("", "x").
std::optional<bool> numberEquals(std::string_view text, std::int32_t whole);

// The text read as a number and rounded to the nearest whole number, a half to the even
// neighbour ("0.5" -> 0, "1.5" -> 2, "-2.5" -> -2, "2.5000001" -> 3). No value when the text is
// no number or the result lies outside the 32-bit range.
std::optional<std::int32_t> roundedToNearest(std::string_view text);

// The text form of a pixel quotient of single precision for lines 5 and 6. A whole value is its
// exact digits, with "-" when negative and never "-0" ("-3", "120", "0"). A fraction is the
// shortest plain decimal, "." as separator and never an exponent, that reads back as the same
// float ("66.666664" for 1000 / 15.f, "-0.1"). So roundedDown of the text is always floor of
// `quotient` when that lies in the 32-bit range. Infinities and NaN have no place on a screen and
// give "0".
std::string formatPixelQuotient(float quotient);

// The menu as the editor composes it: each field is one line's text. A line cannot hold a CR, so
// a field's text stops at its first CR, if it has one; an LF is text like any other.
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

// The bytes writeMenuFile writes for `text`: the text and one more CR LF.
std::string menuFileBytes(std::string text);

// Writes menuFileBytes(text) as the whole file `path` (created or replaced) through the
// platform. False when the file cannot be created or written.
bool writeMenuFile(WholeFiles& files, const std::string& path, const std::string& text);

}  // namespace kav::menufile
