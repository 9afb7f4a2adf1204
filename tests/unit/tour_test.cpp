// The explanation question and the whole guided tour, replayed headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

using testing_support::count_boxes;
using testing_support::run_session;
using testing_support::SessionResult;
using testing_support::TraceLine;

namespace {

// Text colour numbers as the trace writes them.
const std::string BLACK = "0", BLUE = "1", RED = "2", PURPLE = "3";

// Matched in full against the traced text, so a change of wording or spacing here leaves
// tour_screens with no screens at all.
const std::string PROMPT = "Please press any key('P' or 'p' for Hardcopy) when ready ...";
constexpr int TOUR_WAITS = 36;  // four screens of its own and 32 pages

// What one key wait of the tour showed: the traced operations since the
// screen was last cleared, the prompt's own rows left out.
struct Screen {
  // Prints and lines only, in traced order. A lookup returns the earliest match, so where a cell
  // is printed twice without a clear, the first print is the one found.
  std::vector<TraceLine> ops;
  bool hardcopy = false;
  // Matches the position where a print starts, not the cells it covers: a text begun at column 0
  // is not found at column 5. The pointer leads into `ops`, so it holds only while this Screen
  // lives and its list is unchanged. Null means no print started there.
  const TraceLine* print_at(int row, int col) const {
    for (const auto& op : ops)
      if (op.at("op") == "print" && op.at("row") == std::to_string(row) &&
          op.at("col") == std::to_string(col))
        return &op;
    return nullptr;
  }
  // The text of the first print on `row` (the title of a page on row 3).
  std::string first_text(int row) const {
    for (const auto& op : ops)
      if (op.at("op") == "print" && op.at("row") == std::to_string(row)) return op.at("text");
    return "";
  }
};

// Asked only of prints, since the row and column it reads belong to them; a clear, for one, has
// neither.
bool is_prompt_row(const TraceLine& op) { return op.at("row") == "22" && op.at("col") == "10"; }

// Splits one session's trace into a Screen for each key prompt. Operations gather in `current`, a
// clear empties it, and the prompt's print takes a copy. The result is indexed by wait, as TOUR
// is, so screens[5] is the sixth wait.
std::vector<Screen> tour_screens(const SessionResult& r) {
  std::vector<Screen> screens;
  std::vector<TraceLine> current;
  for (const auto& op : r.trace) {
    const std::string& name = op.at("op");
    if (name == "clear") current.clear();
    // The key is pressed after its prompt was printed, so the page it copies is the last one
    // pushed. A hardcopy made at the opening question comes before any prompt and belongs to no
    // screen.
    if (name == "hardcopy" && !screens.empty()) screens.back().hardcopy = true;
    if (name == "print" && is_prompt_row(op)) {
      // The copy is taken before the prompt itself could be added. `current` is not emptied here,
      // only by a clear, so a second prompt on an uncleared screen would show the earlier
      // operations again.
      if (op.at("text") == PROMPT) screens.push_back({current, false});
      // Any other print at the prompt's place is dropped too, which keeps it out of the row limits
      // checked on each screen.
      continue;
    }
    // Lines are kept beside the prints because the box counts of the menu pictures are made from
    // them.
    if (name == "print" || name == "line") current.push_back(op);
  }
  return screens;
}

// The "Y" answers the opening question, then one blank goes to each wait. tour_keys(36, "0") is 38
// keys: the last one reaches the main menu and ends the session with status 0.
std::string tour_keys(int waits, const std::string& after = "") {
  return "Y" + std::string(static_cast<size_t>(waits), ' ') + after;
}

// Tag, title on row 3 and, on the IS-LM demonstration pages, the second
// title line on row 4 with its colour.
struct Expected {
  const char* tag;
  const char* title;
  // Null where row 4 is not to be checked; the colour beside it is then null as well and never
  // read.
  const char* title2;
  const char* title2_color;
};

const char* const IS = "  << Derivation of IS curve and shifting >>";
const char* const IS_CONT = "  <<  Derivation of IS curve and shifting (continued) >>";
const char* const LM = "  <<  Derivation of the LM curve and the shifting  >> ";
const char* const LM_CONT = "   <<  Derivation of the LM curve and the shifting (continued)  >> ";
const char* const SHIFT_IS = " (movement of the equilibrium caused by the shifting of the IS curve) >>";
const char* const SHIFT_LM = " (movement of the equilibrium caused by the shifting of the LM curve) >>";
// These differ from the titles above in little more than blanks: IS_CONT has two after "<<",
// M_IS_CONT one. The comparison is exact, so they cannot be merged.
const char* const M_IS_CONT = "  << Derivation of IS curve and shifting (continued) >>";
const char* const M_IS_CONT2 = "  <<  Derivation of IS curve and shifting (continued)  >>";
const char* const M_LM_CONT = "  << Derivation of LM curve and shifting (continued) >>";
const char* const M_LM_CONT2 = "  <<  Derivation of LM curve and shifting (continued)  >>";
const char* const ISLM_IS_CONT = "  <<  IS-LM Analysis---case of the IS curve shifting--- (continued)  >>";
const char* const ISLM_LM_CONT = "  <<  IS-LM Analysis---case of the LM curve shifting--- (continued)  >>";

// The order is the order of the key waits. Adding or moving a row also shifts the screen numbers
// used in the tests below and the positions of the hardcopy keys.
const Expected TOUR[TOUR_WAITS] = {
    {"[0]", "", nullptr, nullptr},
    {"[A]", "", nullptr, nullptr},
    {"[1]", "", nullptr, nullptr},
    {"[1-1-1]", IS, nullptr, nullptr},
    {"[1-1-2]", IS_CONT, nullptr, nullptr},
    {"[1-1-3]", IS_CONT, nullptr, nullptr},
    {"[1-1-4]", "  <<  Derivation of IS curve and shifting (end) >>", nullptr, nullptr},
    {"[1-2-1]", LM, nullptr, nullptr},
    {"[1-2-2]", LM, nullptr, nullptr},
    {"[1-2-3]", LM_CONT, nullptr, nullptr},
    {"[1-2-4]", "   <<  Derivation of the LM curve and the shifting (end)  >> ", nullptr, nullptr},
    {"[1-3-1]", " << IS-LM Analysis >>", SHIFT_IS, "1"},
    {"[1-3-2]", " << IS-LM Analysis (continued) >>", SHIFT_IS, "2"},
    {"[1-3-3]", " << IS-LM Analysis (end) >>", SHIFT_IS, "2"},
    {"[1-4-1]", " << IS-LM Analysis >>", SHIFT_LM, "1"},
    {"[1-4-2]", " << IS-LM Analysis (end) >>", SHIFT_LM, "1"},
    {"[2]", "", nullptr, nullptr},
    {"[2-1-1]", IS, nullptr, nullptr},
    {"[2-1-2]", M_IS_CONT, nullptr, nullptr},
    {"[2-1-3]", M_IS_CONT, nullptr, nullptr},
    {"[2-1-4]", M_IS_CONT2, nullptr, nullptr},
    {"[2-1-5]", "  <<  Derivation of IS curve and shifting (end)  >>", nullptr, nullptr},
    {"[2-2-1]", LM, nullptr, nullptr},
    {"[2-2-2]", M_LM_CONT, nullptr, nullptr},
    {"[2-2-3]", M_LM_CONT, nullptr, nullptr},
    {"[2-2-4]", M_LM_CONT2, nullptr, nullptr},
    {"[2-2-5]", "  <<  Derivation of LM curve and shifting (end)  >>", nullptr, nullptr},
    {"[2-3-1]", "  <<  IS-LM Analysis---case of the IS curve shifting---  >>", nullptr, nullptr},
    {"[2-3-2]", ISLM_IS_CONT, nullptr, nullptr},
    {"[2-3-3]", ISLM_IS_CONT, nullptr, nullptr},
    {"[2-3-4]", ISLM_IS_CONT, nullptr, nullptr},
    {"[2-3-5]", "  <<  IS-LM Analysis---case of the IS curve shifting--- (end)  >>", nullptr, nullptr},
    {"[2-4-1]", ISLM_LM_CONT, nullptr, nullptr},
    {"[2-4-2]", ISLM_LM_CONT, nullptr, nullptr},
    {"[2-4-3]", ISLM_LM_CONT, nullptr, nullptr},
    {"[2-4-4]", "  <<  IS-LM Analysis---case of the LM curve shifting--- (end)  >>", nullptr, nullptr},
};

// Page tags such as "[1-1-3]" have seven characters; "[0]", "[A]", "[1]" and "[2]" have three.
bool is_page(const std::string& tag) { return tag.size() == 7; }

// The tag of a screen: behind the rights notice on row 1, or the "[A]" of
// the standard head on row 0.
std::string tag_of(const Screen& s, const std::string& rights) {
  // The tag is a print of its own, starting at the column equal to the notice's length: behind a
  // notice of 40 characters it is looked for at column 40.
  const TraceLine* tag = s.print_at(1, static_cast<int>(rights.size()));
  if (tag) return tag->at("text");
  for (const auto& op : s.ops)
    if (op.at("op") == "print" && op.at("row") == "0" && op.at("text") == "    [A]") return "[A]";
  // Equals no tag in TOUR, so a screen without one fails the comparison by name.
  return "?";
}

}  // namespace

