// libFuzzer: practice-mode sessions from arbitrary key sequences: choices,
// skips, fresh economies, hardcopies; every trace line and every answer checked.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "session_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size > 300) return 0;  // bounded sessions
  static const std::string trace =
      std::string(P_tmpdir) + "/tavimo-fuzz-practice-" + std::to_string(getpid()) + ".jsonl";
  // The first byte picks the clock, so that rounds start from economies of
  // all three cases.
  const char* const CLOCKS[] = {"10:30:15", "09:17:51", "13:47:59", "08:15:00"};
  const char* clock = size ? CLOCKS[data[0] % 4] : CLOCKS[0];
  const fuzzing::Verdict v = fuzzing::run_checked_practice(fuzzing::practice_keys_from_bytes(data, size),
                                                           clock, "/nonexistent-tavimo", trace);
  if (!v.failure.empty()) std::abort();
  return 0;
}
