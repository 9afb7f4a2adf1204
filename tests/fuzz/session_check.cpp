#include "session_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <utility>

#include "app/app.h"
#include "app/modes.h"
#include "hosts/common/backends.h"

namespace fuzzing {

namespace {

// Digits, Enter and the menu answers come most often, so that sessions get
// past the menus into the prompts and stages.
const char WEIGHTED_KEYS[] = "0123456789012345678912341234\r\r\r\r\r\r     ..--+eEbPpYyNnx\x1b\t\b\b";

// Typed values at the edges of a float and huge money supplies: a byte past
// the keys above picks one of these whole, Enter included.
const char* const EDGE_VALUES[] = {"3.4e38\r", "3.3e38\r", "-3.4e38\r",  "3e38\r", "1.7e38\r", "1e38\r",
                                   "1e30\r",   "1e20\r",   "1e9\r",      "1e7\r",  "1e6\r",    "99999999\r",
                                   "1e-30\r",  "1e-38\r",  "0.000001\r", "-1e38\r"};

bool in_range(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

std::string check_model(const model::Model& m) {
  if (m.A == 0 && m.B == 0) return "";  // no parameter set yet
  // A, B, D and M may be typed anywhere above 0 up to the largest float.
  const float most = std::numeric_limits<float>::max();
  if (!(in_range(m.A, 0, most) && m.A > 0 && in_range(m.B, 0, most) && m.B > 0 && in_range(m.D, 0, most) &&
        m.D > 0))
    return "A, B or D out of range";
  if (!in_range(m.MPC, 0.1f, 0.95f)) return "MPC out of range";
  if (!in_range(m.C, 0.2f, 0.8f)) return "C out of range";
  if (!(in_range(m.M, 0, most) && m.M > 0)) return "M out of range";
  if (!std::isfinite(m.G) || !std::isfinite(m.MG)) return "G or MG not finite";
  return "";
}

// Every line a flat JSON object with an "op"; numbers finite or null.
std::string check_trace(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  int n = 0;
  long ops = 0;  // operations so far, a "same" line counting as those it repeats
  while (std::getline(in, line)) {
    ++n;
    if (line.compare(0, 7, "{\"op\":\"") != 0 || line.back() != '}')
      return "malformed trace line " + std::to_string(n) + ": " + line;
    // A "same" line repeats operations written before it.
    if (line.compare(0, 14, "{\"op\":\"same\",") == 0) {
      long from = 0, count = 0;
      if (std::sscanf(line.c_str(), "{\"op\":\"same\",\"from\":%ld,\"n\":%ld}", &from, &count) != 2 ||
          from < 1 || count < 1 || from > ops)
        return "a same line of operations not yet written, trace line " + std::to_string(n) + ": " + line;
      ops += count;
      continue;
    }
    ++ops;
    bool in_string = false;
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (in_string) {
        if (c == '\\')
          ++i;
        else if (c == '"')
          in_string = false;
        else if (static_cast<unsigned char>(c) < 0x20)
          return "control character in trace line " + std::to_string(n);
      } else if (c == '"') {
        in_string = true;
      } else if (c == ':' && line.compare(i + 1, 3, "nan") == 0) {
        return "nan in trace line " + std::to_string(n);
      } else if (c == ':' && (line.compare(i + 1, 3, "inf") == 0 || line.compare(i + 1, 4, "-inf") == 0)) {
        return "inf in trace line " + std::to_string(n);
      }
    }
    if (in_string) return "unterminated string in trace line " + std::to_string(n);
    if (line.find("\"op\":\"input\"") != std::string::npos &&
        line.find("\"value\":null") != std::string::npos)
      return "a typed value that is not finite was stored";
    // Nothing drawn at a coordinate that is not finite, nothing printed that
    // is not a number.
    const bool drawing = line.find("\"op\":\"line\"") != std::string::npos ||
                         line.find("\"op\":\"point\"") != std::string::npos ||
                         line.find("\"op\":\"circle\"") != std::string::npos;
    if (drawing && line.find(":null") != std::string::npos)
      return "drawn at a coordinate that is not finite, trace line " + std::to_string(n) + ": " + line;
    if (line.find("\"op\":\"print\"") != std::string::npos &&
        (line.find("Inf ") != std::string::npos || line.find("NaN ") != std::string::npos))
      return "a value that is not finite printed, trace line " + std::to_string(n) + ": " + line;
  }
  return "";
}

// The explore mode's keys, the named ones among them.
const char* const EXPLORE_KEYS[] = {
    "Up",  "Down", "Left", "Right", "S-Left", "S-Right", "S-Up", "S-Down", "PageUp", "PageDown", "Home",
    "End", "\t",   "-",    "+",     " ",      "R",       "v",    "p",      "0",      "1",        "5",
    "9",   ".",    "e",    "\r",    "\b",     "\x1b",    "x",    "H",      "Y"};

// The practice mode's keys: the choices, a digit no question offers, skip,
// fresh economy, hardcopy, the keys that go on, and keys it ignores.
const char* const PRACTICE_KEYS[] = {"1", "2", "3",  "4", "5", "6", "7",  "0",  "S",   "s",
                                     "R", "P", "\r", " ", "n", "x", "\t", "\b", "\x1b"};

// The value of a field of a trace line ("" when it has none), up to the
// next comma or brace outside brackets.
std::string field(const std::string& line, const std::string& name) {
  const size_t at = line.find("\"" + name + "\":");
  if (at == std::string::npos) return "";
  const size_t from = at + name.size() + 3;
  size_t end = from;
  for (int depth = 0; end < line.size(); ++end) {
    const char c = line[end];
    if (c == '[' || c == '{') ++depth;
    if ((c == ']' || c == '}') && depth-- == 0) break;
    if (c == ',' && depth == 0) break;
  }
  return line.substr(from, end - from);
}

// Each question's right answer is one of its choices, each answer follows
// its question with a choice it offered (or null) and says right exactly
// when it is the right one; a question goes unanswered only when R or
// Escape leaves it.
std::string check_practice_trace(const std::string& path) {
  std::ifstream in(path);
  std::string line, question;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    const std::string op = field(line, "op"), where = " (trace line " + std::to_string(n) + ")";
    if (op == "\"key\"" && (field(line, "key") == "\"R\"" || field(line, "key") == "\"\\u001b\"")) {
      question.clear();
    } else if (op == "\"question\"") {
      if (!question.empty()) return "a question before the last one's answer" + where;
      question = line;
      const std::string choices = field(line, "choices");
      const long count = std::count(choices.begin(), choices.end(), ',') + 1;
      const long correct = std::strtol(field(line, "correct").c_str(), nullptr, 10);
      if (correct < 0 || correct >= count) return "a right answer that is no choice" + where;
      if (field(line, "params").find("\"MPC\":") == std::string::npos || field(line, "change").size() < 5)
        return "a question without its economy or change" + where;
    } else if (op == "\"answer\"") {
      if (question.empty()) return "an answer with no question" + where;
      const std::string choice = field(line, "choice"), right = field(line, "right");
      const std::string choices = field(question, "choices");
      const long count = std::count(choices.begin(), choices.end(), ',') + 1;
      if (choice != "null" &&
          (std::strtol(choice.c_str(), nullptr, 10) < 0 || std::strtol(choice.c_str(), nullptr, 10) >= count))
        return "an answer that is no choice" + where;
      if ((right == "true") != (choice == field(question, "correct")))
        return "an answer judged wrongly" + where;
      question.clear();
    }
  }
  return "";
}

// Plays the keys headless at speed 0 in the given mode. play(con, status)
// runs the program, sets status where it stops, and returns what it finds
// wrong in the program's state at the end ("" when nothing). An exit status
// other than 0 or 3 fails first, then that, then the trace.
template <class Play>
Verdict run_checked(std::vector<std::string> keys, const std::string& clock, const std::string& hardcopy_dir,
                    const std::string& trace_file, const char* mode, Play play) {
  Verdict v;
  hosts::HeadlessConfig config;
  config.keys = std::move(keys);
  config.clock = clock;
  config.hardcopy_dir = hardcopy_dir;
  auto backend = hosts::make_headless_backend(config);
  console::Options options;
  options.speed = 0;
  options.trace_file = trace_file;
  options.mode = mode;
  std::string state;
  {
    console::Console con(*backend, options);
    state = play(con, v.status);
  }
  if (v.status != 0 && v.status != 3) v.failure = "exit status " + std::to_string(v.status);
  if (v.failure.empty()) v.failure = state;
  if (v.failure.empty() && !trace_file.empty()) v.failure = check_trace(trace_file);
  return v;
}

}  // namespace

