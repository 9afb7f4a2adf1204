#include "kit/frame.h"

namespace kit {

void set_titles(Program& P) {
  P.titles.CONTENT = "tavimo: IS-LM analysis for introductory macroeconomics";
  // Menu marks and page tags follow this line directly; its last blank
  // keeps them apart from the words.
  P.titles.COPYRIGHT_NAME = "(C) 2026 the tavimo developers; free software, MIT licence ";
  P.titles.ORIGINAL_VERSION = "First edition: version 1.0 of 2026-12-18, desktop";
  P.titles.PROGRAM_VERSION = "This edition: version 1.0 of 2026-12-18, Linux and browsers";
}

namespace {
// The model as the student meets it, one relation a row.
const char* const MODEL_RELATIONS[] = {
    " Investment: I = B/r,           Transactions demand for money: L1 = C*Y,",
    " Saving    : S =(1- MPC)*Y - A, Speculative demand for money : L2 = D/r,",
    "                                Money supply                 : M,",
    " where, r = interest rate(%), and Y = GNP.",
    " A,B,C,D,MPC and M are parameters.",
};
}  // namespace

void print_model(Program& P, int first_row) {
  std::vector<TextLine> lines = {{5, &Colors::RED, "      IS-LM Analysis"}};
  for (const char* relation : MODEL_RELATIONS) lines.push_back({first_row++, &Colors::BLACK, relation});
  print_lines(P, lines);
}

void PAGE_HEADER(Program& P) {
  console::Console& con = P.con;
  con.clear_screen();
  const TextLine head[] = {
      {0, &Colors::RED, P.titles.CONTENT},
      {0, static_cast<int>(P.titles.CONTENT.size()), &Colors::GREEN, "    [A]"},
      {1, &Colors::BLUE, P.titles.COPYRIGHT_NAME},
      {2, &Colors::BLACK, P.titles.ORIGINAL_VERSION},
      {3, &Colors::BLACK, P.titles.PROGRAM_VERSION},
  };
  print_lines(P, head);
  print_model(P, 6);
  // A blank row under the model, where the cursor waits.
  con.print_text({""});
}

}  // namespace kit
