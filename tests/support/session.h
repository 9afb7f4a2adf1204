// Running the program, or pieces of it, on the headless console in-process.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "hosts/common/backends.h"
#include "kit/program.h"

namespace testing_support {

// One trace line as a flat map: strings unescaped, numbers and literals as
// written, objects and arrays as their JSON text (an object is read again
// with parse_trace_line).
using TraceLine = std::map<std::string, std::string>;
TraceLine parse_trace_line(const std::string& line);
// The strings of a JSON array of plain strings.
std::vector<std::string> json_strings(const std::string& array);

struct SessionResult {
  int status = -1;
  std::string screen;  // 24 rows, as --screen writes them
  std::vector<TraceLine> trace;
  console::Frame frame;
  // Files written; unless SessionOptions::hardcopy_dir named a folder they
  // were in the session's temporary folder, which is gone afterwards.
  std::vector<std::string> hardcopies;
  // The sentences that described the pictures, in order.
  std::vector<std::string> described;
  // Helpers over the trace.
  std::vector<TraceLine> ops(const std::string& op) const;
  std::string row(int r) const;  // one row of the screen text
};

struct SessionOptions {
  std::string clock = "10:30:15";
  std::string hardcopy_dir;  // empty: a fresh temporary folder
  bool explore = false;      // started in the explore mode, as --explore does
  bool practice = false;     // started in the practice mode, as --practice does
};

// Runs the whole program with these keys (escapes as --keys takes them).
SessionResult run_session(const std::string& keys, const SessionOptions& options = {});

// A state ready for one routine: console with trace, colours, geometry and
// titles set as start-up sets them. `keys` feed the key waits.
class Bench {
 public:
  explicit Bench(const std::string& keys = "", const std::string& clock = "10:30:15");
  ~Bench();
  kit::Program& P() { return *program_; }
  console::Console& con() { return *console_; }
  // Sets the parameters and computes equilibrium and scale.
  void set_model(float A, float B, float C, float D, float MPC, float M);
  // Runs f; returns the Stop status, or -1 when f returned.
  template <class F>
  int run(F f) {
    try {
      f(P());
      return -1;
    } catch (const console::Stop& s) {
      return s.status;
    }
  }
  std::vector<TraceLine> trace();  // everything traced so far
  std::string row(int r);          // one row of the text grid, trailing blanks removed
  std::string dir() const { return dir_; }

 private:
  std::string dir_, trace_path_;
  std::unique_ptr<console::Backend> backend_;
  std::unique_ptr<console::Console> console_;
  std::unique_ptr<kit::Program> program_;
};

std::string make_temp_dir();

// Helpers over a trace.
std::vector<TraceLine> ops(const std::vector<TraceLine>& trace, const std::string& op);
int count_op(const std::vector<TraceLine>& trace, const std::string& op);
float num(const TraceLine& t, const std::string& key);  // a number field
int whole(const TraceLine& t, const std::string& key);  // a whole-number field
// The first print of `text` at (col, row), or nullptr.
const TraceLine* find_print(const std::vector<TraceLine>& trace, int col, int row, const std::string& text);
// Whether `text` was printed at (col, row) in the text colour `fg`.
bool printed(const std::vector<TraceLine>& trace, int col, int row, const std::string& text, int fg);
// The text boxes (solid G_BLUE outlines) drawn from (x1, y1) to (x2, y2).
int count_boxes(const std::vector<TraceLine>& trace, float x1, float y1, float x2, float y2);

}  // namespace testing_support
