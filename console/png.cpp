// PNG of the frame as what it is, a picture of 16 colours: a 4-bit palette
// image, its rows deflated by zlib. An RGB image of the same picture holds
// six times the bytes and takes ten times as long to compress.
#include <dlfcn.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "console/console.h"

namespace console {

namespace {

// zlib, loaded the first time a PNG is made: a run that makes none, and
// every window's start, go without it. Empty when it cannot be loaded.
struct Zlib {
  decltype(&::crc32) crc32 = nullptr;
  decltype(&::deflateInit2_) deflate_init2 = nullptr;
  decltype(&::deflateTune) deflate_tune = nullptr;
  decltype(&::deflateBound) deflate_bound = nullptr;
  decltype(&::deflate) deflate = nullptr;
  decltype(&::deflateEnd) deflate_end = nullptr;
  bool loaded() const {
    return crc32 && deflate_init2 && deflate_tune && deflate_bound && deflate && deflate_end;
  }
};

template <class F>
void find(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(::dlsym(lib, name));
}

const Zlib& zlib() {
  static const Zlib z = [] {
    Zlib z;
    if (void* lib = ::dlopen("libz.so.1", RTLD_LAZY | RTLD_LOCAL)) {
      find(lib, "crc32", z.crc32);
      find(lib, "deflateInit2_", z.deflate_init2);
      find(lib, "deflateTune", z.deflate_tune);
      find(lib, "deflateBound", z.deflate_bound);
      find(lib, "deflate", z.deflate);
      find(lib, "deflateEnd", z.deflate_end);
    }
    return z;
  }();
  return z;
}

// Two pixels a byte, the left one in the high half.
constexpr int ROW_BYTES = WIDTH / 2;

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// A chunk: length, type, data, and the CRC of type and data.
void put_chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, size_t size) {
  put_u32(out, static_cast<std::uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  const uLong crc = zlib().crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

// The rows as PNG wants them: each a filter byte (0, none: filters do not
// help an image of few colours) and its packed pixels.
std::vector<std::uint8_t> packed_rows(const Frame& frame) {
  std::vector<std::uint8_t> raw(static_cast<size_t>(HEIGHT) * (ROW_BYTES + 1));
  std::uint8_t* o = raw.data();
  const std::uint8_t* p = frame.pixels.data();
  for (int y = 0; y < HEIGHT; ++y) {
    *o++ = 0;
    for (int x = 0; x < ROW_BYTES; ++x, p += 2)
      *o++ = static_cast<std::uint8_t>(((p[0] & 15) << 4) | (p[1] & 15));
  }
  return raw;
}

// zlib's level 6, with a longer search for matches (320 steps, not 128)
// that is cut short once a match of 4 bytes is found: the dotted lines of a
// diagram repeat at distances the default search gives up on. A diagram
// then takes 2 to 3 ms and under 8 KB; level 9 is 10 % smaller in five
// times the time.
bool deflate_rows(const std::vector<std::uint8_t>& raw, std::vector<std::uint8_t>& data) {
  const Zlib& lib = zlib();
  if (!lib.loaded()) return false;
  z_stream z{};
  // deflateInit2, which is zlib's macro for this call.
  if (lib.deflate_init2(&z, 6, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY, ZLIB_VERSION,
                        static_cast<int>(sizeof(z_stream))) != Z_OK)
    return false;
  lib.deflate_tune(&z, 4, 32, 128, 320);
  data.resize(lib.deflate_bound(&z, static_cast<uLong>(raw.size())));
  z.next_in = const_cast<Bytef*>(raw.data());
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = data.data();
  z.avail_out = static_cast<uInt>(data.size());
  const int status = lib.deflate(&z, Z_FINISH);
  data.resize(z.total_out);
  lib.deflate_end(&z);
  return status == Z_STREAM_END;
}

}  // namespace

std::vector<std::uint8_t> encode_png(const Frame& frame) {
  std::vector<std::uint8_t> data;
  if (!deflate_rows(packed_rows(frame), data)) return {};

  std::vector<std::uint8_t> out;
  out.reserve(data.size() + 160);
  static const std::uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.insert(out.end(), SIGNATURE, SIGNATURE + sizeof SIGNATURE);

  std::vector<std::uint8_t> header;
  put_u32(header, WIDTH);
  put_u32(header, HEIGHT);
  // Bit depth 4, colour type 3 (palette); deflate, adaptive filters, no
  // interlace.
  header.insert(header.end(), {4, 3, 0, 0, 0});
  put_chunk(out, "IHDR", header.data(), header.size());

  std::uint8_t colours[DRAW_COLORS * 3];
  for (int c = 0; c < DRAW_COLORS; ++c) {
    const Rgb rgb = palette(c, frame.shades);
    colours[c * 3] = rgb.r;
    colours[c * 3 + 1] = rgb.g;
    colours[c * 3 + 2] = rgb.b;
  }
  put_chunk(out, "PLTE", colours, sizeof colours);
  put_chunk(out, "IDAT", data.data(), data.size());
  put_chunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace console
