// Key prompts, the hardcopy key convention and the text layer on the canvas.
#include <gtest/gtest.h>

#include "kit/frame.h"
#include "support/session.h"

using testing_support::Bench;
using testing_support::run_session;

TEST(Prompts, WaitKeyPrintsWithThePromptOnScreenThenClears) {
  Bench b("P");
  b.P().geo.CX = 3;
  EXPECT_EQ(b.run(kit::WAIT_KEY), -1);
  const auto t = b.trace();
  // beep, clear of 69 blanks, red, prompt, key, hardcopy, clear again.
  std::vector<std::string> ops;
  // Only the op names are compared first, so a step missing or out of order shows before the
  // fields of single steps are read.
  for (const auto& l : t) ops.push_back(l.at("op"));
  const std::vector<std::string> want = {"beep", "print", "color", "print", "key", "hardcopy", "print"};
  // This has to be an ASSERT, which leaves the test: with fewer than seven steps, ops.end() - 7
  // and the indexes below would point before the start.
  ASSERT_GE(ops.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(ops.end() - 7, ops.end()), want);
  // Counting back from the end skips whatever was traced before the prompt. Offset 1 of the last
  // seven is the first print, the one that blanks the row, and offset 3 is the prompt itself.
  const auto& clear = t[t.size() - 7 + 1];
  EXPECT_EQ(clear.at("col"), "10");
  EXPECT_EQ(clear.at("text"), std::string(69, ' '));
  EXPECT_EQ(t[t.size() - 7 + 3].at("text"), "Please press any key('P' or 'p' for Hardcopy) when ready ...");
  // The hardcopy is second to last, before the clearing print, so the picture is taken with the
  // prompt still on screen.
  EXPECT_NE(t[t.size() - 2].at("file"), "null");
  EXPECT_EQ(b.con().foreground(), b.P().col.RED);
  // CX went in as 3 and comes back as 10, the column the clearing starts at: the prompt overwrites
  // the caller's value.
  EXPECT_EQ(b.P().geo.CX, 10);
  EXPECT_EQ(b.P().ctl.A_KEY, "P");
  EXPECT_EQ(b.con().screen_text().find("Please"), std::string::npos);
}

TEST(Prompts, AskExitLeavesTheQuestionAndBlack) {
  Bench b("n");
  EXPECT_EQ(b.run(kit::ASK_EXIT), -1);
  EXPECT_EQ(b.P().ctl.A_KEY, "n");
  EXPECT_EQ(b.P().geo.CX, 1);
  EXPECT_EQ(b.con().foreground(), b.P().col.BLACK);
  const auto t = b.trace();
  int blanks = 0;
  for (const auto& l : t)
    if (l.at("op") == "print" && l.at("text").find_first_not_of(' ') == std::string::npos) {
      ++blanks;
      EXPECT_EQ(l.at("text").size(), 78u);
    }
  EXPECT_EQ(blanks, 1);
  EXPECT_NE(b.con().screen_text().find(" Do you exit from the program ? (Y or N)"), std::string::npos);
}

TEST(Prompts, HardcopyAtTheQuestionAndTheMenus) {
  // "P" at the question declines the tour; "p" and "P" at the menus print
  // and wait on.
  const auto r = run_session("PpP1p0");
  EXPECT_EQ(r.status, 0);
  // Four of the six keys are P or p, and each gives one hardcopy; 1 and 0 give none.
  EXPECT_EQ(r.ops("hardcopy").size(), 4u);
  EXPECT_EQ(r.hardcopies.size(), 4u);
  EXPECT_EQ(r.row(6), "     ***  Sub M E N U  ***");
}

TEST(Prompts, LowerPAtTheExitQuestionPrintsAndAnswersNo) {
  Bench b("p");
  // The same -1 comes back for "n" in the test of the exit question above, so "p" counts as a no.
  EXPECT_EQ(b.run(kit::ASK_EXIT), -1);
  EXPECT_EQ(b.P().ctl.A_KEY, "p");
  int copies = 0;
  for (const auto& l : b.trace()) copies += l.at("op") == "hardcopy";
  EXPECT_EQ(copies, 1);
}

