#include "practice/practice.h"

#include <cmath>
#include <string>
#include <vector>

#include "diagrams/describe.h"
#include "diagrams/is_lm.h"
#include "diagrams/quadrant.h"
#include "explore/explore.h"
#include "kit/frame.h"
#include "practice/rounds.h"

namespace practice {

namespace {

using kit::Colors;

constexpr int PANEL = 46;  // the right panel's first column

struct Tally {
  int asked[KINDS] = {}, right[KINDS] = {}, skipped[KINDS] = {};
};

struct Session {
  explicit Session(console::Console& con) : P(con) {}
  kit::Program P;
  model::Model economy;  // the explore mode's at this clock; R draws a fresh one
  Round round;
  int number = 0;            // of the round
  int revealed = 0;          // rounds played to their reveal
  float speed = 0;           // the caller's pace, at which a moved curve is drawn
  std::vector<int> answers;  // of the round's questions so far: the choice, -1 skipped
  Tally tally;
};

enum class Next { ROUND, FRESH, END };

using Lines = std::vector<kit::TextLine>;

// The practice screens set the colour before each of their lines.
void print(kit::Program& P, const Lines& lines) { kit::print_lines(P, lines, kit::Recolor::EVERY_LINE); }

std::string plain(float v) { return console::plain_number(v); }

std::string padded(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

// The scale of the economy before the change, widened where the one after
// would leave the diagram (as the explore mode fits its reference).
void fit_scale(kit::Program& P, const model::Model& before, const model::Model& after) {
  model::Scale& sc = P.scale;
  sc.S1 = 150.0f / before.YE;
  sc.S2 = 80.0f / before.RE;
  for (const model::Model* m : {&before, &after}) {
    if (sc.S1 * m->YE > 290) sc.S1 = 290 / m->YE;
    if (sc.S2 * m->RE > 280) sc.S2 = 280 / m->RE;
  }
  sc.LL = 160.0f;
}

// The IS-LM diagram of `now`, over the faint and uncaptioned curves of
// `ghost` when given. A curve that moved is drawn at the pace `moving` (IS
// when is_moved), so the student sees the new one come in; the rest at once.
void draw_diagram(kit::Program& P, const model::Model& now, const model::Model* ghost, bool is_moved = false,
                  float moving = 0) {
  using diagrams::Caption, diagrams::Layout;
  diagrams::IS_LM_AXES(P);
  fit_scale(P, ghost ? *ghost : now, now);
  P.scale.PX = P.geo.Z1, P.scale.PY = P.geo.Z2;
  if (ghost) {
    const model::Model g = model::equivalent(*ghost);
    const int faint = P.col.G_D_WHITE;
    diagrams::is_curve(P, g, faint, Caption::NONE, Layout::IS_LM);
    diagrams::lm_curve(P, g, faint, Caption::NONE, Layout::IS_LM);
    diagrams::guide_lines(P, ghost->YE, ghost->RE, faint);
  }
  const model::Model m = model::equivalent(now);
  P.con.set_speed(ghost && is_moved ? moving : 0);
  diagrams::is_curve(P, m, P.col.G_RED, Caption::FIRST, Layout::IS_LM);
  P.con.set_speed(ghost && !is_moved ? moving : 0);
  diagrams::lm_curve(P, m, P.col.G_GREEN, Caption::FIRST, Layout::IS_LM);
  P.con.set_speed(0);
  diagrams::mark_equilibrium(P, m);
}

void economy_rows(Lines& lines, const model::Model& m, int row) {
  lines.insert(
      lines.end(),
      {{row, PANEL, &Colors::BLACK, "A = " + plain(m.A) + "  B = " + plain(m.B) + "  MPC = " + plain(m.MPC)},
       {row + 1, PANEL, &Colors::BLACK, "C = " + plain(m.C) + "  D = " + plain(m.D) + "  M = " + plain(m.M)},
       {row + 2, PANEL, &Colors::BLACK,
        "G = " + plain(m.G) + "  T = " + plain(m.T) + "  P = " + plain(m.P)}});
}

// The two curves with the economy's numbers: r = B/((1-MPC)Y - a), with
// a = A + G - MPC T, and r = D/(M/P - C Y).
std::string equations(const model::Model& m) {
  const model::Model e = model::equivalent(m);
  const float a = e.A + e.G;
  return padded("IS: r = " + plain(e.B) + "/(" + plain(1.0f - e.MPC) + " Y " + (a < 0 ? "+ " : "- ") +
                    plain(std::fabs(a)) + ")",
                40) +
         "LM: r = " + plain(e.D) + "/(" + plain(e.M) + " - " + plain(e.C) + " Y)";
}

int right_so_far(const Tally& t) {
  int n = 0;
  for (int k = 0; k < KINDS; ++k) n += t.right[k];
  return n;
}
int asked_so_far(const Tally& t) {
  int n = 0;
  for (int k = 0; k < KINDS; ++k) n += t.asked[k];
  return n;
}

std::string of(int right, int asked) { return std::to_string(right) + " of " + std::to_string(asked); }

void question_screen(Session& s, size_t q) {
  kit::Program& P = s.P;
  const Round& r = s.round;
  const int asks = r.asks[q];
  draw_diagram(P, r.before, nullptr);
  Lines lines = {{0, PANEL, &Colors::RED, "< Practice: predict, then see >"},
                 {1, PANEL, &Colors::BLACK,
                  "Round " + std::to_string(s.number) +
                      "   right so far: " + of(right_so_far(s.tally), asked_so_far(s.tally))}};
  economy_rows(lines, r.before, 2);
  lines.push_back({5, PANEL, &Colors::GREEN, "Y* = " + fixed(r.before.YE) + "   r* = " + fixed(r.before.RE)});
  lines.push_back({7, PANEL, &Colors::BLUE,
                   "Question " + std::to_string(q + 1) + " of " + std::to_string(r.asks.size()) + ":"});
  std::string text = asks_text(asks);
  int row = 8;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back({row++, PANEL, &Colors::BLACK, text.substr(start, end - start)});
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const std::vector<Choice>& cs = choices(asks);
  for (size_t c = 0; c < cs.size(); ++c)
    lines.push_back(
        {11 + static_cast<int>(c), PANEL + 1, &Colors::BLACK, std::to_string(c + 1) + ". " + cs[c].label});
  lines.insert(lines.end(), {{20, &Colors::BLUE, change_text(r)},
                             {21, &Colors::BLACK, equations(r.before)},
                             {23, &Colors::BLACK,
                              "1-" + std::to_string(cs.size()) +
                                  ": answer   S: skip   R: new economy   P: copy   Esc: end"}});
  print(P, lines);
  P.con.describe(
      "The IS curve, in red, falls and the LM curve, in green, rises; they cross at the equilibrium Y = " +
      diagrams::amount(r.before.YE) + ", r = " + diagrams::amount(r.before.RE) + " %.");
}

void reveal_screen(Session& s) {
  kit::Program& P = s.P;
  const Round& r = s.round;
  const Outcome o = outcome(r);
  draw_diagram(P, r.after, &r.before, moves_is(r.parameter), s.speed);
  Lines lines = {{0, PANEL, &Colors::RED, "< Round " + std::to_string(s.number) + ": what happened >"},
                 {2, PANEL, &Colors::BLACK, padded("", 14) + padded("you", 10) + "model"}};
  int right = 0;
  for (size_t q = 0; q < r.asks.size(); ++q) {
    const int asks = r.asks[q];
    const int a = q < s.answers.size() ? s.answers[q] : -1;
    const int want = correct(r, asks);
    const std::vector<Choice>& cs = choices(asks);
    const bool ok = a == want;
    right += ok;
    const std::string you = a < 0 ? "-" : cs[static_cast<size_t>(a)].brief;
    lines.push_back({3 + static_cast<int>(q), PANEL,
                     a < 0 ? &Colors::BLACK
                     : ok  ? &Colors::GREEN
                           : &Colors::RED,
                     padded(asks_code(asks), 6) +
                         padded(ok      ? "right"
                                : a < 0 ? "skipped"
                                        : "wrong",
                                8) +
                         padded(you, 10) + cs[static_cast<size_t>(want)].brief});
  }
  lines.insert(
      lines.end(),
      {{9, PANEL, &Colors::BLACK, "before  Y = " + fixed(o.Y0) + "  r = " + fixed(o.r0)},
       {10, PANEL, &Colors::GREEN, "after   Y = " + fixed(o.Y1) + "  r = " + fixed(o.r1)},
       {11, PANEL, &Colors::BLACK, "I = B/r from " + fixed(o.I0) + " to " + fixed(o.I1)},
       {13, PANEL, &Colors::BLUE, "Round score: " + of(right, static_cast<int>(r.asks.size()))},
       {14, PANEL, &Colors::BLACK, "Session: " + of(right_so_far(s.tally), asked_so_far(s.tally)) + " right"},
       {17, PANEL, &Colors::BLACK, "Enter: next round   R: new economy"},
       {18, PANEL, &Colors::BLACK, "P: copy   Esc: end"}});
  const std::vector<std::string> steps = chain(r);
  for (size_t i = 0; i < steps.size(); ++i)
    lines.push_back({20 + static_cast<int>(i), &Colors::BLACK, steps[i]});
  // The slope of LM, which decides how much is crowded out, is said once
  // the student has predicted it, and only where no misconception needs
  // the line: one line of comment at most.
  const std::string wrong = misconception(r, s.answers);
  const std::string note = wrong.empty() ? case_text(r) : wrong;
  if (!note.empty()) lines.push_back({23, &Colors::PURPLE, note});
  print(P, lines);
  using diagrams::amount;
  const float at = r.before.RE;
  const std::string moved =
      diagrams::curve_moved("IS", diagrams::is_income(r.before, at), diagrams::is_income(r.after, at), "") +
      diagrams::curve_moved("LM", diagrams::lm_income(r.before, at), diagrams::lm_income(r.after, at), "");
  P.con.describe(
      "The IS curve, in red, and the LM curve, in green, after the change, over the faint gray curves "
      "before it" +
      (moved.empty() ? std::string("; neither curve moved") : moved) + "; the equilibrium moved from Y = " +
      amount(o.Y0) + ", r = " + amount(o.r0) + " % to Y = " + amount(o.Y1) + ", r = " + amount(o.r1) + " %.");
}

void summary_screen(Session& s) {
  kit::Program& P = s.P;
  P.con.clear_screen();
  Lines lines = {{1, 25, &Colors::RED, "< Practice: your session >"},
                 {3, 20, &Colors::BLACK, "Rounds played: " + std::to_string(s.revealed)}};
  for (int k = 0; k < KINDS; ++k) {
    const Tally& t = s.tally;
    std::string line =
        padded(asks_title(k), 16) + (t.asked[k] ? of(t.right[k], t.asked[k]) + " right" : "not asked");
    if (t.skipped[k] > 0) line += "  (" + std::to_string(t.skipped[k]) + " skipped)";
    lines.push_back({5 + k, 20, &Colors::BLACK, line});
  }
  lines.insert(lines.end(),
               {{11, 20, &Colors::BLUE,
                 padded("All questions", 16) + of(right_so_far(s.tally), asked_so_far(s.tally)) + " right"},
                {23, &Colors::BLACK, "Enter: more rounds   P: copy   Esc: leave"}});
  print(P, lines);
}

// A key as a refusal names it.
std::string key_name(const std::string& key) {
  if (key == "\r") return "Enter";
  if (key == "\b") return "Backspace";
  if (key.size() == 1 && (key[0] < 32 || key[0] > 126)) return "That key";
  return key.size() == 1 ? "'" + key + "'" : key;
}

// A key of the screen just drawn; P takes a hardcopy of it and waits on.
std::string key(Session& s) {
  for (;;) {
    const std::string k = s.P.con.wait_key();
    if (k != "P" && k != "p") return k;
    s.P.con.hardcopy();
  }
}

void record(Session& s, const Round& r, size_t q, int choice) {
  const int asks = r.asks[q];
  const bool right = choice == correct(r, asks);
  s.P.con.practice_answer(choice, right);
  s.answers.push_back(choice);
  ++s.tally.asked[asks];
  s.tally.right[asks] += right;
  s.tally.skipped[asks] += choice < 0;
}

console::PracticeQuestion traced(const Round& r, int asks) {
  console::PracticeQuestion t;
  t.asks = asks_code(asks);
  for (int p = 0; p < explore::PARAMETERS; ++p)
    t.params.emplace_back(explore::info(p).name, r.before.*explore::info(p).field);
  t.change.emplace_back(explore::info(r.parameter).name, r.amount);
  for (const Choice& c : choices(asks)) t.choices.push_back(c.code);
  t.correct = correct(r, asks);
  return t;
}

// Asks the round's questions; END on Escape, FRESH on R.
Next ask(Session& s) {
  const Round& r = s.round;
  for (size_t q = 0; q < r.asks.size(); ++q) {
    s.P.con.practice_question(traced(r, r.asks[q]));
    const int n = static_cast<int>(choices(r.asks[q]).size());
    for (;;) {
      question_screen(s, q);
      const std::string k = key(s);
      if (k == "\x1b") return Next::END;
      if (k == "R" || k == "r") return Next::FRESH;
      if (k == "S" || k == "s") {
        record(s, r, q, -1);
        break;
      }
      if (k.size() == 1 && k[0] >= '1' && k[0] < '1' + n) {
        record(s, r, q, k[0] - '1');
        break;
      }
      s.P.con.refuse(key_name(k) + " is no answer here: 1 to " + std::to_string(n) + " answer, S skips");
    }
  }
  return Next::ROUND;
}

Next reveal(Session& s) {
  ++s.revealed;
  reveal_screen(s);
  for (;;) {
    const std::string k = key(s);
    if (k == "\x1b") return Next::END;
    if (k == "R" || k == "r") return Next::FRESH;
    if (k == "\r" || k == "\n" || k == " " || k == "N" || k == "n") return Next::ROUND;
    s.P.con.refuse(key_name(k) + " does nothing here: Enter goes on, R draws a new economy, Esc ends");
  }
}

}  // namespace

void practice_mode(console::Console& con) {
  Session s(con);
  explore::set_up_screen(s.P);
  // Drawn at once, but for the curve that moved on a reveal (at the
  // caller's pace); the caller's pace and keys come back at the end.
  s.speed = con.speed();
  const console::KeyWait wait = con.key_wait();
  con.set_speed(0);
  con.set_key_wait(console::KeyWait::PRACTICE);
  s.economy = explore::economy(con, true);
  // Escape shows the summary; from there Enter plays on (a stray Escape
  // loses nothing) and Escape leaves.
  for (bool more = true; more;) {
    for (;;) {
      ++s.number;
      s.answers.clear();
      s.round = make_round(s.economy, [&con] { return con.random_number(); });
      Next next = ask(s);
      if (next == Next::ROUND) next = reveal(s);
      if (next == Next::END) break;
      if (next == Next::FRESH) s.economy = explore::economy(con, false);
    }
    summary_screen(s);
    for (;;) {
      const std::string k = key(s);
      if (k == "\r" || k == "\n") break;
      if (k == "\x1b") {
        more = false;
        break;
      }
      con.refuse(key_name(k) + " does nothing here: Enter plays on, Esc leaves");
    }
  }
  con.set_speed(s.speed);
  con.set_key_wait(wait);
}

}  // namespace practice
