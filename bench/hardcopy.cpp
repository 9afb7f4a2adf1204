// A hardcopy's PNG: the program plays a key script headless and, at each
// hardcopy key, the picture is encoded again and again, by tavimo's encoder
// (a palette image through zlib) and by stb_image_write over RGB, the way
// the program wrote its PNGs before (the baseline).
//
//   bench_hardcopy KEYS...    (one script per argument, escapes as --keys)
//
// Prints a line per hardcopy: milliseconds (median of 41) and bytes,
// tavimo's then the baseline's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/modes.h"
#include "hosts/common/backends.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

std::vector<std::uint8_t> stb_rgb_png(const console::Frame& frame) {
  std::vector<std::uint8_t> rgb(frame.pixels.size() * 3);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    const console::Rgb p = console::palette(frame.pixels[i]);
    rgb[i * 3] = p.r, rgb[i * 3 + 1] = p.g, rgb[i * 3 + 2] = p.b;
  }
  std::vector<std::uint8_t> out;
  stbi_write_png_to_func(append, &out, console::WIDTH, console::HEIGHT, 3, rgb.data(), console::WIDTH * 3);
  return out;
}

template <typename Encode>
void time_encoder(const console::Frame& frame, Encode encode, double& ms, size_t& bytes) {
  std::vector<double> t;
  for (int i = 0; i < 41; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    bytes = encode(frame).size();
    t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::nth_element(t.begin(), t.begin() + 20, t.end());
  ms = t[20];
}

// The headless backend, but a hardcopy is timed instead of written.
class Timed : public console::Backend {
 public:
  explicit Timed(std::unique_ptr<console::Backend> inner) : inner_(std::move(inner)) {}
  void present(const console::Frame& f) override { inner_->present(f); }
  void wait_events(double deadline, bool until_key) override { inner_->wait_events(deadline, until_key); }
  std::string poll_key() override { return inner_->poll_key(); }
  bool keys_exhausted() const override { return inner_->keys_exhausted(); }
  double now() override { return inner_->now(); }
  std::string time_of_day() override { return inner_->time_of_day(); }
  void beep() override {}
  console::HardcopyResult hardcopy(const console::Picture& picture) override {
    double ms = 0, base_ms = 0;
    size_t bytes = 0, base_bytes = 0;
    time_encoder(picture.frame, console::encode_png, ms, bytes);
    time_encoder(picture.frame, stb_rgb_png, base_ms, base_bytes);
    std::printf("%.3f %zu %.3f %zu\n", ms, bytes, base_ms, base_bytes);
    return {};
  }

 private:
  std::unique_ptr<console::Backend> inner_;
};

}  // namespace

int main(int argc, char** argv) {
  for (int a = 1; a < argc; ++a) {
    hosts::HeadlessConfig config;
    config.clock = "10:30:15";
    std::string error;
    if (!hosts::decode_key_escapes(argv[a], config.keys, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    Timed backend(hosts::make_headless_backend(config));
    console::Options options;
    options.speed = 0;
    console::Console con(backend, options);
    try {
      app::program(con);
    } catch (const console::Stop&) {
    }
  }
  return 0;
}
