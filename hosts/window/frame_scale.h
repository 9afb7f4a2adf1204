// The frame drawn straight into the window's own pixels, placed and scaled
// as the window shows it: whole blocks at a whole factor, the sharp fill
// between whole factors, a smooth fit below the canvas's size.
#pragma once

#include <cstdint>
#include <vector>

#include "console/console.h"
#include "hosts/window/frame_changes.h"

namespace hosts {

// Where the picture goes in an output of w x h: the largest size that
// fits. A size within an eighth of a factor above a whole one stays at the
// whole factor, exact; above that the picture is scaled up by the next
// whole factor (`stage`, nearest) and smoothed down to the size, so every
// canvas pixel is a block of nearly equal size, blended only where the
// canvas changes colour. Below the canvas's own size it is fitted and
// smoothed, so thin lines stay visible.
struct Placement {
  ChangedRect dst;
  int whole;  // the whole factor, 0 below the canvas's size
  int stage;  // the whole factor of the nearest-neighbour stage, 0 for none
};
Placement place(int w, int h);

// 32-bit pixels whose every channel is one byte, in any order.
struct PixelRows {
  std::uint32_t* pixels;
  int pitch;  // pixels from one row to the next
  int w, h;
};

// Draws frames into PixelRows as one Placement places them. Between whole
// factors and below the canvas's size, each screen pixel is the bilinear
// sample of the nearest-neighbour stage, as a linear stretch of that stage
// would take it (the sample at the pixel's centre, the edges repeated).
class FrameScaler {
 public:
  explicit FrameScaler(const Placement& placement);
  const Placement& placement() const { return p_; }
  // The canvas rectangle `r` of `frame`, through `lut` (a colour for each
  // drawing colour), and whatever of the screen it reaches; returns the
  // screen rectangle drawn (w 0 when none).
  ChangedRect draw(const PixelRows& out, const console::Frame& frame, const std::uint32_t* lut,
                   const ChangedRect& r) const;

 private:
  // One axis of the smooth fit: for each screen pixel the two canvas
  // pixels it samples and the second one's weight, of 256.
  struct Taps {
    std::vector<std::int16_t> first, second;
    std::vector<std::uint16_t> weight;
  };
  static Taps taps(int canvas, int stage, int screen);
  // The screen pixels [from, to) whose samples reach canvas pixels [lo, hi).
  static void reach(const Taps& t, int lo, int hi, int& from, int& to);

  Placement p_;
  Taps x_, y_;
};

}  // namespace hosts
