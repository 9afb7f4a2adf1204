// The rectangles the window redraws: every changed pixel inside one, and
// no more of the picture than the changes' rows and columns ask for.
#include "hosts/window/frame_changes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using console::Frame;
using hosts::ChangedRect;
using Pixel = std::pair<int, int>;  // x, y

struct Case {
  const char* what;
  std::vector<Pixel> changed;
  std::vector<ChangedRect> expected;
};

TEST(FrameChanges, RectanglesCoverTheChangedRows) {
  const int B = console::HEIGHT - 1, R = console::WIDTH - 1;
  std::vector<Pixel> bands;  // 20 single rows, 12 apart: more runs than rectangles
  for (int i = 0; i < 20; ++i) bands.push_back({i * 7, i * 12});
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{5, 7}}, {{5, 7, 1, 1}}},
      {"the corners", {{0, 0}, {R, B}}, {{0, 0, 1, 1}, {R, B, 1, 1}}},
      {"a row's two ends", {{0, 3}, {R, 3}}, {{0, 3, console::WIDTH, 1}}},
      {"a glyph's rows, gaps under the join", {{10, 20}, {14, 27}, {12, 35}}, {{10, 20, 5, 16}}},
      {"two places apart", {{10, 20}, {300, 29}}, {{10, 20, 1, 1}, {300, 29, 1, 1}}},
      {"many runs: their box", bands, {{0, 0, 19 * 7 + 1, 19 * 12 + 1}}},
  };
  for (const Case& c : cases) {
    const Frame shown;
    Frame next;
    for (const auto& [x, y] : c.changed) next.pixels[static_cast<size_t>(y) * console::WIDTH + x] = 3;
    const std::vector<ChangedRect> got = hosts::changed_rects(shown, next);
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, c.expected[i].x) << c.what << " #" << i;
      EXPECT_EQ(got[i].y, c.expected[i].y) << c.what << " #" << i;
      EXPECT_EQ(got[i].w, c.expected[i].w) << c.what << " #" << i;
      EXPECT_EQ(got[i].h, c.expected[i].h) << c.what << " #" << i;
    }
  }
}

}  // namespace