TEST(ExplanationQuestion, ScreenAndAnswers) {
  // With no keys given, the session stops at the question with status 3, and its screen can be
  // read as it stood.
  const auto r = run_session("");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.row(5), "      IS-LM Analysis");
  EXPECT_EQ(r.row(14), "            Do you see the explanation of the program(Y/N)?");
  EXPECT_EQ(r.row(16), "            If your answer is 'YES', then please press 'Y' or 'y'.");
  EXPECT_EQ(r.row(18), "            When you want to execute the program, please press any key");
  EXPECT_EQ(r.row(19), "          other than 'Y' or 'y'.");
  const std::pair<int, std::string> colors[] = {{14, PURPLE}, {16, BLUE}, {18, BLACK}, {19, BLACK}};
  for (const auto& [row, fg] : colors) {
    bool found = false;
    // One print in the right place and colour is enough; others on the same row do no harm.
    for (const auto& p : r.ops("print"))
      found |= p.at("row") == std::to_string(row) && p.at("col") == "10" && p.at("fg") == fg;
    EXPECT_TRUE(found) << row;
  }
  EXPECT_TRUE(r.ops("beep").empty());  // the question sounds no signal
  EXPECT_GE(count_boxes(r.trace, 1, 90, 624, 198), 1);

  // "Y" and "y" start the tour; every other key, "P" included, skips it.
  const struct {
    const char* key;
    bool tour;
    // "P" and "p" make one hardcopy and still count as an answer other than yes, so the menu
    // follows.
    size_t hardcopies;
  } answers[] = {{"Y", true, 0},    {"y", true, 0},  {"N", false, 0}, {"1", false, 0},
                 {"\\r", false, 0}, {"P", false, 1}, {"p", false, 1}};
  for (const auto& a : answers) {
    // The answer is the only key, so the session runs dry on the very next screen, which shows
    // where the answer led.
    const auto s = run_session(a.key);
    EXPECT_EQ(s.status, 3) << a.key;
    if (a.tour) {
      EXPECT_EQ(s.row(1).substr(s.row(1).size() - 3), "[0]") << a.key;
    } else {
      EXPECT_EQ(s.row(13), "     ***  M E N U  ***") << a.key;
    }
    EXPECT_EQ(s.hardcopies.size(), a.hardcopies) << a.key;
  }
}

