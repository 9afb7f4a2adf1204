// Every numeric prompt of the program against bad typed text and its bounds.
#include <gtest/gtest.h>

#include "support/session.h"

using testing_support::run_session;
using testing_support::SessionResult;

namespace {

struct Prompt {
  const char* name;
  const char* before;                        // keys that lead to the prompt
  const char* good;                          // a value the prompt takes
  std::vector<const char*> inside, outside;  // bounds just inside and just outside
};

const char* const PARAMS = "60\\r235\\r0.7\\r0.5\\r550\\r200\\r";

std::vector<Prompt> prompts() {
  const std::string is_lm =
      std::string(PARAMS) + "  ";  // the input screen's and the first stage's key prompts
  static const std::string g_before = "N23" + is_lm, mg_before = "N24" + is_lm;
  return {
      {"A", "N21", "60", {"0.001"}, {"0", "-1"}},
      {"B", "N2160\\r", "240", {"0.001"}, {"0", "-0.001"}},
      {"MPC", "N2160\\r240\\r", "0.7", {"0.1", "0.95"}, {"0.09", "0.96", "0.05"}},
      {"C", "N22", "0.5", {"0.2", "0.8"}, {"0.19", "0.81", "0.85"}},
      {"D", "N220.5\\r", "550", {"0.001"}, {"0", "-5"}},
      {"M", "N220.5\\r550\\r", "200", {"138", "1e38"}, {"137", "-200"}},  // M_MIN = 137.5
      {"G", g_before.c_str(), "20", {"-9.98", "54.95", "-0.001", "0.001"}, {"-10", "55", "0", "0.0005"}},
      {"MG", mg_before.c_str(), "50", {"-100", "240", "-0.001"}, {"-100.5", "240.5", "0", "-0.0005"}},
  };
}

int beeps(const SessionResult& r) { return static_cast<int>(r.ops("beep").size()); }

SessionResult at_prompt(const Prompt& p, const std::string& typed) {
  return run_session(std::string(p.before) + typed + p.good + "\\r");
}

void expect_nothing_bad_stored(const SessionResult& r, const std::string& what) {
  EXPECT_EQ(r.status, 3) << what;
  for (const auto& in : r.ops("input")) EXPECT_NE(in.at("value"), "null") << what;
}

}  // namespace

TEST(BadInput, RefusedWithABeepAtEveryPrompt) {
  // One beep for the Enter that refuses the text, and one for each letter,
  // which the input does not take at all.
  const struct {
    const char* text;
    int beeps;
  } bad[] = {{"", 1},     {"abc", 4},   {"-", 1},   {"+", 1},   {".", 1}, {"-.", 1},
             {"1e39", 1}, {"-1e39", 1}, {"nan", 4}, {"inf", 4}, {"1e", 1}};
  for (const Prompt& p : prompts()) {
    const int base = beeps(at_prompt(p, ""));
    for (const auto& b : bad) {
      const std::string what = std::string(p.name) + " <- \"" + b.text + "\"";
      const SessionResult r = at_prompt(p, std::string(b.text) + "\\r");
      EXPECT_EQ(beeps(r), base + b.beeps) << what;
      expect_nothing_bad_stored(r, what);
    }
  }
}

TEST(BadInput, BoundsJustInsideAndJustOutside) {
  for (const Prompt& p : prompts()) {
    const int base = beeps(at_prompt(p, ""));
    for (const char* v : p.inside) {
      // Accepted: the good value that follows goes to the next prompt or key wait.
      const SessionResult r = run_session(std::string(p.before) + v + "\\r");
      EXPECT_EQ(beeps(r), base) << p.name << " <- " << v;
      expect_nothing_bad_stored(r, std::string(p.name) + " <- " + v);
    }
    for (const char* v : p.outside) {
      const SessionResult r = at_prompt(p, std::string(v) + "\\r");
      EXPECT_EQ(beeps(r), base + 1) << p.name << " <- " << v;
      expect_nothing_bad_stored(r, std::string(p.name) + " <- " + v);
    }
  }
}

TEST(BadInput, TextLongerThanTheRowIsCutAtItsEnd) {
  for (const Prompt& p : prompts()) {
    const SessionResult r = at_prompt(p, std::string(120, '1') + "\\r");
    expect_nothing_bad_stored(r, p.name);
    const auto inputs = r.ops("input");
    ASSERT_FALSE(inputs.empty()) << p.name;
    for (const auto& in : inputs) EXPECT_LT(in.at("text").size(), 60u) << p.name;
  }
}

// Typed values whose consequences overflow (M = 3e38: the range for MG
// would end at infinity) make a set that cannot be drawn: the input screen
// comes again, and nothing that is not finite is printed or drawn.
TEST(BadInput, ValuesWhoseConsequencesOverflowShowTheScreenAgain) {
  const SessionResult r = run_session("N241\\r1\\r0.5\\r0.5\\r100\\r3e38\\r\\rz3e38\\rz");
  EXPECT_EQ(r.status, 3);
  int asked_for_a = 0;  // once on each input screen
  for (const auto& t : r.ops("print")) asked_for_a += t.at("text") == "Please input a positive number for A.";
  EXPECT_EQ(asked_for_a, 2);
  EXPECT_EQ(r.row(21).substr(0, 13), "  M   = 3E+38");
  for (const auto& t : r.trace) {
    const std::string& op = t.at("op");
    if (op == "line" || op == "point" || op == "circle") {
      for (const auto& [k, v] : t) EXPECT_NE(v, "null") << op << " " << k;
    }
    if (op == "print") {
      EXPECT_EQ(t.at("text").find("Inf"), std::string::npos) << t.at("text");
    }
  }
}
