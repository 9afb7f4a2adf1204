// The rectangles the window redraws: every changed pixel inside one, and
// no more of the picture than the changes' rows and stretches of CHUNK
// columns ask for.
#include "hosts/window/frame_changes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using console::Frame;
using hosts::ChangedRect;
using hosts::CHUNK;
using hosts::FrameChanges;
using Pixel = std::pair<int, int>;  // x, y

void expect_rects(const std::vector<ChangedRect>& got, const std::vector<ChangedRect>& expected,
                  const char* what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].x, expected[i].x) << what << " #" << i;
    EXPECT_EQ(got[i].y, expected[i].y) << what << " #" << i;
    EXPECT_EQ(got[i].w, expected[i].w) << what << " #" << i;
    EXPECT_EQ(got[i].h, expected[i].h) << what << " #" << i;
  }
}

struct Case {
  const char* what;
  std::vector<Pixel> changed;
  std::vector<ChangedRect> expected;
};

TEST(FrameChanges, RectanglesCoverTheChangedRows) {
  const int B = console::HEIGHT - 1, R = console::WIDTH - 1, W = console::WIDTH;
  std::vector<Pixel> bands;  // 20 single rows, 12 apart: more runs than rectangles
  for (int i = 0; i < 20; ++i) bands.push_back({i * 7, i * 12});
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{5, 7}}, {{0, 7, CHUNK, 1}}},
      {"the corners", {{0, 0}, {R, B}}, {{0, 0, CHUNK, 1}, {W - CHUNK, B, CHUNK, 1}}},
      {"a row's two ends", {{0, 3}, {R, 3}}, {{0, 3, W, 1}}},
      {"either side of a stretch's edge", {{CHUNK - 1, 3}, {CHUNK, 3}}, {{0, 3, 2 * CHUNK, 1}}},
      {"a glyph's rows, gaps under the join", {{10, 20}, {14, 27}, {12, 35}}, {{0, 20, CHUNK, 16}}},
      {"two places apart", {{10, 20}, {300, 29}}, {{0, 20, CHUNK, 1}, {300 / CHUNK * CHUNK, 29, CHUNK, 1}}},
      {"many runs: their box", bands, {{0, 0, (19 * 7 / CHUNK + 1) * CHUNK, 19 * 12 + 1}}},
  };
  for (const Case& c : cases) {
    FrameChanges changes;
    const Frame shown;
    changes.note(shown);
    Frame next;
    for (const auto& [x, y] : c.changed) next.pixels[static_cast<size_t>(y) * W + x] = 3;
    expect_rects(changes.take(next), c.expected, c.what);
  }
}

// Each take compares with what the window was given last: a change, the
// same frame again, the change undone; and all of it before any frame.
TEST(FrameChanges, EachTakeAgainstTheFrameBefore) {
  FrameChanges changes;
  Frame frame;
  expect_rects(changes.take(frame), {{0, 0, console::WIDTH, console::HEIGHT}}, "the first frame");
  frame.pixels[100 * console::WIDTH + 200] = 4;
  expect_rects(changes.take(frame), {{200 / CHUNK * CHUNK, 100, CHUNK, 1}}, "a pixel drawn");
  expect_rects(changes.take(frame), {}, "the same frame again");
  frame.pixels[100 * console::WIDTH + 200] = 15;
  expect_rects(changes.take(frame), {{200 / CHUNK * CHUNK, 100, CHUNK, 1}}, "the pixel cleared");
}

}  // namespace
