#include "parameters/parameters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "kit/frame.h"

namespace parameters {

void SEED_RANDOM(kit::Program& P) {
  const std::string t = P.con.time_of_day();
  const float h = console::number_from_text(console::left(t, 2));
  const float m = console::number_from_text(console::mid(t, 4, 2));
  const float s = console::number_from_text(console::right(t, 2));
  P.con.random_seed(h * m + m * s);
}

void draw_parameters(model::Model& m, const std::function<float()>& random_number) {
  m.A = 50.0f + std::floor(20.0f * random_number());
  m.B = 250.0f - std::floor(30.0f * random_number());
  // floor(2r) + 4 is floor(2r + 4) with an exact sum: in single precision
  // 2r + 4 rounds up to 6 for the largest r below 1, which would give 0.6.
  m.C = (std::floor(2.0f * random_number()) + 4.0f) / 10.0f;
  m.D = 600.0f - std::floor(100.0f * random_number());
  do {
    m.MPC = std::floor(10.0f * random_number()) / 10.0f;
  } while (m.MPC < 0.4f || m.MPC > 0.9f);
  m.M = 200;
}

void RANDOM_PARAMETERS(kit::Program& P) {
  draw_parameters(P.model, [&P] { return P.con.random_number(); });
}

void DATA_PANEL(kit::Program& P) {
  const model::Model& m = P.model;
  P.geo.CX = 1;
  P.geo.LY = 0;
  using kit::Colors, kit::number_cell, kit::text_cell;
  const auto value = [](int row, const char* label, float v) {
    return kit::TextLine(row, 1, &Colors::BLACK, {text_cell(label), number_cell(v)});
  };
  kit::print_lines(P, {{13, 1, &Colors::RED, "Data for given IS"},
                       {14, 1, &Colors::RED, "curve and LM curve"},
                       value(15, " A   =", m.A),
                       value(16, " B   =", m.B),
                       value(17, " MPC =", m.MPC),
                       value(19, " C   =", m.C),
                       value(20, " D   =", m.D),
                       value(21, " M   =", m.M)});
  kit::text_box(P, 0, 13, 19, 22);
}

namespace {

struct PromptRow {
  int row;
  std::initializer_list<console::Item> items;
};

// One prompt of the input screen: clears its rows from column 25, prints its
// text there (the last row stays on the line) and reads a number at the
// cursor; a refused number beeps, says why and the prompt starts again.
// Only an accepted number reaches `value`; `check` gives the reason for a
// refusal ("" to accept). Escape leaves at once, for the main menu. When the text leaves fewer than
// `room_needed` columns before column 79, where typing stops, the number is
// typed at column 25 of `spare_row` instead.
template <class Check>
void ask_parameter(kit::Program& P, std::initializer_list<int> cleared, std::initializer_list<PromptRow> text,
                   float& value, Check check, int room_needed = 0, float spare_row = 0) {
  if (P.ctl.to_menu) return;
  console::Console& con = P.con;
  for (;;) {
    P.geo.CX = 25;
    P.geo.LY = 0;
    for (int row : cleared) kit::clear_row(P, P.geo.CX, P.geo.LY + static_cast<float>(row));
    for (const PromptRow& line : text) {
      con.locate(P.geo.CX, P.geo.LY + static_cast<float>(line.row));
      const bool last = &line == text.end() - 1;
      con.print_text(line.items, last ? console::Mark::STAY : console::Mark::END_LINE);
    }
    if (console::COLUMNS - 1 - console::INPUT_CUE_WIDTH - con.cursor_column() < room_needed) {
      kit::clear_row(P, P.geo.CX, spare_row);
      con.locate(P.geo.CX, spare_row);
    }
    float typed = value;
    if (!con.input_number("", typed)) {
      P.ctl.to_menu = true;
      return;
    }
    const std::string why = check(typed);
    if (why.empty()) {
      value = typed;
      return;
    }
    con.refuse(why);
  }
}

}  // namespace

bool MANUAL_PARAMETERS(kit::Program& P) {
  model::Model& m = P.model;
  const int no = static_cast<int>(P.ctl.NO);
  P.con.clear_screen();
  kit::PAGE_HEADER(P);
  if (no == model::NO_IS) m.C = 0.4f, m.D = 200, m.M = 300;
  if (no == model::NO_LM) m.A = 50, m.B = 250, m.MPC = 0.8f;
  DATA_PANEL(P);

  const auto positive = [](const char* name) {
    return [name](float v) { return v > 0 ? std::string() : std::string(name) + " must be more than 0"; };
  };
  const auto within = [](const char* name, float lo, float hi) {
    return [=](float v) {
      if (v >= lo && v <= hi) return std::string();
      return std::string(name) + " must be at least " + console::plain_number(lo) + " and at most " +
             console::plain_number(hi);
    };
  };
  if (no != 2) {
    ask_parameter(P, {13}, {{13, {"Please input a positive number for A."}}}, m.A, positive("A"));
    ask_parameter(P, {14}, {{14, {"Please input a positive number for B."}}}, m.B, positive("B"));
    ask_parameter(P, {15, 16},
                  {{15, {"Please input a number for MPC more than 0.1"}}, {16, {"and less than 0.95 ."}}},
                  m.MPC, within("MPC", 0.1f, 0.95f));
  }
  if (no != 1) {
    ask_parameter(P, {19},
                  {{18, {"Please input a number for C more than 0.2"}}, {19, {"and less than 0.8 ."}}}, m.C,
                  within("C", 0.2f, 0.8f));
    ask_parameter(P, {20}, {{20, {"Please input a positive number for D."}}}, m.D, positive("D"));
    if (P.ctl.to_menu) return true;
    m.M_MIN = 1.1f * m.C * (m.A + m.G) / (1.0f - m.MPC);
    // Past the largest number no typed M can reach the bound.
    if (!std::isfinite(m.M_MIN)) return false;
    // M is read after the prompt on its row when the row leaves room for what
    // a student types for it: a number one place longer than the bound's
    // whole part and of four places at least (1000, as M often is), with a
    // point and two decimals ("1000.00" for the bound 603.6584 or 55.00001),
    // and the shortest number that passes the bound ("2e7" for
    // 1.086419E+07). Otherwise it is typed on the last row, as row 22
    // belongs to the key prompt that follows, which would cover it.
    // M must reach the bound as it is stored: with C = 0.4 in the LM case
    // the bound shows as 110 but is 110.0000076, so 110 itself is refused.
    const float M_MIN = m.M_MIN;
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::floor(M_MIN)));
    const int places = std::max(static_cast<int>(std::strlen(whole)) + 1, 4);
    const int room = std::max(console::shortest_at_least(M_MIN), places + 3);
    ask_parameter(
        P, {21}, {{21, {"Please input a number for M more than ", M_MIN, "."}}}, m.M,
        // "more than", as the prompt says: 110 is refused for the bound that
        // shows as 110.
        [M_MIN](float v) {
          return v >= M_MIN ? std::string() : "M must be more than " + console::plain_number(M_MIN);
        },
        room, 23);
  }
  if (P.ctl.to_menu) return true;
  kit::WAIT_KEY(P);
  return true;
}

}  // namespace parameters
