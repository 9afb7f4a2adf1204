#include "console/console.h"

namespace console {

Rgb palette(int c, Palette shades) {
  static const Rgb table[2][DRAW_COLORS] = {
      {
          {0, 0, 0},
          {128, 128, 128},
          {0, 0, 128},
          {0, 0, 255},
          {128, 0, 0},
          {224, 0, 0},
          {128, 0, 128},
          {200, 0, 200},
          {0, 112, 0},
          {0, 176, 0},
          {0, 128, 128},
          {0, 200, 220},
          {128, 128, 0},
          {230, 200, 0},
          {192, 192, 192},
          {255, 255, 255},
      },
      // Each hue kept, each shade distinct from its neighbours: the dark
      // shades made darker where a bright one had to move towards them.
      // The dark white, the faint reference, stays the lightest, at 3:1.
      {
          {0, 0, 0},
          {88, 88, 88},
          {0, 0, 128},
          {0, 0, 255},
          {128, 0, 0},
          {224, 0, 0},
          {128, 0, 128},
          {200, 0, 200},
          {0, 80, 0},
          {0, 128, 0},
          {0, 80, 88},
          {0, 116, 136},
          {96, 80, 0},
          {138, 100, 0},
          {140, 140, 140},
          {255, 255, 255},
      },
  };
  return table[shades == Palette::HIGH_CONTRAST][c & 15];
}

// Text shows in the bright shade of its hue; black stays black.
int text_to_draw_color(int t) {
  t &= 7;
  return t == 0 ? 0 : 2 * t + 1;
}

}  // namespace console
