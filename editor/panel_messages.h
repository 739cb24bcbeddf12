// Pieces of the panel's message boxes that its source files share.
#pragma once

namespace kav::editor {

// The line break inside a message box's text and a text box's multi-line text.
inline constexpr const char* kLineBreak = "\r\n";

// The second button of a message box is its default: Enter answers No.
inline constexpr int kDefaultButton2 = 256;

}  // namespace kav::editor
