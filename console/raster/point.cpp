#include <cmath>

#include "console/raster/raster.h"

namespace console::raster {

bool to_pixel(float v, long& out) {
  if (!std::isfinite(v)) return false;
  // Clamp before converting so huge values stay representable.
  const double d = std::floor(static_cast<double>(v) + 0.5);
  out = static_cast<long>(d < -1e6 ? -1e6 : d > 1e6 ? 1e6 : d);
  return true;
}

void point(Pixels& px, float x, float y, int color) { point_to(into(px), x, y, color); }

}  // namespace console::raster
