// The explore mode's economy: the nine parameters a student changes, their
// steps and ranges, the equilibrium and the changes against a reference.
// Pure arithmetic on the model, no console.
#pragma once

#include <string>

#include "model/model.h"

namespace explore {

// A, B, MPC, C, D, M, the change of government expenditure G, the lump-sum
// taxes T and the price level P, in the order of the panel. T and P come
// last, so a key script that counts its way to a parameter keeps its
// meaning, and End still selects G.
constexpr int PARAMETERS = 9;
enum Parameter { P_A, P_B, P_MPC, P_C, P_D, P_M, P_G, P_T, P_P };

struct ParameterInfo {
  const char* name;
  float model::Model::*field;
  // Steps are whole multiples of 1/grid, so a stepped value prints as the
  // short decimal it is ("0.81", not "0.8100001").
  float grid;
  float step, big_step;  // in units of 1/grid
};
const ParameterInfo& info(int parameter);

// The equilibrium of the parameters with the G, T and P in force; at T = 0
// and P = 1 as the IS-LM screens compute a new one: Y = YE(G, 0), r = IS2(Y).
struct Equilibrium {
  float Y = 0, r = 0;
};
Equilibrium equilibrium(const model::Model& m);

// Sets YE and RE of the model to its equilibrium with G in force.
void settle(model::Model& m);

// The value `units` grid units (1/grid each) away, on the parameter's grid.
float stepped(const model::Model& m, int parameter, float units);

// Why a parameter set cannot be explored: "" when it can. `changed` is the
// parameter whose new value made the set; its own range is checked first,
// with its bound as the manual input states it (M at least 1.1 C (A + G) /
// (1 - MPC), G within the bounds that keep an equilibrium) when the change moves it
// further out; then the equilibrium must be drawable. Taxes and the price
// level enter every bound through the equivalent model (G - MPC T, M / P).
std::string refusal(const model::Model& from, const model::Model& to, int changed);

// The range of G in which the curves meet at a positive income.
void equilibrium_g_range(const model::Model& m, float& g_min, float& g_max);
// The range of T that keeps G - MPC T within the range of G at T = 0.
void t_range(const model::Model& m, float& t_min, float& t_max);
// The lower bound of M that the manual input states, in nominal money.
float m_min(const model::Model& m);
// The price level's range: from P_MIN to where the real money M / P
// reaches that bound.
constexpr float P_MIN = 0.1f;
float p_max(const model::Model& m);

// The changes since the reference.
struct Changes {
  float dY = 0, dr = 0;
  int changed = -1;       // the one parameter that differs, -1 none, -2 several
  float dX = 0;           // its change (of G and T alike when balanced)
  bool balanced = false;  // G and T changed by the same amount, nothing else
  // A fiscal change (G, T or both, and M with them in a policy mix): the
  // change of Y at the old rate, the part of it the rate's change takes
  // back, and in a mix the change of Y the fiscal change alone would give.
  bool fiscal = false, mix = false;
  float simple = 0, crowded_out = 0, fiscal_alone = 0;
};
Changes changes(const model::Model& reference, const model::Model& now);

// The money supply that holds the rate at `rate` after a fiscal change (an
// accommodating central bank): the LM curve through the present IS curve at
// that rate, M = P (C Y + D / rate).
float accommodating_m(const model::Model& m, float rate);

// One line naming an extreme but drawable case, or "".
std::string extreme_note(const model::Model& m);

}  // namespace explore