std::vector<std::string> explore_keys_from_bytes(const unsigned char* data, size_t size) {
  std::vector<std::string> keys;
  constexpr size_t KEYS = sizeof EXPLORE_KEYS / sizeof EXPLORE_KEYS[0];
  constexpr size_t EDGES = sizeof EDGE_VALUES / sizeof EDGE_VALUES[0];
  for (size_t i = 0; i < size; ++i) {
    const size_t k = data[i] % (KEYS + 4);
    if (k < KEYS) {
      // Escape asks to leave the mode, and Y then leaves: one in four is
      // taken.
      if (std::string(EXPLORE_KEYS[k]) == "\x1b" && data[i] % 4 != 0) continue;
      keys.emplace_back(EXPLORE_KEYS[k]);
    } else {
      for (char c : std::string(EDGE_VALUES[(data[i] >> 2) % EDGES])) keys.emplace_back(1, c);
    }
  }
  return keys;
}

// A session of a mode, as the program runs it: leaving the mode ends the
// program.
static std::string play_mode(console::Console& con, int& status) {
  try {
    app::program(con);
  } catch (const console::Stop& stop) {
    status = stop.status;
  }
  return std::string();
}

Verdict run_checked_explore(const std::vector<std::string>& keys, const std::string& clock,
                            const std::string& hardcopy_dir, const std::string& trace_file) {
  return run_checked(keys, clock, hardcopy_dir, trace_file, "explore", play_mode);
}

