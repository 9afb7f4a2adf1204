// The X11 side of the SDL window, kept apart because the X headers define
// names (Window, None, Bool) that clash with ordinary code.
#pragma once

#include <SDL.h>

namespace hosts {

// Watches the X window under `window` (if the window is an X window):
// another program destroying it, or the display going away, become an
// ordinary close instead of Xlib ending the process with status 1.
void watch_x11_window(SDL_Window* window);
// From here on the program is ending: an X error then (a request on a
// window the server has just let go) no longer ends it with status 1.
void x11_closing();
// True when the window is an X window watched here.
bool x11_in_use();
// True once the watched X window is gone.
bool x11_window_gone();
// Looks at an SDL_SYSWMEVENT; notes a destroy of the watched window.
void x11_note_event(const SDL_Event& event);
// True when a window manager serves the display of `window` (it announces
// itself with _NET_SUPPORTING_WM_CHECK on the root window), or when the
// window is no X window.
bool x11_window_manager(SDL_Window* window);
// True when the X server of `window` offers direct rendering (DRI3 or
// DRI2), without which OpenGL is a software rasteriser in any case.
bool x11_direct_rendering(SDL_Window* window);

}  // namespace hosts
