// The print queue with stand-ins for lp: the document arrives, lp's
// messages never block it, a hanging lp is ended, and "no default
// destination" means no printer.
#include "hosts/common/print_queue.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "hosts/common/backends.h"
#include "support/session.h"

namespace {

using hosts::PrintNotice;
using hosts::PrintQueue;

struct FakeLp {
  std::string dir = testing_support::make_temp_dir();
  std::string path = dir + "/lp";
  explicit FakeLp(const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
  }
  ~FakeLp() { (void)std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string read(const std::string& name) const {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// Polls as the window's waits do until the job has ended; the notice, and
// how long it took.
PrintNotice wait_for(PrintQueue& q, double limit, double& seconds) {
  const double start = hosts::monotonic_seconds();
  while (hosts::monotonic_seconds() - start < limit) {
    const auto done = q.poll();
    if (!done.empty()) {
      seconds = hosts::monotonic_seconds() - start;
      return done.front();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  seconds = limit;
  PrintNotice still;
  still.printing = PrintNotice::PRINTING;
  return still;
}

PrintNotice notice() {
  PrintNotice n;
  n.saved = "/x/tavimo-0001.png";
  n.dir = "/x";
  return n;
}

TEST(PrintQueue, DocumentOnStandardInputAndTheOutcome) {
  struct Case {
    const char* lp;
    PrintNotice::Printing outcome;
  };
  const Case cases[] = {
      {"cat > \"$(dirname \"$0\")/got\"; echo \"$@\" > \"$(dirname \"$0\")/args\"", PrintNotice::SENT},
      {"cat > \"$(dirname \"$0\")/got\"; echo 'lp: Error - No default destination.' >&2; exit 1",
       PrintNotice::NONE},
      {"cat > \"$(dirname \"$0\")/got\"; echo 'lp: Error - Destination \"x\" is not accepting jobs.' >&2; "
       "exit 1",
       PrintNotice::FAILED},
      {"cat > \"$(dirname \"$0\")/got\"; kill -9 $$", PrintNotice::FAILED},
  };
  const std::vector<std::uint8_t> doc = {'%', 'P', 'D', 'F', '-', 0, 1, 2, 255};
  for (const Case& c : cases) {
    FakeLp lp(c.lp);
    PrintQueue q(lp.path, 30);
    const PrintNotice started = q.submit(notice(), doc);
    EXPECT_EQ(started.printing, PrintNotice::PRINTING);
    EXPECT_TRUE(q.busy());
    double s = 0;
    const PrintNotice n = wait_for(q, 10, s);
    EXPECT_EQ(n.printing, c.outcome) << c.lp;
    EXPECT_EQ(n.saved, "/x/tavimo-0001.png");
    EXPECT_FALSE(q.busy());
    EXPECT_EQ(lp.read("got"), std::string(doc.begin(), doc.end())) << c.lp;
    if (c.outcome == PrintNotice::SENT) {
      EXPECT_EQ(lp.read("args"), "-t tavimo -o orientation-requested=3 -o fit-to-page\n");
    }
  }
}

// Far more on standard error than a pipe holds: read as it comes, lp
// finishes and the job ends at once, not when the program does.
TEST(PrintQueue, LpWithMuchToSayIsNotHeldUp) {
  FakeLp lp("cat >/dev/null; head -c 300000 /dev/zero | tr '\\0' x >&2; exit 0");
  PrintQueue q(lp.path, 30);
  q.submit(notice(), {'x'});
  double s = 0;
  const PrintNotice n = wait_for(q, 10, s);
  EXPECT_EQ(n.printing, PrintNotice::SENT);
  EXPECT_LT(s, 5);
}

// A print server that never answers: lp is ended at its deadline, with all
// it started, and the print counts as failed; until then the deadline is
// there for the caller to wake at.
TEST(PrintQueue, HangingLpIsEndedWithAllItStartedAndFails) {
  const char* const hanging[] = {
      "echo $$ > \"$(dirname \"$0\")/pids\"; exec sleep 1000",
      // a wrapper: its child outlives it unless the whole group ends
      "sleep 1000 & echo $$ $! > \"$(dirname \"$0\")/pids\"; wait",
      // says more than any pipe holds, for ever
      "echo $$ > \"$(dirname \"$0\")/pids\"; exec yes tavimo >&2",
  };
  for (const char* body : hanging) {
    FakeLp lp(body);
    PrintQueue q(lp.path, 0.5);
    EXPECT_EQ(q.next_deadline(), std::numeric_limits<double>::infinity());
    const double before = hosts::monotonic_seconds();
    q.submit(notice(), {'x'});
    EXPECT_GE(q.next_deadline(), before + 0.5);
    EXPECT_LT(q.next_deadline(), hosts::monotonic_seconds() + 0.5 + 0.01);
    double s = 0;
    const PrintNotice n = wait_for(q, 10, s);
    EXPECT_EQ(n.printing, PrintNotice::FAILED) << body;
    EXPECT_GE(s, 0.4);
    EXPECT_LT(s, 3);
    std::istringstream pids(lp.read("pids"));
    int count = 0;
    for (pid_t pid; pids >> pid; ++count) {
      // A killed process can stay a zombie of init's for a moment.
      for (int i = 0; i < 100 && kill(pid, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_NE(kill(pid, 0), 0) << body << ": " << pid << " still runs";
    }
    EXPECT_GT(count, 0) << body;
  }
}

// The document needs no folder: with TMPDIR unusable the print goes out.
TEST(PrintQueue, NoTemporaryFolderNeeded) {
  FakeLp lp("cat > \"$(dirname \"$0\")/got\"");
  setenv("TMPDIR", "/nonexistent", 1);
  PrintQueue q(lp.path, 30);
  EXPECT_EQ(q.submit(notice(), {'d', 'o', 'c'}).printing, PrintNotice::PRINTING);
  unsetenv("TMPDIR");
  double s = 0;
  EXPECT_EQ(wait_for(q, 10, s).printing, PrintNotice::SENT);
  EXPECT_EQ(lp.read("got"), "doc");
}

// At the end of the program a job still at work is left to finish: lp still
// has its document, though no file of it is left anywhere.
TEST(PrintQueue, JobsAtTheEndAreLeftToFinish) {
  FakeLp lp("sleep 0.5; cat > \"$(dirname \"$0\")/got\"");
  const std::string tmp = testing_support::make_temp_dir();
  setenv("TMPDIR", tmp.c_str(), 1);
  {
    PrintQueue q(lp.path, 30);
    q.submit(notice(), {'d', 'o', 'c'});
  }
  EXPECT_EQ(std::system(("test -z \"$(ls -A '" + tmp + "')\"").c_str()), 0)
      << "a temporary copy stayed in " << tmp;
  for (int i = 0; i < 100 && lp.read("got") != "doc"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(lp.read("got"), "doc");
  unsetenv("TMPDIR");
  (void)std::system(("rm -rf '" + tmp + "'").c_str());
}

TEST(PrintQueue, NoLpMeansNoPrinter) {
  PrintQueue q("/nonexistent/lp", 30);
  const PrintNotice n = q.submit(notice(), {'x'});
  EXPECT_EQ(n.printing, PrintNotice::NONE);
  EXPECT_FALSE(q.busy());
  EXPECT_EQ(hosts::hardcopy_message(n), "hardcopy saved to /x/tavimo-0001.png");
}

TEST(PrintQueue, Messages) {
  PrintNotice n = notice();
  n.printing = PrintNotice::SENT;
  EXPECT_EQ(hosts::hardcopy_message(n), "hardcopy saved to /x/tavimo-0001.png and sent to the printer");
  n.printing = PrintNotice::FAILED;
  EXPECT_EQ(hosts::hardcopy_message(n), "hardcopy saved to /x/tavimo-0001.png, printing failed");
  n.saved = "";
  n.printing = PrintNotice::SENT;
  EXPECT_EQ(hosts::hardcopy_message(n), "hardcopy could not be saved in /x, sent to the printer");
  n.why = "tavimo-9999 is the last number";
  n.printing = PrintNotice::NONE;
  EXPECT_EQ(hosts::hardcopy_message(n), "hardcopy could not be saved in /x (tavimo-9999 is the last number)");
  // A PDF that could not be made is said, whatever else was saved.
  n = notice();
  n.saved = "/x/tavimo-0001.png, .svg";
  n.pdf_error = "the PDF module tavimo-pdf.so is missing";
  EXPECT_EQ(hosts::hardcopy_message(n),
            "hardcopy saved to /x/tavimo-0001.png, .svg, without the PDF (the PDF module tavimo-pdf.so is "
            "missing)");
  n.saved = "";
  n.printing = PrintNotice::SENT;
  EXPECT_EQ(hosts::hardcopy_message(n),
            "hardcopy could not be made (the PDF module tavimo-pdf.so is missing), sent to the printer");
}

}  // namespace
