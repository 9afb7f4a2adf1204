#include "hosts/window/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace hosts {

// The console's names this host uses.
using console::Frame;
using console::HEIGHT;
using console::WIDTH;

std::vector<ChangedRect> changed_rects(const Frame& shown, const Frame& next) {
  std::vector<ChangedRect> rects;
  int last_changed = -JOIN_ROWS - 1;  // the last changed row of the run in rects.back()
  for (int y = 0; y < HEIGHT; ++y) {
    const std::uint8_t* a = shown.pixels.data() + static_cast<size_t>(y) * WIDTH;
    const std::uint8_t* b = next.pixels.data() + static_cast<size_t>(y) * WIDTH;
    if (std::memcmp(a, b, WIDTH) == 0) continue;
    int x0 = 0, x1 = WIDTH - 1;
    while (a[x0] == b[x0]) ++x0;
    while (a[x1] == b[x1]) --x1;
    if (y - last_changed <= JOIN_ROWS) {
      ChangedRect& r = rects.back();
      const int right = std::max(r.x + r.w, x1 + 1);
      r.x = std::min(r.x, x0);
      r.w = right - r.x;
      r.h = y + 1 - r.y;
    } else {
      rects.push_back({x0, y, x1 + 1 - x0, 1});
    }
    last_changed = y;
  }
  if (rects.size() > MAX_RECTS) {
    ChangedRect box = rects.front();
    int right = box.x + box.w;
    for (const ChangedRect& r : rects) {
      box.x = std::min(box.x, r.x);
      right = std::max(right, r.x + r.w);
    }
    box.w = right - box.x;
    box.h = rects.back().y + rects.back().h - box.y;
    rects.assign(1, box);
  }
  return rects;
}

}  // namespace hosts
