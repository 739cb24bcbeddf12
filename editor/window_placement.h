// Where the editor puts its windows (the panel and the preview) on the screen.
#pragma once

#include <algorithm>

#include "platform/services.h"
#include "platform/twips.h"

namespace kav::editor {

// The top left corner of a window of the editor, twips.
struct EditorWindowPlace {
  Twips left = 0;
  Twips top = 0;
};

// The place a window of the editor takes when it asks for `wanted`: moved right and down as far
// as needed so that it never lies above the top of the work area or left of its left edge, so
// that its title bar, by which it is moved, stays on the screen. A window taller than the work
// area therefore starts at its top, and one wider than it at its left edge. The right and
// bottom edges are not limited: a window that does not fit reaches past them.
inline EditorWindowPlace keepOnWorkArea(EditorWindowPlace wanted, const TwipsRect& workArea) {
  return EditorWindowPlace{std::max(wanted.left, workArea.left),
                           std::max(wanted.top, workArea.top)};
}

}  // namespace kav::editor
