#include "hosts/window/frame_scale.h"

#include <algorithm>
#include <cstring>

namespace hosts {

Placement place(int w, int h) {
  Placement p{};
  p.whole = std::min(w / console::WIDTH, h / console::HEIGHT);
  int dw, dh;
  if (static_cast<long>(w) * console::HEIGHT <= static_cast<long>(h) * console::WIDTH) {
    dw = w;
    dh = std::max(1, static_cast<int>(static_cast<long>(w) * console::HEIGHT / console::WIDTH));
  } else {
    dh = h;
    dw = std::max(1, static_cast<int>(static_cast<long>(h) * console::WIDTH / console::HEIGHT));
  }
  if (p.whole >= 1 && dw < console::WIDTH * p.whole + console::WIDTH / 8) {
    dw = console::WIDTH * p.whole;
    dh = console::HEIGHT * p.whole;
  } else if (p.whole >= 1) {
    p.stage = p.whole + 1;
  }
  p.dst = {(w - dw) / 2, (h - dh) / 2, dw, dh};
  return p;
}

namespace {

bool exact(const Placement& p) { return p.stage == 0 && p.whole >= 1; }

// a and b mixed byte by byte, b weighing w of 256: two bytes at a time,
// each in a 16-bit lane of its own.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t lo = (((a & 0x00ff00ffu) * (256 - w) + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
  const std::uint32_t hi =
      (((a >> 8) & 0x00ff00ffu) * (256 - w) + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
  return lo | hi;
}

// Each canvas pixel of r as a block of k x k screen pixels, the first row
// of a block's row drawn and copied to the rest; a canvas row the same as
// the one above it (most rows of a page of text) is copied whole. K is
// the factor where it is known when compiled (0 where it is not).
template <int K>
void blocks(const PixelRows& out, const std::uint8_t* canvas, const std::uint32_t* lut, const ChangedRect& r,
            const ChangedRect& d, int factor) {
  const int k = K > 0 ? K : factor;
  const size_t bytes = sizeof(std::uint32_t) * r.w * k;
  for (int y = r.y; y < r.y + r.h; ++y) {
    std::uint32_t* row = out.pixels + static_cast<size_t>(d.y + y * k) * out.pitch + d.x + r.x * k;
    const std::uint8_t* src = canvas + static_cast<size_t>(y) * console::WIDTH + r.x;
    if (y > r.y && std::memcmp(src, src - console::WIDTH, r.w) == 0) {
      const std::uint32_t* above = row - static_cast<size_t>(k) * out.pitch;
      for (int j = 0; j < k; ++j) std::memcpy(row + static_cast<size_t>(j) * out.pitch, above, bytes);
      continue;
    }
    for (int x = 0; x < r.w; ++x) {
      const std::uint32_t c = lut[src[x] & 15];
      std::uint32_t* block = row + x * k;
      for (int i = 0; i < k; ++i) block[i] = c;
    }
    for (int j = 1; j < k; ++j) std::memcpy(row + static_cast<size_t>(j) * out.pitch, row, bytes);
  }
}

}  // namespace

FrameScaler::FrameScaler(const Placement& placement) : p_(placement) {
  if (exact(p_)) return;
  const int stage = p_.stage > 0 ? p_.stage : 1;
  x_ = taps(console::WIDTH, stage, p_.dst.w);
  y_ = taps(console::HEIGHT, stage, p_.dst.h);
}

FrameScaler::Taps FrameScaler::taps(int canvas, int stage, int screen) {
  Taps t;
  const long long size = static_cast<long long>(canvas) * stage;  // the stage's pixels on this axis
  for (int s = 0; s < screen; ++s) {
    // The centre of screen pixel s in the stage, in 256ths of a stage pixel.
    const long long u = (2LL * s + 1) * size * 256 / (2LL * screen) - 128;
    long long i = u > 0 ? u >> 8 : 0;
    std::uint16_t w = u > 0 ? static_cast<std::uint16_t>(u & 255) : 0;
    if (i >= size - 1) i = size - 1, w = 0;
    t.first.push_back(static_cast<std::int16_t>(i / stage));
    t.second.push_back(static_cast<std::int16_t>(std::min(i + 1, size - 1) / stage));
    t.weight.push_back(w);
  }
  return t;
}

void FrameScaler::reach(const Taps& t, int lo, int hi, int& from, int& to) {
  from = static_cast<int>(std::lower_bound(t.second.begin(), t.second.end(), lo) - t.second.begin());
  to = static_cast<int>(std::upper_bound(t.first.begin(), t.first.end(), hi - 1) - t.first.begin());
}

ChangedRect FrameScaler::draw(const PixelRows& out, const console::Frame& frame, const std::uint32_t* lut,
                              const ChangedRect& r) const {
  const ChangedRect& d = p_.dst;
  if (r.w <= 0 || r.h <= 0 || d.x < 0 || d.y < 0 || d.x + d.w > out.w || d.y + d.h > out.h)
    return {0, 0, 0, 0};
  const std::uint8_t* canvas = frame.pixels.data();
  if (exact(p_)) {
    const int k = p_.whole;
    // The factors a window reaches, each with a loop of its own: the
    // first frame of a window at twice the canvas is drawn whole.
    switch (k) {
      case 1:
        blocks<1>(out, canvas, lut, r, d, k);
        break;
      case 2:
        blocks<2>(out, canvas, lut, r, d, k);
        break;
      case 3:
        blocks<3>(out, canvas, lut, r, d, k);
        break;
      default:
        blocks<0>(out, canvas, lut, r, d, k);
    }
    return {d.x + r.x * k, d.y + r.y * k, r.w * k, r.h * k};
  }
  int x0, x1, y0, y1;
  reach(x_, r.x, r.x + r.w, x0, x1);
  reach(y_, r.y, r.y + r.h, y0, y1);
  if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* top = canvas + static_cast<size_t>(y_.first[y]) * console::WIDTH;
    const std::uint8_t* bottom = canvas + static_cast<size_t>(y_.second[y]) * console::WIDTH;
    const std::uint32_t wy = y_.weight[y];
    std::uint32_t* row = out.pixels + static_cast<size_t>(d.y + y) * out.pitch + d.x;
    for (int x = x0; x < x1; ++x) {
      const int a = x_.first[x], b = x_.second[x];
      const std::uint8_t c00 = top[a], c01 = top[b], c10 = bottom[a], c11 = bottom[b];
      if (c00 == c01 && c00 == c10 && c00 == c11) {
        row[x] = lut[c00 & 15];
        continue;
      }
      const std::uint32_t wx = x_.weight[x];
      row[x] = mix(mix(lut[c00 & 15], lut[c01 & 15], wx), mix(lut[c10 & 15], lut[c11 & 15], wx), wy);
    }
  }
  return {d.x + x0, d.y + y0, x1 - x0, y1 - y0};
}

}  // namespace hosts
