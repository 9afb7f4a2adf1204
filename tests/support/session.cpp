/*
 * Runs the program without a window on scripted keys and turns what it did into data that tests
 * can query. A session decodes the keys, runs the whole program on a headless backend with a trace
 * file in a temporary folder, then reads the trace back as one key-to-text map per operation. The
 * query helpers filter and compare those maps. The bench instead keeps a console and a set-up
 * program alive, so a test can call single routines and read the trace between them.
 */
#include "support/session.h"

#include <dirent.h>
#include <ftw.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/app.h"
#include "app/modes.h"
#include "model/model.h"

namespace testing_support {

// Scans left to right with the shared index i and keeps every value as text:
// {"op":"print","col":3} gives op = print and col = 3. A repeated key keeps its last value, and a
// line with no key gives an empty map.
TraceLine parse_trace_line(const std::string& s) {
  TraceLine out;
  size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '{' || s[i] == '}')) ++i;
  };
  auto read_string = [&] {
    std::string v;
    ++i;  // opening quote
    while (i < s.size() && s[i] != '"') {
      if (s[i] == '\\' && i + 1 < s.size()) {
        const char e = s[++i];
        if (e == 'r')
          v += '\r';
        else if (e == 'n')
          v += '\n';
        else if (e == 'b')
          v += '\b';
        else if (e == 't')
          v += '\t';
        else if (e == 'u') {
          v += static_cast<char>(std::stoi(s.substr(i + 1, 4), nullptr, 16));
          i += 4;
        } else
          v += e;
      } else {
        v += s[i];
      }
      ++i;
    }
    ++i;
    return v;
  };
  for (;;) {
    skip();
    if (i >= s.size() || s[i] != '"') break;
    const std::string key = read_string();
    ++i;  // colon
    std::string value;
    if (s[i] == '"') {
      value = read_string();
    } else if (s[i] == '{' || s[i] == '[') {
      // An object or an array stays JSON text, for parse_trace_line or
      // json_strings to read.
      const size_t start = i;
      // Brackets inside strings must not count: in {"a":"}"} the quoted brace is passed over and
      // the last one brings depth back to 0.
      int depth = 0;
      for (bool quoted = false; i < s.size(); ++i) {
        if (quoted) {
          if (s[i] == '\\')
            ++i;
          else if (s[i] == '"')
            quoted = false;
        } else if (s[i] == '"') {
          quoted = true;
        } else if (s[i] == '{' || s[i] == '[') {
          ++depth;
        } else if ((s[i] == '}' || s[i] == ']') && --depth == 0) {
          ++i;
          break;
        }
      }
      value = s.substr(start, i - start);
    } else {
      // Numbers, true and false run to the next comma or closing brace. With neither left, end is
      // npos: the value takes the rest of the line and the loop then stops.
      const size_t end = s.find_first_of(",}", i);
      value = s.substr(i, end - i);
      i = end;
    }
    out[key] = value;
  }
  return out;
}

// Pairs the quotes in order, so ["a","b"] gives a and b. Escapes are not decoded, and the strings
// must hold no escaped quote.
std::vector<std::string> json_strings(const std::string& array) {
  std::vector<std::string> v;
  for (size_t i = array.find('"'); i != std::string::npos; i = array.find('"', i + 1)) {
    const size_t end = array.find('"', i + 1);
    v.push_back(array.substr(i + 1, end - i - 1));
    i = end;
  }
  return v;
}

std::vector<TraceLine> SessionResult::ops(const std::string& op) const {
  std::vector<TraceLine> v;
  for (const auto& t : trace)
    if (t.at("op") == op) v.push_back(t);
  return v;
}

// Rows count from 0: r = 2 reads three lines and keeps the third.
std::string SessionResult::row(int r) const {
  std::istringstream in(screen);
  std::string line;
  for (int i = 0; i <= r && std::getline(in, line); ++i) {
  }
  return line;
}

std::vector<TraceLine> ops(const std::vector<TraceLine>& trace, const std::string& op) {
  std::vector<TraceLine> v;
  for (const auto& t : trace)
    if (t.at("op") == op) v.push_back(t);
  return v;
}

