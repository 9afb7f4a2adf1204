// What the X benchmarks share: a clock, a grab of a window's pixels, and a
// program spawned and followed until its window is mapped.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace bench {

inline double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The window's pixels folded into one number; 0 when it cannot be read.
inline std::uint64_t grab(Display* d, Window w) {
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

inline bool pid_of(Display* d, Window w, pid_t pid) {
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

// The window may go while it is grabbed.
inline int ignore_errors(Display*, XErrorEvent*) { return 0; }

// Windows mapped from now on are reported; call before the spawn, so no map
// is missed.
inline void watch_maps(Display* d) {
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, True);
}

// Spawns argv (after watch_maps) and waits for the window it maps; ends the
// benchmark when it cannot be spawned.
inline Window spawn_mapped(Display* d, char** argv, pid_t& pid) {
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
  return w;
}

inline void stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status;
  waitpid(pid, &status, 0);
}

}  // namespace bench
