// A small PNG writer: indexed colour, zlib stored blocks. Enough for
// hardcopies and screenshots, with no library behind it.
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"

namespace console {

namespace {

std::uint32_t crc_table_entry(std::uint32_t c) {
  for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
  return c;
}

struct CrcTable {
  std::uint32_t v[256];
  CrcTable() {
    for (std::uint32_t i = 0; i < 256; ++i) v[i] = crc_table_entry(i);
  }
};

std::uint32_t crc(const std::uint8_t* p, size_t n, std::uint32_t c = 0xffffffffu) {
  static const CrcTable crc_table;
  const std::uint32_t* table = crc_table.v;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
  return c;
}

void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  put32(out, crc(body.data(), body.size()) ^ 0xffffffffu);
}

}  // namespace

std::vector<std::uint8_t> encode_png(const Frame& frame) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> ihdr;
  put32(ihdr, WIDTH);
  put32(ihdr, HEIGHT);
  ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // 8 bits, palette
  chunk(out, "IHDR", ihdr);
  std::vector<std::uint8_t> plte;
  for (int c = 0; c < DRAW_COLORS; ++c) {
    const Rgb rgb = palette(c);
    plte.insert(plte.end(), {rgb.r, rgb.g, rgb.b});
  }
  chunk(out, "PLTE", plte);

  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<size_t>(HEIGHT) * (WIDTH + 1));
  for (int y = 0; y < HEIGHT; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), frame.pixels.begin() + y * WIDTH, frame.pixels.begin() + (y + 1) * WIDTH);
  }
  std::vector<std::uint8_t> z = {0x78, 0x01};
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  for (size_t pos = 0; pos < raw.size();) {
    const size_t len = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    const bool last = pos + len == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(len & 0xff));
    z.push_back(static_cast<std::uint8_t>(len >> 8));
    z.push_back(static_cast<std::uint8_t>(~len & 0xff));
    z.push_back(static_cast<std::uint8_t>((~len >> 8) & 0xff));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + len));
    pos += len;
  }
  put32(z, (b << 16) | a);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace console
