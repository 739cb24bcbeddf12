// Pieces of the panel's message boxes that its source files share.
#pragma once

namespace kav::editor {

// The second button of a message box is its default: Enter answers No.
inline constexpr int kDefaultButton2 = 256;
// Why a menu file's name is questioned (the link box, WRITE's INI File Name).
inline constexpr const char* kSubMenuNameRule =
    "The launcher opens a menu file as a menu only when its name begins with \"auto\" and ends "
    "in \".ini\":\r\n";
// The screen places by where they put the menu, by position code (0 the centre): their
// option buttons' names for a reader.
inline constexpr const char* kPlaceNames[] = {"Centre", "Top left", "Top right", "Bottom left",
                                              "Bottom right"};
// Yes, No and Cancel buttons, and Cancel's answer.
inline constexpr int kYesNoCancel = 3;
inline constexpr int kResultCancel = 2;

}  // namespace kav::editor
