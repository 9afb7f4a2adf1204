// A hardcopy as a figure in vectors: the screen's drawing operations as
// strokes, discs and squares on a 640 x 480 page (one unit a canvas pixel,
// pixel (x, y) covering [x, x + 1] x [y, y + 1]), with the text grid as runs
// of text. The PDF and the SVG are both drawn from this one description.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"

namespace console {

// DejaVu Sans Mono advances 1233/2048 of its size: at this size a character
// takes exactly one 8-pixel cell.
constexpr float FIGURE_FONT_SIZE = 8.0f * 2048.0f / 1233.0f;
constexpr const char* FIGURE_FONT = "DejaVu Sans Mono";
// The rows the program asks for keys on (key prompts, menu choices, typed
// numbers): a figure for slides leaves them out.
constexpr int FIRST_PROMPT_ROW = 22;

struct Figure {
  struct Shape {
    enum Kind : std::uint8_t { STROKE, DISC, SQUARE };
    Kind kind;
    Rgb color;
    float x1, y1, x2, y2;  // stroke: its ends (width 1, butt ends); disc: centre and radius; square: corner
  };
  struct Text {
    int column, row;
    std::string text;  // printable ASCII, may hold blanks between words
    Rgb color;
    float x() const { return static_cast<float>(column * CELL_W); }
    float baseline() const { return static_cast<float>(row * ROW_PITCH + 13); }
  };
  std::vector<Shape> shapes;  // in drawing order, the later over the earlier
  std::vector<Text> texts;    // over every shape
  // For readers that cannot see it: a title from the screen's first text
  // and a paragraph that says what the figure shows.
  std::string title, description;
};

struct FigureOptions {
  bool without_prompts = false;  // leave out the rows from FIRST_PROMPT_ROW on
};

Figure make_figure(const Picture& picture, const FigureOptions& options = {});

// The figure as an SVG document, its text as text, its title and
// description as <title> and <desc>.
std::string encode_svg(const Figure& figure);

}  // namespace console