int count_op(const std::vector<TraceLine>& trace, const std::string& op) {
  int n = 0;
  for (const auto& t : trace) n += t.at("op") == op;
  return n;
}

float num(const TraceLine& t, const std::string& key) { return std::stof(t.at(key)); }
// Stops at the first character that is not part of an integer, so "2.5" gives 2; use num for
// fractions.
int whole(const TraceLine& t, const std::string& key) { return std::stoi(t.at(key)); }

// The pointer goes into the caller's vector and is good only while that vector is neither changed
// nor destroyed; null when nothing matches.
const TraceLine* find_print(const std::vector<TraceLine>& trace, int col, int row, const std::string& text) {
  for (const auto& t : trace)
    if (t.at("op") == "print" && t.at("text") == text && whole(t, "col") == col && whole(t, "row") == row)
      return &t;
  return nullptr;
}

bool printed(const std::vector<TraceLine>& trace, int col, int row, const std::string& text, int fg) {
  for (const auto& p : ops(trace, "print"))
    if (whole(p, "col") == col && whole(p, "row") == row && p.at("text") == text && whole(p, "fg") == fg)
      return true;
  return false;
}

// Coordinates are compared exactly and in order, so a box traced from the opposite corner does not
// count.
int count_boxes(const std::vector<TraceLine>& trace, float x1, float y1, float x2, float y2) {
  int n = 0;
  for (const auto& l : ops(trace, "line"))
    n += l.at("box") == "true" && l.at("dotted") == "false" && l.at("c") == "3" && num(l, "x1") == x1 &&
         num(l, "y1") == y1 && num(l, "x2") == x2 && num(l, "y2") == y2;
  return n;
}

// In TMPDIR when it is set, as every test's other files are.
std::string make_temp_dir() {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/tavimo-test-XXXXXX";
  // mkdtemp writes the final name over the X's in place, so templ is the folder's path afterwards.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp " + templ);
  return templ;
}

namespace {
// FTW_DEPTH hands over a folder's contents before the folder itself, which remove needs since it
// takes only empty folders; FTW_PHYS keeps the walk from following links. A nonzero result ends
// the walk.
int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

// Tests leave nothing behind in the temporary folder.
void remove_tree(const std::string& dir) { nftw(dir.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS); }

// The trace with each "same" line replaced by the operations it repeats:
// "n" of them from operation "from" (the first is 1).
std::vector<TraceLine> read_trace(const std::string& path) {
  std::vector<TraceLine> v;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    TraceLine t = parse_trace_line(line);
    // The [] adds an empty "op" where a line has none, so the later at("op") lookups find one in
    // every entry.
    if (t["op"] != "same") {
      v.push_back(std::move(t));
      continue;
    }
    const size_t from = std::stoul(t.at("from")), n = std::stoul(t.at("n"));
    if (from < 1 || from > v.size())
      throw std::runtime_error("a same line from an operation not yet written");
    // n may reach past the operations present at the start, as each copy extends v: with four
    // operations, from = 3 and n = 4 append 3, 4, 3, 4.
    for (size_t k = from - 1; k < from - 1 + n; ++k) v.push_back(v[k]);
  }
  return v;
}

// Paths come in the order readdir gives them, which is not sorted.
std::vector<std::string> list_pngs(const std::string& dir) {
  std::vector<std::string> v;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n.size() > 4 && n.substr(n.size() - 4) == ".png") v.push_back(dir + "/" + n);
    }
    closedir(d);
  }
  return v;
}
}  // namespace

