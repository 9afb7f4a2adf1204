// Hardcopies on their way to the printer: the CUPS client `lp`, started in
// the background with the document on its standard input, looked at
// without ever waiting for it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hosts {

// What became of one hardcopy's files and print job, as the window tells it.
struct PrintNotice {
  enum Printing { NONE, PRINTING, SENT, FAILED };
  std::string saved;      // the files saved, as one line; "" when none was
  std::string why;        // why none was saved in the folder
  std::string dir;        // the folder asked for
  std::string pdf_error;  // why the PDF asked for could not be made
  Printing printing = NONE;
};

// The line the window shows for a notice, after the program's name.
std::string hardcopy_message(const PrintNotice& notice);

class PrintQueue {
 public:
  // How long lp may take before it is ended and the print counted failed:
  // it hands the document to the print server, which answers in moments
  // when it answers at all.
  static constexpr double LP_TIMEOUT = 60;

  explicit PrintQueue(std::string lp = "lp", double timeout = LP_TIMEOUT);
  // A job still running is left to lp, which finishes on its own: its
  // document is an open file no one else can see, so nothing stays behind.
  ~PrintQueue();
  PrintQueue(const PrintQueue&) = delete;
  PrintQueue& operator=(const PrintQueue&) = delete;

  // Sends the document to the default printer. The notice returned says
  // PRINTING while lp runs, and is unchanged when no lp could be started.
  PrintNotice submit(PrintNotice notice, const std::vector<std::uint8_t>& document);
  // Returns the notices of the jobs that ended (or were ended, at their
  // deadline) since the last call.
  std::vector<PrintNotice> poll();
  bool busy() const { return !jobs_.empty(); }
  // When the next job's time runs out (monotonic seconds; infinity for
  // none): the caller wakes then and polls, whatever else happens.
  double next_deadline() const;

  // lp's standard error, read as it comes by a thread of its own, so that
  // an lp with much to say is never held up.
  struct ErrorText;

 private:
  struct Job {
    pid_t pid;
    double deadline;
    std::shared_ptr<ErrorText> err;
    PrintNotice notice;
  };
  bool start_lp(int document_fd, Job& job);
  std::string lp_;
  double timeout_;
  std::vector<Job> jobs_;
};

}  // namespace hosts
