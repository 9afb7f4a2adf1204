// Thousands of random headless sessions, each a bounded random key
// sequence, each in a child process with a time limit. A failing session
// is saved as a key script (each byte a key) that reproduces it.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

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
  std::fprintf(stderr,
               "usage: session_fuzz [--sessions N] [--seed S] [--max-keys K] [--out DIR] [--jobs J]\n");
  return 2;
}

struct Session {
  std::string keys, clock;
};

// A session running in a child process of its own, in its own folder.
struct Running {
  pid_t pid = -1;
  long n = 0;
  std::string work;
  std::chrono::steady_clock::time_point start;
};

pid_t start_child(const Session& s, const std::string& work) {
  const pid_t pid = fork();
  if (pid == 0) {
    const fuzzing::Verdict v = fuzzing::run_checked_session(s.keys, s.clock, work, work + "/trace.jsonl");
    if (!v.failure.empty()) {
      std::ofstream(work + "/why") << v.failure;
      _exit(1);
    }
    _exit(0);
  }
  return pid;
}

// 0 passed, 1 failed the checks, 2 crashed, 3 hung (status as waitpid gave
// it, or -1 for a child killed after its time).
int verdict(int status, const std::string& work, std::string& why) {
  if (status == -1) {
    why = "hang: no end within 20 s";
    return 3;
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
  long jobs = static_cast<long>(std::thread::hardware_concurrency());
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
    else if (a == "--jobs")
      jobs = std::atol(argv[++i]);
    else
      return usage();
  }
  const char* base = std::getenv("TMPDIR");
  std::string work = std::string(base && *base ? base : "/tmp") + "/tavimo-fuzz-XXXXXX";
  if (!mkdtemp(work.data())) {
    std::fprintf(stderr, "session_fuzz: cannot make a folder in %s\n", base && *base ? base : "/tmp");
    return 1;
  }

  if (jobs < 1) jobs = 1;

  // The sessions are drawn first, in order, so a seed gives the same ones
  // however many run at once.
  std::mt19937 rng(seed);
  std::vector<Session> all;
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
    all.push_back({keys, clock});
  }

  auto report = [&](long n, int r, const std::string& why) {
    if (r == 0) return;
    ++failures;
    // The clock is part of the name: tests/regressions replays it with it.
    std::string stamp = all[static_cast<size_t>(n)].clock;
    for (char& c : stamp)
      if (c == ':') c = '-';
    const std::string file =
        out + "/fail-" + std::to_string(seed) + "-" + std::to_string(n) + "-at-" + stamp + ".keys";
    std::ofstream(file, std::ios::binary) << all[static_cast<size_t>(n)].keys;
    std::fprintf(stderr, "session %ld (clock %s) failed: %s; keys saved in %s\n", n,
                 all[static_cast<size_t>(n)].clock.c_str(), why.c_str(), file.c_str());
  };

  std::vector<Running> slots(static_cast<size_t>(jobs));
  for (size_t k = 0; k < slots.size(); ++k) {
    slots[k].work = work + "/" + std::to_string(k);
    mkdir(slots[k].work.c_str(), 0700);
  }
  long next = 0, active = 0;
  while (next < sessions || active > 0) {
    for (Running& slot : slots) {
      if (slot.pid < 0 && next < sessions) {
        slot.n = next++;
        slot.start = std::chrono::steady_clock::now();
        slot.pid = start_child(all[static_cast<size_t>(slot.n)], slot.work);
        ++active;
      }
    }
    bool ended = false;
    for (Running& slot : slots) {
      if (slot.pid < 0) continue;
      int status = 0;
      if (waitpid(slot.pid, &status, WNOHANG) != slot.pid) {
        if (std::chrono::steady_clock::now() - slot.start <= std::chrono::seconds(20)) continue;
        kill(slot.pid, SIGKILL);
        waitpid(slot.pid, nullptr, 0);
        status = -1;
      }
      std::string why;
      report(slot.n, verdict(status, slot.work, why), why);
      empty_folder(slot.work);
      slot.pid = -1;
      --active;
      ended = true;
    }
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (const Running& slot : slots) rmdir(slot.work.c_str());
  rmdir(work.c_str());
  std::printf("%ld sessions, %ld keys, %ld failed\n", sessions, keys_total, failures);
  std::printf("%ld passed, %ld failed\n", sessions - failures, failures);
  return failures == 0 ? 0 : 1;
}
