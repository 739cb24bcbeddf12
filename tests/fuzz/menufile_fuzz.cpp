// Fuzz target for the menu file module: any bytes as a menu file, read as lines and as the menu
// document with each program's policy over it, every line as a number text, and the input's
// bytes as float quotients to format.
//
// libFuzzer runs LLVMFuzzerTestOneInput directly (clang, -DKAV_FUZZ=ON); the ordinary test run
// replays the corpus through it with replay_main.cpp. A broken invariant prints what broke and
// aborts, which both count as a failure.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "menufile/menu_document.h"
#include "menufile/menu_rules.h"
#include "menufile/menufile.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace kav::menufile;

// Long inputs are read whole, but only this many lines go through the slower checks.
constexpr std::size_t kCheckedLines = 256;

// The reader's lines, checked against the bytes: each line is the next stretch of bytes up to a
// CR, and what follows it is the end, a CR LF or a lone CR.
std::vector<std::string> readAndCheckLines(const std::string& bytes) {
  MenuReader reader;
  reader.openBytes(bytes);
  FUZZ_CHECK(reader.isOpen());
  FUZZ_CHECK(reader.atEnd() == bytes.empty());
  std::vector<std::string> lines;
  std::size_t position = 0;
  std::string line;
  while (!reader.atEnd()) {
    FUZZ_CHECK(reader.nextLine(line));
    FUZZ_CHECK(line.find('\r') == std::string::npos);
    FUZZ_CHECK(bytes.compare(position, line.size(), line) == 0);
    position += line.size();
    if (position < bytes.size()) {
      FUZZ_CHECK(bytes[position] == '\r');
      ++position;
      if (position < bytes.size() && bytes[position] == '\n') ++position;
    }
    lines.push_back(line);
  }
  FUZZ_CHECK(position == bytes.size());
  line = "kept";
  FUZZ_CHECK(!reader.nextLine(line));
  FUZZ_CHECK(line == "kept");
  reader.close();
  FUZZ_CHECK(!reader.isOpen() && reader.atEnd());
  return lines;
}

