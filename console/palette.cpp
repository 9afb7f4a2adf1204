#include "console/console.h"

namespace console {

Rgb palette(int c) {
  static const Rgb table[DRAW_COLORS] = {
      {0, 0, 0},     {128, 128, 128}, {0, 0, 128},     {0, 0, 255},     {128, 0, 0},   {224, 0, 0},
      {128, 0, 128}, {200, 0, 200},   {0, 112, 0},     {0, 176, 0},     {0, 128, 128}, {0, 200, 220},
      {128, 128, 0}, {230, 200, 0},   {192, 192, 192}, {255, 255, 255},
  };
  return table[c & 15];
}

// Text shows in the bright shade of its hue; black stays black.
int text_to_draw_color(int t) {
  t &= 7;
  return t == 0 ? 0 : 2 * t + 1;
}

}  // namespace console
