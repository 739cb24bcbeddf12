#include "editor/nudge_pad.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace kav::editor {

namespace {

constexpr int kInner = 15;  // orange pixels across a cell

// The question mark of the centre cell, 15 x 15, '#' black.
const char* const kQuestionMark[kInner] = {
    "...............",
    ".....#####.....",
    "....##...##....",
    "...##.....##...",
    "...##.....##...",
    ".........##....",
    "........##.....",
    ".......##......",
    "......##.......",
    "......##.......",
    "...............",
    "......##.......",
    "......##.......",
    "...............",
    "...............",
};

struct Point {
  double x;
  double y;
};

// An arrow pointing along +x, centred on the origin, in pixels: a shaft and a head.
const Point kArrow[] = {{-6.0, -2.0}, {0.5, -2.0}, {0.5, -5.5}, {6.5, 0.0},
                        {0.5, 5.5},   {0.5, 2.0},  {-6.0, 2.0}};

bool insidePolygon(const Point* polygon, std::size_t count, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// The 15 x 15 mask of the arrow for the cell at (column, row): true where the arrow's outline
// lies. The arrow points away from the centre cell.
std::vector<bool> arrowOutline(int column, int row) {
  const double dx = column - 1;
  const double dy = row - 1;
  const double angle = std::atan2(dy, dx);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  constexpr std::size_t kPoints = sizeof kArrow / sizeof kArrow[0];
  Point turned[kPoints];
  for (std::size_t i = 0; i < kPoints; ++i) {
    turned[i] = Point{kArrow[i].x * c - kArrow[i].y * s, kArrow[i].x * s + kArrow[i].y * c};
  }
  std::vector<bool> filled(kInner * kInner);
  for (int y = 0; y < kInner; ++y) {
    for (int x = 0; x < kInner; ++x) {
      // Pixel centres, relative to the cell's centre pixel.
      filled[y * kInner + x] = insidePolygon(turned, kPoints, x - 7.0, y - 7.0);
    }
  }
  // The outline: filled pixels with an unfilled (or outside) neighbour above, below or beside.
  std::vector<bool> outline(kInner * kInner);
  auto isFilled = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < kInner && y < kInner && filled[y * kInner + x];
  };
  for (int y = 0; y < kInner; ++y) {
    for (int x = 0; x < kInner; ++x) {
      if (!isFilled(x, y)) continue;
      outline[y * kInner + x] = !isFilled(x - 1, y) || !isFilled(x + 1, y) ||
                                !isFilled(x, y - 1) || !isFilled(x, y + 1);
    }
  }
  return outline;
}

}  // namespace

CellPixels nudgeCellPixels(int index) {
  const int column = index % 3;
  const int row = index / 3;
  const int left = column == 0 ? 1 : 0;  // the outer line, first column only
  const int top = row == 0 ? 1 : 0;
  CellPixels cell;
  cell.width = left + kInner + 1;
  cell.height = top + kInner + 1;
  cell.pixels.assign(static_cast<std::size_t>(cell.width) * cell.height, kNudgeBlack);

  std::vector<bool> mark(kInner * kInner);
  if (index == 4) {
    for (int y = 0; y < kInner; ++y) {
      for (int x = 0; x < kInner; ++x) mark[y * kInner + x] = kQuestionMark[y][x] == '#';
    }
  } else {
    mark = arrowOutline(column, row);
  }
  for (int y = 0; y < kInner; ++y) {
    for (int x = 0; x < kInner; ++x) {
      cell.pixels[static_cast<std::size_t>(top + y) * cell.width + left + x] =
          mark[y * kInner + x] ? kNudgeBlack : kNudgeOrange;
    }
  }
  return cell;
}

}  // namespace kav::editor
