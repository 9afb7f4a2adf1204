// The sentences that describe each finished picture for a screen reader:
// which curves, which moved and which way, where the equilibrium is.
#include "diagrams/describe.h"

#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace {

using testing_support::run_session;

// Cases without `first` read the last sentence, so the keys must carry the run past its last
// picture.
const std::string GO_ON(24, ' ');  // enough keys to finish any stage

// A row that leaves out `first` is checked against the last sentence. A `mode` other than
// "explore" or "practice", even a misspelt one, runs the ordinary program.
struct Told {
  const char* what;
  std::string keys;
  const char* mode;  // "", "explore" or "practice"
  const char* said;  // a part of the last sentence, or of the first with `first`
  bool first = false;
};

// The figures hold only for the default clock 10:30:15, which fixes the economy drawn. With A =
// 54, B = 241, C = 0.4, D = 548, MPC = 0.5 and M = 200, G up by 20 moves Y by 20 / (1 - 0.5) = 40
// at the old rate, 210.02 to 250.02, but by only 548 * 20 / 370.4 = 29.59 once the rate rises, to
// 239.61.
const Told CASES[] = {
    {"IS curve derived", "N11" + GO_ON, "", "The IS curve is drawn in red", true},
    {"IS curve shifted", "N11" + GO_ON, "",
     "new IS curve is drawn in blue, moved right of the red one as government expenditure rose by 20"},
    {"IS shift at the old rate", "N11" + GO_ON, "",
     "at r = 4.72 % the goods market now clears at Y = 250.02"},
    {"LM curve derived", "N12" + GO_ON, "", "The LM curve is drawn in green", true},
    {"LM curve shifted", "N12" + GO_ON, "", "moved right of the green one as the money supply rose by 50"},
    {"IS-LM equilibrium", "N13" + GO_ON, "", "they cross at the equilibrium Y = 210.02, r = 4.72 %.", true},
    {"IS-LM, G changed", "N13" + GO_ON, "",
     "new IS curve is drawn in blue, moved right as government expenditure rose by 20; the equilibrium moved "
     "from "
     "Y = 210.02, r = 4.72 % to Y = 239.61, r = 5.26 %."},
    {"IS-LM, M changed", "N14" + GO_ON, "",
     "the money supply rose by 50; the equilibrium moved from Y = 210.02, "
     "r = 4.72 % to Y = 242.55, r = 3.58 %."},
    {"explore: A up", "\\{Right}", "explore",
     "Y = 211.5, r = 4.75 % (the faint gray curves are the reference, at Y = "
     "210.02, r = 4.72 %); the IS curve moved right of its reference."},
    {"explore: A down", "\\{Left}", "explore", "; the IS curve moved left of its reference."},
    {"explore: C up moves LM", "\\{Down}\\{Down}\\{Down}\\{Right}", "explore",
     "; the LM curve moved left of its reference."},
    {"explore: the LM view", "VV", "explore", "The LM curve's four quadrants"},
    {"practice: a question", "", "practice", "they cross at the equilibrium Y = 210.06, r = 4.72 %.", true},
    {"practice: the reveal", "11111", "practice",
     "after the change, over the faint gray curves before it; the IS curve moved right; the equilibrium "
     "moved from "
     "Y = 210.06, r = 4.72 % to Y = 228.52, r = 4.79 %."},
};

TEST(Describe, EachPictureInOneSentence) {
  for (const Told& c : CASES) {
    testing_support::SessionOptions options;
    // Compared as std::string, since == on two char pointers would compare addresses.
    options.explore = std::string(c.mode) == "explore";
    options.practice = std::string(c.mode) == "practice";
    const auto r = run_session(c.keys, options);
    // front() and back() are undefined on an empty vector, so this must stop the test first; the
    // cases after it are then not run.
    ASSERT_FALSE(r.described.empty()) << c.what;
    const std::string& said = c.first ? r.described.front() : r.described.back();
    EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
  }
}

// Two decimals at most, with no trailing zeros: 4.7249 gives "4.72" and 2.5 stays "2.5". A small
// negative that rounds to zero loses its sign, so -0.001 is "0" and not "-0".
TEST(Describe, Amounts) {
  const struct {
    float value;
    const char* said;
  } cases[] = {{20.0f, "20"},  {4.7249f, "4.72"},   {2.5f, "2.5"},
               {-0.001f, "0"}, {-12.25f, "-12.25"}, {0.1f, "0.1"}};
  for (const auto& c : cases) EXPECT_EQ(diagrams::amount(c.value), c.said) << c.value;
}

}  // namespace
