// Checks a grab of the window against the canvas it shows, at any size:
//   picture_check SHOT.rgb W H CANVAS.rgb X Y DW DH [SKIP_TOP SKIP_BOTTOM]
// SHOT is the W x H grab, CANVAS the 640 x 480 headless picture (raw RGB,
// 8 bits each), X Y DW DH where the picture must lie; rows from SKIP_TOP up
// to SKIP_BOTTOM (exclusive) are left out (an on-screen notice).
// It checks that outside the picture all is black; that at the centre of
// every canvas pixel's block the screen shows exactly that pixel's colour
// (below twice the canvas's size, or a blend where the canvas changes
// colour beside it);
// that a colour which is no canvas colour appears only where the canvas
// changes colour (the smooth fit's edges); and it prints the sizes of the
// blocks that canvas pixels became. Status 1 on any fault.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace {

using Pixel = unsigned;

std::vector<Pixel> read_rgb(const char* path, long count) {
  std::FILE* f = std::fopen(path, "rb");
  std::vector<Pixel> out;
  if (!f) return out;
  std::vector<unsigned char> bytes(static_cast<size_t>(count) * 3);
  const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (n != bytes.size()) return out;
  for (long i = 0; i < count; ++i)
    out.push_back((Pixel(bytes[i * 3]) << 16) | (Pixel(bytes[i * 3 + 1]) << 8) | bytes[i * 3 + 2]);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 9 && argc != 11) {
    std::fprintf(stderr, "usage: picture_check SHOT.rgb W H CANVAS.rgb X Y DW DH [SKIP_TOP SKIP_BOTTOM]\n");
    return 2;
  }
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  const int x0 = std::atoi(argv[5]), y0 = std::atoi(argv[6]), dw = std::atoi(argv[7]),
            dh = std::atoi(argv[8]);
  const int skip_top = argc == 11 ? std::atoi(argv[9]) : 0,
            skip_bottom = argc == 11 ? std::atoi(argv[10]) : 0;
  const std::vector<Pixel> shot = read_rgb(argv[1], static_cast<long>(w) * h);
  const std::vector<Pixel> canvas = read_rgb(argv[4], 640L * 480);
  if (shot.empty() || canvas.empty()) {
    std::fprintf(stderr, "picture_check: cannot read the pictures\n");
    return 2;
  }
  const std::set<Pixel> palette(canvas.begin(), canvas.end());
  auto skipped = [&](int y) { return y >= skip_top && y < skip_bottom; };
  auto at = [&](int x, int y) { return shot[static_cast<size_t>(y) * w + x]; };
  auto cv = [&](int x, int y) {
    return canvas[static_cast<size_t>(std::clamp(y, 0, 479)) * 640 + std::clamp(x, 0, 639)];
  };
  long outside = 0, centres = 0, flat = 0, foreign = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (skipped(y)) continue;
      const bool inside = x >= x0 && x < x0 + dw && y >= y0 && y < y0 + dh;
      if (!inside) {
        outside += at(x, y) != 0;
        continue;
      }
      if (palette.count(at(x, y))) continue;
      ++foreign;
      // Where this screen pixel samples the canvas; the colour may be a
      // blend only where the canvas pixels around that point differ.
      const double u = (x - x0 + 0.5) * 640.0 / dw - 0.5, v = (y - y0 + 0.5) * 480.0 / dh - 0.5;
      const int cx = static_cast<int>(std::floor(u)), cy = static_cast<int>(std::floor(v));
      const Pixel c = cv(cx, cy);
      if (cv(cx + 1, cy) == c && cv(cx, cy + 1) == c && cv(cx + 1, cy + 1) == c) ++flat;
    }
  std::map<int, long> blocks;
  for (int cy = 0; cy < 480; ++cy)
    for (int cx = 0; cx < 640; ++cx) {
      const int first_x = static_cast<int>(std::ceil(x0 + cx * dw / 640.0 - 1e-9));
      const int end_x = static_cast<int>(std::ceil(x0 + (cx + 1) * dw / 640.0 - 1e-9));
      const int y = static_cast<int>(y0 + (cy + 0.5) * dh / 480.0);
      const int x = static_cast<int>(x0 + (cx + 0.5) * dw / 640.0);
      if (skipped(y)) continue;
      if (cx < 639) ++blocks[end_x - first_x];
      if (at(x, y) == cv(cx, cy)) continue;
      // Below twice the canvas's size a block of one screen pixel may be
      // all blend, where the canvas changes colour beside it; any other
      // colour at a centre is a picture out of place.
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edge = edge || cv(cx + dx, cy + dy) != cv(cx, cy);
      centres += !(dw < 1280 && edge && !palette.count(at(x, y)));
    }
  std::printf(
      "outside the picture not black: %ld; block centres wrong: %ld; blended pixels: %ld, in flat areas: "
      "%ld; block widths:",
      outside, centres, foreign, flat);
  for (const auto& [size, n] : blocks) std::printf(" %d (%ld)", size, n);
  std::printf("\n");
  return outside || centres || flat ? 1 : 0;
}
