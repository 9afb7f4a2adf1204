// Baseline for key to frame: the least an SDL2 window does to answer a
// key, a new colour presented at once, at the size tavimo shows at scale 1.
#include <SDL.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("keys", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_HIDDEN);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return 1;
  SDL_ShowWindow(window);
  SDL_Event e;
  int shade = 255;
  for (;;) {
    SDL_SetRenderDrawColor(renderer, shade, shade, shade, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (!SDL_WaitEvent(&e) || e.type == SDL_QUIT) break;
    if (e.type == SDL_KEYDOWN) shade = 255 - shade;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
