// The PDF of a hardcopy, drawn with cairo: built as the module tavimo-pdf,
// loaded only when a PDF is asked for, since cairo brings X11 along.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/figure.h"

namespace {

using console::Figure;

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::vector<std::uint8_t>*>(closure)->insert(
      static_cast<std::vector<std::uint8_t>*>(closure)->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

void set_color(cairo_t* cr, console::Rgb c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

bool same(console::Rgb a, console::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Tagged: the drawing is a figure (its description the alternative text,
// added once cairo has written the file), each row of text a paragraph in
// the order of the screen.
// The white page is painted outside the tags: cairo cannot finish a paint
// inside one.
void draw(cairo_t* cr, const Figure& f) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_tag_begin(cr, "Document", nullptr);
  cairo_tag_begin(cr, "Figure", nullptr);
  cairo_set_line_width(cr, 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // Shapes of one kind and colour in a row make one path, as in the SVG.
  for (size_t i = 0; i < f.shapes.size();) {
    const Figure::Shape& first = f.shapes[i];
    size_t j = i;
    for (; j < f.shapes.size() && f.shapes[j].kind == first.kind && same(f.shapes[j].color, first.color);
         ++j) {
      const Figure::Shape& s = f.shapes[j];
      switch (s.kind) {
        case Figure::Shape::STROKE:
          cairo_move_to(cr, s.x1, s.y1);
          cairo_line_to(cr, s.x2, s.y2);
          break;
        case Figure::Shape::DISC:
          cairo_new_sub_path(cr);
          cairo_arc(cr, s.x1, s.y1, s.x2, 0, 6.283185307179586);
          cairo_close_path(cr);
          break;
        case Figure::Shape::SQUARE:
          cairo_rectangle(cr, s.x1, s.y1, 1, 1);
          break;
      }
      // A disc is filled on its own: overlapping discs in one path would
      // cancel where they overlap under the even-odd rule of some viewers.
      if (s.kind == Figure::Shape::DISC) {
        ++j;
        break;
      }
    }
    set_color(cr, first.color);
    if (first.kind == Figure::Shape::STROKE)
      cairo_stroke(cr);
    else
      cairo_fill(cr);
    i = j;
  }
  cairo_tag_end(cr, "Figure");
  cairo_select_font_face(cr, console::FIGURE_FONT, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  cairo_set_font_size(cr, console::FIGURE_FONT_SIZE);
  // Whatever font stands in, each character keeps its cell.
  cairo_text_extents_t m;
  cairo_text_extents(cr, "M", &m);
  if (m.x_advance > 0) cairo_set_font_size(cr, console::FIGURE_FONT_SIZE * console::CELL_W / m.x_advance);
  for (size_t i = 0; i < f.texts.size(); ++i) {
    const Figure::Text& t = f.texts[i];
    if (i == 0 || f.texts[i - 1].row != t.row) cairo_tag_begin(cr, "P", nullptr);
    set_color(cr, t.color);
    cairo_move_to(cr, t.x(), t.baseline());
    cairo_show_text(cr, t.text.c_str());
    if (i + 1 == f.texts.size() || f.texts[i + 1].row != t.row) cairo_tag_end(cr, "P");
  }
  cairo_tag_end(cr, "Document");
}

// cairo marks every page a transparency group, even one with nothing
// transparent on it, and the print filters' PostScript step answers that by
// turning the whole page into a bitmap. The mark is blanked out in place,
// so every offset of the file stays right.
void drop_page_group(std::vector<std::uint8_t>& pdf) {
  const std::string text(pdf.begin(), pdf.end());
  const size_t group = text.find("/Group <<");
  if (group == std::string::npos) return;
  const size_t end = text.find(">>", group);
  if (end == std::string::npos || text.find("/S /Transparency", group) > end) return;
  std::fill(pdf.begin() + static_cast<long>(group), pdf.begin() + static_cast<long>(end + 2), ' ');
}

// Puts `text` into the file right after the first `after`, and moves the
// offsets of the cross-reference table behind it on by its length; false
// when either is not found.
bool insert_after(std::vector<std::uint8_t>& pdf, const std::string& after, const std::string& text) {
  const std::string file(pdf.begin(), pdf.end());
  const size_t found = file.find(after);
  const size_t start = file.rfind("startxref\n");
  if (found == std::string::npos || start == std::string::npos) return false;
  const size_t at = found + after.size();
  const unsigned long table = std::strtoul(file.c_str() + start + 10, nullptr, 10);
  // "xref", the line "0 N", then N entries of 20 bytes: offset, generation, kind.
  unsigned long first = 0, count = 0;
  int used = 0;
  if (table >= file.size() ||
      std::sscanf(file.c_str() + table, "xref\n%lu %lu\n%n", &first, &count, &used) != 2)
    return false;
  std::string out = file.substr(0, at) + text;
  std::string rest = file.substr(at, start - at);
  const size_t entries = table + static_cast<size_t>(used) - at;  // within rest
  for (unsigned long i = 0; i < count && entries + (i + 1) * 20 <= rest.size(); ++i) {
    char* entry = &rest[entries + i * 20];
    const unsigned long offset = std::strtoul(entry, nullptr, 10);
    if (entry[17] != 'n' || offset < at) continue;
    char digits[11];
    std::snprintf(digits, sizeof digits, "%010lu", offset + text.size());
    std::copy(digits, digits + 10, entry);
  }
  out += rest + "startxref\n" + std::to_string(table + text.size()) + "\n%%EOF\n";
  pdf.assign(out.begin(), out.end());
  return true;
}

// A text as a PDF string: backslashes and parentheses escaped.
std::string pdf_string(const std::string& s) {
  std::string out = "(";
  for (char c : s) {
    if (c == '\\' || c == '(' || c == ')') out += '\\';
    out += c;
  }
  return out + ")";
}

// The font caches cairo and fontconfig keep for the rest of the process,
// given back when it ends, so a leak checker sees none left.
__attribute__((destructor)) void release_font_caches() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool tavimo_render_pdf(const Figure* figure,
                                                                         std::vector<std::uint8_t>* out) {
  out->clear();
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(append, out, console::WIDTH, console::HEIGHT);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, figure->title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, figure->description.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tavimo");
  cairo_t* cr = cairo_create(surface);
  draw(cr, *figure);
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok || !finished || out->empty()) return false;
  drop_page_group(*out);
  // What cairo cannot say yet: the figure's alternative text and the
  // document's language.
  return insert_after(*out, "/S /Figure", "\n   /Alt " + pdf_string(figure->description)) &&
         insert_after(*out, "/Type /Catalog", "\n   /Lang (en)");
}
