// PNG through stb_image_write: the frame as RGB, deflate-compressed.
#include <cstdint>
#include <vector>

#include "console/console.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace console {

namespace {
void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<std::uint8_t> encode_png(const Frame& frame) {
  std::vector<std::uint8_t> rgb(static_cast<size_t>(WIDTH) * HEIGHT * 3);
  Rgb lut[DRAW_COLORS];
  for (int c = 0; c < DRAW_COLORS; ++c) lut[c] = palette(c);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    const Rgb& p = lut[frame.pixels[i] & 15];
    rgb[i * 3] = p.r;
    rgb[i * 3 + 1] = p.g;
    rgb[i * 3 + 2] = p.b;
  }
  std::vector<std::uint8_t> out;
  out.reserve(16384);
  if (!stbi_write_png_to_func(append, &out, WIDTH, HEIGHT, 3, rgb.data(), WIDTH * 3)) out.clear();
  return out;
}

}  // namespace console
