/*
 * Clips segments to the canvas and draws lines and boxes into a bare buffer. clip_line refuses
 * non-finite ends, has clip cut the segment in double, then rounds to pixels. line_to calls it
 * before stepping, and box_to draws four such lines, so each side is clipped separately.
 */
#include <cmath>
#include <cstdlib>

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
    // Just one end has the chosen bit, or the shared-bit test above would have returned, so the
    // divisor is not zero.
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
    // c1 is 0 whenever the second end is being cut, so equality means the first.
    if (c == c1) {
      x1 = x, y1 = y, c1 = outcode(x1, y1);
    } else {
      x2 = x, y2 = y, c2 = outcode(x2, y2);
    }
  }
  return !(c1 | c2);
}

}  // namespace

bool clip_line(float fx1, float fy1, float fx2, float fy2, long& ax, long& ay, long& bx, long& by) {
  if (!std::isfinite(fx1) || !std::isfinite(fy1) || !std::isfinite(fx2) || !std::isfinite(fy2)) return false;
  double x1 = fx1, y1 = fy1, x2 = fx2, y2 = fy2;
  if (!clip(x1, y1, x2, y2)) return false;
  // An end cut at x = 639.5 rounds to 640 and one at -0.5 to -1, so line_to still tests each
  // pixel.
  ax = std::lround(x1), ay = std::lround(y1), bx = std::lround(x2), by = std::lround(y2);
  return true;
}

void line(Pixels& px, float x1, float y1, float x2, float y2, int color, bool dotted) {
  line_to(into(px), x1, y1, x2, y2, color, dotted);
}

void box(Pixels& px, float x1, float y1, float x2, float y2, int color, bool dotted) {
  box_to(into(px), x1, y1, x2, y2, color, dotted);
}

}  // namespace console::raster