TEST(Tour, SequenceOfScreensTitlesAndKeyWaits) {
  const auto r = run_session(tour_keys(TOUR_WAITS, "0"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.row(13), "     ***  M E N U  ***");  // the tour ends in the main menu
  const auto screens = tour_screens(r);
  // Fatal, because the loop below indexes `screens` by the rows of TOUR.
  ASSERT_EQ(screens.size(), static_cast<size_t>(TOUR_WAITS));

  // One key fewer leaves the student on the last page.
  const auto short_run = run_session(tour_keys(TOUR_WAITS - 1));
  EXPECT_EQ(short_run.status, 3);
  EXPECT_EQ(short_run.row(1).substr(short_run.row(1).size() - 7), "[2-4-4]");

  // The notice is taken from the first screen, not spelled out. Its text and length then serve for
  // every other screen; were it empty, the tag would be sought at column 0, where the notice
  // itself belongs.
  const std::string rights = screens[0].first_text(1);
  ASSERT_FALSE(rights.empty());
  for (int i = 0; i < TOUR_WAITS; ++i) {
    const Screen& s = screens[static_cast<size_t>(i)];
    const Expected& e = TOUR[i];
    const std::string tag = e.tag;
    SCOPED_TRACE(tag);
    EXPECT_EQ(tag_of(s, rights), tag);
    // "[A]" carries the standard head on row 0 instead of the notice, so these checks would not
    // fit it.
    if (tag != "[A]") {
      // Row 1: the rights notice in blue, the tag right behind it.
      const TraceLine* notice = s.print_at(1, 0);
      ASSERT_NE(notice, nullptr);
      EXPECT_EQ(notice->at("text"), rights);
      EXPECT_EQ(notice->at("fg"), BLUE);
      EXPECT_EQ(s.print_at(1, static_cast<int>(rights.size()))->at("fg"), BLUE);
      EXPECT_EQ(s.print_at(0, 0)->at("fg"), RED);
    }
    if (is_page(tag)) {
      const TraceLine* title = s.print_at(3, 0);
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->at("text"), e.title);
      EXPECT_EQ(title->at("fg"), RED);
    }
    if (e.title2) {
      const TraceLine* title2 = s.print_at(4, 0);
      ASSERT_NE(title2, nullptr);
      EXPECT_EQ(title2->at("text"), e.title2);
      EXPECT_EQ(title2->at("fg"), e.title2_color);
    }
    // Rows 21 to 23 belong to the key prompt; the pages keep off row 20 too.
    // Nothing runs past the last column.
    for (const auto& op : s.ops) {
      if (op.at("op") != "print") continue;
      const int row = std::stoi(op.at("row"));
      EXPECT_LE(row, is_page(tag) ? 19 : 20) << op.at("text");
      // The sum is the column just after the text, so the last character may stand in column 78 at
      // most: 79 characters from column 0 pass, 80 do not.
      EXPECT_LE(std::stoi(op.at("col")) + static_cast<int>(op.at("text").size()), 79) << op.at("text");
    }
  }
  // The boxes framing the two menu pictures (the question's is checked above).
  EXPECT_GE(count_boxes(screens[1].ops, 1, 90, 624, 306), 1);
  EXPECT_GE(count_boxes(screens[2].ops, 1, 54, 624, 198), 1);
}

