// Compares a vector hardcopy, rendered at 640 x 480, with the PNG of the
// same screen. The measure:
//  - the drawing: away from the text (more than two pixels from any cell
//    holding a character), every pixel the PNG sets has a pixel of its
//    colour (blended with white by anti-aliasing to no less than 30 %)
//    within one pixel in the render, and every pixel the render sets lies
//    within one pixel of one the PNG sets (a faint one, the fringe of
//    anti-aliasing, within two); and at least 95 % of the pixels the PNG
//    sets have their colour in the very same pixel of the render;
//  - the text: every cell holding a character has ink in the render, at
//    least 80 % of its strong ink (not the fringe of anti-aliasing) in the
//    colour of its text. The glyphs themselves differ in shape, the screen's
//    bitmap font and DejaVu Sans Mono, and are compared as text: pdftotext,
//    or the SVG's text elements, give the screen's rows.
// With an SVG given, its text elements put back on the 80 x 24 grid must be
// the screen's text exactly.
//
// figure_compare SCREEN.txt HARDCOPY.png RENDER.png [FIGURE.svg]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

constexpr int W = 640, H = 480, COLS = 80, ROWS = 24;

struct Image {
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * W + x) * 3]; }
};

bool load(const char* path, Image& img) {
  int w = 0, h = 0, n = 0;
  unsigned char* p = stbi_load(path, &w, &h, &n, 3);
  if (!p) return false;
  const bool ok = w == W && h == H;
  if (ok) img.rgb.assign(p, p + static_cast<size_t>(W) * H * 3);
  stbi_image_free(p);
  if (!ok) std::fprintf(stderr, "%s is %d x %d, not %d x %d\n", path, w, h, W, H);
  return ok;
}

bool ink(const unsigned char* p) { return 255 - p[0] > 40 || 255 - p[1] > 40 || 255 - p[2] > 40; }

// Ink that is more than the fringe of anti-aliasing.
bool strong(const unsigned char* p) { return 255 - p[0] > 100 || 255 - p[1] > 100 || 255 - p[2] > 100; }

// Whether `got` is `want` mixed with white, at least 30 % of it.
bool of_colour(const unsigned char* got, const unsigned char* want) {
  double num = 0, den = 0;
  for (int i = 0; i < 3; ++i) {
    num += (255.0 - got[i]) * (255.0 - want[i]);
    den += (255.0 - want[i]) * (255.0 - want[i]);
  }
  const double t = den > 0 ? num / den : 0;
  if (t < 0.3) return false;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(255.0 - t * (255.0 - want[i]) - got[i]) > 48) return false;
  return true;
}

std::vector<std::string> read_rows(const char* path) {
  std::ifstream in(path);
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line))
    rows.push_back(line + std::string(COLS > line.size() ? COLS - line.size() : 0, ' '));
  rows.resize(ROWS, std::string(COLS, ' '));
  return rows;
}

