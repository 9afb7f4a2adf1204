// libFuzzer: typed text through the number parser, and every float through
// the number formats and pictures.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  float v = 0;
  if (console::parse_number(text, v) && !std::isfinite(v)) __builtin_trap();
  const float lead = console::number_from_text(text);
  if (!std::isfinite(lead)) __builtin_trap();
  if (size >= 4) {
    float f;
    std::memcpy(&f, data, 4);
    const std::string plain = console::format_number(f);
    if (plain.size() > 16 || plain.back() != ' ') __builtin_trap();
    // The rest of the input is a picture.
    const std::string picture = text.substr(4, 12);
    const std::string shown = console::format_picture(picture, f);
    if (shown.size() != picture.size()) __builtin_trap();
  }
  (void)console::mid(text, static_cast<int>(size % 7) - 1, static_cast<int>(size % 5));
  (void)console::round_cell(lead);
  return 0;
}