std::vector<std::string> practice_keys_from_bytes(const unsigned char* data, size_t size) {
  std::vector<std::string> keys;
  constexpr size_t KEYS = sizeof PRACTICE_KEYS / sizeof PRACTICE_KEYS[0];
  for (size_t i = 0; i < size; ++i) {
    const std::string k = PRACTICE_KEYS[data[i] % KEYS];
    // Escape ends the rounds: one in four is taken.
    if (k == "\x1b" && (data[i] / KEYS) % 4 != 0) continue;
    keys.push_back(k);
  }
  return keys;
}

Verdict run_checked_practice(const std::vector<std::string>& keys, const std::string& clock,
                             const std::string& hardcopy_dir, const std::string& trace_file) {
  Verdict v = run_checked(keys, clock, hardcopy_dir, trace_file, "practice", play_mode);
  if (v.failure.empty() && !trace_file.empty()) v.failure = check_practice_trace(trace_file);
  return v;
}

std::string keys_from_bytes(const unsigned char* data, size_t size) {
  std::string keys;
  keys.reserve(size);
  constexpr size_t KEYS = sizeof WEIGHTED_KEYS - 1, EDGES = sizeof EDGE_VALUES / sizeof EDGE_VALUES[0];
  for (size_t i = 0; i < size; ++i) {
    // One byte in about sixteen is a typed value at the edge.
    const size_t k = data[i] % (KEYS + KEYS / 16);
    if (k < KEYS)
      keys += WEIGHTED_KEYS[k];
    else
      keys += EDGE_VALUES[(k - KEYS) % EDGES];
  }
  return keys;
}

Verdict run_checked_session(const std::string& keys, const std::string& clock,
                            const std::string& hardcopy_dir, const std::string& trace_file) {
  std::vector<std::string> one_a_key;
  for (char c : keys) one_a_key.emplace_back(1, c);
  const auto play = [](console::Console& con, int& status) {
    kit::Program P(con);
    try {
      app::run(P);
    } catch (const console::Stop& stop) {
      status = stop.status;
    }
    return check_model(P.model);
  };
  return run_checked(std::move(one_a_key), clock, hardcopy_dir, trace_file, "", play);
}

}  // namespace fuzzing
