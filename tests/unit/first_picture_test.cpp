// The browser edition's page draws the program's first picture from a copy
// of it (web/first-picture.deflate) while the program's code is still to be
// compiled: the copy must be that picture, pixel for pixel. After a change
// of the first screen, tools/update-golden.sh writes it again.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/deflate.h"
#include "support/session.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The copy's contents: the 16 colours as the canvas takes them (R, G, B,
// A), then the picture's colour index for each pixel, row by row.
Bytes first_picture() {
  const testing_support::SessionResult r = testing_support::run_session("");  // to the first key wait
  EXPECT_EQ(r.status, 3);
  Bytes out;
  for (int c = 0; c < 16; ++c) {
    const console::Rgb rgb = console::palette(c);
    out.insert(out.end(), {rgb.r, rgb.g, rgb.b, 255});
  }
  out.insert(out.end(), r.frame.pixels.begin(), r.frame.pixels.end());
  return out;
}

Bytes inflate_raw(const Bytes& in, size_t size) {
  Bytes out(size + 1);
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  z.next_in = const_cast<Bytes::value_type*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  EXPECT_EQ(status, Z_STREAM_END);
  return out;
}

}  // namespace

TEST(FirstPicture, ThePagesCopyIsTheProgramsFirstPicture) {
  const std::string path = std::string(TAVIMO_SOURCE_DIR) + "/web/first-picture.deflate";
  const Bytes picture = first_picture();
  if (const char* update = std::getenv("TAVIMO_UPDATE_FIRST_PICTURE"); update && *update) {
    const Bytes deflated = testing_support::deflate_raw(picture);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(deflated.data()), static_cast<std::streamsize>(deflated.size()));
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const Bytes copy = inflate_raw(Bytes(std::istreambuf_iterator<char>(in), {}), picture.size());
  EXPECT_TRUE(copy == picture) << path << " is not the program's first picture: run tools/update-golden.sh";
}
