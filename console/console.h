// The console the program runs on: a 640 x 480 canvas of colour indices with
// an 80 x 24 text grid over it, the keyboard, a beep, the clock, a random
// generator and hardcopies. This is the only header of the console that the
// program includes; everything platform-specific stays behind Backend.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace console {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int COLUMNS = 80;
constexpr int ROWS = 24;
constexpr int CELL_W = 8;
constexpr int ROW_PITCH = 18;

// Text colours 0..7 (black, blue, red, purple, green, cyan, yellow, white),
// drawing colours 0..15 (black, gray, dark blue, blue, ... dark white, white).
constexpr int TEXT_COLORS = 8;
constexpr int DRAW_COLORS = 16;

struct Rgb {
  std::uint8_t r, g, b;
};
// The shades the colour numbers show in: the literal design's, or darker
// ones where those are faint on white, so that every colour that draws
// text stands at 4.5:1 or more against the white and every line at 3:1.
enum class Palette : std::uint8_t { SPECIFIED, HIGH_CONTRAST };
// The screen colour of a drawing colour; text colour t shows as
// text_to_draw_color(t).
Rgb palette(int draw_color, Palette shades = Palette::SPECIFIED);
int text_to_draw_color(int text_color);

// A finished frame: one drawing-colour index per pixel, text already drawn,
// and the shades it shows in.
struct Frame {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(WIDTH * HEIGHT, 15);
  Palette shades = Palette::SPECIFIED;
  std::uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * WIDTH + x]; }
};

// Thrown out of any console call when the program must stop: end_program,
// a closed window, or (headless) the keys running out during a wait.
struct Stop {
  int status;
};

// One drawing operation as the program asked for it; a box is four lines.
struct DrawOp {
  enum Kind : std::uint8_t { LINE, CIRCLE, POINT };
  Kind kind;
  bool dotted;
  std::uint8_t color;    // drawing colour 0..15
  float x1, y1, x2, y2;  // a circle: centre x1, y1 and radius x2; a point: x1, y1
};

// What a hardcopy is made of: the frame as shown, and the same screen as
// the drawing operations since it was last cleared, in order, with the text
// grid over them, for figures in vectors.
struct Picture {
  const Frame& frame;
  const std::vector<DrawOp>& ops;
  const std::vector<char>& chars;           // COLUMNS * ROWS, row by row
  const std::vector<std::uint8_t>& colors;  // their text colours
  const std::string& description;           // what the picture shows, in words; "" when untold
};

// What a backend is asked to do with a hardcopy image.
struct HardcopyResult {
  std::string file;  // empty when no file could be written
  bool printed = false;
};

class Console;

// What a key wait reads, for a backend that offers keys on its own screen:
// a key (menus, questions, "press any key"), a typed number, the keys of
// the explore mode, the practice mode's (the keys named on its screen), or
// a page of the tour (any key on, Backspace and Left back, Escape out).
enum class KeyWait { KEY, NUMBER, EXPLORE, PRACTICE, PAGE };

// The platform under the console: presents frames, delivers keys, sleeps,
// tells the time, beeps and hands hardcopies on. Every wait of the program
// reaches the backend through Console::wait_until, so a backend needs only
// one way to sleep.
class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the frame; may be called often, a backend throttles as it likes.
  virtual void present(const Frame& frame) = 0;
  // Handles the platform's events and sleeps until the monotonic time
  // `deadline` (seconds, as from now()); with until_key it returns as soon
  // as a key is queued. Throws Stop{0} when the window was closed.
  virtual void wait_events(double deadline, bool until_key) = 0;
  // The next queued key as one character ("\r" Enter, "\b" Backspace,
  // "\x1b" Escape) or a named key ("Up", "S-Left", ...), or "" when none
  // waits.
  virtual std::string poll_key() = 0;
  // True when no key will ever come again (headless: the script is used up).
  virtual bool keys_exhausted() const { return false; }
  // True while keys given in advance are replayed before the live ones,
  // until the program asks for a key after the last of them: the screens
  // on the way are drawn at once, whatever the pace.
  virtual bool replaying() const { return false; }
  virtual double now() = 0;               // monotonic seconds
  virtual std::string time_of_day() = 0;  // "hh:mm:ss"
  virtual void beep() = 0;
  // Shows why the program refused what the student did, just after its
  // beep: beside the picture, never in it. Kept until the backend sees fit.
  virtual void refused(const std::string& /*reason*/) {}
  // Saves the picture as a new file (or files) and, where the platform can,
  // prints it.
  virtual HardcopyResult hardcopy(const Picture& picture) = 0;
  // end_program calls this before it stops the program. The browser's
  // backend never returns from it: it starts a fresh run instead of
  // unwinding, so the browser build needs no exception handling.
  virtual void program_ended() {}
  // Told each time before the program sleeps for a key: what it reads, and
  // the console, whose text grid a page reads out to a screen reader.
  virtual void waiting_for(KeyWait, const Console&) {}
  // A practice question of the kind `asks` was answered (or skipped); a
  // page keeps the tally between visits.
  virtual void practice_answered(const std::string& /*asks*/, bool /*skipped*/, bool /*right*/) {}
  // The pace the animations take now, from the pace the run started with:
  // a page may follow a control of its own.
  virtual float pace(float speed) { return speed; }
  // A sentence that says what the new picture shows, for a screen reader.
  virtual void describe(const std::string&) {}
};

