#include "hosts/window/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace hosts {

namespace {

// The hash of stretch c of row y: eight pixels at a time, each word mixed
// in by a multiply and a shift.
std::uint64_t chunk_hash(const console::Frame& frame, int y, int c) {
  const std::uint8_t* p =
      frame.pixels.data() + static_cast<size_t>(y) * console::WIDTH + static_cast<size_t>(c) * CHUNK;
  std::uint64_t h = 0x243f6a8885a308d3ull;
  for (int i = 0; i < CHUNK; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  return h;
}

}  // namespace

void FrameChanges::note(const console::Frame& frame) {
  hashes_.resize(static_cast<size_t>(console::HEIGHT) * CHUNKS);
  shades_ = frame.shades;
  for (int y = 0; y < console::HEIGHT; ++y)
    for (int c = 0; c < CHUNKS; ++c) hashes_[static_cast<size_t>(y) * CHUNKS + c] = chunk_hash(frame, y, c);
}

std::vector<ChangedRect> FrameChanges::take(const console::Frame& next) {
  // Other shades change every pixel.
  if (hashes_.empty() || next.shades != shades_) {
    note(next);
    return {{0, 0, console::WIDTH, console::HEIGHT}};
  }
  std::vector<ChangedRect> rects;
  int last_changed = -JOIN_ROWS - 1;  // the last changed row of the run in rects.back()
  for (int y = 0; y < console::HEIGHT; ++y) {
    int first = -1, last = -1;  // the row's first and last changed stretch
    for (int c = 0; c < CHUNKS; ++c) {
      std::uint64_t& h = hashes_[static_cast<size_t>(y) * CHUNKS + c];
      const std::uint64_t now = chunk_hash(next, y, c);
      if (now == h) continue;
      h = now;
      if (first < 0) first = c;
      last = c;
    }
    if (first < 0) continue;
    const int x0 = first * CHUNK, x1 = (last + 1) * CHUNK;
    if (y - last_changed <= JOIN_ROWS) {
      ChangedRect& r = rects.back();
      const int right = std::max(r.x + r.w, x1);
      r.x = std::min(r.x, x0);
      r.w = right - r.x;
      r.h = y + 1 - r.y;
    } else {
      rects.push_back({x0, y, x1 - x0, 1});
    }
    last_changed = y;
  }
  if (rects.size() > MAX_RECTS) {
    ChangedRect box = rects.front();
    int right = box.x + box.w;
    for (const ChangedRect& r : rects) {
      box.x = std::min(box.x, r.x);
      right = std::max(right, r.x + r.w);
    }
    box.w = right - box.x;
    box.h = rects.back().y + rects.back().h - box.y;
    rects.assign(1, box);
  }
  return rects;
}

}  // namespace hosts
