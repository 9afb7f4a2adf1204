#include <cmath>

#include "console/console.h"
#include "console/raster/raster.h"

namespace console::raster {

bool to_pixel(float v, long& out) {
  if (!std::isfinite(v)) return false;
  // Clamp before converting so huge values stay representable.
  const double d = std::floor(static_cast<double>(v) + 0.5);
  out = static_cast<long>(d < -1e6 ? -1e6 : d > 1e6 ? 1e6 : d);
  return true;
}

void point(Pixels& px, float x, float y, int color) {
  long ix, iy;
  if (!to_pixel(x, ix) || !to_pixel(y, iy)) return;
  if (ix < 0 || iy < 0 || ix >= WIDTH || iy >= HEIGHT) return;
  px[static_cast<size_t>(iy) * WIDTH + ix] = static_cast<std::uint8_t>(color & 15);
}

}  // namespace console::raster
