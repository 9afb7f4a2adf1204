#include "console/hosts/print_queue.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "console/hosts/backends.h"

extern char** environ;

namespace console {

namespace {

const char* const JOB_TITLE = "tavimo";

std::string real_path(const std::string& path) {
  char* p = ::realpath(path.c_str(), nullptr);
  if (!p) return path;
  std::string out = p;
  std::free(p);
  return out;
}

// lp's messages in English whatever the student's language, so that "no
// default destination" can be told from a real failure.
std::vector<std::string> c_locale_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("LC_ALL=", 0) == 0 || v.rfind("LANG=", 0) == 0 || v.rfind("LANGUAGE=", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("LC_ALL=C");
  return env;
}

std::string temporary_copy(const std::vector<std::uint8_t>& bytes) {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavimo-print-XXXXXX.png";
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
  if (fd < 0) return "";
  if (!write_and_close(fd, bytes)) {
    ::unlink(name.data());
    return "";
  }
  return name.data();
}

void drain(int fd, std::string& out) {
  char buf[512];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0 && out.size() < 4096) out.append(buf, static_cast<size_t>(n));
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

}  // namespace

std::string hardcopy_message(const PrintNotice& n) {
  std::string m;
  if (!n.saved.empty())
    m = "hardcopy saved to " + n.saved;
  else
    m = "hardcopy could not be saved in " + n.dir;
  switch (n.printing) {
    case PrintNotice::NONE:
      return m;
    case PrintNotice::PRINTING:
      return m + ", printing ...";
    case PrintNotice::SENT:
      return m + (n.saved.empty() ? ", sent to the printer" : " and sent to the printer");
    case PrintNotice::FAILED:
      return m + ", printing failed";
  }
  return m;
}

PrintQueue::~PrintQueue() {
  for (Job& job : jobs_) {
    // lp may still be reading a temporary copy; leave it to finish on
    // its own rather than hold up the end of the program.
    if (job.err_fd >= 0) ::close(job.err_fd);
    int status;
    if (job.pid > 0) ::waitpid(job.pid, &status, WNOHANG);
  }
}

PrintNotice PrintQueue::submit(const std::string& saved, const std::string& dir,
                               const std::vector<std::uint8_t>& bytes) {
  Job job{-1, -1, {saved.empty() ? "" : real_path(saved), real_path(dir.empty() ? "." : dir)}, ""};
  std::string to_print = job.notice.saved;
  if (to_print.empty()) {
    // The folder refused the picture; the printer may still take it.
    to_print = temporary_copy(bytes);
    job.temp_file = to_print;
  }
  if (!to_print.empty() && start_lp(to_print, job)) {
    job.notice.printing = PrintNotice::PRINTING;
    jobs_.push_back(job);
  } else if (!job.temp_file.empty()) {
    ::unlink(job.temp_file.c_str());
  }
  return job.notice;
}

// lp, started directly (no shell), its output discarded and its errors
// on a pipe that the waits read without blocking.
bool PrintQueue::start_lp(const std::string& file, Job& job) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // Nothing else of ours (the display connection, the sound device) goes
  // to lp, whatever the libraries opened without close-on-exec.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> args = {"lp", "-t",          JOB_TITLE, "-o", "orientation-requested=3",
                                   "-o", "fit-to-page", "--",      file};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = c_locale_environment();
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, "lp", &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[1]);
  if (rc != 0) {  // no lp on this machine: no printer to speak of
    ::close(fds[0]);
    return false;
  }
  job.pid = pid;
  job.err_fd = fds[0];
  return true;
}

std::vector<PrintNotice> PrintQueue::poll() {
  std::vector<PrintNotice> done;
  for (size_t i = 0; i < jobs_.size();) {
    Job& job = jobs_[i];
    int status = 0;
    const pid_t r = ::waitpid(job.pid, &status, WNOHANG);
    if (r == 0) {
      ++i;
      continue;
    }
    std::string err;
    drain(job.err_fd, err);
    ::close(job.err_fd);
    if (!job.temp_file.empty()) ::unlink(job.temp_file.c_str());
    const bool ok = r == job.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    for (char& c : err) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ok)
      job.notice.printing = PrintNotice::SENT;
    else if (err.find("no default destination") != std::string::npos)
      job.notice.printing = PrintNotice::NONE;  // no printer set up: the file is the copy
    else
      job.notice.printing = PrintNotice::FAILED;
    done.push_back(job.notice);
    jobs_.erase(jobs_.begin() + static_cast<long>(i));
  }
  return done;
}

}  // namespace console
