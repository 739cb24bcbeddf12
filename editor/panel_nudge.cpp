// The nudge pad's handlers: the mouse on its nine cells with the repeat of Timer1, and its keys.
// Its pictures are in nudge_pad.cpp.
#include <cstdint>
#include <string>

#include "editor/message_text.h"
#include "editor/panel.h"
#include "editor/panel_messages.h"

namespace kav::editor {

namespace {

// The step of each nudge arrow in pixels: right and down are positive.
struct Step {
  int dx;
  int dy;
};
constexpr Step kNudgeSteps[9] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                 {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

// The ticks after the first one that pass without a step.
constexpr std::int16_t kLastPausedTick = 9;

}  // namespace

void Panel::Nudge_MouseDown(int index, int, int, Twips, Twips) {
  Nudge[index].setBorderStyle(1);
  Indexnudge = index;
  ticksSincePress_ = 0;
  Timer1.setInterval(40);
  if (index == 4) {
    hintsOpen_ = true;
    showHandyHints();
    hintsOpen_ = false;
    Nudge[4].setBorderStyle(0);
  }
}

void Panel::showHandyHints() {
  // The keys' steps are those of Frame1_KeyDown here and of the preview's Ctrl+arrows.
  static_assert(kBigKeyStep == 10, "the hint says ten pixels");
  showMessage(sys_,
              "If you hold the arrows down the button will continue to move.\r\n"
              "You can also move the buttons directly on the form,\r\n"
              "by clicking and dragging the topmost button.\r\n\r\n"
              "By keys: on this pad the arrow keys move the first button\r\n"
              "one pixel, Shift+arrows ten pixels. On the preview (F6)\r\n"
              "Ctrl+arrows move it one pixel, Ctrl+Shift+arrows ten.",
              mb::kInformation, "Handy Hints");
}

void Panel::Frame1_KeyDown(int keyCode, int shift) {
  if ((shift & key::kAltMask) != 0) return;
  if (keyCode == key::kReturn || keyCode == key::kSpace) {
    showHandyHints();  // the centre cell's job
    return;
  }
  const int pixels = (shift & key::kShiftMask) != 0 ? kBigKeyStep : 1;
  NudgeByKey(keyCode, pixels);
}

bool Panel::NudgeByKey(int keyCode, int pixels) {
  int dx = 0;
  int dy = 0;
  switch (keyCode) {
    case key::kLeft:
      dx = -pixels;
      break;
    case key::kRight:
      dx = pixels;
      break;
    case key::kUp:
      dy = -pixels;
      break;
    case key::kDown:
      dy = pixels;
      break;
    default:
      return false;
  }
  if (!hasPreview()) return true;
  MoveFirstButton(menu.firstLeft + dx * sys_.twipsPerPixelX(),
                  menu.firstTop + dy * sys_.twipsPerPixelY());
  // The other buttons line up after it as on the pad's release; each key is one undo step.
  RefreshPreview();
  MenuChanged();
  return true;
}

void Panel::Nudge_MouseUp(int index, int, int, Twips, Twips) {
  // The press on the centre cell goes on, moving nothing, until the next release on the pad.
  if (hintsOpen_) return;
  Timer1.setInterval(0);
  // A tap shorter than the first tick still moves the button: every press makes a step.
  if (ticksSincePress_ == 0) nudgeStep(Indexnudge);
  Nudge[index].setBorderStyle(0);
  RefreshPreview();
  L = 0;
  // One press, however long held, is one undo step.
  MenuChanged();
}

void Panel::Timer1_Timer() {
  // L stops counting once it is past the pause: however long the hold, it never overflows.
  if (L <= kLastPausedTick) ++L;
  if (ticksSincePress_ < 1) ++ticksSincePress_;
  if (L >= 2 && L <= kLastPausedTick) return;
  nudgeStep(Indexnudge);
}

void Panel::nudgeStep(int index) {
  if (index < 0 || index > 8) return;
  const Step step = kNudgeSteps[index];
  MoveFirstButton(menu.firstLeft + step.dx * sys_.twipsPerPixelX(),
                  menu.firstTop + step.dy * sys_.twipsPerPixelY());
}

}  // namespace kav::editor
