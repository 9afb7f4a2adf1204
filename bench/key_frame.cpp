// Key to frame, measured from outside the way a person sees it: starts a
// program on the X display, lets it settle, then presses keys as real key
// presses (XTest) and watches the window until its picture changes.
//
//   bench_key_frame KEYS SETTLE_MS -- COMMAND [ARGS...]
//
// The keys alternate Right and Left, so each one changes the picture of a
// program that answers them. Prints one time in milliseconds per key: from
// just before the key is sent to the first grab that shows a new picture.
#include <X11/keysym.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "x_watch.h"

namespace {

using namespace bench;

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
  watch_maps(d);
  pid_t pid;
  const Window w = spawn_mapped(d, argv + 4, pid);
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
  stop(pid);
  XCloseDisplay(d);
  return 0;
}
