// One whole headless session run in-process, with the checks every fuzzed
// session must pass.
#pragma once

#include <string>
#include <vector>

namespace fuzzing {

struct Verdict {
  int status = -1;      // the program's exit status
  std::string failure;  // empty when every check passed
};

// Runs the program on these keys (one character a key, Enter as "\r") with
// the clock fixed; hardcopies go to `hardcopy_dir`, the trace to
// `trace_file` (empty: no trace, no trace checks).
Verdict run_checked_session(const std::string& keys, const std::string& clock,
                            const std::string& hardcopy_dir, const std::string& trace_file);

// Maps fuzzer bytes to keys, weighted toward what the screens take.
std::string keys_from_bytes(const unsigned char* data, size_t size);

// The explore mode on these keys (one entry a key, named keys by name),
// with the trace checks when `trace_file` is given.
Verdict run_checked_explore(const std::vector<std::string>& keys, const std::string& clock,
                            const std::string& hardcopy_dir, const std::string& trace_file);
// Maps fuzzer bytes to the explore mode's keys and typed values.
std::vector<std::string> explore_keys_from_bytes(const unsigned char* data, size_t size);

// The practice mode on these keys, as --practice runs it, with the trace
// checks and those of its questions and answers when `trace_file` is given.
Verdict run_checked_practice(const std::vector<std::string>& keys, const std::string& clock,
                             const std::string& hardcopy_dir, const std::string& trace_file);
// Maps fuzzer bytes to the practice mode's keys.
std::vector<std::string> practice_keys_from_bytes(const unsigned char* data, size_t size);

}  // namespace fuzzing
