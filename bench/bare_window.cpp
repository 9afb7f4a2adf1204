// Floor of the start-up benchmark: the least an SDL2 program does to show a
// window (hidden until its renderer exists, as tavimo does), one white
// frame, then sleeping until it is closed.
//
//   bench_bare_window [software|default]
//
// "software" draws with SDL's software renderer, as tavimo does where no
// GPU draws (and, as tavimo, keeps SDL from emulating the window's surface
// with OpenGL); "default" takes SDL's first renderer, OpenGL here.
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
  const bool software = argc > 1 && std::strcmp(argv[1], "software") == 0;
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960, SDL_WINDOW_HIDDEN);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0);
  if (!renderer) return 1;
  SDL_ShowWindow(window);
  SDL_Event e;
  for (;;) {
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (!SDL_WaitEvent(&e) || e.type == SDL_QUIT) break;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
