#include "hosts/common/print_queue.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "hosts/common/backends.h"

extern char** environ;

namespace hosts {

namespace {

const char* const JOB_TITLE = "tavimo";
constexpr size_t KEPT_ERROR = 4096;  // of lp's messages; the rest is read and dropped
// How long the end of a job waits for the last of lp's messages; longer
// only where something lp started still holds its standard error.
constexpr auto LAST_WORDS = std::chrono::milliseconds(200);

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

// The document in a file that has no name: lp reads it as its standard
// input, and it goes when the last of us closes it. In memory first, so no
// folder is needed; else in TMPDIR or /tmp, named only for a moment.
int unnamed_copy(const std::vector<std::uint8_t>& bytes) {
  int fd = ::memfd_create("tavimo-print", MFD_CLOEXEC);
  std::vector<std::string> folders;
  const char* tmp = std::getenv("TMPDIR");
  if (tmp && *tmp) folders.push_back(tmp);
  folders.push_back("/tmp");
  for (size_t i = 0; fd < 0 && i < folders.size(); ++i) {
    std::string path = folders[i] + "/tavimo-print-XXXXXX";
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.data());
  }
  if (fd < 0) return -1;
  if (!write_all(fd, bytes) || ::lseek(fd, 0, SEEK_SET) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

struct PrintQueue::ErrorText {
  std::mutex mutex;
  std::condition_variable closed_cv;
  std::string text;  // the start of lp's standard error
  bool closed = false;
};

namespace {

// Reads lp's standard error until lp and all it started have closed it.
void read_errors(int fd, std::shared_ptr<PrintQueue::ErrorText> err) {
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::lock_guard<std::mutex> lock(err->mutex);
    if (err->text.size() < KEPT_ERROR)
      err->text.append(buf, std::min(static_cast<size_t>(n), KEPT_ERROR - err->text.size()));
  }
  ::close(fd);
  std::lock_guard<std::mutex> lock(err->mutex);
  err->closed = true;
  err->closed_cv.notify_all();
}

}  // namespace

std::string hardcopy_message(const PrintNotice& n) {
  std::string m;
  if (!n.saved.empty())
    m = "hardcopy saved to " + n.saved +
        (n.pdf_error.empty() ? "" : ", without the PDF (" + n.pdf_error + ")");
  else if (n.why.empty() && !n.pdf_error.empty())
    m = "hardcopy could not be made (" + n.pdf_error + ")";  // nothing to save
  else
    m = "hardcopy could not be saved in " + n.dir + (n.why.empty() ? "" : " (" + n.why + ")");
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

PrintQueue::PrintQueue(std::string lp, double timeout) : lp_(std::move(lp)), timeout_(timeout) {}

PrintQueue::~PrintQueue() {
  for (Job& job : jobs_) {
    int status;
    ::waitpid(job.pid, &status, WNOHANG);
  }
}

double PrintQueue::next_deadline() const {
  double next = std::numeric_limits<double>::infinity();
  for (const Job& job : jobs_) next = std::min(next, job.deadline);
  return next;
}

PrintNotice PrintQueue::submit(PrintNotice notice, const std::vector<std::uint8_t>& document) {
  if (document.empty()) return notice;
  const int fd = unnamed_copy(document);
  if (fd < 0) {
    // No room anywhere for the document: a print that failed, not a
    // machine without a printer.
    notice.printing = PrintNotice::FAILED;
    return notice;
  }
  Job job{-1, monotonic_seconds() + timeout_, nullptr, notice};
  const bool started = start_lp(fd, job);
  ::close(fd);
  if (!started) return notice;
  job.notice.printing = PrintNotice::PRINTING;
  jobs_.push_back(job);
  return job.notice;
}

// lp, started directly (no shell), the document on its standard input, its
// output discarded and its errors on a pipe that a thread reads. It leads
// a process group of its own, so that whatever it starts ends with it.
bool PrintQueue::start_lp(int document_fd, Job& job) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, document_fd, 0);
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
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  std::vector<std::string> args = {lp_,  "-t",         JOB_TITLE, "-o", "orientation-requested=3",
                                   "-o", "fit-to-page"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = c_locale_environment();
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, lp_.c_str(), &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[1]);
  if (rc != 0) {  // no lp on this machine: no printer to speak of
    ::close(fds[0]);
    return false;
  }
  job.pid = pid;
  job.err = std::make_shared<ErrorText>();
  try {
    std::thread(read_errors, fds[0], job.err).detach();
  } catch (const std::system_error&) {
    // No thread to be had: lp's messages go unread (and lp, were it to
    // write any, ends on the closed pipe and counts as failed).
    ::close(fds[0]);
    job.err->closed = true;
  }
  return true;
}

std::vector<PrintNotice> PrintQueue::poll() {
  std::vector<PrintNotice> done;
  const double now = monotonic_seconds();
  for (size_t i = 0; i < jobs_.size();) {
    Job& job = jobs_[i];
    int status = 0;
    pid_t r = ::waitpid(job.pid, &status, WNOHANG);
    bool ended_by_us = false;
    if (r == 0 && now >= job.deadline) {
      // A print server that never answers: lp is ended with all it
      // started, and the print failed.
      ::kill(-job.pid, SIGKILL);
      r = ::waitpid(job.pid, &status, 0);
      ended_by_us = true;
    }
    if (r == 0) {
      ++i;
      continue;
    }
    std::string err;
    {
      std::unique_lock<std::mutex> lock(job.err->mutex);
      job.err->closed_cv.wait_for(lock, LAST_WORDS, [&job] { return job.err->closed; });
      err = job.err->text;
    }
    for (char& c : err) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool ok = !ended_by_us && r == job.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ok)
      job.notice.printing = PrintNotice::SENT;
    else if (!ended_by_us && err.find("no default destination") != std::string::npos)
      job.notice.printing = PrintNotice::NONE;  // no printer set up: the file is the copy
    else
      job.notice.printing = PrintNotice::FAILED;
    done.push_back(job.notice);
    jobs_.erase(jobs_.begin() + static_cast<long>(i));
  }
  return done;
}

}  // namespace hosts
