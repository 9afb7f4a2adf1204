#include "console/figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace console {

namespace {

// Discs and points further than this beyond the page are left out (lines
// are cut at the page): the page shows none of them, and a document keeps
// no huge numbers.
constexpr double MARGIN = 4;
// Lines and dots as the rasteriser draws them: pixel centres at whole
// coordinates, so a canvas coordinate is half a unit left of and above the
// middle of its pixel on the page.
constexpr double CENTRE = 0.5;
constexpr long DOT_PERIOD = 4, DOT_ON = 2;  // two pixels on, two off, along the major axis

bool near_page(double x, double y, double reach) {
  return x > -MARGIN - reach && y > -MARGIN - reach && x < WIDTH + MARGIN + reach &&
         y < HEIGHT + MARGIN + reach;
}

// Liang-Barsky: the part t0..t1 of p + t d (0 <= t <= 1) within the
// rasteriser's clip, the rectangle of the pixels' centres; false when none
// is.
bool clip(double x, double y, double dx, double dy, double& t0, double& t1) {
  t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x + 0.5, WIDTH - 0.5 - x, y + 0.5, HEIGHT - 0.5 - y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  return t0 <= t1;
}

// The pixel a coordinate falls in, as the rasteriser rounds it.
double pixel(double v) { return std::floor(v + 0.5); }

void add_line(Figure& f, const DrawOp& op, Rgb color) {
  double x = op.x1, y = op.y1, x2 = op.x2, y2 = op.y2;
  // Lines that run along a row or a column of the screen (axes, guide
  // lines, boxes) keep to the pixel grid as they do there, so they stay one
  // crisp pixel wide at the screen's own size; slanted ones and curves keep
  // their exact coordinates.
  if (std::fabs(x) < 1e6 && std::fabs(y) < 1e6 && std::fabs(x2) < 1e6 && std::fabs(y2) < 1e6 &&
      (pixel(x) == pixel(x2) || pixel(y) == pixel(y2))) {
    x = pixel(x), y = pixel(y), x2 = pixel(x2), y2 = pixel(y2);
  }
  const double dx = x2 - x, dy = y2 - y;
  double t0, t1;
  if (!std::isfinite(dx) || !std::isfinite(dy) || !clip(x, y, dx, dy, t0, t1)) return;
  // The major axis as the rasteriser takes it, from the pixels of the
  // clipped ends.
  const double px0 = pixel(x + t0 * dx), py0 = pixel(y + t0 * dy);
  const double px1 = pixel(x + t1 * dx), py1 = pixel(y + t1 * dy);
  const bool x_major = std::fabs(px1 - px0) >= std::fabs(py1 - py0);
  const double major = x_major ? dx : dy;  // signed extent along the major axis
  auto at = [&](double t, float& px, float& py) {
    px = static_cast<float>(x + t * dx + CENTRE);
    py = static_cast<float>(y + t * dy + CENTRE);
  };
  if (px0 == px1 && py0 == py1) {  // one pixel
    f.shapes.push_back(
        {Figure::Shape::SQUARE, color, static_cast<float>(px0), static_cast<float>(py0), 0, 0});
    return;
  }
  // Along the major axis the stroke covers the pixels the rasteriser sets:
  // from the pixel of one end to the pixel of the other, both whole.
  const double start = x_major ? x : y, side = major > 0 ? 0.5 : -0.5;
  const double a = (pixel(start + t0 * major) - side - start) / major;
  const double b = (pixel(start + t1 * major) + side - start) / major;
  if (!op.dotted) {
    Figure::Shape s{Figure::Shape::STROKE, color, 0, 0, 0, 0};
    at(a, s.x1, s.y1);
    at(b, s.x2, s.y2);
    f.shapes.push_back(s);
    return;
  }
  // Dots at the same absolute positions as the raster's: pixel u along the
  // major axis is on when u mod 4 is 0 or 1, so [4k - 0.5, 4k + 1.5) is on.
  const double u_a = start + a * major, u_b = start + b * major;
  const double lo = std::min(u_a, u_b), hi = std::max(u_a, u_b);
  for (long k = static_cast<long>(std::floor((lo + 0.5) / DOT_PERIOD)); k * DOT_PERIOD - 0.5 < hi; ++k) {
    const double on0 = std::max(lo, k * DOT_PERIOD - 0.5), on1 = std::min(hi, k * DOT_PERIOD - 0.5 + DOT_ON);
    if (on1 <= on0) continue;
    Figure::Shape s{Figure::Shape::STROKE, color, 0, 0, 0, 0};
    at((on0 - start) / major, s.x1, s.y1);
    at((on1 - start) / major, s.x2, s.y2);
    f.shapes.push_back(s);
  }
}

void add_text(Figure& f, const Picture& picture, int row) {
  const char* chars = &picture.chars[static_cast<size_t>(row) * COLUMNS];
  const std::uint8_t* colors = &picture.colors[static_cast<size_t>(row) * COLUMNS];
  const Palette shades = picture.frame.shades;
  int c = 0;
  while (c < COLUMNS) {
    if (chars[c] == ' ') {
      ++c;
      continue;
    }
    // A run: one colour, the blanks between its words kept in it.
    const int start = c, color = colors[c];
    int end = c;
    for (; c < COLUMNS; ++c) {
      if (chars[c] == ' ') continue;
      if (colors[c] != color) break;
      end = c + 1;
    }
    c = end;
    f.texts.push_back(
        {start, row, std::string(chars + start, chars + end), palette(text_to_draw_color(color), shades)});
  }
}

// Numbers of a document: two decimals at most, no trailing zeros.
std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  std::string s = buf;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string hex(Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string xml_text(const std::string& s) {
  std::string out;
  for (char ch : s) {
    if (ch == '&')
      out += "&amp;";
    else if (ch == '<')
      out += "&lt;";
    else if (ch == '>')
      out += "&gt;";
    else
      out += ch;
  }
  return out;
}

}  // namespace

Figure make_figure(const Picture& picture, const FigureOptions& options) {
  Figure f;
  for (const DrawOp& op : picture.ops) {
    const Rgb color = palette(op.color, picture.frame.shades);
    switch (op.kind) {
      case DrawOp::LINE:
        add_line(f, op, color);
        break;
      case DrawOp::CIRCLE: {
        // A filled disc, as on the screen: the raster takes the pixels with
        // dx² + dy² <= r² + r around its centre pixel.
        const double whole = std::min(std::fabs(pixel(op.x2)), double(WIDTH + HEIGHT));
        const double r = std::max(std::sqrt(whole * whole + whole), 0.5);
        if (!std::isfinite(r) || !std::isfinite(op.x1) || !std::isfinite(op.y1) ||
            !near_page(op.x1, op.y1, r))
          break;
        // Centred on its pixel, as the marker on the screen is.
        f.shapes.push_back({Figure::Shape::DISC, color, static_cast<float>(pixel(op.x1) + CENTRE),
                            static_cast<float>(pixel(op.y1) + CENTRE), static_cast<float>(r), 0});
        break;
      }
      case DrawOp::POINT:
        if (!std::isfinite(op.x1) || !std::isfinite(op.y1) || !near_page(op.x1, op.y1, 0)) break;
        f.shapes.push_back({Figure::Shape::SQUARE, color, static_cast<float>(pixel(op.x1)),
                            static_cast<float>(pixel(op.y1)), 0, 0});
        break;
    }
  }
  const int rows = options.without_prompts ? FIRST_PROMPT_ROW : ROWS;
  for (int row = 0; row < rows; ++row) add_text(f, picture, row);
  // The title: the first text long enough not to be an axis label.
  std::string first;
  for (const Figure::Text& t : f.texts)
    if (t.text.size() >= 8) {
      first = t.text;
      break;
    }
  f.title = first.rfind("tavimo", 0) == 0 ? first : first.empty() ? "tavimo" : "tavimo: " + first;
  f.description = picture.description.empty()
                      ? "A screen of tavimo with text only; its text is the document's text."
                      : picture.description + " The screen's text is the document's text.";
  return f;
}

std::string encode_svg(const Figure& f) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"480\" viewBox=\"0 0 640 480\">\n"
      "<title>" +
      xml_text(f.title) + "</title>\n<desc>" + xml_text(f.description) +
      "</desc>\n"
      "<rect width=\"640\" height=\"480\" fill=\"#ffffff\"/>\n";
  // Shapes of one kind and colour in a row share one path.
  for (size_t i = 0; i < f.shapes.size();) {
    const Figure::Shape& first = f.shapes[i];
    if (first.kind == Figure::Shape::DISC) {
      out += "<circle cx=\"" + num(first.x1) + "\" cy=\"" + num(first.y1) + "\" r=\"" + num(first.x2) +
             "\" fill=\"" + hex(first.color) + "\"/>\n";
      ++i;
      continue;
    }
    std::string d;
    size_t j = i;
    for (; j < f.shapes.size() && f.shapes[j].kind == first.kind && same(f.shapes[j].color, first.color);
         ++j) {
      const Figure::Shape& s = f.shapes[j];
      if (!d.empty()) d += ' ';
      if (s.kind == Figure::Shape::STROKE)
        d += "M" + num(s.x1) + " " + num(s.y1) + "L" + num(s.x2) + " " + num(s.y2);
      else
        d += "M" + num(s.x1) + " " + num(s.y1) + "h1v1h-1z";
    }
    if (first.kind == Figure::Shape::STROKE)
      out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(first.color) + "\" stroke-width=\"1\"/>\n";
    else
      out += "<path d=\"" + d + "\" fill=\"" + hex(first.color) + "\"/>\n";
    i = j;
  }
  for (const Figure::Text& t : f.texts) {
    out += "<text x=\"" + num(t.x()) + "\" y=\"" + num(t.baseline()) + "\" fill=\"" + hex(t.color) +
           "\" font-family=\"" + FIGURE_FONT + ", monospace\" font-weight=\"bold\" font-size=\"" +
           num(FIGURE_FONT_SIZE) + "\" textLength=\"" + std::to_string(t.text.size() * CELL_W) +
           "\" lengthAdjust=\"spacing\" xml:space=\"preserve\">" + xml_text(t.text) + "</text>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace console
