#include "editor/message_text.h"

namespace kav::editor {

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text.append(piece.data(), piece.size());
  return text;
}

int showMessage(Services& sys, const std::string& text, int style, const char* title) {
  return sys.messageBox(text, style,
                        title != nullptr ? std::optional<std::string>(title) : std::nullopt);
}

int showMessage(Services& sys, const char* text, int style, const char* title) {
  return showMessage(sys, std::string(text), style, title);
}

std::string groupedDigits(std::uint64_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

}  // namespace kav::editor
