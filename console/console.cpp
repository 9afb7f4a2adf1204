#include "console/console.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "console/font8x16.h"
#include "console/raster/raster.h"
#include "console/trace.h"

namespace console {

namespace {
constexpr double FRAME_INTERVAL = 1.0 / 60;
constexpr double IDLE_POLL = 0.05;                                   // a polling read_key sleeps this long
constexpr double FOREVER = std::numeric_limits<double>::infinity();  // a wait for a key only
constexpr double PAUSE_SECONDS = 0.0025;                             // one PAUSE at speed 1
// A bound on the memory kept for vector figures, far beyond any screen's
// few thousand operations.
constexpr size_t MAX_KEPT_OPS = 1u << 20;
}  // namespace

Console::Console(Backend& backend, Options options)
    : backend_(backend),
      options_(std::move(options)),
      chars_(COLUMNS * ROWS, ' '),
      colors_(COLUMNS * ROWS, 7),
      shown_chars_(COLUMNS * ROWS, ' '),
      shown_colors_(COLUMNS * ROWS, 7),
      start_speed_(options_.speed) {
  if (!options_.trace_file.empty()) {
#ifdef TAVIMO_NO_TRACE
    throw std::runtime_error("this edition writes no trace");
#else
    trace_ = std::make_unique<Trace>(options_.trace_file);
    // A run whose trace cannot be written checks nothing: fail before it starts.
    if (!trace_->ok()) throw std::runtime_error("cannot write " + options_.trace_file);
#endif
  }
}

Console::~Console() = default;

bool Console::close_trace() { return !tracing() || trace_->close(); }

void Console::clear_screen() {
  // A byte, not an int: the fill is then one memset, also unoptimised.
  // None when nothing was drawn since the frame was last white.
  if (!frame_blank_) std::fill(frame_.pixels.begin(), frame_.pixels.end(), std::uint8_t{15});
  frame_blank_ = true;
  std::fill(chars_.begin(), chars_.end(), ' ');
  std::fill(shown_chars_.begin(), shown_chars_.end(), ' ');
  text_changed_ = false;
  under_text_.clear();
  ops_.clear();
  described_.clear();
  cur_col_ = cur_row_ = 0;
  frame_dirty_ = true;
  if (Trace* t = tracing()) t->op("clear").end();
}

void Console::set_color(int foreground) {
  fg_ = foreground & 7;
  if (Trace* t = tracing()) {
    DrawnOp op(DrawnOp::COLOR, fg_);
    t->draw(op);
  }
}

// The background stays white whatever is asked: no screen of the program
// changes it, and the text layer has no cell backgrounds.
void Console::set_color(int foreground, int background) {
  fg_ = foreground & 7;
  bg_ = background;
  if (Trace* t = tracing()) {
    DrawnOp op(DrawnOp::COLOR_BG, fg_, bg_);
    t->draw(op);
  }
}

void Console::locate(float column, float row) {
  cur_col_ = std::clamp(round_cell(column), 0, COLUMNS);
  cur_row_ = std::clamp(round_cell(row), 0, ROWS);
}

// Writes at the cursor; whatever passes the last column is cut, nothing
// wraps and nothing scrolls.
void Console::put_text(const std::string& text) {
  if (text.empty()) return;
  std::string landed;
  const int col = cur_col_, row = cur_row_;
  for (char ch : text) {
    if (cur_col_ >= COLUMNS) break;
    const char c = (ch >= FONT_FIRST && ch <= FONT_LAST) ? ch : '?';
    put_cell(cur_col_, row, c, fg_);
    landed += c;
    ++cur_col_;
  }
  frame_dirty_ = true;
  Trace* t = tracing();
  if (t && !landed.empty() && row < ROWS) {
    DrawnOp op(DrawnOp::PRINT, col, row, fg_);
    op.length = static_cast<std::uint32_t>(landed.size());
    op.text = landed.data();
    t->draw(op);
  }
}

void Console::newline() {
  cur_col_ = 0;
  if (cur_row_ < ROWS) ++cur_row_;
}

void Console::print_text(std::initializer_list<Item> items, Mark mark) {
  for (const Item& item : items) put_text(item.is_number ? format_number(item.value) : item.text);
  if (mark == Mark::END_LINE) newline();
}

void Console::print_formatted(const std::string& picture, float value, Mark mark) {
  put_text(format_picture(picture, value));
  if (mark == Mark::END_LINE) newline();
}

std::string Console::spaces(float n) {
  const int k = std::clamp(round_cell(n), 0, 1000);
  return std::string(static_cast<size_t>(k), ' ');
}

bool is_mode(const std::string& name) {
  for (const char* mode : MODES)
    if (name == mode) return true;
  return false;
}

bool is_named_key(const std::string& key) {
  for (const char* name : NAMED_KEYS)
    if (key == name) return true;
  return false;
}

std::string Console::poll_wanted_key() {
  for (;;) {
    std::string key = backend_.poll_key();
    if (named_keys_ || key.size() <= 1) return key;
  }
}

// The next key, or "" after sleeping up to `wait` seconds for one: a caller
// polling in a loop sleeps here instead of spinning. When no key can come
// any more (headless keys used up) the run stops with status 3.
std::string Console::next_key(double wait) {
  std::string key = poll_wanted_key();
  if (!key.empty()) return key;
  if (backend_.keys_exhausted()) {
    flush();
    throw Stop{3};
  }
  maybe_present(true);
  backend_.waiting_for(reading_number_ ? KeyWait::NUMBER : key_wait_, *this);
  backend_.wait_events(backend_.now() + wait, true);
  return poll_wanted_key();
}

std::string Console::read_key() {
  std::string key = next_key(IDLE_POLL);
  Trace* t = tracing();
  if (t && !key.empty()) t->op("key").field("key", key).end();
  return key;
}

// Sleeps until a key comes: the backend wakes for nothing but events.
std::string Console::wait_key() {
  for (;;) {
    std::string key = next_key(FOREVER);
    if (key.empty()) continue;
    if (Trace* t = tracing()) t->op("key").field("key", key).end();
    return key;
  }
}

namespace {
bool can_extend(const std::string& typed, char c) {
  const bool has_exp = typed.find_first_of("eE") != std::string::npos;
  const bool has_digit = typed.find_first_of("0123456789") != std::string::npos;
  const char last = typed.empty() ? '\0' : typed.back();
  if (c >= '0' && c <= '9') return true;
  if (c == '+' || c == '-') return typed.empty() || last == 'e' || last == 'E';
  if (c == '.') return typed.find('.') == std::string::npos && !has_exp;
  if (c == 'e' || c == 'E') return has_digit && !has_exp;
  return false;
}
}  // namespace

namespace {
// Why `c` cannot join the number typed so far: "" when it can.
std::string why_not_joined(const std::string& typed, const std::string& key) {
  const char c = key[0];
  if (key.size() == 1 && can_extend(typed, c)) return "";
  const bool has_exp = typed.find_first_of("eE") != std::string::npos;
  if (key.size() > 1) return key + " does not type a number";
  if (c == '.') return has_exp ? "The exponent after E takes no point" : "A number has one decimal point";
  if (c == '+' || c == '-') return "A sign goes first, or right after E";
  if (c == 'e' || c == 'E') return has_exp ? "A number has one E" : "E comes after a digit";
  if (c == '\t') return "Tab does not type a number";
  if (c < 32 || c > 126) return "That key does not type a number";
  return std::string("'") + c + "' is not part of a number";
}
}  // namespace

bool Console::input_number(const std::string& prompt, float& variable) {
  // The classic "? " cue: it marks where to type and keeps the typed
  // number apart from the text before it ("for A.? 60", "G =? 20").
  put_text(prompt);
  put_text(INPUT_CUE);
  const int start_col = cur_col_, row = cur_row_;
  std::string typed;
  // Cleared however the input ends, a Stop included.
  struct Reading {
    bool& flag;
    explicit Reading(bool& f) : flag(f) { flag = true; }
    ~Reading() { flag = false; }
  } reading(reading_number_);
  auto blank_typed = [&] {
    for (size_t i = 0; i < typed.size(); ++i) {
      put_cell(start_col + static_cast<int>(i), row, ' ', fg_);
    }
    cur_col_ = start_col;
    frame_dirty_ = true;
  };
  for (;;) {
    const std::string key = next_key(FOREVER);
    if (key.empty()) continue;
    const char c = key[0];
    if (key == "\x1b") {
      // Left with Escape: the key goes to the program, the field as it was.
      if (Trace* t = tracing()) t->op("key").field("key", key).end();
      return false;
    }
    if (c == '\r' || c == '\n') {
      float value;
      if (parse_number(typed, value)) {
        variable = value;
        if (Trace* t = tracing()) t->op("input").field("text", typed).field("value", value).end();
        newline();
        return true;
      }
      refuse(typed.empty() ? "Type a number, then Enter" : why_not_number(typed));
      blank_typed();
      typed.clear();
    } else if ((c == '\b' || c == 0x7f) && key.size() == 1) {
      if (typed.empty()) {
        refuse("Nothing typed to take back");
      } else {
        --cur_col_;
        put_cell(cur_col_, row, ' ', fg_);
        typed.pop_back();
        frame_dirty_ = true;
      }
    } else if (cur_col_ >= COLUMNS - 1 && key.size() == 1 && can_extend(typed, c)) {
      // The last column stays free, so the echo is never cut.
      refuse("No room for more digits on this row");
    } else if (const std::string why = why_not_joined(typed, key); !why.empty()) {
      // A key that cannot join the number (a second point, a letter) is
      // refused aloud, so what stands on the screen is always exactly what
      // was taken.
      refuse(why);
    } else {
      typed += c;
      put_cell(cur_col_, row, c, fg_);
      ++cur_col_;
      frame_dirty_ = true;
    }
  }
}

void Console::keep(const DrawOp& op) {
  if (ops_.size() < MAX_KEPT_OPS) ops_.push_back(op);
}

void Console::draw_line(float x1, float y1, float x2, float y2, int color, bool box, bool dotted) {
  const auto c = static_cast<std::uint8_t>(color & 15);
  if (box) {
    raster::box_to(canvas(), x1, y1, x2, y2, color, dotted);
    keep({DrawOp::LINE, dotted, c, x1, y1, x2, y1});
    keep({DrawOp::LINE, dotted, c, x2, y1, x2, y2});
    keep({DrawOp::LINE, dotted, c, x2, y2, x1, y2});
    keep({DrawOp::LINE, dotted, c, x1, y2, x1, y1});
  } else {
    raster::line_to(canvas(), x1, y1, x2, y2, color, dotted);
    keep({DrawOp::LINE, dotted, c, x1, y1, x2, y2});
  }
  frame_dirty_ = true;
  frame_blank_ = false;
  if (Trace* t = tracing()) {
    DrawnOp op(DrawnOp::LINE, color & 15, box, dotted, x1, y1, x2, y2);
    t->draw(op);
  }
}

void Console::draw_circle(float x, float y, float radius, int color) {
  raster::disc_to(canvas(), x, y, radius, color);
  keep({DrawOp::CIRCLE, false, static_cast<std::uint8_t>(color & 15), x, y, radius, 0});
  frame_dirty_ = true;
  frame_blank_ = false;
  if (Trace* t = tracing()) {
    DrawnOp op(DrawnOp::CIRCLE, color & 15, 0, 0, x, y, radius);
    t->draw(op);
  }
}

void Console::plot_point(float x, float y, int color) {
  raster::point_to(canvas(), x, y, color);
  keep({DrawOp::POINT, false, static_cast<std::uint8_t>(color & 15), x, y, 0, 0});
  frame_dirty_ = true;
  frame_blank_ = false;
  if (Trace* t = tracing()) {
    DrawnOp op(DrawnOp::POINT, color & 15, 0, 0, x, y);
    t->draw(op);
  }
}

void Console::hardcopy() {
  const HardcopyResult r = backend_.hardcopy(Picture{frame(), ops_, chars_, colors_, described_});
  if (Trace* trace = tracing()) {
    Trace::Line t = trace->op("hardcopy");
    if (r.file.empty())
      t.null_field("file");
    else
      t.field("file", r.file);
    t.field("printed", r.printed).end();
  }
}

namespace {
// {"name":number,...} with the fewest digits that restore each float.
std::string json_numbers(const std::vector<std::pair<std::string, float>>& values) {
  std::string s = "{";
  for (const auto& [name, v] : values) {
    if (s.size() > 1) s += ',';
    s += json_quote(name) + ':';
    if (std::isfinite(v)) {
      char digits[32];
      s.append(digits, shortest_digits(digits, v));
    } else {
      s += "null";
    }
  }
  return s + '}';
}
}  // namespace

void Console::practice_question(const PracticeQuestion& q) {
  asked_ = q.asks;
  if (Trace* t = tracing()) {
    std::string choices = "[";
    for (const std::string& c : q.choices) choices += (choices.size() > 1 ? "," : "") + json_quote(c);
    t->op("question")
        .field("asks", q.asks)
        .json_field("params", json_numbers(q.params))
        .json_field("change", json_numbers(q.change))
        .json_field("choices", choices + ']')
        .field("correct", q.correct)
        .end();
  }
}

void Console::practice_answer(int choice, bool right) {
  if (Trace* t = tracing()) {
    Trace::Line line = t->op("answer");
    if (choice < 0)
      line.null_field("choice");
    else
      line.field("choice", choice);
    line.field("right", right).end();
  }
  backend_.practice_answered(asked_, choice < 0, right);
}

void Console::end_program() {
  if (Trace* t = tracing()) t->op("end").end();
  flush();
  backend_.program_ended();
  throw Stop{0};
}

void Console::prompt_signal() {
  if (Trace* t = tracing()) t->op("beep").end();
  backend_.beep();
}

void Console::refuse(const std::string& reason) {
  prompt_signal();
  if (Trace* t = tracing()) t->op("refused").field("reason", reason).end();
  backend_.refused(reason);
}

std::string Console::time_of_day() { return backend_.time_of_day(); }

namespace {
std::uint64_t splitmix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

// SplitMix64: integer arithmetic only, so every platform and build gives the
// same sequence for the same seed.
void Console::random_seed(float n) {
  // A whole number; not round_cell, whose clamp to text positions would make
  // every clock seed above 1000 (they reach 4838) the same.
  const float r = std::isfinite(n) ? std::floor(n + 0.5f) : 0.0f;
  const int seed = r > 2e9f ? 2000000000 : r < -2e9f ? -2000000000 : static_cast<int>(r);
  rng_state_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
  if (Trace* t = tracing()) t->op("seed").field("n", seed).end();
}

float Console::random_number() {
  // 24 random bits: every value is exact in a float and below 1.
  return static_cast<float>(splitmix(rng_state_) >> 40) * (1.0f / 16777216.0f);
}

void Console::pause() {
  const float speed = own_pace_ ? options_.speed : backend_.pace(options_.speed);
  if (speed <= 0 || backend_.replaying()) return;
  const double now = backend_.now();
  // After a key wait the deadline lies far behind; start a new run then
  // rather than racing to catch up.
  if (pause_deadline_ < now - 0.1) pause_deadline_ = now;
  pause_deadline_ += PAUSE_SECONDS / speed;
  if (pause_deadline_ > now) wait_until(pause_deadline_);
}

void Console::wait_until(double deadline) {
  for (;;) {
    maybe_present(false);
    const double now = backend_.now();
    if (now >= deadline) return;
    // A frame still to show wakes the wait at its time; with none, nothing
    // but the deadline (else a clean frame shown long ago would turn the
    // wait into a loop of waits that end at once).
    const double next_frame = frame_dirty_ ? last_present_ + FRAME_INTERVAL : deadline;
    backend_.wait_events(std::min(deadline, std::max(next_frame, now)), false);
  }
}

// Presents a changed frame, at most at the display's rate unless forced;
// the backend keeps the last frame for repaints of its own.
void Console::maybe_present(bool force) {
  if (!frame_dirty_ && last_present_ >= 0) return;
  const double now = backend_.now();
  if (!force && now - last_present_ < FRAME_INTERVAL) return;
  backend_.present(frame());
  last_present_ = now;
}

// The trace goes out with the frame, so a reader sees every line so far.
void Console::flush() {
  if (Trace* t = tracing()) t->flush();
  backend_.present(frame());
}

// One frame holds the canvas and the text over it: the text's glyphs are
// drawn in when the frame is looked at, and the canvas drawing under a
// glyph's lit pixels is kept aside until the glyph goes.
const Frame& Console::frame() {
  draw_text();
  frame_.shades = options_.shades;
  frame_dirty_ = false;
  return frame_;
}

bool Console::under_text(size_t i) const {
  const int y = static_cast<int>(i / WIDTH), x = static_cast<int>(i % WIDTH);
  // One pixel down in the 18-pixel row, which centres the 16-row glyph.
  const int row = y / ROW_PITCH, gy = y % ROW_PITCH - 1;
  if (row >= ROWS || gy < 0 || gy >= 16) return false;
  const char ch = shown_chars_[static_cast<size_t>(row) * COLUMNS + x / CELL_W];
  return ch != ' ' && (FONT[ch - FONT_FIRST][gy] & (0x80 >> (x % CELL_W)));
}

void Console::paint(size_t i, std::uint8_t color) {
  if (!under_text(i)) {
    frame_.pixels[i] = color;
  } else if (color == 15) {
    under_text_.erase(static_cast<std::uint32_t>(i));
  } else {
    under_text_[static_cast<std::uint32_t>(i)] = color;
  }
}

void Console::show_glyph(size_t cell, bool shown) {
  const char ch = shown_chars_[cell];
  if (ch == ' ') return;
  const int row = static_cast<int>(cell / COLUMNS), column = static_cast<int>(cell % COLUMNS);
  const std::uint8_t* glyph = FONT[ch - FONT_FIRST];
  const auto color = static_cast<std::uint8_t>(text_to_draw_color(shown_colors_[cell]));
  std::vector<std::uint8_t>& px = frame_.pixels;
  static_assert(ROWS * ROW_PITCH <= HEIGHT, "every row's glyphs lie on the canvas");
  if (shown) frame_blank_ = false;
  for (int gy = 0; gy < 16; ++gy) {
    const int y = row * ROW_PITCH + 1 + gy;
    // Only the lit pixels.
    for (unsigned bits = glyph[gy]; bits; bits &= bits - 1) {
      const int gx = 7 - __builtin_ctz(bits);
      const size_t i = static_cast<size_t>(y) * WIDTH + column * CELL_W + gx;
      const auto key = static_cast<std::uint32_t>(i);
      if (shown) {
        if (px[i] != 15) under_text_[key] = px[i];
        px[i] = color;
      } else if (const auto kept = under_text_.find(key); kept != under_text_.end()) {
        px[i] = kept->second;
        under_text_.erase(kept);
      } else {
        px[i] = 15;
      }
    }
  }
}

std::string Console::screen_text() const {
  std::string out;
  for (int r = 0; r < ROWS; ++r) {
    std::string line;
    for (int c = 0; c < COLUMNS; ++c) line += cell_char(c, r);
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

void Console::put_cell(int column, int row, char c, int foreground) {
  if (column < 0 || row < 0 || column >= COLUMNS || row >= ROWS) return;
  const size_t cell = static_cast<size_t>(row) * COLUMNS + column;
  const auto color = static_cast<std::uint8_t>(foreground);
  if (chars_[cell] == c && colors_[cell] == color) return;
  chars_[cell] = c;
  colors_[cell] = color;
  text_changed_ = true;
}

void Console::draw_text() {
  if (!text_changed_) return;
  text_changed_ = false;
  for (size_t cell = 0; cell < chars_.size(); ++cell) {
    if (shown_chars_[cell] == chars_[cell] && shown_colors_[cell] == colors_[cell]) continue;
    show_glyph(cell, false);
    shown_chars_[cell] = chars_[cell];
    shown_colors_[cell] = colors_[cell];
    show_glyph(cell, true);
  }
}

char Console::cell_char(int column, int row) const {
  if (column < 0 || row < 0 || column >= COLUMNS || row >= ROWS) return ' ';
  return chars_[static_cast<size_t>(row) * COLUMNS + column];
}

int Console::cell_color(int column, int row) const {
  if (column < 0 || row < 0 || column >= COLUMNS || row >= ROWS) return 0;
  return colors_[static_cast<size_t>(row) * COLUMNS + column];
}

}  // namespace console
