// The checker's findings, and what every stage of it needs. See checker.h.
#include "tools/kavcheck/checker.h"

#include <algorithm>

namespace kav::kavcheck::checking {

std::string launcherSays(const char* text) { return std::string("\"") + text + "\""; }
std::string launcherSays(const char* start, const char* end) {
  return std::string("\"") + start + "..." + end + "\"";
}

std::string inQuotes(std::string_view text, std::size_t limit) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown = "\"";
  const std::size_t length = std::min(text.size(), limit);
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0x0F];
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (text.size() > length) shown += "...";
  return shown + "\"";
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool hasDriveLetter(const std::string& path) {
  return path.size() >= 2 && isLetter(path[0]) && path[1] == ':';
}

std::string whyMissing(const Resolved& resolved) {
  if (!resolved.notAFile.empty()) return " (" + resolved.notAFile + ", not a file)";
  if (resolved.neverFound == 0) return std::string();
  return std::string(" (it holds ") + resolved.neverFound +
         ", which no file name on Windows can hold)";
}

std::string parentOf(const std::string& discPath, const LeadBytePredicate& leadBytes) {
  const std::size_t last = lastCharacterIn(discPath, "\\", leadBytes);
  return last == std::string::npos ? std::string() : discPath.substr(0, last);
}

void Checker::add(Check check, const std::string& file, int line, const std::string& message) {
  report_.findings.push_back(finding(check, file, line, message));
}

void Checker::add(Check check, Severity severity, const std::string& file, int line,
                  const std::string& message) {
  Finding made = finding(check, file, line, message);
  made.severity = severity;
  report_.findings.push_back(made);
}

Finding Checker::finding(Check check, const std::string& file, int line,
                         const std::string& message) {
  const CheckInfo& info = checkInfo(check);
  return Finding{info.severity, file, line, info.name, message};
}

bool Checker::undecided(const Resolved& found, const std::string& file, int line,
                        const std::string& what) {
  if (found.unreadable.empty()) return false;
  add(Check::Unreadable, file, line, what + " is not checked: " + found.unreadable);
  return true;
}

std::optional<std::string> Checker::readFile(const Resolved& found, const std::string& file,
                                             int line, const std::string& what) {
  std::string failure;
  std::optional<std::string> bytes = DiscFolder::read(found.native, kMaxFileBytes, &failure);
  if (!bytes) {
    add(Check::Unreadable, file, line,
        what + " cannot be read (" + failure + "), so it is not checked");
  }
  return bytes;
}

std::string Checker::shownName(const std::string& windowsPath) const {
  const std::string prefix = disc_.windowsPath(programDirectory_) + "\\";
  if (startsWithIgnoringCase(windowsPath, prefix)) return windowsPath.substr(prefix.size());
  return windowsPath;
}

std::string Checker::consequence(const Readers& readers, const std::string& atStartUp,
                                 const std::string& onSwitch) {
  std::string text;
  if (readers.startUp) text = "at start-up " + atStartUp;
  if (!readers.switchTo) return text;
  if (!text.empty()) text += "; ";
  return text + "a switch to this menu " + onSwitch;
}

}  // namespace kav::kavcheck::checking
