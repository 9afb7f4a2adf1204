// Key to frame, measured from outside the way a person sees it: starts a
// program on the X display, lets it settle, then presses keys as real key
// presses (XTest) and watches the window until its picture changes.
//
//   bench_key_frame KEYS SETTLE_MS -- COMMAND [ARGS...]
//
// The keys alternate Right and Left, so each one changes the picture of a
// program that answers them. Prints one time in milliseconds per key: from
// just before the key is sent to the first grab that shows a new picture.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// XTest from the library xdotool uses, so no development package is needed.
using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: bench_key_frame KEYS SETTLE_MS -- COMMAND [ARGS...]\n");
    return 2;
  }
  const int keys = std::atoi(argv[1]);
  const double settle_ms = std::atof(argv[2]);
  void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
  const auto fake_key = xtst ? reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
  Display* d = XOpenDisplay(nullptr);
  if (!d || !fake_key) {
    std::fprintf(stderr, "bench_key_frame: %s\n", d ? "no libXtst.so.6" : "no display");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, True);
  pid_t pid;
  if (posix_spawnp(&pid, argv[4], nullptr, nullptr, argv + 4, environ) != 0) {
    std::perror("spawn");
    return 1;
  }
  Window w = 0;
  while (!w) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify && pid_of(d, e.xmap.window, pid)) w = e.xmap.window;
  }
  usleep(static_cast<useconds_t>(settle_ms * 1000));
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  usleep(100000);
  const KeyCode right = XKeysymToKeycode(d, XK_Right), left = XKeysymToKeycode(d, XK_Left);
  for (int k = 0; k < keys; ++k) {
    const std::uint64_t before = grab(d, w);
    const KeyCode code = k % 2 ? left : right;
    const double t0 = now_ms();
    fake_key(d, code, True, 0);
    fake_key(d, code, False, 0);
    XFlush(d);
    double t = -1;
    while (now_ms() - t0 < 1000) {
      const std::uint64_t h = grab(d, w);
      if (h != before && h != 0) {
        t = now_ms() - t0;
        break;
      }
    }
    std::printf("%.2f\n", t);
    std::fflush(stdout);
    usleep(50000);  // the next key after the frame has settled
  }
  kill(pid, SIGTERM);
  int status;
  waitpid(pid, &status, 0);
  XCloseDisplay(d);
  return 0;
}
