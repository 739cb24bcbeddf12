// Pieces of the panel's message boxes that its source files share.
#pragma once

namespace kav::editor {

// The second button of a message box is its default: Enter answers No.
inline constexpr int kDefaultButton2 = 256;
// Yes, No and Cancel buttons, and Cancel's answer.
inline constexpr int kYesNoCancel = 3;
inline constexpr int kResultCancel = 2;

}  // namespace kav::editor
