// The explanation pages as data: every page of the tour is one entry of the
// table in pages.cpp, drawn by show_page in tour.cpp.
#pragma once

#include <string>
#include <vector>

#include "kit/frame.h"

namespace explanations {

// Lines framed by "**", shown in blue one a row from `first_row` down.
struct Box {
  int first_row = 0;
  std::vector<std::string> lines;
};

struct Page {
  std::string tag;  // "[1-1-1]": follows the rights notice on row 1
  // Rows of page text, at column 0.
  std::vector<kit::TextLine> title;  // row 3 in red, on some pages a second line on row 4
  std::vector<kit::TextLine> body;   // rows 4 to 19
  Box box;
};

// The eight page sequences in the order of the tour: the demonstrations of
// sub-menu keys 1 to 4, then the manual demonstrations of keys 1 to 4.
const std::vector<std::vector<Page>>& page_sequences();

}  // namespace explanations
