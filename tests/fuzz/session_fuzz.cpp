// Thousands of random headless sessions, each a bounded random key
// sequence, each in a child process with a time limit. A failing session
// is saved as a key script (each byte a key) that reproduces it.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "session_check.h"

namespace {

void empty_folder(const std::string& dir) {
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") unlink((dir + "/" + n).c_str());
    }
    closedir(d);
  }
}

int usage() {
  std::fprintf(stderr, "usage: session_fuzz [--sessions N] [--seed S] [--max-keys K] [--out DIR]\n");
  return 2;
}

// 0 passed, 1 failed the checks, 2 crashed, 3 hung.
int run_in_child(const std::string& keys, const std::string& clock, const std::string& work,
                 std::string& why) {
  const pid_t pid = fork();
  if (pid == 0) {
    const fuzzing::Verdict v = fuzzing::run_checked_session(keys, clock, work, work + "/trace.jsonl");
    if (!v.failure.empty()) {
      std::ofstream(work + "/why") << v.failure;
      _exit(1);
    }
    _exit(0);
  }
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      why = "hang: no end within 20 s";
      return 3;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 1)) {
    why = "crash or sanitizer report (status " + std::to_string(status) + ")";
    return 2;
  }
  if (WEXITSTATUS(status) == 1) {
    std::ifstream in(work + "/why");
    std::getline(in, why);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  long sessions = 1000, max_keys = 120;
  unsigned seed = 1;
  std::string out = ".";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    if (a == "--sessions")
      sessions = std::atol(argv[++i]);
    else if (a == "--seed")
      seed = static_cast<unsigned>(std::atol(argv[++i]));
    else if (a == "--max-keys")
      max_keys = std::atol(argv[++i]);
    else if (a == "--out")
      out = argv[++i];
    else
      return usage();
  }
  const char* base = std::getenv("TMPDIR");
  std::string work = std::string(base && *base ? base : "/tmp") + "/tavimo-fuzz-XXXXXX";
  if (!mkdtemp(work.data())) {
    std::fprintf(stderr, "session_fuzz: cannot make a folder in %s\n", base && *base ? base : "/tmp");
    return 1;
  }

  std::mt19937 rng(seed);
  long failures = 0, keys_total = 0;
  for (long n = 0; n < sessions; ++n) {
    const long len = 1 + static_cast<long>(rng() % static_cast<unsigned long>(max_keys));
    std::string bytes(static_cast<size_t>(len), '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    // Most sessions skip the tour and open a subject, so they reach the stages.
    std::string keys =
        fuzzing::keys_from_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (rng() % 4 != 0)
      keys =
          std::string("N") + static_cast<char>('1' + rng() % 2) + static_cast<char>('1' + rng() % 4) + keys;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02u:%02u:%02u", static_cast<unsigned>(rng() % 24),
                  static_cast<unsigned>(rng() % 60), static_cast<unsigned>(rng() % 60));
    keys_total += static_cast<long>(keys.size());
    std::string why;
    const int r = run_in_child(keys, clock, work, why);
    empty_folder(work);
    if (r != 0) {
      ++failures;
      // The clock is part of the name: tests/regressions replays it with it.
      std::string stamp = clock;
      for (char& c : stamp)
        if (c == ':') c = '-';
      const std::string file =
          out + "/fail-" + std::to_string(seed) + "-" + std::to_string(n) + "-at-" + stamp + ".keys";
      std::ofstream(file, std::ios::binary) << keys;
      std::fprintf(stderr, "session %ld (clock %s) failed: %s; keys saved in %s\n", n, clock, why.c_str(),
                   file.c_str());
    }
  }
  rmdir(work.c_str());
  std::printf("%ld sessions, %ld keys, %ld failed\n", sessions, keys_total, failures);
  std::printf("%ld passed, %ld failed\n", sessions - failures, failures);
  return failures == 0 ? 0 : 1;
}
