// Process start to first frame, measured from outside the way a person
// sees it: starts a program on the X display and watches its window until
// the window shows the picture it settles on.
//
//   bench_first_frame RUNS SETTLE_MS -- COMMAND [ARGS...]
//
// Each run: the clock starts just before the program is spawned; the window
// is grabbed as fast as the X server gives its pixels; after SETTLE_MS the
// last picture is the settled one, and the first frame is the first grab
// that already showed it. Prints one time in milliseconds per run.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The window's pixels folded into one number; 0 when it cannot be read.
std::uint64_t grab(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return 0;
  XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) return 0;
  std::uint64_t h = 1469598103934665603ull;
  const size_t n = static_cast<size_t>(img->bytes_per_line) * img->height;
  for (size_t i = 0; i < n; i += 4) {
    std::uint32_t v;
    std::memcpy(&v, img->data + i, 4);
    h = (h ^ (v & 0xffffff)) * 1099511628211ull;
  }
  XDestroyImage(img);
  return h;
}

bool pid_of(Display* d, Window w, pid_t pid) {
  const Atom net_wm_pid = XInternAtom(d, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) !=
          Success ||
      !data)
    return false;
  const bool match = count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
  XFree(data);
  return match;
}

int ignore_errors(Display*, XErrorEvent*) { return 0; }

double one_run(Display* d, char** argv, double settle_ms) {
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, True);
  const double t0 = now_ms();
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
    std::perror("spawn");
    std::exit(1);
  }
  Window w = 0;
  while (!w) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify && pid_of(d, e.xmap.window, pid)) w = e.xmap.window;
  }
  struct Grab {
    double t;
    std::uint64_t h;
  };
  std::vector<Grab> grabs;
  const double first_map = now_ms();
  while (now_ms() - first_map < settle_ms) grabs.push_back({now_ms(), grab(d, w)});
  kill(pid, SIGTERM);
  int status;
  waitpid(pid, &status, 0);
  const std::uint64_t settled = grabs.back().h;
  for (const Grab& g : grabs)
    if (g.h == settled && g.h != 0) return g.t - t0;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: bench_first_frame RUNS SETTLE_MS -- COMMAND [ARGS...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const double settle = std::atof(argv[2]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "bench_first_frame: no display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);  // the window may go while it is grabbed
  for (int i = 0; i < runs; ++i) std::printf("%.1f\n", one_run(d, argv + 4, settle));
  XCloseDisplay(d);
  return 0;
}
