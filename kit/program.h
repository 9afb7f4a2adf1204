// The program-wide state, grouped by the subsystem that owns it. Every
// routine of the program takes the whole state by reference; members keep
// the names the routines are written in (P.model.YE, P.scale.S1).
#pragma once

#include <string>

#include "console/console.h"
#include "model/model.h"

namespace kit {

// Control of the main loop.
struct Control {
  float DEMO_FLAG = 0;
  float NO = 0;
  float COUNT = 0;
  float SUMMARY = 0;
  std::string A_KEY;
  // Escape at a key wait or a number input: the routines on the way return
  // at once, and the main loop shows the main menu again.
  bool to_menu = false;
  // The explanation question's answers as SUMMARY holds them. The subjects
  // NO holds and the kinds of demonstration DEMO_FLAG holds are the model's
  // (model::NO_IS, model::DEMO_FIXED).
  static constexpr float SUMMARY_YES = 1, SUMMARY_NO = static_cast<float>(~1);
};

struct Titles {
  std::string CONTENT, COPYRIGHT_NAME, ORIGINAL_VERSION, PROGRAM_VERSION;
};

// Colour numbers: text colours and drawing colours.
struct Colors {
  int BLACK = 0, BLUE = 0, RED = 0, PURPLE = 0, GREEN = 0, CYAN = 0, YELLOW = 0, WHITE = 0;
  int G_BLACK = 0, G_GRAY = 0, G_D_BLUE = 0, G_BLUE = 0, G_D_RED = 0, G_RED = 0, G_D_PURPLE = 0, G_PURPLE = 0,
      G_D_GREEN = 0, G_GREEN = 0, G_D_CYAN = 0, G_CYAN = 0, G_D_YELLOW = 0, G_YELLOW = 0, G_D_WHITE = 0,
      G_WHITE = 0;
};

// Screen geometry in pixels, and the text position bases.
struct Geometry {
  float GSC_1 = 0;   // horizontal scale of the whole screen (1 on this canvas)
  float GSC_2 = 0;   // vertical scale of the whole screen (1)
  float X_SIZE = 0;  // width of a text cell: 8
  float Y_SIZE = 0;  // height of a text cell in the design's units: 16
  float Z1 = 0;      // left end of the horizontal axes; the IS-LM origin, x
  float Z2 = 0;      // the IS-LM origin, y: the height of its horizontal axis
  float W1 = 0;      // right end of the four quadrants' horizontal axis; nothing right of it
  float W2 = 0;      // top end of the vertical axes
  float CZ1 = 0;     // right end of the IS-LM quadrant's horizontal axis
  float CZ2 = 0;     // bottom end of the four quadrants' vertical axis
  float CX = 0;      // text column a legend or panel starts at
  float LY = 0;      // text row its rows count from
  float LYY = 0;     // row offset of the second caption (curve_labels.cpp)
};

// Working variables of the diagrams: sweeps and the policy inputs. The
// traced legs take theirs as arguments.
struct Diagram {
  int G_COL = 0;
  float RR = 0;
  float R_START = 0, R_END = 0, R_STEP = 0, R0 = 0;
  float Y_START = 0, Y_END = 0, Y_STEP = 0, Y0 = 0, YY = 0;
  float MG_MIN = 0, MG_MAX = 0;
  float YE_I = 0, RE_I = 0, YE_M = 0, RE_M = 0;
};

struct Program {
  explicit Program(console::Console& console) : con(console) {}
  console::Console& con;
  Control ctl;
  Titles titles;
  Colors col;
  Geometry geo;
  model::Model model;
  model::Scale scale;
  Diagram dia;
};

}  // namespace kit
