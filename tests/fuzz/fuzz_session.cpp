// libFuzzer: whole sessions from arbitrary key sequences.
#include <cstdint>
#include <cstdlib>

#include "session_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size > 400) return 0;  // bounded sessions
  const std::string keys = fuzzing::keys_from_bytes(data, size);
  // Hardcopies go nowhere: an unwritable folder is a path the program must take calmly.
  const fuzzing::Verdict v = fuzzing::run_checked_session(keys, "10:30:15", "/nonexistent-tavimo", "");
  if (!v.failure.empty()) std::abort();
  return 0;
}
