// The AutoRun file's reader. See autorun_inf.h.
#include "tools/kavcheck/autorun_inf.h"

#include <cstddef>
#include <vector>

namespace kav::kavcheck {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

bool sameName(const std::string& name, const char* lowerName) {
  const std::string_view wanted(lowerName);
  if (name.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != wanted[i]) return false;
  }
  return true;
}

std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

}  // namespace

AutorunInf parseAutorunInf(std::string_view bytes) {
  AutorunInf inf;
  bool inAutorun = false;
  bool hasShellExecute = false;
  std::string shellExecuteKey;
  std::string shellExecute;
  int shellExecuteLine = 0;
  const std::vector<std::string_view> lines = splitLines(bytes);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string line = trimmed(lines[index]);
    const int number = static_cast<int>(index + 1);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      const std::string name = trimmed(std::string_view(line).substr(
          1, close == std::string::npos ? std::string::npos : close - 1));
      inAutorun = sameName(name, "autorun");
      if (inAutorun) inf.hasSection = true;
      continue;
    }
    if (!inAutorun) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = trimmed(std::string_view(line).substr(0, equals));
    std::string value = trimmed(std::string_view(line).substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (sameName(key, "open") && !inf.hasOpen) {
      inf.hasOpen = true;
      inf.openKey = key;
      inf.open = value;
      inf.openLine = number;
    } else if (sameName(key, "shellexecute") && !hasShellExecute) {
      hasShellExecute = true;
      shellExecuteKey = key;
      shellExecute = value;
      shellExecuteLine = number;
    }
  }
  if (!inf.hasOpen && hasShellExecute) {
    inf.hasOpen = true;
    inf.openKey = shellExecuteKey;
    inf.open = shellExecute;
    inf.openLine = shellExecuteLine;
  }
  return inf;
}

AutorunCommand splitAutorunCommand(const std::string& command) {
  const std::string text = trimmed(command);
  AutorunCommand split;
  std::size_t rest = 0;
  if (!text.empty() && text[0] == '"') {
    const std::size_t close = text.find('"', 1);
    split.program = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    rest = close == std::string::npos ? text.size() : close + 1;
  } else {
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) ++end;
    split.program = text.substr(0, end);
    rest = end;
  }
  split.arguments = trimmed(std::string_view(text).substr(rest));
  return split;
}

}  // namespace kav::kavcheck
