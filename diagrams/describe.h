// The sentences that say what a finished picture shows, for a screen
// reader: which curves are drawn, which moved and which way, and where
// the equilibrium is, with its numbers as the screen rounds them.
#pragma once

#include <string>

#include "kit/program.h"
#include "model/model.h"

namespace diagrams {

// A number as a sentence says it: at most two decimals, no trailing zeros.
std::string amount(float value);

// The two equilibria of an IS-LM picture, before and after a change of
// `what` ("government expenditure", "the money supply") by `change`.
std::string equilibrium_moved(const char* curve, const char* what, float change, float Y0, float r0, float Y1,
                              float r1);

// Which way a curve moved: the income at which it crosses rate `r`,
// before and after.
const char* moved_way(float Y0, float Y1);

// The incomes at which the IS and the LM curve of `m` reach rate r, taxes
// and the price level taken in.
float is_income(const model::Model& m, float r);
float lm_income(const model::Model& m, float r);

// "; the IS curve moved right of its reference" (`from` the words after
// "of", if any), or "" when it stayed.
std::string curve_moved(const char* curve, float Y0, float Y1, const char* from);

// Each stage's picture, told when the stage has drawn it.
void describe_is_derive(kit::Program& P);
void describe_is_shift(kit::Program& P);
void describe_lm_derive(kit::Program& P);
void describe_lm_shift(kit::Program& P);
void describe_is_lm(kit::Program& P);
void describe_is_lm_is_shift(kit::Program& P);
void describe_is_lm_lm_shift(kit::Program& P);

}  // namespace diagrams
