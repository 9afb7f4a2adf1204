// Floor of the start-up benchmark: the least an SDL2 program does to show a
// window (hidden until it can draw, as tavimo does), one white frame, then
// sleeping until it is closed.
//
//   bench_bare_window [surface|software|default]
//
// "surface" draws straight into the window's own pixels, with no renderer,
// as tavimo does where no GPU draws; "software" with SDL's software
// renderer (both keep SDL from emulating the window's pixels with OpenGL);
// "default" takes SDL's first renderer, OpenGL here.
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "default";
  const bool surface = std::strcmp(mode, "surface") == 0;
  const bool software = std::strcmp(mode, "software") == 0;
  if (surface || software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960, SDL_WINDOW_HIDDEN);
  if (!window) return 1;
  SDL_Renderer* renderer = nullptr;
  if (surface) {
    if (!SDL_GetWindowSurface(window)) return 1;
  } else {
    renderer = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0);
    if (!renderer) return 1;
  }
  SDL_ShowWindow(window);
  SDL_Event e;
  for (;;) {
    if (surface) {
      SDL_Surface* pixels = SDL_GetWindowSurface(window);
      SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 255, 255, 255));
      SDL_UpdateWindowSurface(window);
    } else {
      SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
    if (!SDL_WaitEvent(&e) || e.type == SDL_QUIT) break;
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
