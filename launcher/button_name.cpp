#include "launcher/button_name.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "formats/ansi_chars.h"
#include "menufile/menu_document.h"
#include "menufile/menu_rules.h"
#include "menufile/menufile.h"

namespace kav::launcher {

namespace {

constexpr const char* kCloseName = "Close";
constexpr const char* kUnnamedButton = "Button";

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (asciiLower(text[i]) != start[i]) return false;
  }
  return true;
}

bool isAddress(const std::string& link) {
  // "://" and the two starts are ASCII, and no trail byte of a double-byte code page is ":", "/"
  // or a letter at the very start of the link, so a byte search is exact here.
  return link.find("://") != std::string::npos || startsWithIgnoringCase(link, "www.") ||
         startsWithIgnoringCase(link, "mailto:");
}

// The last name of `path` ("\docs\Manual.pdf" -> "Manual.pdf", "%docs\" -> "docs"), and whether
// it names a folder (the path ended in a separator). Empty when the path holds no name.
std::string lastName(std::string_view path, const LeadBytePredicate& isLeadByte, bool& folder) {
  folder = false;
  // Separators at the end make the path a folder's. They are looked for by whole characters,
  // so the trail byte "\" of a last two-byte character is none.
  std::size_t end = path.size();
  for (;;) {
    const std::size_t last = lastCharacterIn(path.substr(0, end), "\\/", isLeadByte);
    if (last == std::string_view::npos || last + 1 != end) break;
    end = last;
    folder = true;
  }
  const std::string_view kept = path.substr(0, end);
  const std::size_t separator = lastCharacterIn(kept, "\\/:", isLeadByte);
  return std::string(separator == std::string_view::npos ? kept : kept.substr(separator + 1));
}

// `name` without its extension: the part before its last ".", unless that leaves nothing.
std::string withoutExtension(const std::string& name, const LeadBytePredicate& isLeadByte) {
  const std::size_t dot = lastCharacterIn(name, ".", isLeadByte);
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

std::string subMenuName(const std::string& link, Services& sys,
                        const LeadBytePredicate& isLeadByte) {
  const std::optional<menufile::MenuDocument> menu =
      menufile::readMenuDocument(sys, sys.programDirectory() + "\\" + link);
  if (menu && menu->header.caption.present && isSpeakableCaption(menu->header.caption.text)) {
    return menu->header.caption.text;
  }
  bool folder = false;
  const std::string name = withoutExtension(lastName(link, isLeadByte, folder), isLeadByte);
  return name.empty() ? link : name;
}

}  // namespace

bool isSpeakableCaption(const std::string& caption) {
  return caption.find_first_not_of(" \t") != std::string::npos;
}

namespace {

std::string nameFromLink(const std::string& link, Services& sys,
                         const LeadBytePredicate& isLeadByte) {
  // The same order as the click: the "%" rule first, then the sub-menu test on its result.
  const std::string expanded =
      menufile::expandProgramDirectory(link, sys.programDirectory(), isLeadByte);
  if (menufile::isSubMenuLink(expanded, isLeadByte)) return subMenuName(link, sys, isLeadByte);
  if (isAddress(link)) return link;
  bool folder = false;
  std::string name = lastName(expanded, isLeadByte, folder);
  if (!folder) name = withoutExtension(name, isLeadByte);
  return name;
}

}  // namespace

std::string buttonName(const std::string& link, const std::string& picture, Services& sys) {
  if (link.empty()) return kCloseName;
  const LeadBytePredicate isLeadByte = leadBytesOf(sys);
  const std::string name = nameFromLink(link, sys, isLeadByte);
  if (isSpeakableCaption(name)) return name;
  bool folder = false;
  const std::string pictureName = lastName(picture, isLeadByte, folder);
  return isSpeakableCaption(pictureName) ? pictureName : kUnnamedButton;
}

}  // namespace kav::launcher
