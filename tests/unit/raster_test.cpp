/*
 * Draws lines, boxes, discs and points straight into a pixel buffer and checks the result by
 * counting a colour or reading single pixels. Each buffer starts filled with 15 and is indexed as
 * y * WIDTH + x, so shapes are drawn in other colours to be told from the background. A fresh
 * blank buffer comes before each new count, since earlier drawing would stay in it.
 */
#include "console/raster/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/console.h"

namespace raster = console::raster;

namespace {
raster::Pixels blank() { return raster::Pixels(console::WIDTH * console::HEIGHT, 15); }
int count(const raster::Pixels& px, int color) {
  int n = 0;
  for (auto p : px) n += p == color;
  return n;
}
}  // namespace

TEST(Raster, SolidAndDottedLines) {
  auto px = blank();
  raster::line(px, 10, 10, 109, 10, 0, false);
  // Both end points are drawn: 10 to 109 is 100 pixels.
  EXPECT_EQ(count(px, 0), 100);
  px = blank();
  raster::line(px, 10, 20, 109, 20, 3, true);
  EXPECT_EQ(count(px, 3), 50);  // two on, two off
  px = blank();
  raster::box(px, 1, 90, 624, 378, 3, false);
  EXPECT_EQ(px[90 * console::WIDTH + 1], 3);
  EXPECT_EQ(px[378 * console::WIDTH + 624], 3);
  // A point well inside keeps the background, so the box is an outline.
  EXPECT_EQ(px[200 * console::WIDTH + 300], 15);
}

TEST(Raster, ClipsAnythingSafely) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = 3e38f;
  const float coords[] = {-huge, -1e9f, -5, 0, 320, 639, 640, 1e9f, huge, inf, -inf, nan};
  auto px = blank();
  for (float a : coords)
    for (float b : coords) {
      raster::line(px, a, b, 320, 240, 1, false);
      raster::line(px, a, 100, b, 300, 2, true);
      raster::disc(px, a, b, 2, 4);
      raster::point(px, a, b, 5);
    }
  raster::disc(px, 320, 240, huge, 6);
  EXPECT_EQ(px.size(), static_cast<size_t>(console::WIDTH * console::HEIGHT));
  // A line across the whole canvas from far outside is drawn where visible.
  px = blank();
  raster::line(px, -1e30f, 240, 1e30f, 240, 0, false);
  EXPECT_EQ(count(px, 0), console::WIDTH);
}

TEST(Raster, MarkerIsASmallDisc) {
  auto px = blank();
  raster::disc(px, 100, 100, 2, 5);
  // A 5 by 5 square without its four corners: 25 - 4 = 21. The last check reads one of those
  // corners.
  EXPECT_EQ(count(px, 5), 21);
  EXPECT_EQ(px[100 * console::WIDTH + 102], 5);
  EXPECT_EQ(px[102 * console::WIDTH + 102], 15);
}
