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
  con.set_color(P.col.RED);
  con.print_text({P.titles.CONTENT}, console::Mark::STAY);
  con.set_color(P.col.GREEN);
  con.print_text({"    [A]"});
  con.set_color(P.col.BLUE);
  con.print_text({P.titles.COPYRIGHT_NAME});
  con.set_color(P.col.BLACK);
  con.print_text({P.titles.ORIGINAL_VERSION});
  con.print_text({P.titles.PROGRAM_VERSION});
  con.print_text({""});
  print_model(P, 6);
  con.print_text({""});
}

}  // namespace kit
