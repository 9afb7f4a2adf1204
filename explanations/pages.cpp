// The 32 explanation pages. Each page: tag, title lines, body rows and the
// box lines framed by "**". Every text starts at column 0 and stays within
// 79 columns; rows 20 to 23 belong to the key prompt. The words describe
// what the demonstrations draw: paths green then cyan, circles red (IS) or
// green (LM) then blue, the investment function gray then blue.
#include "explanations/pages.h"

namespace explanations {

namespace {

constexpr auto BLACK = &app::Colors::BLACK;
constexpr auto BLUE = &app::Colors::BLUE;
constexpr auto RED = &app::Colors::RED;
constexpr auto GREEN = &app::Colors::GREEN;

const char* const WHEN_YOU_SEE_IS_LM = "the so called IS-LM Analysis by using the IS curve and the LM curve.";
const char* const SHIFT_IS_TITLE = " (movement of the equilibrium caused by the shifting of the IS curve) >>";
const char* const SHIFT_LM_TITLE = " (movement of the equilibrium caused by the shifting of the LM curve) >>";

std::vector<Page> help_is() {
  return {
      {"[1-1-1]",
       {{3, RED, "  << Derivation of IS curve and shifting >>"}},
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
       {{3, RED, "  <<  Derivation of IS curve and shifting (continued) >>"}},
       {
           {5, RED, "  The IS curve is derived point by point as follows."},
           {6, BLUE, "  1. Take an interest rate r on the vertical axis. A green dotted line runs"},
           {7, BLUE, "     from it to the left to the investment function (gray) in the second"},
           {8, BLUE, "     orthant: its distance from the vertical axis is the investment I at"},
           {9, BLUE, "     the rate r."},
           {10, BLUE, "  2. The dotted line then runs straight down to the auxiliary line I = S"},
           {11, BLUE, "     in the third orthant. The depth at which it meets that line, read"},
           {12, BLUE, "     downwards on the vertical axis, is the saving S equal to I."},
       },
       {}},
      {"[1-1-3]",
       {{3, RED, "  <<  Derivation of IS curve and shifting (continued) >>"}},
       {
           {5, BLACK, "  3. From there the dotted line runs to the right, across the vertical"},
           {6, BLACK, "     axis, to the saving function in the fourth orthant, where saving"},
           {7, BLACK, "     equals that investment. The income there, read on the horizontal"},
           {8, BLACK, "     axis, is the national income Y at which I = S: the goods market clears."},
           {9, GREEN, "  4. The dotted line goes up to the height of r, and the point (Y, r) is"},
           {10, GREEN, "     marked with a small red circle in the first orthant."},
           {12, RED, "  The same is done for lower rates; the red IS curve joins the circles."},
       },
       {14,
        {"**   The locus of the combination of national income(Y) and     **",
         "**   interest rate which equates the good market(investment     **",
         "**   =saving) is the IS curve.                                  **"}}},
      {"[1-1-4]",
       {{3, RED, "  <<  Derivation of IS curve and shifting (end) >>"}},
       {
           {5, BLACK, "  Then government expenditure G rises by 20. Added to investment, it gives"},
           {6, BLACK, "the blue curve B/r + G, further left. The same steps, with cyan dots and"},
           {7, BLACK, "blue circles, give the new IS curve (blue) beside the old red one."},
           {11, BLACK, ""},
       },
       {9,
        {"**  When the government expenditure increases, the new IS curve **",
         "**  shifts to right-upward.                                     **"}}},
  };
}

std::vector<Page> help_lm() {
  const char* const title = "  <<  Derivation of the LM curve and the shifting  >> ";
  return {
      {"[1-2-1]",
       {{3, RED, title}},
       {
           {5, BLUE, "  When you press the key '2' in '** Sub M  E  N  U **',you can see"},
           {6, BLUE, "the derivation of the LM curve and shifting of LM curve caused by"},
           {7, BLUE, "change of the money supply."},
           {8, BLACK, "  The speculative demand for money L2(r) = D/r is drawn in the second"},
           {9, BLACK, "orthant (upper left), the transactions demand for money L1(Y) = C*Y in"},
           {10, BLACK, "the fourth orthant (lower right), and the auxiliary line money supply ="},
           {11, BLACK, "money demand, M = L1 + L2, in the third orthant (lower left). The LM"},
           {12, BLACK, "curve itself appears in the first orthant (upper right)."},
       },
       {}},
      {"[1-2-2]",
       {{3, RED, title}},
       {
           {5, RED, "  The LM curve is derived point by point as follows."},
           {6, BLUE, "  1. Take an interest rate r on the vertical axis. A green dotted line runs"},
           {7, BLUE, "     from it to the left to the speculative demand curve (red) in the"},
           {8, BLUE, "     second orthant: its distance from the vertical axis is the"},
           {9, BLUE, "     speculative demand for money L2 at the rate r."},
           {10, BLUE, "  2. The dotted line then runs straight down to the money supply line"},
           {11, BLUE, "     (green) in the third orthant, on which L1 + L2 = M. The depth at"},
           {12, BLUE, "     which it meets that line, read downwards on the vertical axis, is"},
           {13, BLUE, "     the money left for transactions, L1 = M - L2."},
           {14, BLUE, "     The lower the interest rate, the more money is held for speculation"},
           {15, BLUE, "     and the less is left for transactions."},
       },
       {}},
      {"[1-2-3]",
       {{3, RED, "   <<  Derivation of the LM curve and the shifting (continued)  >> "}},
       {
           {5, BLACK, "  3. From there the dotted line runs to the right, across the vertical"},
           {6, BLACK, "     axis, to the transactions demand line in the fourth orthant. The"},
           {7, BLACK, "     income there, read on the horizontal axis, is the national income Y"},
           {8, BLACK, "     whose transactions demand C*Y takes exactly the money left: there the"},
           {9, BLACK, "     money supply equals the money demand, M = L1(Y) + L2(r), and the"},
           {10, BLACK, "     money market is in equilibrium."},
           {12, BLACK, "  4. The dotted line goes up to the height of r, and the point (Y, r) is"},
           {13, BLACK, "     marked with a small green circle in the first orthant. The same is"},
           {14, BLACK, "     done for lower rates; the green LM curve runs through the circles."},
       },
       {16,
        {"**   The locus of the combination of national income(Y) and     **",
         "**   interest rate which equates the money market(money supply  **",
         "**   = money demand) is the LM curve.                           **"}}},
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

std::vector<Page> help_is_lm_is() {
  return {
      {"[1-3-1]",
       {{3, RED, " << IS-LM Analysis >>"}, {4, BLUE, SHIFT_IS_TITLE}},
       {
           {6, BLUE, "  When you press the key '3' in '** Sub M  E  N  U **',you can see"},
           {7, BLUE, WHEN_YOU_SEE_IS_LM},
           {8, BLUE, "  The IS curve (red) is the locus of the combinations of national income"},
           {9, BLUE, "Y and interest rate r at which the goods market is in equilibrium:"},
           {10, BLUE, "investment equals saving. It falls from left to right."},
           {11, BLUE, "  The LM curve (green) is the locus of the combinations at which the"},
           {12, BLUE, "money market is in equilibrium: money supply equals money demand. It"},
           {13, BLUE, "rises from left to right."},
           {14, BLUE, "  Where the two curves cross, both markets are in equilibrium: there lie"},
           {15, BLUE, "the equilibrium national income and interest rate (Y*,r*)."},
       },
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
       {{3, RED, " << IS-LM Analysis (end) >>"}, {4, RED, SHIFT_IS_TITLE}},
       {
           {6, BLACK, "  The LM curve stays where it is; the IS curve shifts right-upward. The"},
           {7, BLACK, "crossing of the new IS curve (blue) and the old LM curve is the new"},
           {8, BLACK, "equilibrium (Y',r'), marked by red dotted lines. The data of both"},
           {9, BLACK, "equilibria and the changes of Y and r per unit of G (@Y/@G, @r/@G) are"},
           {10, BLACK, "shown on the right side of the screen."},
           {11, BLACK, "  You can confirm the following fact:"},
       },
       {13,
        {"**  If the government expenditure increases,                   **",
         "**  both the equilibrium national income and interest rate     **",
         "**  increase.                                                  **"}}},
  };
}

std::vector<Page> help_is_lm_lm() {
  return {
      {"[1-4-1]",
       {{3, RED, " << IS-LM Analysis >>"}, {4, BLUE, SHIFT_LM_TITLE}},
       {
           {6, BLUE, "  When you press the key '4' in '** Sub M  E  N  U **',you can see"},
           {7, BLUE, WHEN_YOU_SEE_IS_LM},
           {8, BLUE, ""},
           {9, BLUE, "  The IS curve (red) is the locus of the combinations of national income"},
           {10, BLUE, "Y and interest rate r at which the goods market is in equilibrium:"},
           {11, BLUE, "investment equals saving. A lower interest rate raises investment and"},
           {12, BLUE, "so income, hence the IS curve falls from left to right."},
           {13, BLUE, ""},
           {14, BLUE, "  The LM curve (green) is the locus of the combinations at which the"},
           {15, BLUE, "money market is in equilibrium: money supply equals money demand. A"},
           {16, BLUE, "higher income needs more money for transactions, which only a higher"},
           {17, BLUE, "interest rate frees from speculation: the LM curve rises. Where the two"},
           {18, BLUE, "curves cross lies the equilibrium of both markets, (Y*,r*)."},
           {19, BLUE, ""},
       },
       {}},
      {"[1-4-2]",
       {{3, RED, " << IS-LM Analysis (end) >>"}, {4, BLUE, SHIFT_LM_TITLE}},
       {
           {6, BLACK, "  Which new equilibrium (Y',r') follows when the money supply changes?"},
           {7, BLACK, "The demonstration shows the case in which the money supply increases"},
           {8, BLACK, "by 50 (MG = 50)."},
           {9, BLACK, "  The IS curve stays where it is; the LM curve shifts right-downward."},
           {10, BLACK, "The crossing of the new LM curve (blue) and the old IS curve is the new"},
           {11, BLACK, "equilibrium (Y',r'), marked by red dotted lines. The data of both"},
           {12, BLACK, "equilibria and the changes of Y and r per unit of MG (@Y/@MG, @r/@MG)"},
           {13, BLACK, "are shown on the right side of the screen."},
           {14, BLACK, ""},
           {15, BLACK, "  You can confirm the following fact:"},
       },
       {17,
        {"**  If the money supply increases,                           **",
         "**  while the equilibrium national income increases,         **",
         "**  but, the equilibrium interest rate decreases.            **"}}},
  };
}

std::vector<Page> help_manual_is() {
  const char* const title = "  << Derivation of IS curve and shifting (continued) >>";
  return {
      {"[2-1-1]",
       {{3, RED, "  << Derivation of IS curve and shifting >>"}},
       {
           {5, BLUE, "  When you press the key '1' in '** sub M  E  N  U **',you must"},
           {6, BLUE, "input parameters."},
           {7, BLUE, "  Please input a positive number for A."},
           {8, BLUE, "  Please input a positive number for B."},
           {9, BLUE, "  Please input a  number for the marginal propensity to consume(MPC)"},
           {10, BLUE, "         more than 0.1 and less than 0.95 ."},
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
      {"[2-1-3]",
       {{3, RED, title}},
       {
           {5, RED, "  The IS curve is derived point by point as follows."},
           {6, BLACK, "  1. Take an interest rate r on the vertical axis. A green dotted line runs"},
           {7, BLACK, "     from it to the left to the investment function (gray) in the second"},
           {8, BLACK, "     orthant: its distance from the vertical axis is the investment I at"},
           {9, BLACK, "     the rate r."},
           {10, BLACK, "  2. The dotted line then runs straight down to the auxiliary line I = S"},
           {11, BLACK, "     in the third orthant. The depth at which it meets that line, read"},
           {12, BLACK, "     downwards on the vertical axis, is the saving S equal to I."},
       },
       {}},
      {"[2-1-4]",
       {{3, RED, "  <<  Derivation of IS curve and shifting (continued)  >>"}},
       {
           {4, BLACK, ""},
           {5, BLACK, "  3. From there the dotted line runs to the right, across the vertical"},
           {6, BLACK, "     axis, to the saving function in the fourth orthant, where saving"},
           {7, BLACK, "     equals that investment. The income there, read on the horizontal"},
           {8, BLACK, "     axis, is the national income Y at which I = S: the goods market clears."},
           {9, BLACK, "  4. The dotted line goes up to the height of r, and the point (Y, r) is"},
           {10, BLACK, "     marked with a small red circle in the first orthant."},
           {11, RED, "  The same is done for lower rates; the red IS curve joins the circles."},
       },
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
       {10,
        {"**  When the government expenditure increases, the new IS curve **",
         "**  shifts to right-upward.                                     **",
         "**  When the government expenditure decreases, the new IS curve **",
         "**  shifts to left-downward. **"}}},
  };
}

std::vector<Page> help_manual_lm() {
  const char* const title = "  << Derivation of LM curve and shifting (continued) >>";
  return {
      {"[2-2-1]",
       {{3, RED, "  <<  Derivation of the LM curve and the shifting  >> "}},
       {
           {5, BLUE, "  When you press the key '2' in '** Sub M  E  N  U **',you must"},
           {6, BLUE, "input parameters."},
           {8, BLUE, "  Please input a number for C"},
           {9, BLUE, "         more than 0.2 and less than 0.8 ."},
           {10, BLUE, "  Please input a positive number for D."},
           {11, BLUE, "  Please input a  number for M more than some number"},
           {12, BLUE, "         which depends on your chosen parameters."},
       },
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
           {10, BLACK, "  The speculative demand for money L2(r) = D/r is drawn in the second"},
           {11, BLACK, "orthant, the transactions demand for money L1(Y) = C*Y in the fourth"},
           {12, BLACK, "orthant, and the auxiliary line money supply = money demand,"},
           {13, BLACK, "M = L1 + L2, in the third orthant. The LM curve appears in the first"},
           {14, BLACK, "orthant."},
           {15, BLACK, "  The least M you may type keeps the equilibrium interest rate above"},
           {16, BLACK, "zero; the program shows it when it asks for M."},
       },
       {}},
      {"[2-2-3]",
       {{3, RED, title}},
       {
           {5, RED, "  The LM curve is derived point by point as follows."},
           {6, BLUE, "  1. Take an interest rate r on the vertical axis. A green dotted line runs"},
           {7, BLUE, "     from it to the left to the speculative demand curve (red) in the"},
           {8, BLUE, "     second orthant: its distance from the vertical axis is the"},
           {9, BLUE, "     speculative demand for money L2 at the rate r."},
           {10, BLUE, "  2. The dotted line then runs straight down to the money supply line"},
           {11, BLUE, "     (green) in the third orthant, on which L1 + L2 = M. The depth at"},
           {12, BLUE, "     which it meets that line, read downwards on the vertical axis, is"},
           {13, BLUE, "     the money left for transactions, L1 = M - L2."},
       },
       {}},
      {"[2-2-4]",
       {{3, RED, "  <<  Derivation of LM curve and shifting (continued)  >>"}},
       {
           {4, BLACK, ""},
           {5, BLACK, "  3. From there the dotted line runs to the right, across the vertical"},
           {6, BLACK, "     axis, to the transactions demand line in the fourth orthant. The"},
           {7, BLACK, "     income there, read on the horizontal axis, is the national income Y"},
           {8, BLACK, "     whose transactions demand C*Y takes exactly the money left: there the"},
           {9, BLACK, "     money supply equals the money demand. The dotted line goes up to"},
           {10, BLACK, "     the height of r and a green circle marks the point (Y, r)."},
           {11, RED, "  The same is done for lower rates; the green LM curve joins the circles."},
       },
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

// Rows 7 to 14 of "[2-3-1]", shown again on "[2-4-1]".
const char* const IS_LM_INPUTS[] = {
    "  Please input a positive number for A",
    "  Please input a positive number for B",
    "  Please input a number for marginal propensity to consume((MPC)",
    "         more than 0.1 and less than 0.95 .",
    "  Please input a number for C more than 0.2 and less than 0.8 .",
    "  Please input a positive number for D.",
    "  Please input a  number for M more than some number",
    "         which depends on your chosen parameters.",
};

std::vector<PageLine> is_lm_inputs(int first_row) {
  std::vector<PageLine> lines;
  for (const char* text : IS_LM_INPUTS) lines.push_back({first_row++, BLUE, text});
  return lines;
}

std::vector<PageLine> join(std::vector<PageLine> a, const std::vector<PageLine>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Page> help_manual_is_lm_is() {
  const char* const first = "  <<  IS-LM Analysis---case of the IS curve shifting---  >>";
  const char* const continued = "  <<  IS-LM Analysis---case of the IS curve shifting--- (continued)  >>";
  const char* const end = "  <<  IS-LM Analysis---case of the IS curve shifting--- (end)  >>";
  return {
      {"[2-3-1]",
       {{3, RED, first}},
       join({{5, BLUE, "  When you press the key '3' in '** Sub M  E  N  U **',you must"},
             {6, BLUE, "input parameters."}},
            is_lm_inputs(7)),
       {}},
      {"[2-3-2]",
       {{3, RED, continued}},
       {
           {4, BLACK, ""},
           {5, BLACK, "  With the parameters that you type, the IS-LM analysis shows how a"},
           {6, BLACK, "change of the government expenditure moves the equilibrium national"},
           {7, BLACK, "income and interest rate, in the same way as in the demonstration."},
           {8, BLACK, "  First the IS curve (red) is drawn: the locus of the combinations of"},
           {9, BLACK, "national income Y and interest rate r at which the goods market is in"},
           {10, BLACK, "equilibrium, investment = saving. A lower interest rate raises"},
           {11, BLACK, "investment and, through the multiplier, income: the IS curve falls from"},
           {12, BLACK, "left to right."},
       },
       {}},
      {"[2-3-3]",
       {{3, RED, continued}},
       {
           {4, BLACK, ""},
           {5, BLACK, "  Next the LM curve (green) is drawn: the locus of the combinations of"},
           {6, BLACK, "Y and r at which the money market is in equilibrium, money supply ="},
           {7, BLACK, "money demand. It rises from left to right."},
           {8, BLACK, "  Where the IS curve and the LM curve cross, both markets are in"},
           {9, BLACK, "equilibrium: that point is the equilibrium (Y*,r*), marked by green"},
           {10, BLACK, "dotted lines."},
           {11, BLACK, "  What does a change of the government expenditure do to this"},
           {12, BLACK, "equilibrium?"},
           {13, BLACK, "  Please input a number for government expenditure.  However, you"},
           {14, BLACK, "may choose some range of values because of the limitation of"},
           {15, BLACK, "the graphic representation."},
       },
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
       {
           {5, RED, "  You can confirm the following fact:"},
           {13, BLACK, ""},
       },
       {7,
        {"**  If the government expenditure increases,                   **",
         "**  both the equilibrium national income and interest rate     **",
         "**  increase.                                                  **",
         "**  If the government expenditure decreases,                   **",
         "**  both the equilibrium national income and interest rate     **",
         "**  decreases.                                                 **"}}},
  };
}

std::vector<Page> help_manual_is_lm_lm() {
  const char* const continued = "  <<  IS-LM Analysis---case of the LM curve shifting--- (continued)  >>";
  const char* const end = "  <<  IS-LM Analysis---case of the LM curve shifting--- (end)  >>";
  return {
      {"[2-4-1]",
       {{3, RED, continued}},
       join({{5, BLUE, "  When you press the key '4' in '** Sub M  E  N  U **',you must"},
             {6, BLUE, "input parameters."}},
            is_lm_inputs(8)),
       {}},
      {"[2-4-2]",
       {{3, RED, continued}},
       {
           {4, BLACK, ""},
           {5, BLACK, "  With the parameters that you type, the IS-LM analysis shows how a"},
           {6, BLACK, "change of the money supply moves the equilibrium national income and"},
           {7, BLACK, "interest rate, in the same way as in the demonstration."},
           {8, BLACK, ""},
           {9, BLACK, "  First the IS curve (red) is drawn: the locus of the combinations of"},
           {10, BLACK, "national income Y and interest rate r at which the goods market is in"},
           {11, BLACK, "equilibrium, investment = saving. It falls from left to right."},
           {12, BLACK, ""},
           {13, BLACK, "  Then the LM curve (green) is drawn: the locus of the combinations of"},
           {14, BLACK, "Y and r at which the money market is in equilibrium, money supply ="},
           {15, BLACK, "money demand. It rises from left to right."},
           {16, BLACK, ""},
           {17, BLACK, "  The two curves cross at the combination (Y*,r*) at which both markets"},
           {18, BLACK, "are in equilibrium, marked by green dotted lines."},
       },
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
           {10, RED, "  You can confirm the following fact:"},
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

const std::vector<std::vector<Page>>& PAGE_SEQUENCES() {
  static const std::vector<std::vector<Page>> sequences = {
      help_is(),        help_lm(),        help_is_lm_is(),        help_is_lm_lm(),
      help_manual_is(), help_manual_lm(), help_manual_is_lm_is(), help_manual_is_lm_lm(),
  };
  return sequences;
}

}  // namespace explanations