namespace {

// The headless backend, keeping the sentences the program tells it.
class Telling : public console::Backend {
 public:
  // Holds a reference to told, which must outlive this backend.
  Telling(std::unique_ptr<console::Backend> inner, std::vector<std::string>& told)
      : inner_(std::move(inner)), told_(told) {}
  void present(const console::Frame& frame) override { inner_->present(frame); }
  void wait_events(double deadline, bool until_key) override { inner_->wait_events(deadline, until_key); }
  std::string poll_key() override { return inner_->poll_key(); }
  bool keys_exhausted() const override { return inner_->keys_exhausted(); }
  double now() override { return inner_->now(); }
  std::string time_of_day() override { return inner_->time_of_day(); }
  void beep() override { inner_->beep(); }
  console::HardcopyResult hardcopy(const console::Picture& picture) override {
    return inner_->hardcopy(picture);
  }
  void program_ended() override { inner_->program_ended(); }
  void waiting_for(console::KeyWait kind, const console::Console& con) override {
    inner_->waiting_for(kind, con);
  }
  // The one call kept here and not passed on to the inner backend.
  void describe(const std::string& sentence) override { told_.push_back(sentence); }

 private:
  std::unique_ptr<console::Backend> inner_;
  std::vector<std::string>& told_;
};

}  // namespace

SessionResult run_session(const std::string& keys, const SessionOptions& options) {
  SessionResult r;
  const std::string dir = make_temp_dir();
  hosts::HeadlessConfig config;
  std::string error;
  if (!hosts::decode_key_escapes(keys, config.keys, error)) throw std::runtime_error(error);
  config.clock = options.clock;
  // By default the PNGs land in the temporary folder, which is removed before returning, so the
  // paths in hardcopies can then only be counted. To open the files, a test must give its own
  // folder.
  config.hardcopy_dir = options.hardcopy_dir.empty() ? dir : options.hardcopy_dir;
  auto backend = std::make_unique<Telling>(hosts::make_headless_backend(config), r.described);
  console::Options o;
  o.speed = 0;
  o.trace_file = dir + "/trace.jsonl";
  if (options.explore) o.mode = "explore";
  // Practice wins when both options are set.
  if (options.practice) o.mode = "practice";
  {
    // The console ends with this block, before the trace is read, so screen and frame are taken
    // inside it.
    console::Console con(*backend, o);
    try {
      app::program(con);
    } catch (const console::Stop& s) {
      r.status = s.status;
    }
    r.screen = con.screen_text();
    r.frame = con.frame();
  }
  r.trace = read_trace(o.trace_file);
  r.hardcopies = list_pngs(config.hardcopy_dir);
  remove_tree(dir);
  return r;
}

// Sets the program up without entering app::program. The console refers to the backend and the
// program to the console, hence the order of creation.
Bench::Bench(const std::string& keys, const std::string& clock) {
  dir_ = make_temp_dir();
  trace_path_ = dir_ + "/trace.jsonl";
  hosts::HeadlessConfig config;
  std::string error;
  if (!hosts::decode_key_escapes(keys, config.keys, error)) throw std::runtime_error(error);
  config.clock = clock;
  config.hardcopy_dir = dir_;
  backend_ = hosts::make_headless_backend(config);
  console::Options o;
  o.speed = 0;
  o.trace_file = trace_path_;
  console_ = std::make_unique<console::Console>(*backend_, o);
  program_ = std::make_unique<kit::Program>(*console_);
  kit::Program& p = *program_;
  kit::set_titles(p);
  kit::COLOR_TABLE(p);
  p.geo.GSC_1 = p.geo.GSC_2 = 1;
  kit::SCREEN_SETUP(p);
}

Bench::~Bench() {
  // The program goes before the console it refers to, and the console before the folder holding
  // its trace file.
  program_.reset();
  console_.reset();
  remove_tree(dir_);
}

void Bench::set_model(float A, float B, float C, float D, float MPC, float M) {
  model::Model& m = P().model;
  m.A = A, m.B = B, m.C = C, m.D = D, m.MPC = MPC, m.M = M;
  model::COMPUTE_EQUILIBRIUM(m);
  model::DIAGRAM_SCALE(m, 1, 1, P().scale);
}

std::string Bench::row(int r) {
  std::string s;
  for (int c = 0; c < 80; ++c) s += console_->cell_char(c, r);
  // A blank row gives an empty string, as npos + 1 is 0.
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Rereads the file from its start, so each call returns everything since construction, not just
// what is new.
std::vector<TraceLine> Bench::trace() {
  console_->flush();  // hands the trace so far to the file
  return read_trace(trace_path_);
}

}  // namespace testing_support
