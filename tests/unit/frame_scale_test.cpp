// The window's own scaling of the frame: exact blocks at a whole factor,
// and, at every size, a redraw of only the changed rectangles leaves the
// same pixels as drawing the whole new frame.
#include "hosts/window/frame_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using console::Frame;
using console::HEIGHT;
using console::WIDTH;
using hosts::ChangedRect;
using hosts::FrameChanges;
using hosts::FrameScaler;

// No colour from lut() equals the 0xdeadbeef fill, since their top bytes are multiples of 16 and
// 0xde is not, so a pixel left undrawn shows.
struct Screen {
  int w, h;
  std::vector<std::uint32_t> pixels;
  Screen(int w_, int h_) : w(w_), h(h_), pixels(static_cast<size_t>(w_) * h_, 0xdeadbeefu) {}
  // Points into pixels, so it holds only while this Screen lives; rows follow each other without
  // padding.
  hosts::PixelRows rows() { return {pixels.data(), w, w, h}; }
};

// Distinct bytes in every channel, so a blend shows in each.
std::vector<std::uint32_t> lut() {
  std::vector<std::uint32_t> l;
  // Colour 1 gives 0x10f2f2f2: 1 * 16 on top, 255 - 13 = 242 below.
  for (std::uint32_t c = 0; c < 16; ++c) l.push_back(0x01000000u * (c * 16) + 0x010101u * (255 - c * 13));
  return l;
}

// Slanted bands: colour 2 fills columns 0 to 2 in rows 0 to 4, then 18 to 20 in rows 5 to 9.
Frame stripes() {
  Frame f;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x)
      f.pixels[static_cast<size_t>(y) * WIDTH + x] = (x / 3 + y / 5) % 7 == 0 ? 2 : 15;
  return f;
}

TEST(FrameScale, WholeFactorIsBlocksOfTheCanvas) {
  const std::vector<std::uint32_t> colors = lut();
  const Frame f = stripes();
  Screen s(1300, 1000);  // within an eighth of 2: scale 2, centred
  const FrameScaler scaler(hosts::place(s.w, s.h));
  const ChangedRect d = scaler.placement().dst;
  // The halving below is right only at factor 2, so any other width stops the test.
  ASSERT_EQ(d.w, 2 * WIDTH);
  scaler.draw(s.rows(), f, colors.data(), {0, 0, WIDTH, HEIGHT});
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const bool inside = x >= d.x && x < d.x + d.w && y >= d.y && y < d.y + d.h;
      // Screen columns d.x + 4 and d.x + 5 both show canvas column 2; the margin must keep its
      // fill.
      const std::uint32_t want = inside ? colors[f.at((x - d.x) / 2, (y - d.y) / 2)] : 0xdeadbeefu;
      ASSERT_EQ(s.pixels[static_cast<size_t>(y) * s.w + x], want) << x << "," << y;
    }
}

TEST(FrameScale, ChangedRectanglesRedrawAsTheWholeFrame) {
  const std::vector<std::uint32_t> colors = lut();
  const struct {
    int w, h;
    const char* what;
  } sizes[] = {{1280, 960, "scale 2"},
               {1440, 1080, "2.25: a stage of 3, smoothed"},
               {1920, 1080, "a 16:9 screen"},
               {500, 375, "below the canvas"},
               {641, 481, "a pixel above the canvas"}};
  const Frame before = stripes();
  Frame after = before;
  for (int y = 100; y < 140; ++y)
    for (int x = 200; x < 260; ++x) after.pixels[static_cast<size_t>(y) * WIDTH + x] = 4;
  // Lone pixels on the canvas's edges, where smoothing has neighbours on one side only.
  for (const auto& [x, y] : {std::pair{0, 0}, {WIDTH - 1, HEIGHT - 1}, {320, 479}, {639, 17}})
    after.pixels[static_cast<size_t>(y) * WIDTH + x] = 9;
  for (const auto& size : sizes) {
    const FrameScaler scaler(hosts::place(size.w, size.h));
    Screen whole(size.w, size.h), part(size.w, size.h);
    scaler.draw(whole.rows(), after, colors.data(), {0, 0, WIDTH, HEIGHT});
    scaler.draw(part.rows(), before, colors.data(), {0, 0, WIDTH, HEIGHT});
    FrameChanges changes;
    // Without this, take would return the whole canvas and the partial redraw would go untested.
    changes.note(before);
    for (const ChangedRect& r : changes.take(after)) scaler.draw(part.rows(), after, colors.data(), r);
    // Compares the margins too, so a rectangle drawn outside the picture fails.
    ASSERT_EQ(part.pixels, whole.pixels) << size.what;
  }
}

}  // namespace
