// The ways back: Escape from any screen of a demonstration, a number input,
// the sub menu or the tour returns to the main menu, which then works as
// it does from the start.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

using testing_support::count_op;
using testing_support::run_session;
using testing_support::SessionResult;

TEST(Back, EscapeReturnsToTheMainMenuFromEveryKindOfScreen) {
  const struct {
    const char* what;
    const char* keys;  // up to the screen; Escape follows
  } cases[] = {
      {"a key prompt amid the IS derivation", "N11"},
      {"the key prompt after a first stage", "N13"},
      {"the exit question", "N13 "},
      {"the sub menu", "N1"},
      {"the input of A", "N21"},
      {"a number half typed", "N216"},
      {"the manual screen's key prompt", "N2160\\r240\\r0.8\\r"},
      {"the input of G", "N2160\\r240\\r0.8\\r       "},
      {"the key prompt after G", "N2160\\r240\\r0.8\\r       30\\r"},
      {"a key prompt of the second stage", "N2160\\r240\\r0.8\\r       30\\r "},
      {"the input of MG", "N2460\\r240\\r0.8\\r0.5\\r500\\r250\\r  "},
      {"the first screen of the tour", "Y"},
      {"a page of the tour", "Y    "},
  };
  const SessionResult menu = run_session("N");
  const SessionResult lm = run_session("N12   ");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string keys = std::string(c.keys) + "\\e";
    const SessionResult back = run_session(keys);
    EXPECT_EQ(back.status, 3);
    EXPECT_EQ(back.screen, menu.screen);
    EXPECT_EQ(back.frame.pixels, menu.frame.pixels);
    // Left for good: nothing typed after Escape was taken as a number.
    EXPECT_EQ(count_op(back.trace, "input"), count_op(run_session(c.keys).trace, "input"));
    // The next pass is a fresh one.
    EXPECT_EQ(run_session(keys + "12   ").screen, lm.screen);
    EXPECT_EQ(run_session(keys + "0").status, 0);
  }
}

TEST(Back, TourGoesBackAPageWithBackspaceOrLeft) {
  // Each back key shows the screen before, as it was shown going forward:
  // within the first screens, across the end of a sequence of pages (the
  // fourth screen is the IS pages' first), from the manual announcement.
  const struct {
    const char* keys;
    const char* same_as;
  } cases[] = {
      {"Y \\b", "Y"},         {"Y  \\{Left}", "Y "},      {"Y   \\b", "Y  "},
      {"Y    \\b\\b", "Y  "}, {"Y   \\b \\b  ", "Y    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const SessionResult back = run_session(c.keys), forward = run_session(c.same_as);
    EXPECT_EQ(back.screen, forward.screen);
    EXPECT_EQ(back.frame.pixels, forward.frame.pixels);
  }
  // Before the first screen there is none: refused, the screen stays.
  const SessionResult first = run_session("Y\\b");
  EXPECT_EQ(first.screen, run_session("Y").screen);
  const auto refused = first.ops("refused");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].at("reason"), "This is the tour's first screen: there is none before it");
  // Going back and forth still ends at the main menu after the last screen.
  EXPECT_EQ(run_session("Y\\b  \\b" + std::string(36, ' ')).screen, run_session("N").screen);
}