// The modes a run may start in instead of the program's menus, by name:
// the command line takes each as --NAME, the browser's address as
// mode=NAME, and the program starts the one Options::mode names.
constexpr const char* MODES[] = {"explore", "practice"};
bool is_mode(const std::string& name);

struct Options {
  float speed = 1.0f;      // PAUSE pace: 0 means no delay at all
  std::string trace_file;  // empty: no trace
  std::string mode;        // "" the program's menus, else one of MODES
  Palette shades = Palette::SPECIFIED;
};

// A question of the practice mode as the trace records it: what is
// predicted, the economy before the change, the change, the choices' codes
// in the order shown and the index of the right one.
struct PracticeQuestion {
  std::string asks;
  std::vector<std::pair<std::string, float>> params, change;
  std::vector<std::string> choices;
  int correct = 0;
};

// The keys beyond characters, by the names the key scripts and the trace
// use: the arrows, the arrows with Shift, and four navigation keys.
constexpr const char* NAMED_KEYS[] = {"Up",     "Down",    "Left",   "Right",    "S-Up", "S-Down",
                                      "S-Left", "S-Right", "PageUp", "PageDown", "Home", "End"};
bool is_named_key(const std::string& key);

// One item of print_text: a text or a number.
struct Item {
  bool is_number;
  std::string text;
  float value;
  Item(const char* t) : is_number(false), text(t), value(0) {}             // NOLINT
  Item(std::string t) : is_number(false), text(std::move(t)), value(0) {}  // NOLINT
  Item(float v) : is_number(true), value(v) {}                             // NOLINT
  Item(double) = delete;  // every number of the program is a float
  Item(int) = delete;
};

// What input_number prints after its prompt before the typed number.
constexpr const char* INPUT_CUE = "? ";
constexpr int INPUT_CUE_WIDTH = 2;

// Whether the cursor stays behind the last item or goes to the next row.
enum class Mark { END_LINE, STAY };

class Trace;

class Console {
 public:
  Console(Backend& backend, Options options);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Text and screen.
  void clear_screen();
  void set_color(int foreground);
  void set_color(int foreground, int background);
  void locate(float column, float row);
  void print_text(std::initializer_list<Item> items, Mark mark = Mark::END_LINE);
  void print_formatted(const std::string& picture, float value, Mark mark = Mark::END_LINE);
  static std::string spaces(float n);

  // Keys and numbers.
  std::string read_key();  // "" when no key waits; never blocks
  // Named keys reach only a mode that asks for them; everywhere else they
  // are dropped unread, as if never pressed.
  void take_named_keys(bool on) { named_keys_ = on; }
  // Waits (sleeping) for a key and returns it. The one blocking key read.
  std::string wait_key();
  // Reads a number into `variable`; false when the student left with
  // Escape instead (the variable then keeps its value).
  bool input_number(const std::string& prompt, float& variable);
  // What the key waits outside input_number read (KEY unless a mode with
  // keys of its own says so); backends show fitting keys from it.
  void set_key_wait(KeyWait kind) { key_wait_ = kind; }

  // Drawing, in single-precision pixel coordinates; clipped to the canvas.
  void draw_line(float x1, float y1, float x2, float y2, int color, bool box, bool dotted);
  void draw_circle(float x, float y, float radius, int color);
  void plot_point(float x, float y, int color);

  void hardcopy();
  // The practice mode's record of a question when it is asked and of its
  // answer (choice -1: skipped); nothing on the screen.
  void practice_question(const PracticeQuestion& q);
  void practice_answer(int choice, bool right);
  [[noreturn]] void end_program();
  void prompt_signal();
  // A refusal: the beep, then the reason in a short sentence, traced and
  // shown by the backend beside the picture.
  void refuse(const std::string& reason);
  std::string time_of_day();
  void random_seed(float n);
  float random_number();

  // The pacing delay of animations: about 2.5 ms at speed 1, kept against a
  // running deadline so that long runs of pauses keep their pace.
  void pause();
  // A mode that redraws at once rather than animating sets the pace to 0,
  // which stays 0 whatever the backend's pace; the pace the run started
  // with, given back, is the backend's to change again, as is any pace at
  // the start.
  void set_speed(float speed) { options_.speed = speed, own_pace_ = speed <= 0 || speed != start_speed_; }
  // Says in one sentence what the picture now on the screen shows: which
  // curves, which moved and which way, where the equilibrium is. Only a
  // backend that reads the screen out takes it; nothing is drawn.
  // A hardcopy carries it as the figure's description until the screen is
  // cleared.
  void describe(const std::string& sentence) { described_ = sentence, backend_.describe(sentence); }
  float speed() const { return options_.speed; }
  KeyWait key_wait() const { return key_wait_; }
  const std::string& mode() const { return options_.mode; }

