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
  // The number in four 16-bit parts, most significant first, divided by 10 part by part for
  // each digit from the last: 32-bit divisions alone (a 64-bit one would bring in the C
  // runtime's division helpers).
  std::uint32_t parts[4] = {static_cast<std::uint32_t>(number >> 48),
                            static_cast<std::uint32_t>(number >> 32) & 0xFFFFu,
                            static_cast<std::uint32_t>(number >> 16) & 0xFFFFu,
                            static_cast<std::uint32_t>(number) & 0xFFFFu};
  std::string digits;
  for (int count = 0;; ++count) {
    std::uint32_t rest = 0;
    for (std::uint32_t& part : parts) {
      const std::uint32_t value = rest << 16 | part;
      part = value / 10;
      rest = value % 10;
    }
    if (count > 0 && count % 3 == 0) digits.insert(digits.begin(), ',');
    digits.insert(digits.begin(), static_cast<char>('0' + rest));
    if ((parts[0] | parts[1] | parts[2] | parts[3]) == 0) return digits;
  }
}

}  // namespace kav::editor
