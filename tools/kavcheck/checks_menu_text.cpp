// kavcheck's checks of a menu's text. See checker.h.
#include "tools/kavcheck/checker.h"

#include "tools/kavcheck/utf8.h"

namespace kav::kavcheck::checking {

MenuLines readMenuLines(std::string bytes) {
  menufile::MenuDocument document(std::move(bytes));
  MenuLines menu;
  menu.headerLines = document.headerLines;
  menufile::LauncherButtonList list = menufile::launcherButtonList(document);
  menu.buttons = std::move(list.buttons);
  menu.extraImageLine = list.extraImageLine;
  menu.emptyImageLine = list.emptyImageLine;
  if (menu.emptyImageLine != 0) {
    // The editor reads on in pairs: the empty image line and the line after it are one pair.
    menufile::forEachEditorPair(document, [&menu](const menufile::ButtonPair& pair) {
      if (pair.imageLine < menu.emptyImageLine) return;
      if (!pair.image.empty() || (pair.link && !pair.link->empty())) ++menu.buttonsAfterEnd;
    });
  }
  // Last: the header's lines are taken from the document, not copied.
  menu.header = menufile::startUpHeader(std::move(document));
  return menu;
}

void Checker::checkUtf8(const std::string& bytes, const std::string& file) {
  const std::string codePage = disc_.codePage().name();
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    const std::size_t end = bytes.find_first_of("\r\n");
    add(Check::Utf8Menu, file, 1,
        "the file starts with the byte-order mark of UTF-8: the launcher reads every byte as a "
        "character of " + codePage + ", so the caption reads " +
            inQuotes(bytes.substr(0, end)) + " and no name with a letter beyond A to Z is "
            "found; save the menu in the ANSI code page (ANSI in Notepad)");
    return;
  }
  int line = 1;
  for (std::size_t start = 0; start < bytes.size(); ++line) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    // A view, not a copy: a line may be most of a large file.
    std::string_view text = std::string_view(bytes).substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    start = end + 1;
    // UTF-8 letters: every byte above 0x7F in a whole sequence of UTF-8, and at least one.
    bool holdsHigh = false;
    bool utf8 = true;
    for (std::size_t at = 0; at < text.size() && utf8;) {
      if (static_cast<unsigned char>(text[at]) >= 0x80) holdsHigh = true;
      if (!nextUtf8(text, &at)) utf8 = false;
    }
    if (!holdsHigh || !utf8) continue;
    add(Check::Utf8Menu, file, line,
        "line " + std::to_string(line) + " holds letters of UTF-8, which the launcher reads as "
            "characters of " + codePage + ": " + inQuotes(text) +
            "; save the menu in the ANSI code page (ANSI in Notepad)");
    return;
  }
}

bool Checker::checkHeader(const MenuLines& menu, const Readers& readers,
                          const std::string& file) {
  if (menu.headerLines < kHeaderLines) {
    const int held = static_cast<int>(menu.headerLines);
    add(Check::HeaderCutShort, file, held,
        "the file ends after " + std::to_string(held) + " of the " +
            std::to_string(kHeaderLines) + " header lines: " +
            consequence(readers, "each missing line takes the text of the line before it and no "
                        "button is shown",
                        "stops at line " + std::to_string(held + 1) + ", part-way"));
    if (!readers.startUp) return false;
  }
  // The header as start-up takes it: a missing line keeps the text of the line before it.
  const menufile::MenuHeader& header = menu.header;
  struct NumberLine {
    menufile::MenuLine menufile::MenuHeader::*line;
    const char* what;
    const char* atStartUp;
  };
  const NumberLine numberLines[] = {
      {&menufile::MenuHeader::position, "the window's position", "the window is centred"},
      {&menufile::MenuHeader::gap, "the gap between buttons", "the gap is 0"},
      {&menufile::MenuHeader::top, "the first button's top", "the first button's top is 0"},
      {&menufile::MenuHeader::left, "the first button's left", "the first button's left is 0"},
      {&menufile::MenuHeader::orientation, "the orientation", "the buttons form a column"},
  };
  static_assert(std::size(numberLines) == std::size(menufile::kNumberLines),
                "a sentence for each number line");
  for (const auto member : menufile::kNumberLines) {
    const NumberLine* described = std::find_if(
        std::begin(numberLines), std::end(numberLines),
        [member](const NumberLine& number) { return number.line == member; });
    const menufile::MenuLine& line = header.*member;
    const int number = menufile::headerLineNumber(member);
    if (line.value) continue;
    if (static_cast<std::size_t>(number) > menu.headerLines) continue;  // the header cut short
    add(Check::NoNumber, worse(readers), file, number,
        "line " + std::to_string(number) + ", " + described->what +
            ", has no number value (" + inQuotes(line.text) + "): " +
            consequence(readers, described->atStartUp, "stops here, part-way"));
  }
  if (header.exitFlag.present && !menufile::numberEquals(header.exitFlag.text, 1)) {
    add(Check::ExitFlagNoNumber, file, menufile::headerLineNumber(&menufile::MenuHeader::exitFlag),
        "line 8, the exit flag, is no number (" + inQuotes(header.exitFlag.text) +
            "): the launcher ends after every link it opens, as with 1");
  }
  return true;
}

void Checker::checkNul(const std::string& written, const std::string& file, int line) {
  const std::string_view read = nameAnsiCallsRead(written);
  if (read.size() == written.size()) return;
  add(Check::NameHoldsNul, file, line,
      "line " + std::to_string(line) + " holds a NUL byte: Windows reads the name only up to "
          "it, as " + inQuotes(read));
}

void Checker::checkListEnd(const MenuLines& menu, const Readers& readers,
                           const std::string& file) {
  if (menu.extraImageLine != 0) {
    add(Check::TooManyButtons, file, menu.extraImageLine,
        "a 21st image line: the launcher says " +
            launcherSays(menufile::says::kTwentyButtonsStart) + " and ends");
  }
  if (menu.emptyImageLine != 0 && menu.buttonsAfterEnd > 0) {
    add(Check::ListCutShort, file, menu.emptyImageLine,
        "an empty image line ends the button list here: " +
            std::to_string(menu.buttonsAfterEnd) + " more button" +
            (menu.buttonsAfterEnd == 1 ? "" : "s") +
            " after it (as the editor reads the file) " +
            (menu.buttonsAfterEnd == 1 ? "is" : "are") + " never shown");
  }
  if (menu.headerLines == kHeaderLines && menu.buttons.empty() && menu.extraImageLine == 0) {
    add(Check::NoButtons, file, 0,
        "no buttons: " +
            consequence(readers,
                        "the menu shows its background alone, and only Alt+F4 closes it",
                        "is a dead end: no button leads back or closes the menu, only Alt+F4"));
  }
}

}  // namespace kav::kavcheck::checking