std::string unescape(std::string s) {
  const std::pair<const char*, const char*> table[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  for (const auto& [from, to] : table)
    for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, std::string(from).size(), to);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: figure_compare SCREEN.txt HARDCOPY.png RENDER.png [FIGURE.svg]\n");
    return 2;
  }
  const std::vector<std::string> screen = read_rows(argv[1]);
  Image png, render;
  if (!load(argv[2], png) || !load(argv[3], render)) return 2;
  auto cell_has_text = [&](int x, int y) {
    return x >= 0 && x < W && y >= 0 && y < H && y / 18 < ROWS && screen[y / 18][x / 8] != ' ';
  };
  // A character's cell and two pixels around it, where its glyph may reach.
  auto text_cell = [&](int x, int y) {
    for (int dy : {-2, 0, 2})
      for (int dx : {-2, 0, 2})
        if (cell_has_text(x + dx, y + dy)) return true;
    return false;
  };
  auto near = [&](const Image& img, int x, int y, int reach, auto pred) {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int qx = x + dx, qy = y + dy;
        if (qx >= 0 && qy >= 0 && qx < W && qy < H && pred(img.at(qx, qy))) return true;
      }
    return false;
  };
  int missing = 0, stray = 0, first_x = -1, first_y = -1;
  long same = 0, drawn = 0, in_place = 0;
  std::vector<int> cell_ink(COLS * ROWS, 0), cell_right(COLS * ROWS, 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const unsigned char* a = png.at(x, y);
      const unsigned char* b = render.at(x, y);
      if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) ++same;
      const bool in_text = text_cell(x, y);
      bool bad = false;
      if (!in_text && ink(a)) {
        ++drawn;
        if (of_colour(b, a)) ++in_place;
        if (!near(render, x, y, 1, [&](const unsigned char* p) { return of_colour(p, a); }))
          ++missing, bad = true;
      }
      // Strong ink close to the screen's, the fringe of anti-aliasing a
      // pixel further.
      if (!in_text && ink(b) && !near(png, x, y, strong(b) ? 1 : 2, ink)) ++stray, bad = true;
      if (bad && first_x < 0) first_x = x, first_y = y;
      if (cell_has_text(x, y) && strong(b)) {
        const int cell = (y / 18) * COLS + x / 8;
        ++cell_ink[cell];
        // The text's colour: the PNG's ink in the cell nearest this pixel.
        if (near(png, x, y, 2, [&](const unsigned char* p) { return ink(p) && of_colour(b, p); }))
          ++cell_right[cell];
      }
    }
  int empty_cells = 0, wrong_cells = 0;
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) {
      if (screen[r][c] == ' ') continue;
      const int cell = r * COLS + c;
      if (cell_ink[cell] == 0)
        ++empty_cells;
      else if (cell_right[cell] * 10 < cell_ink[cell] * 8)
        ++wrong_cells;  // 80 % of its ink in the text's colour
    }
  const double placed = drawn ? 100.0 * in_place / drawn : 100;
  std::printf(
      "%s: %.1f %% of the pixels equal, %.1f %% of the drawing's in place; %d of the drawing missing, %d "
      "stray, %d text cells empty, %d in another colour\n",
      argv[3], 100.0 * same / (W * H), placed, missing, stray, empty_cells, wrong_cells);
  if (first_x >= 0) std::printf("  first difference at (%d, %d)\n", first_x, first_y);
  int failures = missing + stray + empty_cells + wrong_cells + (placed < 95 ? 1 : 0);

  if (argc > 4) {
    std::ifstream in(argv[4]);
    std::stringstream s;
    s << in.rdbuf();
    const std::string svg = s.str();
    std::vector<std::string> grid(ROWS, std::string(COLS, ' '));
    // Each <text x="X" y="Y" ...>TEXT</text>.
    for (size_t at = 0; (at = svg.find("<text x=\"", at)) != std::string::npos;) {
      const char* p = svg.c_str() + at + 9;
      char* end = nullptr;
      const double x = std::strtod(p, &end);
      const size_t y_at = svg.find("y=\"", at);
      const size_t open_end = svg.find('>', at);
      const size_t close = svg.find("</text>", at);
      if (y_at == std::string::npos || open_end == std::string::npos || close == std::string::npos) break;
      const double y = std::strtod(svg.c_str() + y_at + 3, &end);
      const std::string t = unescape(svg.substr(open_end + 1, close - open_end - 1));
      at = close;
      const int c = static_cast<int>(std::lround(x / 8));
      const int r = static_cast<int>(std::lround((y - 13) / 18));
      if (r < 0 || r >= ROWS || c < 0 || c + static_cast<int>(t.size()) > COLS) {
        std::printf("  text outside the grid: %s\n", t.c_str());
        ++failures;
        continue;
      }
      grid[r].replace(c, t.size(), t);
    }
    for (int r = 0; r < ROWS; ++r)
      if (grid[r] != screen[r]) {
        std::printf("  SVG row %d: \"%s\"\n        screen: \"%s\"\n", r, grid[r].c_str(), screen[r].c_str());
        ++failures;
      }
  }
  return failures ? 1 : 0;
}
