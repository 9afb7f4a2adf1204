// What changed between two frames, so the window redraws only that.
#pragma once

#include <vector>

#include "console/console.h"

namespace hosts {

struct ChangedRect {
  int x, y, w, h;
};

// The parts of `next` that differ from `shown`: runs of changed rows, each
// as wide as the changes in it. Runs apart by fewer than JOIN_ROWS
// unchanged rows are one (a line of text changes in a few rows of its
// cell), and more than MAX_RECTS runs are their bounding box. None when the
// frames are the same.
constexpr int JOIN_ROWS = 8;
constexpr size_t MAX_RECTS = 16;
std::vector<ChangedRect> changed_rects(const console::Frame& shown, const console::Frame& next);

}  // namespace hosts
