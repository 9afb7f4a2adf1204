// The four-quadrant diagram and the routines every demonstration shares.
#pragma once

#include "kit/frame.h"

namespace diagrams {

// The stepping rule of every sweep: the body runs once with `start`, then
// `step` is added (single precision) and the body runs again while `var`
// has not passed `end` (<= end for a step that is not negative, >= end for
// a negative one). A body returns false to leave early; `var` then keeps
// that pass's value. A step too small to move the variable (zero among
// them) would never end: the sweep then stops after the pass it made, so a
// leg from a point to itself draws its one dot and ends.
template <class Body>
void sweep(float& var, float start, float end, float step, Body body) {
  var = start;
  for (;;) {
    if (!body()) return;
    const float before = var;
    var = var + step;
    if (!(var != before)) return;
    if (step < 0 ? !(var >= end) : !(var <= end)) return;
  }
}

// Axes and labels.
void DRAW_AXES(kit::Program& P);
void IS_AXIS_LABELS(kit::Program& P);

// A model relation of one number: investment, saving, money demand.
using Relation = float (*)(const model::Model& m, float x);

// The relation of the rate in quadrant 2 (investment, speculative demand)
// as joined segments, from the rate 4 RE + 1 down towards 0.0001 RE in
// steps of a hundredth of the way, ending where the amount would lie left
// of the canvas. Sweeps RR with R_START, R_END, R_STEP and R0.
void quadrant_2_curve(kit::Program& P, const model::Model& m, Relation amount, int color, bool dotted);
// The relation of income in quadrant 4 (saving, transactions demand) as
// solid purple segments, from income `start` to 2 YE in fifty steps, ending
// where the amount would lie more than `depth` pixels below the axis
// (infinity: never). Sweeps YY with Y_START, Y_END, Y_STEP and Y0.
void quadrant_4_curve(kit::Program& P, const model::Model& m, float start, Relation amount, float depth);
// The same in the colour given.
void quadrant_4_curve(kit::Program& P, const model::Model& m, float start, Relation amount, float depth,
                      int color);

// The three animated dotted legs, each from `start` to `end` in fifty steps
// (the stepping rule), one PAUSE and a dot in `color` for every value, ending
// early where a dot would reach x >= W1. TRACE_H steps HH at the height VV
// (rate scale), TRACE_V steps VV (rate scale) at HH, TRACE_DIAG steps VV at
// HH on the money scale. Each returns the value its sweep stopped at.
float TRACE_H(kit::Program& P, float start, float end, float VV, int color);
float TRACE_V(kit::Program& P, float HH, float start, float end, int color);
float TRACE_DIAG(kit::Program& P, float HH, float start, float end, int color);

// The interest-rate sweep of a four-quadrant stage: RR from `start` by
// `step` towards `end`, the path `plot` of each rate and a key prompt, until
// a rate whose `amount` (investment, speculative demand) would lie left of
// the canvas ends it, or Escape at a prompt.
void trace_rates(kit::Program& P, float start, float end, float step, Relation amount,
                 void (*plot)(kit::Program&, float rate));

// The dialogue of a typed change of G or MG (`name`), in the colour in
// force: the `request` on row 20 and the `range` on row 21 from column 0; at
// (60, 21) the field blanked, then `input_number` with `prompt` into
// `value`, again after a refusal (the beep and its reason) for a value
// outside [min, max] or within 0.001 of zero (unless the whole range lies
// that close to zero); then the key prompt. Escape leaves it (to_menu).
void ask_change(kit::Program& P, const char* name, const char* request, std::vector<kit::TextCell> range,
                const char* prompt, float& value, float min, float max);

// The title block of a second stage at column 53: `rows` 1 to 3 (row 3 in
// blue), then on row 4 `change`, the number `value` and `end` in blue, and
// `shifting` on row 5 in red. Each text covers the one the first stage left.
void shift_title(kit::Program& P, const kit::TextLine (&rows)[3], const char* change, float value,
                 const char* end, const char* shifting);

// The seven legs of a traced path at `rate`, in `color`, each of fifty
// steps: leg 1 from the rate axis left to HH = `left` (minus the investment
// or the speculative demand); leg 2 down to the horizontal axis; leg 3 on
// down on the money scale to `depth`, from where leg 2 stopped or from the
// axis; leg 4 right to `income`; legs 5 and 6 up to the axis and on up to
// the rate; leg 7 from the rate axis right to `income`.
enum class Leg3 { FROM_LEG_2, FROM_AXIS };
void path_leg_1(kit::Program& P, float rate, float left, int color);
void path_legs_2_to_7(kit::Program& P, float rate, float left, Leg3 leg_3, float depth, float income,
                      int color);

// A curve's caption: the first stage's, the second stage's new curve (above
// or below the old one as the change moves it right or left), or none, for a
// curve drawn beside the present one.
enum class Caption { FIRST, NEW, NONE };
// The diagram the caption is placed on: beside the four quadrants or on the
// IS-LM diagram.
enum class Layout { QUADRANTS, IS_LM };
// The stage's caption and layout, as COUNT and NO give them.
Caption stage_caption(const kit::Program& P);
Layout stage_layout(const kit::Program& P);
// The stage's curve colour, kept in G_COL as the design keeps it: `first`
// for the first stage's curve, blue for the second's new one, else as it is.
int stage_curve_color(kit::Program& P, Caption caption, int first);

// IS: the traced path of one rate, the IS curve with its caption, the input
// of G.
void PLOT_PATH(kit::Program& P, float rate);
// The IS curve of the stage's model, in red on the first stage and in blue on
// the second (G_COL), captioned for the stage.
void CURVE_LABELS(kit::Program& P);
// The IS curve of `m` in `color` with `caption`, around (PX, PY); returns the
// income it ends at. Sweeps YY with Y_START, Y_END, Y_STEP and Y0.
float is_curve(kit::Program& P, const model::Model& m, int color, Caption caption, Layout layout);
void ASK_G(kit::Program& P);
// The change of G of a second stage: 20 in a demonstration, typed otherwise.
void choose_g(kit::Program& P);

// LM: the traced path of one rate, the LM curve with its caption, the
// money-supply line, the input of MG.
void PLOT_PATH_LM(kit::Program& P, float rate);
// The LM curve of the stage's model, in green on the first stage and in blue
// on the second (G_COL), captioned for the stage.
void CURVE_LABELS_LM(kit::Program& P);
// The LM curve of `m` in `color` with `caption`, around (PX, PY); returns the
// income it ends at. Sweeps YY with Y_START, Y_END, Y_STEP and Y0.
float lm_curve(kit::Program& P, const model::Model& m, int color, Caption caption, Layout layout);
void MONEY_SUPPLY_LINE(kit::Program& P);
void ASK_MG(kit::Program& P);
// The change of MG of a second stage: 50 in a demonstration, typed otherwise.
void choose_mg(kit::Program& P);

}  // namespace diagrams
