#include "platform/win32/portable/ansi_text.h"

namespace kav::win32 {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// "X:" itself, or the long-path form "\\?\X:".
bool isDriveSpec(const std::string& text) {
  const auto driveAt = [&text](std::size_t i) {
    const char letter = text[i];
    return ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) &&
           text[i + 1] == ':';
  };
  if (text.size() == 2) return driveAt(0);
  if (text.size() == 6 && text.compare(0, 4, "\\\\?\\") == 0) return driveAt(4);
  return false;
}

}  // namespace

std::string argumentsOfCommandLine(const std::string& commandLine) {
  std::size_t i = 0;
  if (!commandLine.empty() && commandLine[0] == '"') {
    const std::size_t closing = commandLine.find('"', 1);
    i = closing == std::string::npos ? commandLine.size() : closing + 1;
  } else {
    while (i < commandLine.size() && !isBlank(commandLine[i])) ++i;
  }
  while (i < commandLine.size() && isBlank(commandLine[i])) ++i;
  return commandLine.substr(i);
}

std::string directoryOfPath(const std::string& path, const LeadBytePredicate& isLeadByte) {
  const std::size_t lastSeparator = lastCharacterIn(path, "\\/", isLeadByte);
  if (lastSeparator == std::string::npos) {
    if (path.size() >= 2 && isDriveSpec(path.substr(0, 2))) return path.substr(0, 2);
    return ".";
  }
  std::string directory = path.substr(0, lastSeparator);
  // The root keeps its "\": "D:\" and "\" name the root, "D:" and "" would not.
  if (directory.empty() || isDriveSpec(directory)) directory = path.substr(0, lastSeparator + 1);
  return directory;
}

bool containsWildcard(const std::string& path) {
  return path.find_first_of("*?<>\"") != std::string::npos;
}

}  // namespace kav::win32