  // Inspection, for backends and tests.
  const Frame& frame();             // the canvas with the text over it
  std::string screen_text() const;  // 24 rows, trailing blanks removed
  // Ends the trace file; false when it could not be written in full.
  bool close_trace();
  int cursor_column() const { return cur_col_; }
  int cursor_row() const { return cur_row_; }
  int foreground() const { return fg_; }
  char cell_char(int column, int row) const;
  int cell_color(int column, int row) const;

  // Presents the current frame now (used at the end of a run).
  void flush();

 private:
  std::string next_key(double wait);
  std::string poll_wanted_key();
  void put_text(const std::string& text);
  // The one writer of the text grid: a cell outside it (a cursor past the
  // last row or column) takes nothing.
  void put_cell(int column, int row, char c, int foreground);
  // Draws the glyph the frame shows in a cell into it, or takes it off.
  void show_glyph(size_t cell, bool shown);
  // Brings the frame's glyphs up to the text grid: only when the frame is
  // looked at, so text written many times between frames (a script's run
  // through pages of text) is drawn once.
  void draw_text();
  // Whether pixel i of the frame shows a glyph's lit pixel.
  bool under_text(size_t i) const;
  // A pixel of the canvas: into the frame, or kept aside under the text.
  void paint(size_t i, std::uint8_t color);
  auto canvas() {
    return [this](size_t i, std::uint8_t color) { paint(i, color); };
  }
  void newline();
  void keep(const DrawOp& op);
  void wait_until(double deadline);  // the one place where the program waits
  void maybe_present(bool force);
  // The trace being written, if any. The browser edition writes none and is
  // built without it (TAVIMO_NO_TRACE): every trace call drops out of its code.
  Trace* tracing() const {
#ifdef TAVIMO_NO_TRACE
    return nullptr;
#else
    return trace_.get();
#endif
  }

  Backend& backend_;
  Options options_;
  std::unique_ptr<Trace> trace_;
  // The frame: the canvas, and the text over it. What the canvas holds
  // under a glyph's lit pixels is in under_text_, where it is not white.
  Frame frame_;
  std::unordered_map<std::uint32_t, std::uint8_t> under_text_;
  bool frame_blank_ = true;  // all white: nothing drawn since it was cleared
  std::vector<char> chars_;
  std::vector<std::uint8_t> colors_;
  // The text the frame shows, and whether the grid has moved on from it.
  std::vector<char> shown_chars_;
  std::vector<std::uint8_t> shown_colors_;
  bool text_changed_ = false;
  std::vector<DrawOp> ops_;  // since the last clear_screen
  bool frame_dirty_ = true;
  int cur_col_ = 0, cur_row_ = 0;
  int fg_ = 7, bg_ = 15;
  std::uint64_t rng_state_ = 0;
  double pause_deadline_ = -1;
  double last_present_ = -1;
  KeyWait key_wait_ = KeyWait::KEY;
  bool reading_number_ = false;
  bool named_keys_ = false;
  std::string asked_;  // the kind of the practice question last asked
  bool own_pace_ = false;
  float start_speed_;
  std::string described_;  // since the last clear_screen
};

// Number pictures, shared by the console and its tests.
// The plain number format of print_text: sign position, digits, one blank.
std::string format_number(float value);
// The plain format with as many significant digits as `width` columns
// hold (at least one): the value rounded to the room it has.
std::string format_number_within(float value, int width);
// The plain format without its sign position and trailing blank, for a
// number inside a sentence ("0.95", "-12.5").
std::string plain_number(float value);
// A picture such as "##.##": right-aligned in the picture's width.
std::string format_picture(const std::string& picture, float value);
// The value that the plain printed text of `value` reads back as when it
// is typed: a bound shown to seven digits and typed as shown is this one.
float as_printed(float value);
// The length of the shortest text that parse_number takes whose value is at
// least `bound` ("141" for 140.25, "1" for 2.75E-06, "2e7" for 1.5E+07);
// -1 when no number reaches it.
int shortest_at_least(float bound);
// Parses typed text as the console accepts it; false when it is no number
// or does not fit a float.
bool parse_number(const std::string& text, float& value);
// Why parse_number does not take `text`, in a sentence; "" when it does.
std::string why_not_number(const std::string& text);
// The number that a text starts with (after blanks), read as far as it
// still forms a number: "12ab" gives 12, "ab" and "" give 0.
float number_from_text(const std::string& text);
std::string left(const std::string& s, int n);
std::string mid(const std::string& s, int start, int n);  // start is 1-based
std::string right(const std::string& s, int n);
// Rounds a text position to a whole cell; halves round up.
int round_cell(float v);

// PNG encoding of a frame (indexed colour).
std::vector<std::uint8_t> encode_png(const Frame& frame);

// The platform's entry: parses the command line of the console, opens the
// window (or the headless canvas) and runs the program on it.
using Program = void (*)(Console&);
int platform_main(int argc, char** argv, Program program);

}  // namespace console
