// libFuzzer: explore-mode sessions from arbitrary key sequences, named keys
// and typed values at the edges among them; every trace line checked.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "session_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size > 300) return 0;  // bounded sessions
  static const std::string trace =
      std::string(P_tmpdir) + "/tavimo-fuzz-explore-" + std::to_string(getpid()) + ".jsonl";
  const fuzzing::Verdict v = fuzzing::run_checked_explore(fuzzing::explore_keys_from_bytes(data, size),
                                                          "10:30:15", "/nonexistent-tavimo", trace);
  if (!v.failure.empty()) std::abort();
  return 0;
}
