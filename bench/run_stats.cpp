// Runs a command RUNS times and prints, per run, its wall time in
// milliseconds, its peak resident memory in KB and its CPU time (user and
// system) in milliseconds (from wait4), the command's output discarded.
//
//   bench_run RUNS -- COMMAND [ARGS...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
    std::fprintf(stderr, "usage: bench_run RUNS -- COMMAND [ARGS...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (int i = 0; i < runs; ++i) {
    using namespace std::chrono;
    const auto t0 = steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, argv[3], &actions, nullptr, argv + 3, environ) != 0) return 1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = duration<double, std::milli>(steady_clock::now() - t0).count();
    const auto cpu = [](const timeval& t) {
      return 1e3 * static_cast<double>(t.tv_sec) + 1e-3 * static_cast<double>(t.tv_usec);
    };
    std::printf("%.3f %ld %.3f\n", ms, usage.ru_maxrss, cpu(usage.ru_utime) + cpu(usage.ru_stime));
  }
  return 0;
}