TEST(Tour, QuotedLinesStandAtTheirRowsInTheirColours) {
  const auto screens = tour_screens(run_session(tour_keys(TOUR_WAITS, "0")));
  ASSERT_EQ(screens.size(), static_cast<size_t>(TOUR_WAITS));
  const struct {
    // Index into TOUR and `screens` alike: 3 is "[1-1-1]", 21 is "[2-1-5]" and 35 is "[2-4-4]".
    int screen;
    int row;
    std::string fg;
    const char* text;
  } quoted[] = {
      {1, 12, RED, "  ********  M  E  N  U  ********"},
      {1, 20, BLACK, "  The next graphics appears."},
      {2, 12, BLACK, "First, we give you an explanation for the case of demonstrations."},
      {3, 5, BLUE, "  When you press the key '1' in '** Sub M  E  N  U **',you can see"},
      {9, 18, BLUE, "**   = money demand) is the LM curve.                           **"},
      {13, 11, BLACK, "  You can confirm the following fact:"},
      {15, 19, BLUE, "**  but, the equilibrium interest rate decreases.            **"},
      {17, 10, BLUE, "         more than 0.1 and less than 0.95 ."},
      {21, 13, BLUE, "**  shifts to left-downward. **"},
      {26, 13, BLUE, "**  to left-upwnward.                                          **"},
      {29, 13, BLACK, "  Please input a number for government expenditure.  However, you"},
      {32, 15, BLUE, "         which depends on your chosen parameters."},
      {35, 10, RED, "  You can confirm the following fact:"},
      {35, 17, BLUE, "**  the equilibrium interest rate increases.                   **"},
  };
  for (const auto& q : quoted) {
    // Each quoted line must be a single print begun at column 0, so the leading blanks are part of
    // its text.
    const TraceLine* p = screens[static_cast<size_t>(q.screen)].print_at(q.row, 0);
    ASSERT_NE(p, nullptr) << q.text;
    EXPECT_EQ(p->at("text"), q.text);
    EXPECT_EQ(p->at("fg"), q.fg) << q.text;
  }
}

TEST(Tour, HardcopyKeyPrintsThePageAndMovesOn) {
  // "P" on "[1-1-3]" (the sixth wait) and "p" on "[2-1-4]" (the 21st).
  std::string keys(TOUR_WAITS, ' ');
  // Position i in `keys` answers wait i, counted from 0; the "Y" is put in front only afterwards.
  keys[5] = 'P';
  keys[20] = 'p';
  const auto r = run_session("Y" + keys + "0");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.hardcopies.size(), 2u);
  const auto screens = tour_screens(r);
  ASSERT_EQ(screens.size(), static_cast<size_t>(TOUR_WAITS));
  for (int i = 0; i < TOUR_WAITS; ++i)
    EXPECT_EQ(screens[static_cast<size_t>(i)].hardcopy, i == 5 || i == 20) << i;
  // The same 36 keys still reach the menu, so a hardcopy key uses up its wait like any other and
  // the page does not prompt again.
  EXPECT_EQ(r.row(13), "     ***  M E N U  ***");
}
