// The practice mode's rounds: one stated change of an economy, the
// questions asked about it, their right answers from the model's
// functions, and the words of the feedback. Pure arithmetic and text, no
// console.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "explore/economy.h"
#include "model/model.h"

namespace practice {

// What a question asks the student to predict, in the order asked.
enum Asks { CURVE, Y, R, I, SHARE, KINDS };
// The trace's name of a kind: "curve", "Y", "r", "I", "share".
const char* asks_code(int asks);
// The question as the screen asks it, and the kind's name in a summary.
const char* asks_text(int asks);
const char* asks_title(int asks);

struct Choice {
  const char* code;   // the trace's code ("IS+", "up", "25-50")
  const char* label;  // the screen's words ("IS moves right")
  const char* brief;  // the words in the reveal's table ("IS right")
};
const std::vector<Choice>& choices(int asks);

// The economy a round starts from: as drawn, or with the money demand's D
// set so that the LM curve is nearly flat or nearly vertical against IS.
enum class Case { DRAWN, FLAT_LM, STEEP_LM };

struct Round {
  model::Model before, after;  // settled: YE, RE at the G in force
  int parameter = explore::P_G;
  float amount = 0;  // added to the parameter
  Case economy_case = Case::DRAWN;
  std::vector<int> asks;  // the questions, in order
};

// Whether a change of the parameter is fiscal policy (the crowding-out
// question is asked of these).
bool fiscal(int parameter);
// Whether the parameter belongs to the IS curve (else to LM).
bool moves_is(int parameter);

// The economy of a case: the drawn one, or D set to make the share that
// the rate takes back of a fiscal change about 1/13 or 12/13. False when
// that economy cannot be explored.
bool economy_of_case(const model::Model& drawn, Case c, model::Model& out);

// A round on the economy: the case, the change and its size drawn from
// `random` (numbers in [0, 1)); a change that the explore mode would
// refuse is followed by the next draw.
Round make_round(const model::Model& drawn, const std::function<float()>& random);

// What the change does, from the model's functions.
struct Outcome {
  float Y0 = 0, r0 = 0, Y1 = 0, r1 = 0;
  float I0 = 0, I1 = 0;  // investment B / r
  // The income on the new curve at the old rate, less the old income: the
  // first step of the change (zero for the curve that stays).
  float is_shift = 0, lm_shift = 0;
  // Of an IS change: what the change of r takes back of is_shift through
  // investment, and its share of is_shift.
  float taken_back = 0, share = 0;
  float multiplier = 0;  // 1 / (1 - MPC) after the change
};
Outcome outcome(const Round& r);

// The index of the right choice of a question.
int correct(const Round& r, int asks);

// The change in words and numbers, one line of at most 80 columns.
std::string change_text(const Round& r);
// The case of the round's economy in one line, or "".
std::string case_text(const Round& r);
// The chain a lecturer draws, with the round's numbers: three lines of at
// most 80 columns (the shift at the old rate; the money market's answer;
// investment and income).
std::vector<std::string> chain(const Round& r);
// One line for a misconception that the answers show (the answers by
// question, the choice index or -1 skipped), or "".
std::string misconception(const Round& r, const std::vector<int>& answers);

// A number as the feedback prints it: two decimals, no blanks.
std::string fixed(float v);

}  // namespace practice
