// Software rasterising on a bare 640 x 480 buffer of colour indices. Every
// routine clips to the canvas and takes any float, huge or not finite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/console.h"

namespace console::raster {

using Pixels = std::vector<std::uint8_t>;

void line(Pixels& px, float x1, float y1, float x2, float y2, int color, bool dotted);
void box(Pixels& px, float x1, float y1, float x2, float y2, int color, bool dotted);
void disc(Pixels& px, float x, float y, float radius, int color);
void point(Pixels& px, float x, float y, int color);

// The writer of a bare buffer, for the *_to routines below.
inline auto into(Pixels& px) {
  return [&px](size_t i, std::uint8_t c) { px[i] = c; };
}

// Nearest pixel of a coordinate, or false when it is not finite.
bool to_pixel(float v, long& out);

// A line's ends as pixels once clipped to the canvas; false when none of
// it is on the canvas.
bool clip_line(float x1, float y1, float x2, float y2, long& ax, long& ay, long& bx, long& by);

// The same routines for a buffer that takes its pixels through
// put(index, colour) (the console's, which keeps what lies under its text):
// each pixel they draw, in the order they draw it.
template <class Put>
void line_to(Put&& put, float x1, float y1, float x2, float y2, int color, bool dotted) {
  long ax, ay, bx, by;
  if (!clip_line(x1, y1, x2, y2, ax, ay, bx, by)) return;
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
      if (ax >= 0 && ay >= 0 && ax < WIDTH && ay < HEIGHT) put(static_cast<size_t>(ay) * WIDTH + ax, c);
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

template <class Put>
void box_to(Put&& put, float x1, float y1, float x2, float y2, int color, bool dotted) {
  line_to(put, x1, y1, x2, y1, color, dotted);
  line_to(put, x2, y1, x2, y2, color, dotted);
  line_to(put, x2, y2, x1, y2, color, dotted);
  line_to(put, x1, y2, x1, y1, color, dotted);
}

// Markers are filled discs: a ring two pixels across is hard to see.
template <class Put>
void disc_to(Put&& put, float x, float y, float radius, int color) {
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
      if (dx * dx + dy * dy <= r * r + r) put(static_cast<size_t>(py) * WIDTH + qx, c);
    }
  }
}

template <class Put>
void point_to(Put&& put, float x, float y, int color) {
  long ix, iy;
  if (!to_pixel(x, ix) || !to_pixel(y, iy)) return;
  if (ix < 0 || iy < 0 || ix >= WIDTH || iy >= HEIGHT) return;
  put(static_cast<size_t>(iy) * WIDTH + ix, static_cast<std::uint8_t>(color & 15));
}

}  // namespace console::raster
