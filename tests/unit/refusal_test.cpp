// Every kind of refusal says why: whole sessions, one refusal each, with
// the reason the trace gives right after the beep (and the backends show).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

using testing_support::SessionOptions;
using testing_support::SessionResult;

namespace {

// The reasons of a session, in order; each must follow a beep at once.
std::vector<std::string> reasons(const SessionResult& r) {
  std::vector<std::string> out;
  for (size_t i = 0; i < r.trace.size(); ++i) {
    if (r.trace[i].at("op") != "refused") continue;
    EXPECT_TRUE(i > 0 && r.trace[i - 1].at("op") == "beep") << r.trace[i].at("reason");
    out.push_back(r.trace[i].at("reason"));
  }
  return out;
}

}  // namespace

TEST(Refusals, EachKindNamesTheParameterAndItsBound) {
  struct Case {
    const char* what;
    const char* keys;
    bool explore;
    const char* reason;
  };
  // Subject 1 types A, B and MPC; subject 2 C, D and M; the manual changes
  // G (subject 1) and MG (subject 4) after the first stage's key prompts.
  const Case cases[] = {
      {"A not positive", "N21-5\\r", false, "A must be more than 0"},
      {"B not positive", "N2160\\r0\\r", false, "B must be more than 0"},
      {"MPC above its range", "N2160\\r240\\r0.99\\r", false, "MPC must be at least 0.1 and at most 0.95"},
      {"MPC below its range", "N2160\\r240\\r0.05\\r", false, "MPC must be at least 0.1 and at most 0.95"},
      {"C out of its range", "N220.9\\r", false, "C must be at least 0.2 and at most 0.8"},
      {"D not positive", "N220.5\\r0\\r", false, "D must be more than 0"},
      {"M below its bound", "N220.5\\r500\\r137\\r", false, "M must be more than 137.5"},
      {"G out of its range", "N2160\\r240\\r0.8\\r       1000\\r", false,
       "G must be at least -25.41176 and at most 89.99999"},
      {"G of 0", "N2160\\r240\\r0.8\\r       0\\r", false, "G must not lie between -0.001 and 0.001"},
      {"MG out of its range", "N2460\\r240\\r0.8\\r0.5\\r500\\r250\\r  1000\\r", false,
       "MG must be at least -125 and at most 300"},
      {"MG of 0", "N2460\\r240\\r0.8\\r0.5\\r500\\r250\\r  0.0005\\r", false,
       "MG must not lie between -0.001 and 0.001"},
      {"a set that cannot be drawn", "N21200\\r240\\r0.8\\r ", false,
       "No equilibrium with Y and r above 0: type the parameters again"},
      {"a key a number does not take", "N21x", false, "'x' is not part of a number"},
      {"Enter with nothing typed", "N21\\r", false, "Type a number, then Enter"},
      {"explore: a value out of range", "0\\r", true, "A must be more than 0"},
      {"explore: a key it does not take", "q", true,
       "'q' does nothing here: the keys are on the last two rows"},
      {"explore: a key a number does not take", "1..", true, "A number has one decimal point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionOptions o;
    o.explore = c.explore;
    const SessionResult r = testing_support::run_session(c.keys, o);
    EXPECT_EQ(reasons(r), std::vector<std::string>{c.reason});
  }
}
