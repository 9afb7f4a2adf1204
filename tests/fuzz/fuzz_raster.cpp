// libFuzzer: the rasteriser with arbitrary single-precision coordinates.
#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "console/raster/raster.h"

// Cuts the input into records of five raw floats and one operation byte and draws them on a canvas
// kept between calls. The byte selects shape, colour and flag; NaN and infinity pass through
// unfiltered, and a leftover shorter than a record is ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static console::raster::Pixels px(console::WIDTH * console::HEIGHT, 15);
  float f[5];
  while (size >= sizeof f + 1) {
    std::memcpy(f, data, sizeof f);
    const int op = data[sizeof f];
    data += sizeof f + 1;
    size -= sizeof f + 1;
    switch (op % 4) {
      case 0:
        console::raster::line(px, f[0], f[1], f[2], f[3], op, op & 8);
        break;
      case 1:
        console::raster::box(px, f[0], f[1], f[2], f[3], op, op & 8);
        break;
      case 2:
        console::raster::disc(px, f[0], f[1], f[4], op);
        break;
      default:
        console::raster::point(px, f[0], f[1], op);
        break;
    }
  }
  return 0;
}
