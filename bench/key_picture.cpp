// Baseline for key to pixel: the least an SDL2 program does to show a new
// 640 x 480 picture of colour indices the way tavimo shows it where there
// is no GPU: each key flips between two pictures, converted through the
// palette into a streaming texture, copied by SDL's software renderer and
// presented at once.
#include <SDL.h>

#include <cstdint>
#include <vector>

int main(int, char**) {
  // Software drawing throughout, as tavimo without a GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("keys", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_HIDDEN);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  if (!texture) return 1;
  Uint32 lut[16];
  for (int c = 0; c < 16; ++c) lut[c] = 0xff000000u | (Uint32(c * 16) << 16) | (Uint32(255 - c * 16) << 8);
  std::vector<std::uint8_t> pixels(640 * 480);
  SDL_ShowWindow(window);
  SDL_Event e;
  int picture = 0;
  for (;;) {
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<std::uint8_t>((i / 640 + picture) & 15);
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &out, &pitch) == 0) {
      for (int y = 0; y < 480; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < 640; ++x) row[x] = lut[pixels[static_cast<size_t>(y) * 640 + x] & 15];
      }
      SDL_UnlockTexture(texture);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (!SDL_WaitEvent(&e) || e.type == SDL_QUIT) break;
    if (e.type == SDL_KEYDOWN) picture ^= 1;
  }
  SDL_Quit();
  return 0;
}
