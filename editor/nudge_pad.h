// The pictures of the nudge pad: nine orange cells in a 3 x 3 square, each with a black outline
// arrow pointing where it moves the first button, the centre cell with a question mark.
//
// Cell k (k = 3 x row + column, from the top left) is 15 x 15 orange pixels inside black lines
// one pixel wide: every cell carries the line at its right and bottom edge, and the cells of the
// first column and row also the outer line at their left and top edge. So the columns are 17,
// 16 and 16 pixels wide and the rows 17, 16 and 16 pixels tall, and together they tile 49 x 49
// pixels with single lines between the cells.
#pragma once

#include <cstdint>
#include <vector>

namespace kav::editor {

inline constexpr std::uint32_t kNudgeOrange = 0xFFCC00;
inline constexpr std::uint32_t kNudgeBlack = 0x000000;

struct CellPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows from the top
  std::uint32_t at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

// Cell `index` (0 to 8) of the pad.
CellPixels nudgeCellPixels(int index);

}  // namespace kav::editor
