// Hardcopies on their way to the printer: the CUPS client `lp`, started in
// the background, looked at without ever waiting for it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace console {

// What became of one hardcopy's file and print job, as the window tells it.
struct PrintNotice {
  enum Printing { NONE, PRINTING, SENT, FAILED };
  std::string saved;  // where the file went, "" when the folder refused it
  std::string dir;    // the folder asked for
  Printing printing = NONE;
};

// The line the window shows for a notice, after the program's name.
std::string hardcopy_message(const PrintNotice& notice);

class PrintQueue {
 public:
  PrintQueue() = default;
  ~PrintQueue();
  PrintQueue(const PrintQueue&) = delete;
  PrintQueue& operator=(const PrintQueue&) = delete;

  // Prints the saved file, or a temporary copy of `bytes` when the folder
  // refused it. The notice says PRINTING while lp runs, NONE when no lp
  // could be started.
  PrintNotice submit(const std::string& saved, const std::string& dir,
                     const std::vector<std::uint8_t>& bytes);
  // The notices of jobs that ended since the last call.
  std::vector<PrintNotice> poll();
  bool busy() const { return !jobs_.empty(); }

 private:
  struct Job {
    pid_t pid;
    int err_fd;
    PrintNotice notice;
    std::string temp_file;  // a copy made only for lp, removed when lp is done
  };
  bool start_lp(const std::string& file, Job& job);
  std::vector<Job> jobs_;
};

}  // namespace console
