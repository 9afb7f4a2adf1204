// The high-contrast shades, measured as the screen shows them: each colour
// role's pixel through the PNG the headless runner writes, its contrast
// with the white background by the WCAG formula of relative luminance.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "console/console.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

struct Role {
  const char* what;
  int color;      // drawing colour
  float minimum;  // 4.5 for text, 3 for lines and markers
};

// Text colours 0..6 show as drawing colours 0, 3, 5, ... 13.
const Role ROLES[] = {
    {"black text, axes", 0, 4.5f},
    {"blue text, new curves", 3, 4.5f},
    {"red text, IS curve", 5, 4.5f},
    {"purple text, saving", 7, 4.5f},
    {"green text, LM curve, first traced paths", 9, 4.5f},
    {"cyan text, second traced paths", 11, 4.5f},
    {"yellow text", 13, 4.5f},
    {"gray: the first investment function", 1, 3.0f},
    {"dark blue", 2, 3.0f},
    {"dark red", 4, 3.0f},
    {"dark purple", 6, 3.0f},
    {"dark green", 8, 3.0f},
    {"dark cyan", 10, 3.0f},
    {"dark yellow", 12, 3.0f},
    {"dark white: the reference", 14, 3.0f},
};

// The roles a student tells apart on one picture.
const int TOLD_APART[] = {0, 1, 3, 5, 7, 9, 11, 14};

struct Pixel {
  float r, g, b;
};

// One pixel of each drawing colour in a row, written and read back as PNG.
std::vector<Pixel> shown(console::Palette shades) {
  console::Frame frame;
  frame.shades = shades;
  for (int c = 0; c < console::DRAW_COLORS; ++c)
    frame.pixels[static_cast<size_t>(c)] = static_cast<std::uint8_t>(c);
  const std::vector<std::uint8_t> png = console::encode_png(frame);
  int w = 0, h = 0, n = 0;
  unsigned char* rgb = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 3);
  EXPECT_NE(rgb, nullptr);
  std::vector<Pixel> out;
  for (int c = 0; rgb && c < console::DRAW_COLORS; ++c)
    out.push_back({float(rgb[c * 3]), float(rgb[c * 3 + 1]), float(rgb[c * 3 + 2])});
  stbi_image_free(rgb);
  return out;
}

float linear(float channel) {
  const float v = channel / 255.0f;
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float luminance(const Pixel& p) {
  const float r = 0.2126f * linear(p.r), g = 0.7152f * linear(p.g), b = 0.0722f * linear(p.b);
  return r + g + b;
}

float contrast(const Pixel& a, const Pixel& b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::fmax(la, lb) + 0.05f) / (std::fmin(la, lb) + 0.05f);
}

TEST(HighContrast, EveryRoleStandsOutFromTheWhite) {
  const std::vector<Pixel> px = shown(console::Palette::HIGH_CONTRAST);
  ASSERT_EQ(px.size(), size_t(console::DRAW_COLORS));
  const Pixel white = px[15];
  EXPECT_EQ(luminance(white), 1.0f);
  for (const Role& role : ROLES) {
    const float ratio = contrast(px[static_cast<size_t>(role.color)], white);
    EXPECT_GE(ratio, role.minimum) << role.what << " (colour " << role.color << ") at " << ratio << ":1";
  }
}

// Each role keeps a colour of its own: no two of them nearly the same.
TEST(HighContrast, RolesStayDistinct) {
  const std::vector<Pixel> px = shown(console::Palette::HIGH_CONTRAST);
  ASSERT_EQ(px.size(), size_t(console::DRAW_COLORS));
  for (int a : TOLD_APART)
    for (int b : TOLD_APART) {
      if (a >= b) continue;
      const Pixel p = px[static_cast<size_t>(a)], q = px[static_cast<size_t>(b)];
      const float dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
      const float sum = dr * dr + dg * dg + db * db;
      EXPECT_GE(std::sqrt(sum), 80.0f) << "colours " << a << " and " << b;
    }
}

}  // namespace
