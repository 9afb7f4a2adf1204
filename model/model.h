// The IS-LM model: parameters, the ten behaviour functions, the equilibrium
// and the diagram scale. Pure single-precision arithmetic, no console.
#pragma once

namespace model {

struct Model {
  float A = 0, B = 0, C = 0, D = 0, MPC = 0, M = 0;  // parameters
  float G = 0, MG = 0;                               // policy changes
  float YE = 0, RE = 0;                              // equilibrium at G = MG = 0
  float M_MIN = 0;                                   // lower bound of a typed M
  // Lump-sum taxes and the price level, which only the explore mode moves;
  // the ten functions read neither.
  float T = 0, P = 1;
};

struct Scale {
  float S1 = 0, S2 = 0, PX = 0, PY = 0, LL = 0;
};

// The ten functions; they read the parameters and, where their formula
// names them, the policy changes G and MG of the model.
float S(const Model& m, float Y);
float I(const Model& m, float R);
float YS(const Model& m, float S);
float YL1(const Model& m, float L1);
float L1(const Model& m, float Y);
float L2(const Model& m, float R);
float IS2(const Model& m, float Y);
float LM(const Model& m, float Y);
float MM(const Model& m, float L2);
// Equilibrium income for the changes G and MG given here (not the model's).
float YE(const Model& m, float G, float MG);

// Lump-sum taxes T and the price level P. Consumption is MPC (Y - T) + A,
// so the goods market's autonomous demand is A + G - MPC T, and the money
// market holds the real money supply (M + MG) / P. Each curve is then the
// specified one of the equivalent model below:
//   IS: r = B / ((1 - MPC) Y - A - (G - MPC T))
//   LM: r = D / ((M + MG) / P - C Y)
//   Y*  = (B (M + MG) / P + D (A + (G - MPC T))) / (D (1 - MPC) + B C)
// At T = 0 and P = 1 every one of them is the specified function, bit for
// bit: G - MPC 0 is G and (M + MG) / 1 is M + MG.
//
// The specified model with the same curves: G net of the consumption the
// taxes take, G - MPC T, and the real money supply (M + MG) / P as M, with
// MG = 0, T = 0 and P = 1. The diagrams draw it as they draw any model.
Model equivalent(const Model& m);
float is_rate(const Model& m, float Y);  // the IS curve with the model's T
float lm_rate(const Model& m, float Y);  // the LM curve with the model's P
// Equilibrium income for the changes G and MG given here, with the model's
// T and P.
float equilibrium_income(const Model& m, float G, float MG);

// G = MG = 0; YE and RE of the unchanged economy.
void COMPUTE_EQUILIBRIUM(Model& m);
// Whether the saving at the equilibrium, with the G and MG in force, is
// above 0 for every set of numbers that round to these parameters, and
// after the rounding of the test's own arithmetic.
bool saving_positive(const Model& m);
// Whether the equilibrium can be drawn: YE and RE finite and above 0, their
// diagram scales finite, the saving it rests on positive (above), and every
// consequence finite (below).
bool equilibrium_drawable(const Model& m);
void DIAGRAM_SCALE(const Model& m, float GSC_1, float GSC_2, Scale& s);
// Whether every value the stages derive from the set and then print, compare
// or draw is finite: their sweeps, the ranges offered for a typed G or MG
// and what their ends and the demonstrations' changes give. A set whose
// consequences overflow (a typed value near the largest float, M at 2.84e38
// and above, whose 1.2 M is infinite) is not drawable.
bool consequences_finite(const Model& m);

// The range offered for a typed G, with the money-supply change MG in
// force: below G_MIN the new equilibrium income or the investment at
// 2.5 RE would not be positive; above G_MAX the IS asymptote would reach the
// LM one, or the new IS curve at 2 RE would lie beyond 1.5 YE.
struct GRange {
  float G_1, G_2, G_3, G_4, G_MIN, G_MAX;
};
GRange typed_g_range(const Model& m);

// The four subjects, numbered as the sub menu offers them (the value of NO).
constexpr float NO_IS = 1;        // the IS curve
constexpr float NO_LM = 2;        // the LM curve
constexpr float NO_IS_SHIFT = 3;  // IS-LM with a change of government expenditure
constexpr float NO_LM_SHIFT = 4;  // IS-LM with a change of the money supply

// The two kinds of demonstration, numbered as the main menu offers them (the
// value of DEMO_FLAG).
constexpr float DEMO_FIXED = 1;   // demonstrations: the changes are DEMO_G and DEMO_MG
constexpr float DEMO_MANUAL = 2;  // manual demonstration: the student types the values

// The fixed changes of a demonstration's second stage.
constexpr float DEMO_G = 20;
constexpr float DEMO_MG = 50;
// Whether the fixed change of subject `no` lies within the range a typed
// change would be offered (subject 3: G = 20; subject 4: MG = 50). A
// demonstration draw where it does not would show a broken shift.
bool demonstration_change_fits(const Model& m, float no);

}  // namespace model
