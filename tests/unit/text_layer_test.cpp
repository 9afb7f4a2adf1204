// The console keeps one frame: the text goes over the canvas (when the
// frame is next looked at), and what the canvas holds under a glyph shows
// again when the glyph goes. The frame is checked against the one made the
// plain way: the canvas drawn on a buffer of its own, the text grid
// composed over a copy of it; after every step, and after runs of steps
// that write a cell many times between two looks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/font8x16.h"
#include "console/raster/raster.h"

namespace {

using console::COLUMNS;
using console::HEIGHT;
using console::ROWS;
using console::WIDTH;

class NullBackend : public console::Backend {
 public:
  void present(const console::Frame&) override {}
  void wait_events(double, bool) override {}
  std::string poll_key() override { return ""; }
  double now() override { return 0; }
  std::string time_of_day() override { return "10:30:15"; }
  void beep() override {}
  console::HardcopyResult hardcopy(const console::Picture&) override { return {}; }
};

// The plain way: a canvas of its own, the grid composed over a copy.
struct Reference {
  console::raster::Pixels canvas = console::raster::Pixels(WIDTH * HEIGHT, 15);
  std::vector<std::uint8_t> composed(const console::Console& con) const {
    std::vector<std::uint8_t> px = canvas;
    for (int r = 0; r < ROWS; ++r)
      for (int c = 0; c < COLUMNS; ++c) {
        const char ch = con.cell_char(c, r);
        if (ch == ' ') continue;
        const auto color = static_cast<std::uint8_t>(console::text_to_draw_color(con.cell_color(c, r)));
        for (int gy = 0; gy < 16; ++gy)
          for (int gx = 0; gx < 8; ++gx)
            if (console::FONT[ch - console::FONT_FIRST][gy] & (0x80 >> gx))
              px[static_cast<size_t>(r * console::ROW_PITCH + 1 + gy) * WIDTH + c * 8 + gx] = color;
      }
    return px;
  }
};

// A fixed stream of pseudo-random numbers.
struct Dice {
  std::uint32_t s = 12345;
  int roll(int n) {
    s = s * 1664525u + 1013904223u;
    return static_cast<int>((s >> 8) % static_cast<std::uint32_t>(n));
  }
};

}  // namespace

class TextLayer : public testing::TestWithParam<bool> {};

TEST_P(TextLayer, DrawingUnderTextShowsWhenTheTextGoes) {
  const bool each_step = GetParam();
  NullBackend backend;
  console::Console con(backend, console::Options{});
  Reference ref;
  Dice d;
  // Text and drawings crowded into a corner, so most of them overlap; every
  // kind of drawing, in white too (which is what the canvas is cleared to).
  const std::string texts[] = {"IS-LM", "   ", "#@%&", "Y = 12.5", " ", "gjpqy|"};
  for (int step = 0; step < 3000; ++step) {
    const float x1 = static_cast<float>(d.roll(200)), y1 = static_cast<float>(d.roll(120));
    const float x2 = static_cast<float>(d.roll(200)), y2 = static_cast<float>(d.roll(120));
    const int color = d.roll(16);
    const bool dotted = d.roll(2) == 1;
    switch (d.roll(8)) {
      case 0:
      case 1:
        con.draw_line(x1, y1, x2, y2, color, false, dotted);
        console::raster::line(ref.canvas, x1, y1, x2, y2, color, dotted);
        break;
      case 2:
        con.draw_line(x1, y1, x2, y2, color, true, dotted);
        console::raster::box(ref.canvas, x1, y1, x2, y2, color, dotted);
        break;
      case 3: {
        const float radius = static_cast<float>(d.roll(12));
        con.draw_circle(x1, y1, radius, color);
        console::raster::disc(ref.canvas, x1, y1, radius, color);
        break;
      }
      case 4:
        con.plot_point(x1, y1, color);
        console::raster::point(ref.canvas, x1, y1, color);
        break;
      default:
        con.set_color(d.roll(8));
        con.locate(static_cast<float>(d.roll(24)), static_cast<float>(d.roll(6)));
        con.print_text({texts[d.roll(6)]}, console::Mark::STAY);
        break;
    }
    if (d.roll(500) == 0) {
      con.clear_screen();
      ref.canvas.assign(WIDTH * HEIGHT, 15);
    }
    if (each_step || d.roll(20) == 0) {
      ASSERT_EQ(con.frame().pixels, ref.composed(con)) << "step " << step;
    }
  }
  EXPECT_EQ(con.frame().pixels, ref.composed(con));
}

INSTANTIATE_TEST_SUITE_P(LookedAt, TextLayer, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "AfterEachStep" : "NowAndThen";
                         });
