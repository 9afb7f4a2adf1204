// What changed since the frame last shown, so the window redraws only that.
#pragma once

#include <cstdint>
#include <vector>

#include "console/console.h"

namespace hosts {

struct ChangedRect {
  int x, y, w, h;
};

// The window keeps no copy of the frame it shows (the console's frame
// changes in place): a 64-bit hash of each stretch of CHUNK pixels of
// every row says whether the stretch changed, at 1/8 of a byte a pixel. A
// change could pass unseen once in 2^64 changed stretches.
//
// take() gives the parts of `next` that differ from the frame noted last:
// runs of changed rows, each as wide as the changed stretches in it. Runs
// apart by fewer than JOIN_ROWS unchanged rows are one (a line of text
// changes in a few rows of its cell), and more than MAX_RECTS runs are
// their bounding box. All of it the first time and after a change of
// shades, none when the frames are the same; `next` is noted as shown.
constexpr int CHUNK = 64;
constexpr int JOIN_ROWS = 8;
constexpr size_t MAX_RECTS = 16;
class FrameChanges {
 public:
  std::vector<ChangedRect> take(const console::Frame& next);
  // Notes `frame` as shown whole.
  void note(const console::Frame& frame);

 private:
  static_assert(console::WIDTH % CHUNK == 0 && CHUNK % 8 == 0, "whole stretches of whole words");
  static constexpr int CHUNKS = console::WIDTH / CHUNK;
  std::vector<std::uint64_t> hashes_;                      // CHUNKS a row; empty before the first frame
  console::Palette shades_ = console::Palette::SPECIFIED;  // of the frame noted last
};

}  // namespace hosts
