// Message texts built from their pieces. A chain of std::string additions costs code at every
// piece; one call over a list of pieces costs it once, and the editor is held to a size.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace kav::editor {

// The pieces one after the other.
std::string joined(std::initializer_list<std::string_view> pieces);

// Services::messageBox with the title `title` (nullptr: the program's title). The strings the
// box needs are made here, for every message alike, and not at each place that shows one.
int showMessage(Services& sys, const std::string& text, int style = mb::kOkOnly,
                const char* title = nullptr);
int showMessage(Services& sys, const char* text, int style = mb::kOkOnly,
                const char* title = nullptr);

// 1234567 as "1,234,567".
std::string groupedDigits(std::uint64_t number);

}  // namespace kav::editor
