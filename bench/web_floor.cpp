// Floor for the browser edition's start: the least an Emscripten program
// does to show a 640 x 480 picture of colour indices on a canvas and answer
// a key with a new one, as tavimo shows its frames: the picture converted
// through the palette into RGBA in the program's memory and handed to the
// canvas with putImageData. Built by bench/web.sh with the site's emcc,
// loaded by bench/floor.html.
#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int width = 640, height = 480;

EM_JS(void, show_picture, (const std::uint8_t* rgba, int w, int h), {
  const canvas = document.getElementById("screen");
  canvas.getContext("2d", {alpha : false})
      .putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), 0, 0);
});

struct Screen {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(width * height);
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(width * height * 4);
  std::uint32_t palette[16];
  int picture = 0;

  Screen() {
    for (int c = 0; c < 16; ++c)
      palette[c] = 0xff000000u | (std::uint32_t(255 - c * 16) << 16) | (std::uint32_t(c * 16) << 8) | 255u;
  }

  // Bands of the 16 colours, shifted by one at each key.
  void draw() {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels[y * width + x] = std::uint8_t((x / 40 + y / 30 + picture) & 15);
    for (int i = 0; i < width * height; ++i) {
      const std::uint32_t c = palette[pixels[i]];
      rgba[i * 4] = std::uint8_t(c);
      rgba[i * 4 + 1] = std::uint8_t(c >> 8);
      rgba[i * 4 + 2] = std::uint8_t(c >> 16);
      rgba[i * 4 + 3] = 255;
    }
    show_picture(rgba.data(), width, height);
  }
};

EM_BOOL answer(int, const EmscriptenKeyboardEvent*, void* screen) {
  auto& s = *static_cast<Screen*>(screen);
  ++s.picture;
  s.draw();
  return EM_TRUE;
}

}  // namespace

int main() {
  // Lives as long as the page: the runtime stays after main returns.
  auto* screen = new Screen;
  screen->draw();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, screen, EM_TRUE, answer);
  return 0;
}
