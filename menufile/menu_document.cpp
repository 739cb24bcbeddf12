// The menu document and the programs' policies over it. See menu_document.h.
#include "menufile/menu_document.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "menufile/menu_rules.h"

namespace kav::menufile {

// The order here is the file's line order, and the constructor, startUpHeader, headerLineNumber
// and switchHeaderLines all depend on it. The pointers lead into this very header, so a copied
// header needs its own call.
std::array<MenuLine*, MenuHeader::kLines> MenuHeader::lines() {
  return {&caption, &background, &position, &gap,      &top,
          &left,    &orientation, &exitFlag, &reserved1, &reserved2};
}

std::array<const MenuLine*, MenuHeader::kLines> MenuHeader::lines() const {
  return {&caption, &background, &position, &gap,      &top,
          &left,    &orientation, &exitFlag, &reserved1, &reserved2};
}

// The cursor views the member bytes_, not the parameter, which has already been moved from.
MenuDocument::MenuDocument(std::string bytes) : bytes_(std::move(bytes)) {
  LineCursor cursor(bytes_);
  for (MenuLine* line : header.lines()) {
    // The first line that can't be read ends the header, so absent lines come only at its end and
    // keep their empty text and no value.
    if (!cursor.next(line->text)) break;
    line->present = true;
    line->value = roundedDown(line->text);
    ++headerLines;
  }
  // An offset is kept instead of a cursor, because a view into bytes_ would still point at the old
  // document's text after a copy.
  bodyStart_ = cursor.position();
}

LineCursor MenuDocument::bodyLines() const {
  return LineCursor(std::string_view(bytes_).substr(bodyStart_));
}

std::optional<MenuDocument> readMenuDocument(WholeFiles& files, const std::string& path) {
  std::optional<std::string> bytes = files.readWholeFile(path);
  if (!bytes) return std::nullopt;
  return MenuDocument(std::move(*bytes));
}

namespace {
// One buffer for every line: a line the file lacks keeps what the buffer last held (the last
// line present, or nothing).
MenuHeader withAbsentLinesFilled(MenuHeader header) {
  const MenuLine* last = nullptr;
  for (MenuLine* line : header.lines()) {
    if (line->present) {
      last = line;
      continue;
    }
    line->text = last != nullptr ? last->text : std::string();
    line->value = roundedDown(line->text);
  }
  return header;
}
}  // namespace

MenuHeader startUpHeader(const MenuDocument& document) {
  return withAbsentLinesFilled(document.header);
}

MenuHeader startUpHeader(MenuDocument&& document) {
  return withAbsentLinesFilled(std::move(document.header));
}

// Finds the line by address within one static header, whose contents don't matter:
// &MenuHeader::gap is at index 3, so the result is 4.
int headerLineNumber(MenuLine MenuHeader::*line) {
  static const MenuHeader header;
  const std::array<const MenuLine*, MenuHeader::kLines> lines = header.lines();
  const auto found = std::find(lines.begin(), lines.end(), &(header.*line));
  return static_cast<int>(found - lines.begin()) + 1;
}

std::size_t switchHeaderLines(const MenuDocument& document) {
  const MenuHeader& header = document.header;
  const std::array<const MenuLine*, MenuHeader::kLines> lines = header.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i]->present) return i;
    const bool numberLine =
        std::any_of(std::begin(kNumberLines), std::end(kNumberLines),
                    [&](MenuLine MenuHeader::*number) { return lines[i] == &(header.*number); });
    if (numberLine && !lines[i]->value) return i;
  }
  return lines.size();
}

LauncherButtonList launcherButtonList(const MenuDocument& document) {
  LauncherButtonList list;
  LineCursor cursor = document.bodyLines();
  int number = MenuDocument::kFirstBodyLine - 1;
  std::string line;
  while (cursor.next(line)) {
    ++number;
    // Tested before the limit, so an empty line after 20 full pairs ends the list normally and
    // isn't reported as an extra image.
    if (endsButtonList(line)) {
      list.emptyImageLine = number;
      return list;
    }
    if (list.buttons.size() == static_cast<std::size_t>(kMaxButtons)) {
      list.extraImageLine = number;
      return list;
    }
    ButtonPair pair;
    pair.image = line;
    pair.imageLine = number;
    // An empty link line still counts as a link that is present; only the end of the file leaves
    // the link unset and linkLine at 0.
    if (cursor.next(line)) {
      pair.link = line;
      pair.linkLine = ++number;
    }
    list.buttons.push_back(std::move(pair));
  }
  list.endsAtEndOfFile = true;
  return list;
}

void forEachEditorPair(const MenuDocument& document,
                       const std::function<void(const ButtonPair&)>& visit) {
  LineCursor cursor = document.bodyLines();
  int number = MenuDocument::kFirstBodyLine - 1;
  // One pair is reused for every call, so a visitor must copy what it wants to keep, and the link
  // is reset each round to drop the previous one.
  ButtonPair pair;
  while (cursor.next(pair.image)) {
    pair.imageLine = ++number;
    pair.link.reset();
    pair.linkLine = 0;
    std::string link;
    if (cursor.next(link)) {
      pair.link = std::move(link);
      pair.linkLine = ++number;
    }
    visit(pair);
  }
}

// `kept` limits only the copies, not the count. Three buttons and a closing pair with `kept` 2
// give two pairs, a pairCount of 4 and a buttonCount of 3.
EditorPairs editorPairs(const MenuDocument& document, std::size_t kept) {
  EditorPairs result;
  bool lastImageEmpty = false;
  forEachEditorPair(document, [&](const ButtonPair& pair) {
    if (result.pairs.size() < kept) result.pairs.push_back(pair);
    ++result.pairCount;
    // Overwritten for each pair so that the last one decides, even when it lies beyond `kept` and
    // isn't stored.
    lastImageEmpty = pair.image.empty();
  });
  result.closingPair = result.pairCount > 0 && lastImageEmpty;
  return result;
}

}  // namespace kav::menufile