// The document holds the reader's lines: the first ten as its header, the rest as its body; the
// launcher's list and the editor's pairs are the body's lines in pairs, each up to its own end.
void checkDocument(const std::string& bytes, const std::vector<std::string>& lines) {
  const MenuDocument document(bytes);
  const std::size_t held = std::min<std::size_t>(lines.size(), MenuHeader::kLines);
  FUZZ_CHECK(document.headerLines == held);
  const auto header = document.header.lines();
  const MenuHeader startUp = startUpHeader(document);
  const auto startUpLines = startUp.lines();
  for (std::size_t i = 0; i < MenuHeader::kLines; ++i) {
    FUZZ_CHECK(header[i]->present == (i < held));
    FUZZ_CHECK(header[i]->text == (i < held ? lines[i] : std::string()));
    FUZZ_CHECK(header[i]->value == (i < held ? roundedDown(lines[i]) : std::nullopt));
    const std::string kept = held == 0 ? std::string() : lines[std::min(i, held - 1)];
    FUZZ_CHECK(startUpLines[i]->text == kept);
  }
  const std::size_t taken = switchHeaderLines(document);
  FUZZ_CHECK(taken <= held);
  for (std::size_t i = 0; i < taken; ++i) {
    if (i >= 2 && i <= 6) FUZZ_CHECK(header[i]->value.has_value());
  }

  const std::vector<std::string> body(lines.begin() + static_cast<std::ptrdiff_t>(held),
                                      lines.end());
  const LauncherButtonList list = launcherButtonList(document);
  FUZZ_CHECK(list.buttons.size() <= static_cast<std::size_t>(kMaxButtons));
  std::size_t at = 0;
  for (const ButtonPair& pair : list.buttons) {
    FUZZ_CHECK(at < body.size() && pair.image == body[at] && !pair.image.empty());
    FUZZ_CHECK(pair.imageLine == static_cast<int>(held + at + 1));
    FUZZ_CHECK(pair.link.has_value() == (at + 1 < body.size()));
    if (pair.link) FUZZ_CHECK(*pair.link == body[at + 1]);
    at += 2;
  }
  const int nextLine = static_cast<int>(held + at + 1);
  FUZZ_CHECK(list.endsAtEndOfFile == (at >= body.size()));
  FUZZ_CHECK((list.emptyImageLine != 0) == (at < body.size() && body[at].empty()));
  if (list.emptyImageLine != 0) FUZZ_CHECK(list.emptyImageLine == nextLine);
  FUZZ_CHECK((list.extraImageLine != 0) == (at < body.size() && !body[at].empty()));
  if (list.extraImageLine != 0) FUZZ_CHECK(list.extraImageLine == nextLine);

  const EditorPairs editor = editorPairs(document, static_cast<std::size_t>(kMaxButtons));
  FUZZ_CHECK(editor.pairCount == (body.size() + 1) / 2);
  FUZZ_CHECK(editor.pairs.size() == std::min<std::size_t>(editor.pairCount, kMaxButtons));
  FUZZ_CHECK(editor.closingPair == (!body.empty() && body[(body.size() - 1) / 2 * 2].empty()));
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The three conversions agree with each other, and with strtod on texts made only of the
// characters of the number syntax, whose full-text acceptance is then the same. A comma reads
// as a point.
void checkNumberText(const std::string& text) {
  const std::optional<std::int32_t> down = roundedDown(text);
  const std::optional<std::int32_t> nearest = roundedToNearest(text);
  const std::optional<bool> isZero = numberEquals(text, 0);
  const bool isNumber = isZero.has_value();

  if (text.find(',') != std::string::npos) {
    std::string withPoints = text;
    std::replace(withPoints.begin(), withPoints.end(), ',', '.');
    FUZZ_CHECK(roundedDown(withPoints) == down && roundedToNearest(withPoints) == nearest &&
               numberEquals(withPoints, 0) == isZero);
    checkNumberText(withPoints);
    return;
  }

  if (!isNumber) {
    FUZZ_CHECK(!down && !nearest);
    FUZZ_CHECK(!numberEquals(text, 1) && !numberEquals(text, -1));
  }
  if (down) {
    const std::optional<bool> whole = numberEquals(text, *down);
    FUZZ_CHECK(whole.has_value());
    if (*whole) {
      FUZZ_CHECK(nearest == down);
    } else {
      FUZZ_CHECK(!nearest || *nearest == *down || *nearest - 1 == *down);
      if (*down < std::numeric_limits<std::int32_t>::max()) {
        FUZZ_CHECK(numberEquals(text, *down + 1) == false);
      }
    }
  }
  if (nearest) FUZZ_CHECK(isNumber);
  if (isZero == true) FUZZ_CHECK(down == 0 && nearest == 0);

  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  const std::string trimmed = text.substr(begin, end - begin);
  if (trimmed.empty() || trimmed.size() > 40 ||
      trimmed.find_first_not_of("0123456789+-.eE") != std::string::npos) {
    return;
  }
  char* parsedEnd = nullptr;
  const double value = std::strtod(trimmed.c_str(), &parsedEnd);
  const bool strtodTookAll = parsedEnd == trimmed.c_str() + trimmed.size();
  FUZZ_CHECK(isNumber == strtodTookAll);
  if (!strtodTookAll) return;
  if (std::fabs(value) > 3e9) FUZZ_CHECK(!down && !nearest);
  // Away from whole numbers and halves, double precision decides the same way.
  const double fraction = value - std::floor(value);
  if (std::fabs(value) < 1e9 && fraction > 1e-6 && fraction < 1 - 1e-6 &&
      std::fabs(fraction - 0.5) > 1e-6) {
    FUZZ_CHECK(down == static_cast<std::int32_t>(std::floor(value)));
    FUZZ_CHECK(nearest == static_cast<std::int32_t>(std::lround(value)));
  }
}

// A pixel quotient's text is plain, reads back as the same float, and rounds down to its pixel.
void checkQuotient(float quotient) {
  const std::string text = formatPixelQuotient(quotient);
  if (!std::isfinite(quotient)) {
    FUZZ_CHECK(text == "0");
    return;
  }
  FUZZ_CHECK(!text.empty() && text.find_first_not_of("-.0123456789") == std::string::npos);
  FUZZ_CHECK(text != "-0");
  FUZZ_CHECK(std::strtof(text.c_str(), nullptr) == quotient);
  const double floorValue = std::floor(static_cast<double>(quotient));
  if (quotient == floorValue) {
    FUZZ_CHECK(text.find('.') == std::string::npos);
  } else {
    FUZZ_CHECK(text.find('.') != std::string::npos && text.back() != '0');
  }
  if (floorValue >= -2147483648.0 && floorValue <= 2147483647.0) {
    FUZZ_CHECK(roundedDown(text) == static_cast<std::int32_t>(floorValue));
  } else {
    FUZZ_CHECK(!roundedDown(text));
  }
}

// The lines as a menu: composed and read back, every field comes back on its own line, then the
// closing line and the one the write adds.
void checkComposedMenu(const std::vector<std::string>& lines) {
  std::vector<std::string> fields(lines.begin(),
                                  lines.begin() + std::min(lines.size(), kCheckedLines));
  if (fields.size() < 10) fields.resize(10);
  if (fields.size() % 2 != 0) fields.emplace_back();
  MenuText menu;
  std::string* header[] = {&menu.caption,     &menu.background, &menu.position, &menu.gap,
                           &menu.top,         &menu.left,       &menu.orientation,
                           &menu.exitFlag,    &menu.reserved1,  &menu.reserved2};
  for (std::size_t i = 0; i < 10; ++i) *header[i] = fields[i];
  for (std::size_t i = 10; i < fields.size(); i += 2) {
    menu.buttons.emplace_back(fields[i], fields[i + 1]);
  }
  std::vector<std::string> expected = fields;
  expected.emplace_back();
  expected.emplace_back();
  FUZZ_CHECK(readAndCheckLines(composeMenu(menu) + "\r\n") == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = readAndCheckLines(bytes);
  checkDocument(bytes, lines);
  for (std::size_t i = 0; i < lines.size() && i < kCheckedLines; ++i) checkNumberText(lines[i]);
  checkComposedMenu(lines);
  for (std::size_t at = 0; at + sizeof(float) <= size && at < 64 * sizeof(float);
       at += sizeof(float)) {
    float quotient;
    std::memcpy(&quotient, data + at, sizeof quotient);
    checkQuotient(quotient);
  }
  return 0;
}
