// Software rasterising on a bare 640 x 480 buffer of colour indices. Every
// routine clips to the canvas and takes any float, huge or not finite.
#pragma once

#include <cstdint>
#include <vector>

namespace console::raster {

using Pixels = std::vector<std::uint8_t>;

void line(Pixels& px, float x1, float y1, float x2, float y2, int color, bool dotted);
void box(Pixels& px, float x1, float y1, float x2, float y2, int color, bool dotted);
void disc(Pixels& px, float x, float y, float radius, int color);
void point(Pixels& px, float x, float y, int color);

// Nearest pixel of a coordinate, or false when it is not finite.
bool to_pixel(float v, long& out);

}  // namespace console::raster
