// Sessions through the menus, the key prompts and the exit question.
#include <gtest/gtest.h>

#include "support/session.h"

using testing_support::count_boxes;
using testing_support::run_session;

TEST(Menus, MainMenuWhereItBelongsAndZeroEnds) {
  const auto r = run_session("N0");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.row(13), "     ***  M E N U  ***");
  EXPECT_EQ(r.row(15), "     1. Demonstrations ........ IS curve, LM curve, and IS-LM Analysis");
  EXPECT_EQ(r.row(19), "     3. Explore ... change parameters freely   4. Practice ... predict shifts");
  EXPECT_EQ(r.row(20), "     0. Exit");
  EXPECT_EQ(r.row(22), "     Please press a number (1, 2, 3, 4 or 0).");
  EXPECT_NE(r.row(0).find("     [Getting Started]"), std::string::npos);
  EXPECT_EQ(r.trace.back().at("op"), "end");
  // The box around rows 5 to 20.
  EXPECT_GE(count_boxes(r.trace, 1, 90, 624, 378), 1);
}

TEST(Menus, IgnoredKeysAndHardcopies) {
  // "5" and letters are ignored in the main menu, "5" in the sub menu; "P"
  // and "p" print and keep waiting; "0" at the sub menu ends.
  const auto r = run_session("N5xP1p5q0");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.row(6), "     ***  Sub M E N U  ***");
  EXPECT_EQ(r.ops("hardcopy").size(), 2u);
  EXPECT_EQ(r.hardcopies.size(), 2u);
}

TEST(Menus, ThreeAndFourOpenTheModesWhichComeBackToTheMenu) {
  const struct {
    const char* keys;   // from the main menu
    const char* mode;   // started in the mode instead
    const char* leave;  // the mode's keys that leave it
  } cases[] = {{"3", "explore", "\\eY"}, {"4", "practice", "\\e\\e"}};
  const auto menu = run_session("N");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    testing_support::SessionOptions started;
    started.explore = std::string(c.mode) == "explore";
    started.practice = std::string(c.mode) == "practice";
    // The mode's first screen, as when started in it.
    const auto in_mode = run_session(std::string("N") + c.keys);
    const auto direct = run_session("", started);
    EXPECT_EQ(in_mode.screen, direct.screen);
    EXPECT_EQ(in_mode.frame.pixels, direct.frame.pixels);
    // Left, it comes back to the main menu, which goes on as before.
    const auto back = run_session(std::string("N") + c.keys + c.leave);
    EXPECT_EQ(back.status, 3);
    EXPECT_EQ(back.screen, menu.screen);
    EXPECT_EQ(run_session(std::string("N") + c.keys + c.leave + "0").status, 0);
    // Started in the mode, leaving it ends the program.
    EXPECT_EQ(run_session(c.leave, started).status, 0);
  }
}

TEST(Menus, KeysRunningOutExitThree) {
  const auto r = run_session("N");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.row(13), "     ***  M E N U  ***");
}

// A demonstration needs only key presses; "y" and "n" answer every prompt
// of its stages, however many there are, and then the exit question.
TEST(ExitQuestion, YesClearsAndEndsOtherKeysReturn) {
  const auto yes = run_session("N11" + std::string(200, 'y'));
  EXPECT_EQ(yes.status, 0);
  for (int row = 0; row < 24; ++row) EXPECT_EQ(yes.row(row), "");
  EXPECT_EQ(yes.trace.back().at("op"), "end");
  EXPECT_EQ(yes.trace[yes.trace.size() - 2].at("op"), "clear");
  const auto no = run_session("N11" + std::string(200, 'n'));
  EXPECT_EQ(no.status, 3);
  EXPECT_EQ(no.row(13), "     ***  M E N U  ***");
}
