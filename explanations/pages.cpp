// The 32 explanation pages. Each page: tag, title lines, body rows and the
// box lines framed by "**". Every text starts at column 0 and stays within
// 79 columns; rows 20 to 23 belong to the key prompt. The words describe
// what the demonstrations draw: paths green then cyan, circles red (IS) or
// green (LM) then blue, the investment function gray then blue.
#include "explanations/pages.h"

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace explanations {

namespace {

// Builds the fixed text of the explanation pages and hands it out as eight sequences, one per
// subject and mode. Texts shared between pages are constants without row or colour. The helpers
// rows, join and box_lines turn them into numbered, coloured lines, each help_ function puts the
// pages of one subject together from these and from lines of its own, and page_sequences keeps the
// results for the rest of the run. Row numbers are set by hand and nothing here checks them, so a
// shared block that gains a line runs into the row after it on the pages that use it.
constexpr auto BLACK = &kit::Colors::BLACK;
// These are pointers to members of kit::Colors, not colour numbers. A line therefore records which
// colour it wants, and the number is found only when the pointer is applied to a Colors object.
constexpr auto BLUE = &kit::Colors::BLUE;
constexpr auto RED = &kit::Colors::RED;
constexpr auto GREEN = &kit::Colors::GREEN;

// Texts that stand on more than one page, each written once. A block of
// lines takes consecutive rows, in the colour that each page gives it.
constexpr const char* WHEN_YOU_SEE_IS_LM =
    "the so called IS-LM Analysis by using the IS curve and the LM curve.";
// Holds no colour because the pages differ: blue on [1-3-1], red on [1-3-2] and [1-3-3]. It goes
// on row 4, so the bodies of those pages start at row 6 instead of 5.
constexpr const char* SHIFT_IS_TITLE =
    " (movement of the equilibrium caused by the shifting of the IS curve) >>";
constexpr const char* SHIFT_LM_TITLE =
    " (movement of the equilibrium caused by the shifting of the LM curve) >>";

// Shared by the opening pages [1-1-1] and [2-1-1]; a change of wording shows in both modes.
constexpr const char* IS_TITLE = "  << Derivation of IS curve and shifting >>";
// Serves [1-1-2] and [1-1-3]. The manual pages have continued titles of their own that differ in
// the spaces around the angle brackets, so putting this one in their place would change what is
// printed.
constexpr const char* IS_CONTINUED_TITLE = "  <<  Derivation of IS curve and shifting (continued) >>";
constexpr const char* LM_TITLE = "  <<  Derivation of the LM curve and the shifting  >> ";
constexpr const char* IS_LM_TITLE = " << IS-LM Analysis >>";
constexpr const char* IS_LM_END_TITLE = " << IS-LM Analysis (end) >>";

// The derivations point by point, on the demonstration pages and again on
// the manual ones. Both curves start their steps 1, 3 and 4 alike.
constexpr const char* TAKE_A_RATE =
    "  1. Take an interest rate r on the vertical axis. A green dotted line runs";
// Breaks off after "vertical", so the next row has to begin with "axis". IS_STEP_3 and LM_STEP_3
// both do; a new wording of either has to keep that join.
constexpr const char* RUN_RIGHT = "  3. From there the dotted line runs to the right, across the vertical";
// Ends with "is" and needs a row starting "marked with" below it. IS_STEP_4 supplies that row
// itself, while [1-2-3] uses this line alone and writes its own continuation about the green
// circle.
constexpr const char* GO_UP = "  4. The dotted line goes up to the height of r, and the point (Y, r) is";

constexpr const char* IS_POINT_BY_POINT = "  The IS curve is derived point by point as follows.";
// Seven rows: set from row 6 they end at row 12. They tell in words what PLOT_PATH draws with legs
// 1 to 3: left to minus the investment, down to the axis, then on down on the money scale until
// the depth equals the investment. The dots are called green because PLOT_PATH sets G_COL to green
// when COUNT is 1.
constexpr const char* IS_STEPS_1_2[] = {
    TAKE_A_RATE,
    "     from it to the left to the investment function (gray) in the second",
    "     orthant: its distance from the vertical axis is the investment I at",
    "     the rate r.",
    "  2. The dotted line then runs straight down to the auxiliary line I = S",
    "     in the third orthant. The depth at which it meets that line, read",
    "     downwards on the vertical axis, is the saving S equal to I.",
};
// Four rows, matching leg 4 of the traced path. With the formulas of [2-1-2] and the values named
// on [2-2-2] (A = 50, B = 250, MPC = 0.8), the rate r = 5 gives I = 250 / 5 = 50, and 0.2 * Y - 50
// = 50 gives the income Y = 500.
constexpr const char* IS_STEP_3[] = {
    RUN_RIGHT,
    "     axis, to the saving function in the fourth orthant, where saving",
    "     equals that investment. The income there, read on the horizontal",
    "     axis, is the national income Y at which I = S: the goods market clears.",
};
// Two rows, matching legs 5 and 6 and the circle at their end. The circle is red here because
// PLOT_PATH picks red for an odd COUNT, as on the first stage, and blue for an even one. The text
// colour is left to the page: green on [1-1-3], black on [2-1-4].
constexpr const char* IS_STEP_4[] = {
    GO_UP,
    "     marked with a small red circle in the first orthant.",
};
// Red agrees with the first-stage curve colour that quadrant.h gives for CURVE_LABELS. A change of
// the drawing colours has to be carried into this text by hand.
constexpr const char* IS_LOWER_RATES =
    "  The same is done for lower rates; the red IS curve joins the circles.";

constexpr const char* LM_POINT_BY_POINT = "  The LM curve is derived point by point as follows.";
// Eight rows, one more than IS_STEPS_1_2, so from row 6 they end at row 13. On [1-2-2] the closing
// remark follows directly on rows 14 and 15. With D = 200 and M = 300, the rate r = 2 gives L2 =
// 200 / 2 = 100 and leaves L1 = 300 - 100 = 200 for transactions.
constexpr const char* LM_STEPS_1_2[] = {
    TAKE_A_RATE,
    "     from it to the left to the speculative demand curve (red) in the",
    "     second orthant: its distance from the vertical axis is the",
    "     speculative demand for money L2 at the rate r.",
    "  2. The dotted line then runs straight down to the money supply line",
    "     (green) in the third orthant, on which L1 + L2 = M. The depth at",
    "     which it meets that line, read downwards on the vertical axis, is",
    "     the money left for transactions, L1 = M - L2.",
};
// Step 3 of the LM curve as far as both its wordings go.
constexpr const char* LM_STEP_3[] = {
    RUN_RIGHT,
    "     axis, to the transactions demand line in the fourth orthant. The",
    "     income there, read on the horizontal axis, is the national income Y",
    "     whose transactions demand C*Y takes exactly the money left: there the",
};
// The sentence runs on: the row below must start with "orthant", as it does on [1-2-1] and
// [2-2-2].
constexpr const char* L2_IN_SECOND_ORTHANT =
    "  The speculative demand for money L2(r) = D/r is drawn in the second";

// The IS-LM pages: the two curves, the new equilibrium, the conclusion.
constexpr const char* IS_LOCUS[] = {
    "  The IS curve (red) is the locus of the combinations of national income",
    "Y and interest rate r at which the goods market is in equilibrium:",
};
// Stops at "at which the", so both users, [1-3-1] and [1-4-1], put a row beginning "money market"
// straight after it.
constexpr const char* LM_LOCUS = "  The LM curve (green) is the locus of the combinations at which the";
// The middle of a longer passage: the row above ends with "is the new" and the row below starts
// with "equilibria". [1-3-3] and [1-4-2] are built that way, so neither neighbour can be reworded
// without looking at this line.
constexpr const char* NEW_EQUILIBRIUM_MARKED =
    "equilibrium (Y',r'), marked by red dotted lines. The data of both";
// Announces the box. On the four pages that use it the box starts two rows further down, for
// example row 11 and box 13 on [1-3-3], or row 5 and box 7 on [2-3-5]. Moving one means moving the
// other.
constexpr const char* CONFIRM = "  You can confirm the following fact:";
// Leaves its sentence open at "how a". [2-3-2] goes on with a change of the government expenditure
// and [2-4-2] with a change of the money supply.
constexpr const char* TYPED_IS_LM = "  With the parameters that you type, the IS-LM analysis shows how a";
constexpr const char* FIRST_THE_IS_CURVE[] = {
    "  First the IS curve (red) is drawn: the locus of the combinations of",
    "national income Y and interest rate r at which the goods market is in",
};
constexpr const char* LM_MONEY_MARKET[] = {
    "Y and r at which the money market is in equilibrium, money supply =",
    "money demand. It rises from left to right.",
};

// Box lines.
constexpr const char* LOCUS_OF_Y_AND_R = "**   The locus of the combination of national income(Y) and     **";
// Shared by the demonstration page [1-1-4] and by [2-1-5], where a second block for a decrease
// follows it. With A = 50, B = 250 and MPC = 0.8, at r = 5 a G of 20 raises the sum to be matched
// by saving from 50 to 70, and the income from 500 to (70 + 50) / 0.2 = 600: the curve moves
// right.
constexpr const char* G_UP_NEW_IS[] = {
    "**  When the government expenditure increases, the new IS curve **",
    "**  shifts to right-upward.                                     **",
};
// Stands in the block for an increase of G and in the one for a decrease, so [2-3-5] shows it
// twice in one box. The verb follows on the next line of each block.
constexpr const char* BOTH_EQUILIBRIUM_VALUES =
    "**  both the equilibrium national income and interest rate     **";
// With A = 50, B = 250, MPC = 0.8, C = 0.4, D = 200 and M = 300, the formulas on the pages give an
// equilibrium of r = 3.5 and Y of about 607. With G = 20 they give r = 4.375 and Y of about 636,
// so both rise as the box says.
constexpr const char* G_UP_BOTH_UP[] = {
    "**  If the government expenditure increases,                   **",
    BOTH_EQUILIBRIUM_VALUES,
    "**  increase.                                                  **",
};

// The input prompts as the manual pages quote them.
constexpr const char* MPC_RANGE = "         more than 0.1 and less than 0.95 .";
// Three rows for two inputs, as the indented last row belongs to M. No number can be given for the
// least M because it depends on the other parameters; [2-2-2] says that the program shows it when
// it asks.
constexpr const char* D_AND_M_INPUTS[] = {
    "  Please input a positive number for D.",
    "  Please input a  number for M more than some number",
    "         which depends on your chosen parameters.",
};
// Before D and M, the IS-LM subjects ask for these.
constexpr const char* A_TO_C_INPUTS[] = {
    "  Please input a positive number for A",
    "  Please input a positive number for B",
    "  Please input a number for marginal propensity to consume((MPC)",
    MPC_RANGE,
    "  Please input a number for C more than 0.2 and less than 0.8 .",
};

// A block of texts on consecutive rows from `first_row` down, in one colour.
template <size_t N>
std::vector<kit::TextLine> rows(int first_row, int kit::Colors::*color, const char* const (&texts)[N]) {
  // N is deduced from the array, so the block's length is never written by hand, but the argument
  // has to be a real array and not a pointer. An array of four texts with first_row 5 fills rows
  // 5, 6, 7 and 8.
  std::vector<kit::TextLine> lines;
  // first_row is the function's own copy, so counting it up leaves the caller's value alone. The
  // next free row is not returned, which is why pages that add lines after a block write that row
  // as a number.
  for (const char* text : texts) lines.push_back({first_row++, color, text});
  return lines;
}

// A body put together from single lines and blocks, in row order.
std::vector<kit::TextLine> join(std::initializer_list<std::vector<kit::TextLine>> parts) {
  // A single line needs its own pair of braces to count as a part: in {{{5, RED, text}}, rows(6,
  // ...)} the inner braces make the line, the next ones a vector of one line, and the outer ones
  // the list of parts.
  std::vector<kit::TextLine> lines;
  // Parts are appended in the order given, with no sorting and no look at the row numbers, so two
  // parts that claim the same row both stay in the body. Elements of an initializer_list are
  // const, hence the lines are copied rather than moved.
  for (const std::vector<kit::TextLine>& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// Box lines put together from blocks.
template <size_t... N>
std::vector<std::string> box_lines(const char* const (&... blocks)[N]) {
  // Blocks of different lengths may be mixed, since each has its own N. The fold over the comma
  // operator appends them from left to right, so the argument order is the order in the box:
  // G_UP_NEW_IS and G_DOWN_NEW_IS give 2 + 2 = 4 lines, the increase first. Each text becomes a
  // std::string on insertion, so the result does not depend on the arrays.
  std::vector<std::string> lines;
  (lines.insert(lines.end(), std::begin(blocks), std::end(blocks)), ...);
  return lines;
}

// The eight input prompts of the IS-LM subjects, rows `first_row` on.
std::vector<kit::TextLine> is_lm_inputs(int first_row) {
  // Taken from the length of the first block, so D and M stay directly below it when a line is
  // added there. With five texts and first_row 7, D starts at row 12.
  const int d_row = first_row + static_cast<int>(std::size(A_TO_C_INPUTS));
  // Eight rows in all for six numbers, because MPC and M take a second row for their limits. From
  // row 7 on [2-3-1] they end at row 14, from row 8 on [2-4-1] at row 15, both above the key
  // prompt at row 20.
  return join({rows(first_row, BLUE, A_TO_C_INPUTS), rows(d_row, BLUE, D_AND_M_INPUTS)});
}

// The demonstration of the IS curve in four pages: the three functions, steps 1 and 2, steps 3 and
// 4 with the definition, then the shift. The rise of 20 on the last page is plain text and has to
// agree with the change choose_g uses in a demonstration. There the empty row 11 is the row after
// the box, which starts at row 9 and has two lines; a longer box would reach it.
std::vector<Page> help_is() {
  return {
      {"[1-1-1]",
       {{3, RED, IS_TITLE}},
       {
           {5, BLUE, "  When you press the key '1' in '** Sub M  E  N  U **',you can see"},
           {6, BLUE, "the derivation of the IS curve and shifting of IS curve caused by"},
           {7, BLUE, "the change of the government expenditure."},
           {9, BLACK, "  The investment function I(r) is drawn in the second orthant (upper left),"},
           {10, BLACK, "the saving function S(Y) in the fourth orthant (lower right), and the"},
           {11, BLACK, "auxiliary line I = S, a 45-degree line, in the third orthant (lower left)."},
       },
       {}},
      {"[1-1-2]",
       {{3, RED, IS_CONTINUED_TITLE}},
       join({{{5, RED, IS_POINT_BY_POINT}}, rows(6, BLUE, IS_STEPS_1_2)}),
       {}},
      {"[1-1-3]",
       {{3, RED, IS_CONTINUED_TITLE}},
       join({rows(5, BLACK, IS_STEP_3), rows(9, GREEN, IS_STEP_4), {{12, RED, IS_LOWER_RATES}}}),
       {14,
        {
            LOCUS_OF_Y_AND_R,
            "**   interest rate which equates the good market(investment     **",
            "**   =saving) is the IS curve.                                  **",
        }}},
      {"[1-1-4]",
       {{3, RED, "  <<  Derivation of IS curve and shifting (end) >>"}},
       {
           {5, BLACK, "  Then government expenditure G rises by 20. Added to investment, it gives"},
           {6, BLACK, "the blue curve B/r + G, further left. The same steps, with cyan dots and"},
           {7, BLACK, "blue circles, give the new IS curve (blue) beside the old red one."},
           {11, BLACK, ""},
       },
       {9, box_lines(G_UP_NEW_IS)}},
  };
}

// Goes through the LM curve in the same order as help_is. On [1-2-3] LM_STEP_3 fills rows 5 to 8
// and breaks off at "there the", so row 9 must complete the sentence. The 50 on the last page has
// to agree with the demonstration's change in choose_mg. With C = 0.4, D = 200 and M = 300, the
// rate r = 2 leaves 200 for transactions and gives Y = 500; with M = 350 it leaves 250 and gives Y
// = 625, which is the shift to the right.
std::vector<Page> help_lm() {
  return {
      {"[1-2-1]",
       {{3, RED, LM_TITLE}},
       {
           {5, BLUE, "  When you press the key '2' in '** Sub M  E  N  U **',you can see"},
           {6, BLUE, "the derivation of the LM curve and shifting of LM curve caused by"},
           {7, BLUE, "change of the money supply."},
           {8, BLACK, L2_IN_SECOND_ORTHANT},
           {9, BLACK, "orthant (upper left), the transactions demand for money L1(Y) = C*Y in"},
           {10, BLACK, "the fourth orthant (lower right), and the auxiliary line money supply ="},
           {11, BLACK, "money demand, M = L1 + L2, in the third orthant (lower left). The LM"},
           {12, BLACK, "curve itself appears in the first orthant (upper right)."},
       },
       {}},
      {"[1-2-2]",
       {{3, RED, LM_TITLE}},
       join({{{5, RED, LM_POINT_BY_POINT}},
             rows(6, BLUE, LM_STEPS_1_2),
             {{14, BLUE, "     The lower the interest rate, the more money is held for speculation"},
              {15, BLUE, "     and the less is left for transactions."}}}),
       {}},
      {"[1-2-3]",
       {{3, RED, "   <<  Derivation of the LM curve and the shifting (continued)  >> "}},
       join({rows(5, BLACK, LM_STEP_3),
             {{9, BLACK, "     money supply equals the money demand, M = L1(Y) + L2(r), and the"},
              {10, BLACK, "     money market is in equilibrium."},
              {12, BLACK, GO_UP},
              {13, BLACK, "     marked with a small green circle in the first orthant. The same is"},
              {14, BLACK, "     done for lower rates; the green LM curve runs through the circles."}}}),
       {16,
        {
            LOCUS_OF_Y_AND_R,
            "**   interest rate which equates the money market(money supply  **",
            "**   = money demand) is the LM curve.                           **",
        }}},
      {"[1-2-4]",
       {{3, RED, "   <<  Derivation of the LM curve and the shifting (end)  >> "}},
       {
           {5, BLACK, "  Then the money supply rises by 50: the money supply line (blue) moves"},
           {6, BLACK, "away from the origin, and the same steps give the new LM curve (blue)."},
       },
       {8,
        {"**  When the money supply increases, the new LM curve shifts to **",
         "**  right-downward.                                             **"}}},
  };
}

// Three pages on a change of G with both curves present. IS_LOCUS takes rows 8 and 9 of the first
// page and ends in a colon, so row 10 has to start with the condition it announces. The second
// page names the increase of 20 as fixed text, to be kept equal to the demonstration's value.
std::vector<Page> help_is_lm_is() {
  return {
      {"[1-3-1]",
       {{3, RED, IS_LM_TITLE}, {4, BLUE, SHIFT_IS_TITLE}},
       join({{{6, BLUE, "  When you press the key '3' in '** Sub M  E  N  U **',you can see"},
              {7, BLUE, WHEN_YOU_SEE_IS_LM}},
             rows(8, BLUE, IS_LOCUS),
             {{10, BLUE, "investment equals saving. It falls from left to right."},
              {11, BLUE, LM_LOCUS},
              {12, BLUE, "money market is in equilibrium: money supply equals money demand. It"},
              {13, BLUE, "rises from left to right."},
              {14, BLUE, "  Where the two curves cross, both markets are in equilibrium: there lie"},
              {15, BLUE, "the equilibrium national income and interest rate (Y*,r*)."}}}),
       {}},
      {"[1-3-2]",
       {{3, RED, " << IS-LM Analysis (continued) >>"}, {4, RED, SHIFT_IS_TITLE}},
       {
           {6, BLACK, "  Which new equilibrium (Y',r') follows when the government changes its"},
           {7, BLACK, "expenditure?"},
           {8, BLACK, "  The demonstration shows the case in which government expenditure"},
           {9, BLACK, "increases by 20 (G = 20)."},
       },
       {}},
      {"[1-3-3]",
       {{3, RED, IS_LM_END_TITLE}, {4, RED, SHIFT_IS_TITLE}},
       {
           {6, BLACK, "  The LM curve stays where it is; the IS curve shifts right-upward. The"},
           {7, BLACK, "crossing of the new IS curve (blue) and the old LM curve is the new"},
           {8, BLACK, NEW_EQUILIBRIUM_MARKED},
           {9, BLACK, "equilibria and the changes of Y and r per unit of G (@Y/@G, @r/@G) are"},
           {10, BLACK, "shown on the right side of the screen."},
           {11, BLACK, CONFIRM},
       },
       {13, box_lines(G_UP_BOTH_UP)}},
  };
}

// Two pages, both filled down to row 19, the last one above the key prompt: the first by its body,
// the second by a box of three lines starting at row 17. Neither can take another row at its end.
// With the values used for G_UP_BOTH_UP, MG = 50 moves the equilibrium from r = 3.5 and Y of about
// 607 to r = 2.8 and Y of about 696, the higher income and lower rate that the box states.
std::vector<Page> help_is_lm_lm() {
  return {
      {"[1-4-1]",
       {{3, RED, IS_LM_TITLE}, {4, BLUE, SHIFT_LM_TITLE}},
       join({{{6, BLUE, "  When you press the key '4' in '** Sub M  E  N  U **',you can see"},
              {7, BLUE, WHEN_YOU_SEE_IS_LM},
              {8, BLUE, ""}},
             rows(9, BLUE, IS_LOCUS),
             {{11, BLUE, "investment equals saving. A lower interest rate raises investment and"},
              {12, BLUE, "so income, hence the IS curve falls from left to right."},
              {13, BLUE, ""},
              {14, BLUE, LM_LOCUS},
              {15, BLUE, "money market is in equilibrium: money supply equals money demand. A"},
              {16, BLUE, "higher income needs more money for transactions, which only a higher"},
              {17, BLUE, "interest rate frees from speculation: the LM curve rises. Where the two"},
              {18, BLUE, "curves cross lies the equilibrium of both markets, (Y*,r*)."},
              {19, BLUE, ""}}}),
       {}},
      {"[1-4-2]",
       {{3, RED, IS_LM_END_TITLE}, {4, BLUE, SHIFT_LM_TITLE}},
       {
           {6, BLACK, "  Which new equilibrium (Y',r') follows when the money supply changes?"},
           {7, BLACK, "The demonstration shows the case in which the money supply increases"},
           {8, BLACK, "by 50 (MG = 50)."},
           {9, BLACK, "  The IS curve stays where it is; the LM curve shifts right-downward."},
           {10, BLACK, "The crossing of the new LM curve (blue) and the old IS curve is the new"},
           {11, BLACK, NEW_EQUILIBRIUM_MARKED},
           {12, BLACK, "equilibria and the changes of Y and r per unit of MG (@Y/@MG, @r/@MG)"},
           {13, BLACK, "are shown on the right side of the screen."},
           {14, BLACK, ""},
           {15, BLACK, CONFIRM},
       },
       {17,
        {"**  If the money supply increases,                           **",
         "**  while the equilibrium national income increases,         **",
         "**  but, the equilibrium interest rate decreases.            **"}}},
  };
}

// The manual counterpart of help_is, in five pages because the typed inputs get a page of their
// own. It reuses the step blocks with other colours, and on [2-1-4] sets them without the free row
// that [1-1-3] leaves before the remark on lower rates. The values C = 0.4, D = 200 and M = 300
// are written into the text, not read from the model, so a change of those defaults has to be
// repeated here.
std::vector<Page> help_manual_is() {
  const char* const title = "  << Derivation of IS curve and shifting (continued) >>";
  constexpr const char* G_DOWN_NEW_IS[] = {
      "**  When the government expenditure decreases, the new IS curve **",
      "**  shifts to left-downward. **",
  };
  return {
      {"[2-1-1]",
       {{3, RED, IS_TITLE}},
       {
           {5, BLUE, "  When you press the key '1' in '** sub M  E  N  U **',you must"},
           {6, BLUE, "input parameters."},
           {7, BLUE, "  Please input a positive number for A."},
           {8, BLUE, "  Please input a positive number for B."},
           {9, BLUE, "  Please input a  number for the marginal propensity to consume(MPC)"},
           {10, BLUE, MPC_RANGE},
       },
       {}},
      {"[2-1-2]",
       {{3, RED, title}},
       {
           {4, BLACK, ""},
           {5, BLACK, "  With the parameters A, B and MPC that you type, and with the money"},
           {6, BLACK, "demand and the money supply given (C = 0.4, D = 200 and M = 300, as the"},
           {7, BLACK, "data panel shows), the derivation of the IS curve and its shift caused"},
           {8, BLACK, "by a change of the government expenditure are shown in the same way as"},
           {9, BLACK, "in the demonstration."},
           {10, BLACK, "  The investment function I(r) = B/r is drawn in the second orthant, the"},
           {11, BLACK, "saving function S(Y) = (1-MPC)*Y - A in the fourth orthant, and the"},
           {12, BLACK, "auxiliary line I = S, a 45-degree line, in the third orthant. The IS"},
           {13, BLACK, "curve appears in the first orthant."},
       },
       {}},
      {"[2-1-3]", {{3, RED, title}}, join({{{5, RED, IS_POINT_BY_POINT}}, rows(6, BLACK, IS_STEPS_1_2)}), {}},
      {"[2-1-4]",
       {{3, RED, "  <<  Derivation of IS curve and shifting (continued)  >>"}},
       join({{{4, BLACK, ""}},
             rows(5, BLACK, IS_STEP_3),
             rows(9, BLACK, IS_STEP_4),
             {{11, RED, IS_LOWER_RATES}}}),
       {13,
        {"**   The locus of the combination of income and interest rate   **",
         "**   which equates the good market(investment=saving) is the IS **",
         "**   curve.                                                     **"}}},
      {"[2-1-5]",
       {{3, RED, "  <<  Derivation of IS curve and shifting (end)  >>"}},
       {
           {5, BLACK, "  Next the IS curve is shifted by a change G of government expenditure."},
           {6, BLACK, "  Please input the change of the government expenditure.  You may"},
           {7, BLACK, "choose the given range because of the graphical requirement."},
           {8, BLACK, "The new IS curve (blue) is then derived in the same way, with cyan dots."},
       },
       {10, box_lines(G_UP_NEW_IS, G_DOWN_NEW_IS)}},
  };
}

// The manual counterpart of help_lm. A = 50, B = 250 and MPC = 0.8 are literals in the text, like
// the values in help_manual_is. The remark on the least M follows from the formulas: both markets
// clear at r = (C * B / (1 - MPC) + D) / (M - C * A / (1 - MPC)), so with C = 0.4 the divisor is M
// - 100 and M has to exceed 100. On [2-2-4] row 9 completes the sentence that LM_STEP_3 leaves
// open, in a shorter wording than on [1-2-3].
std::vector<Page> help_manual_lm() {
  const char* const title = "  << Derivation of LM curve and shifting (continued) >>";
  return {
      {"[2-2-1]",
       {{3, RED, LM_TITLE}},
       join({{{5, BLUE, "  When you press the key '2' in '** Sub M  E  N  U **',you must"},
              {6, BLUE, "input parameters."},
              {8, BLUE, "  Please input a number for C"},
              {9, BLUE, "         more than 0.2 and less than 0.8 ."}},
             rows(10, BLUE, D_AND_M_INPUTS)}),
       {}},
      {"[2-2-2]",
       {{3, RED, title}},
       {
           {4, BLACK, ""},
           {5, BLACK, "  With the parameters C, D and M that you type, and with the marginal"},
           {6, BLACK, "propensity to consume and the investment and saving functions given"},
           {7, BLACK, "(A = 50, B = 250 and MPC = 0.8, as the data panel shows), the derivation"},
           {8, BLACK, "of the LM curve and its shift caused by a change of the money supply are"},
           {9, BLACK, "shown in the same way as in the demonstration."},
           {10, BLACK, L2_IN_SECOND_ORTHANT},
           {11, BLACK, "orthant, the transactions demand for money L1(Y) = C*Y in the fourth"},
           {12, BLACK, "orthant, and the auxiliary line money supply = money demand,"},
           {13, BLACK, "M = L1 + L2, in the third orthant. The LM curve appears in the first"},
           {14, BLACK, "orthant."},
           {15, BLACK, "  The least M you may type keeps the equilibrium interest rate above"},
           {16, BLACK, "zero; the program shows it when it asks for M."},
       },
       {}},
      {"[2-2-3]", {{3, RED, title}}, join({{{5, RED, LM_POINT_BY_POINT}}, rows(6, BLUE, LM_STEPS_1_2)}), {}},
      {"[2-2-4]",
       {{3, RED, "  <<  Derivation of LM curve and shifting (continued)  >>"}},
       join({{{4, BLACK, ""}},
             rows(5, BLACK, LM_STEP_3),
             {{9, BLACK, "     money supply equals the money demand. The dotted line goes up to"},
              {10, BLACK, "     the height of r and a green circle marks the point (Y, r)."},
              {11, RED, "  The same is done for lower rates; the green LM curve joins the circles."}}}),
       {13,
        {"**  The locus of the combination of national income(Y) and     **",
         "**  interest rate which equates the money market(money supply  **",
         "**  = money demand) is the LM curve.                           **"}}},
      {"[2-2-5]",
       {{3, RED, "  <<  Derivation of LM curve and shifting (end)  >>"}},
       {
           {5, BLACK, "  Next the LM curve is shifted by a change MG of the money supply."},
           {6, BLACK, "  Please input the change of the money supply.  You may choose"},
           {7, BLACK, "the given range because of the graphical requirement."},
           {8, BLACK, "The new LM curve (blue) is then derived in the same way, with cyan dots."},
       },
       {10,
        {"**  When the money supply increases, the new LM curve shifts   **",
         "**  to right-downward.                                         **",
         "**  When the money supply decreases, the new LM curve shifts   **",
         "**  to left-upwnward.                                          **"}}},
  };
}

// Here the titles are local, as they name the case and serve this subject alone. The last page
// joins the boxes for an increase and a decrease, 3 + 3 = 6 lines from row 7 to row 12, and its
// body has rows on both sides of them: 5 above and an empty 13 below. On [2-3-2] and [2-3-3] the
// shared blocks end or begin in mid-sentence, so the rows next to them belong to their wording.
std::vector<Page> help_manual_is_lm_is() {
  const char* const first = "  <<  IS-LM Analysis---case of the IS curve shifting---  >>";
  const char* const continued = "  <<  IS-LM Analysis---case of the IS curve shifting--- (continued)  >>";
  const char* const end = "  <<  IS-LM Analysis---case of the IS curve shifting--- (end)  >>";
  constexpr const char* G_DOWN_BOTH_DOWN[] = {
      "**  If the government expenditure decreases,                   **",
      BOTH_EQUILIBRIUM_VALUES,
      "**  decreases.                                                 **",
  };
  return {
      {"[2-3-1]",
       {{3, RED, first}},
       join({{{5, BLUE, "  When you press the key '3' in '** Sub M  E  N  U **',you must"},
              {6, BLUE, "input parameters."}},
             is_lm_inputs(7)}),
       {}},
      {"[2-3-2]",
       {{3, RED, continued}},
       join({{{4, BLACK, ""},
              {5, BLACK, TYPED_IS_LM},
              {6, BLACK, "change of the government expenditure moves the equilibrium national"},
              {7, BLACK, "income and interest rate, in the same way as in the demonstration."}},
             rows(8, BLACK, FIRST_THE_IS_CURVE),
             {{10, BLACK, "equilibrium, investment = saving. A lower interest rate raises"},
              {11, BLACK, "investment and, through the multiplier, income: the IS curve falls from"},
              {12, BLACK, "left to right."}}}),
       {}},
      {"[2-3-3]",
       {{3, RED, continued}},
       join({{{4, BLACK, ""},
              {5, BLACK, "  Next the LM curve (green) is drawn: the locus of the combinations of"}},
             rows(6, BLACK, LM_MONEY_MARKET),
             {{8, BLACK, "  Where the IS curve and the LM curve cross, both markets are in"},
              {9, BLACK, "equilibrium: that point is the equilibrium (Y*,r*), marked by green"},
              {10, BLACK, "dotted lines."},
              {11, BLACK, "  What does a change of the government expenditure do to this"},
              {12, BLACK, "equilibrium?"},
              {13, BLACK, "  Please input a number for government expenditure.  However, you"},
              {14, BLACK, "may choose some range of values because of the limitation of"},
              {15, BLACK, "the graphic representation."}}}),
       {}},
      {"[2-3-4]",
       {{3, RED, continued}},
       {
           {4, BLACK, "  When the government expenditure increases, the new IS curve (blue)"},
           {5, BLACK, "shifts right-upward; when it decreases, the new IS curve shifts"},
           {6, BLACK, "left-downward. The LM curve stays where it is."},
           {7, BLACK, "  The crossing of the new IS curve and the old LM curve is the new"},
           {8, BLACK, "equilibrium (Y',r'), marked by red dotted lines."},
           {9, BLACK, "  The data of both equilibria are shown on the right side of the"},
           {10, BLACK, "screen, with the changes of Y and r per unit of the change of the"},
           {11, BLACK, "government expenditure, @Y/@G and @r/@G."},
           {12, BLACK, ""},
       },
       {}},
      {"[2-3-5]",
       {{3, RED, end}},
       {{5, RED, CONFIRM}, {13, BLACK, ""}},
       {7, box_lines(G_UP_BOTH_UP, G_DOWN_BOTH_DOWN)}},
  };
}

// Mirrors help_manual_is_lm_is for a change of the money supply, with the input rows starting one
// row lower, at 8, so that row 7 stays free. On the last page the box of six lines runs from row
// 12 to row 17, which leaves row 19 for the closing words; a box longer by two lines would cover
// them.
std::vector<Page> help_manual_is_lm_lm() {
  const char* const continued = "  <<  IS-LM Analysis---case of the LM curve shifting--- (continued)  >>";
  const char* const end = "  <<  IS-LM Analysis---case of the LM curve shifting--- (end)  >>";
  return {
      {"[2-4-1]",
       {{3, RED, continued}},
       join({{{5, BLUE, "  When you press the key '4' in '** Sub M  E  N  U **',you must"},
              {6, BLUE, "input parameters."}},
             is_lm_inputs(8)}),
       {}},
      {"[2-4-2]",
       {{3, RED, continued}},
       join({{{4, BLACK, ""},
              {5, BLACK, TYPED_IS_LM},
              {6, BLACK, "change of the money supply moves the equilibrium national income and"},
              {7, BLACK, "interest rate, in the same way as in the demonstration."},
              {8, BLACK, ""}},
             rows(9, BLACK, FIRST_THE_IS_CURVE),
             {{11, BLACK, "equilibrium, investment = saving. It falls from left to right."},
              {12, BLACK, ""},
              {13, BLACK, "  Then the LM curve (green) is drawn: the locus of the combinations of"}},
             rows(14, BLACK, LM_MONEY_MARKET),
             {{16, BLACK, ""},
              {17, BLACK, "  The two curves cross at the combination (Y*,r*) at which both markets"},
              {18, BLACK, "are in equilibrium, marked by green dotted lines."}}}),
       {}},
      {"[2-4-3]",
       {{3, RED, continued}},
       {
           {5, BLACK, "  What does a change of the money supply do to this equilibrium"},
           {6, BLACK, "combination of national income and interest rate?"},
           {7, BLACK, "  Please input a number for money supply.  However, you may choose"},
           {8, BLACK, "some range of values because of the limitation of the graphic"},
           {9, BLACK, "representation."},
           {11, BLUE, "  When the money supply increases, the new LM curve (blue) shifts"},
           {12, BLUE, "right-downward: with more money, a given income clears the money market"},
           {13, BLUE, "at a lower interest rate. When the money supply decreases, the new LM"},
           {14, BLUE, "curve shifts left-upward."},
       },
       {}},
      {"[2-4-4]",
       {{3, RED, end}},
       {
           {5, RED, "  The IS curve stays where it is while the LM curve shifts. The crossing"},
           {6, RED, "of the old IS curve and the new LM curve is the new equilibrium (Y',r'),"},
           {7, RED, "marked by red dotted lines. The data of both equilibria, with @Y/@MG"},
           {8, RED, "and @r/@MG, are shown on the right side of the screen."},
           {9, RED, ""},
           {10, RED, CONFIRM},
           // The tour's last words: where the two modes beyond it are.
           {19, BLACK, "  From the main menu, 3 opens the explore mode and 4 the practice mode."},
       },
       {12,
        {"**  If the money supply increases,                             **",
         "**  while the equilibrium national income increases, but       **",
         "**  the equilibrium interest rate decreases.                   **",
         "**  If the money supply decreases,                             **",
         "**  while the equilibrium national income decreases, but       **",
         "**  the equilibrium interest rate increases.                   **"}}},
  };
}

}  // namespace

// The order is fixed by the tags: for [m-s-p] the sequence is at index 4 * (m - 1) + (s - 1), so
// the [2-3-...] pages are at 4 + 2 = 6. Swapping two entries would show one subject's pages under
// another's number.
const std::vector<std::vector<Page>>& page_sequences() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost nothing. The pages are const; a text that depends on typed values could
  // not be put in them.
  static const std::vector<std::vector<Page>> sequences = {
      help_is(),        help_lm(),        help_is_lm_is(),        help_is_lm_lm(),
      help_manual_is(), help_manual_lm(), help_manual_is_lm_is(), help_manual_is_lm_lm(),
  };
  // Handed out by reference, which spares a copy of 32 pages at every call; a caller that stores
  // the result by value makes that copy itself.
  return sequences;
}

}  // namespace explanations