TEST(TextLayer, GlyphsSitOnePixelDownInTheirRow) {
  Bench b;
  b.con().clear_screen();
  b.con().set_color(b.P().col.RED);
  b.con().locate(2, 3);
  b.con().print_text({"|"});
  const console::Frame& f = b.con().frame();
  int top = 999, bottom = -1;
  // The screen was cleared to 15, so any other value belongs to the glyph. Column 2 at 8 pixels a
  // cell spans x 16 to 23.
  for (int y = 0; y < console::HEIGHT; ++y)
    for (int x = 0; x < console::WIDTH; ++x)
      if (f.at(x, y) != 15) {
        EXPECT_EQ(f.at(x, y), 5);  // red text shows in the bright red drawing colour
        EXPECT_GE(x, 16);
        EXPECT_LT(x, 24);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // Row 3 starts at y = 3 * 18 = 54, so the glyph may use 55 to 70, which leaves the first and
  // last pixel lines of the row free.
  EXPECT_GE(top, 3 * 18 + 1);
  EXPECT_LE(bottom, 3 * 18 + 16);
}

TEST(TextLayer, OutputPastTheLastColumnIsCut) {
  Bench b;
  b.con().locate(75, 4);
  b.con().print_text({"abcdefgh"});
  // From column 75 the letters a to e fill 75 to 79. The rest is dropped, not wrapped: row 5 stays
  // blank although the cursor moves there, and the trace holds the cut text.
  EXPECT_EQ(b.con().cell_char(79, 4), 'e');
  EXPECT_EQ(b.con().cell_char(0, 5), ' ');
  EXPECT_EQ(b.con().cursor_row(), 5);
  const auto t = b.trace();
  EXPECT_EQ(t.back().at("text"), "abcde");
}

TEST(FixedText, ItemsOfALineStayOnItAndTheColourChangesWhereTheLinesDo) {
  Bench b;
  using kit::Colors;
  const kit::TextLine lines[] = {
      {3,
       10,
       &Colors::BLACK,
       {kit::text_cell("Y ="), kit::picture_cell("###.##", 12.5f), kit::text_cell(" r ="),
        kit::number_cell(5)}},
      {4, 10, &Colors::BLACK, "same colour"},
      {5, &Colors::RED, "from column 0"},
  };
  const size_t before = b.trace().size();
  b.run([&](kit::Program& P) { kit::print_lines(P, lines); });
  // The blanks before 12.50 and 5 come from the cells: the picture is six characters wide, giving
  // " 12.50", and the number brings its own leading blank.
  EXPECT_EQ(b.row(3), "          Y = 12.50 r = 5");
  EXPECT_EQ(b.row(4), "          same colour");
  EXPECT_EQ(b.row(5), "from column 0");
  EXPECT_EQ(b.con().cell_color(10, 4), b.P().col.BLACK);
  EXPECT_EQ(b.con().cell_color(0, 5), b.P().col.RED);
  // Counts up to the end of the trace at the time of the call, so it must run before the next
  // print_lines adds its steps.
  const auto colors_since = [&b](size_t from) {
    const auto t = b.trace();
    int colors = 0;
    for (size_t i = from; i < t.size(); ++i) colors += t[i].at("op") == "color";
    return colors;
  };
  // Black for the first line, kept for the second, then red for the third; with EVERY_LINE the
  // second sets black again, which makes three.
  EXPECT_EQ(colors_since(before), 2);
  const size_t again = b.trace().size();
  b.run([&](kit::Program& P) { kit::print_lines(P, lines, kit::Recolor::EVERY_LINE); });
  EXPECT_EQ(colors_since(again), 3);
  // The last item of a line ends it; a line with no items only moves the
  // cursor to its place.
  EXPECT_EQ(b.con().cursor_row(), 6);
  EXPECT_EQ(b.con().cursor_column(), 0);
  b.run([](kit::Program& P) { kit::print_lines(P, {{8, 20, &Colors::RED, std::vector<kit::TextCell>{}}}); });
  EXPECT_EQ(b.con().cursor_row(), 8);
  EXPECT_EQ(b.con().cursor_column(), 20);
  EXPECT_EQ(b.row(8), "");
  // A line in the colour in force sets none; a placed line's place rounds
  // as the cursor's does, halves up.
  const size_t green = b.trace().size();
  b.run([](kit::Program& P) {
    P.con.set_color(P.col.GREEN);
    kit::print_lines(P, {kit::placed_line(9.5f, 27.5f, kit::COLOR_IN_FORCE, "r(%)")});
  });
  std::vector<std::string> ops;
  const auto t = b.trace();
  for (size_t i = green; i < t.size(); ++i) ops.push_back(t[i].at("op"));
  // The one color step is the set_color call in the lambda; print_lines adds only the print.
  EXPECT_EQ(ops, (std::vector<std::string>{"color", "print"}));
  EXPECT_EQ(b.row(10), std::string(28, ' ') + "r(%)");
  EXPECT_EQ(b.con().cell_color(28, 10), b.P().col.GREEN);
}
