#include "hosts/window/window_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace hosts {

namespace {

// Xlib's error handlers are process-wide and take no user data, so what
// they learn is kept for the process: there is only ever one window.
std::atomic<unsigned long> watched{0};
std::atomic<bool> gone{false};
std::atomic<bool> closing{false};
std::atomic<Display*> watched_display{nullptr};
XErrorHandler previous = nullptr;

int on_error(Display* display, XErrorEvent* e) {
  if (closing.load()) return 0;
  const unsigned long id = watched.load();
  if (id != 0 && e->resourceid == id && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
    gone = true;  // destroyed behind our back; the waits end the program
    return 0;
  }
  return previous ? previous(display, e) : 0;
}

// Xlib ends the process after this returns; with the display gone the
// window is closed, and a closed window ends the program with status 0.
int on_io_error(Display*) { _exit(0); }

}  // namespace

void watch_x11_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  watched_display = info.info.x11.display;
  previous = XSetErrorHandler(on_error);
  XSetIOErrorHandler(on_io_error);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void x11_closing() { closing = true; }

bool x11_in_use() { return watched_display.load() != nullptr; }

bool x11_window_gone() { return gone.load(); }

void x11_note_event(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == watched.load()) gone = true;
}

bool x11_window_manager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* d = info.info.x11.display;
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;  // never set on this server
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &after, &data) == Success &&
                     type == XA_WINDOW && items == 1;
  if (data) XFree(data);
  return found;
}

bool x11_direct_rendering(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  int opcode = 0, event = 0, error = 0;
  Display* d = info.info.x11.display;
  return XQueryExtension(d, "DRI3", &opcode, &event, &error) ||
         XQueryExtension(d, "DRI2", &opcode, &event, &error);
}

}  // namespace hosts
