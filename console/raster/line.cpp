#include <cmath>
#include <cstdlib>

#include "console/console.h"
#include "console/raster/raster.h"

namespace console::raster {

namespace {

// Cohen-Sutherland clipping to the pixel centres' rectangle, in double so
// that float extremes cannot overflow. Each cut sets the clipped coordinate
// exactly to the edge, so far-away ends lose no precision where it shows.
int outcode(double x, double y) {
  const double xmin = -0.5, ymin = -0.5, xmax = WIDTH - 0.5, ymax = HEIGHT - 0.5;
  return (x < xmin ? 1 : 0) | (x > xmax ? 2 : 0) | (y < ymin ? 4 : 0) | (y > ymax ? 8 : 0);
}

bool clip(double& x1, double& y1, double& x2, double& y2) {
  const double xmin = -0.5, ymin = -0.5, xmax = WIDTH - 0.5, ymax = HEIGHT - 0.5;
  int c1 = outcode(x1, y1), c2 = outcode(x2, y2);
  for (int guard = 0; guard < 8; ++guard) {
    if (!(c1 | c2)) return true;
    if (c1 & c2) return false;
    const int c = c1 ? c1 : c2;
    double x, y;
    if (c & 8) {
      x = x1 + (x2 - x1) * (ymax - y1) / (y2 - y1), y = ymax;
    } else if (c & 4) {
      x = x1 + (x2 - x1) * (ymin - y1) / (y2 - y1), y = ymin;
    } else if (c & 2) {
      y = y1 + (y2 - y1) * (xmax - x1) / (x2 - x1), x = xmax;
    } else {
      y = y1 + (y2 - y1) * (xmin - x1) / (x2 - x1), x = xmin;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    if (c == c1) {
      x1 = x, y1 = y, c1 = outcode(x1, y1);
    } else {
      x2 = x, y2 = y, c2 = outcode(x2, y2);
    }
  }
  return !(c1 | c2);
}

}  // namespace

void line(Pixels& px, float fx1, float fy1, float fx2, float fy2, int color, bool dotted) {
  if (!std::isfinite(fx1) || !std::isfinite(fy1) || !std::isfinite(fx2) || !std::isfinite(fy2)) return;
  double x1 = fx1, y1 = fy1, x2 = fx2, y2 = fy2;
  if (!clip(x1, y1, x2, y2)) return;
  long ax = std::lround(x1), ay = std::lround(y1), bx = std::lround(x2), by = std::lround(y2);
  const long dx = std::labs(bx - ax), dy = -std::labs(by - ay);
  const long sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  const bool x_major = dx >= -dy;
  long err = dx + dy;
  const auto c = static_cast<std::uint8_t>(color & 15);
  for (;;) {
    // Dots keyed to the absolute position along the major axis, so a curve
    // made of many short dotted segments keeps one even pattern.
    const long along = x_major ? ax : ay;
    if (!dotted || (along & 3) < 2) {
      if (ax >= 0 && ay >= 0 && ax < WIDTH && ay < HEIGHT) px[static_cast<size_t>(ay) * WIDTH + ax] = c;
    }
    if (ax == bx && ay == by) break;
    const long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      err += dx;
      ay += sy;
    }
  }
}

void box(Pixels& px, float x1, float y1, float x2, float y2, int color, bool dotted) {
  line(px, x1, y1, x2, y1, color, dotted);
  line(px, x2, y1, x2, y2, color, dotted);
  line(px, x2, y2, x1, y2, color, dotted);
  line(px, x1, y2, x1, y1, color, dotted);
}

}  // namespace console::raster
