#include <cmath>

#include "console/console.h"
#include "console/raster/raster.h"

namespace console::raster {

// Markers are filled discs: a ring two pixels across is hard to see.
void disc(Pixels& px, float x, float y, float radius, int color) {
  long cx, cy, r;
  if (!to_pixel(x, cx) || !to_pixel(y, cy) || !to_pixel(radius, r)) return;
  if (r < 0) r = -r;
  if (r > WIDTH + HEIGHT) r = WIDTH + HEIGHT;
  const auto c = static_cast<std::uint8_t>(color & 15);
  for (long dy = -r; dy <= r; ++dy) {
    const long py = cy + dy;
    if (py < 0 || py >= HEIGHT) continue;
    for (long dx = -r; dx <= r; ++dx) {
      const long qx = cx + dx;
      if (qx < 0 || qx >= WIDTH) continue;
      if (dx * dx + dy * dy <= r * r + r) px[static_cast<size_t>(py) * WIDTH + qx] = c;
    }
  }
}

}  // namespace console::raster
