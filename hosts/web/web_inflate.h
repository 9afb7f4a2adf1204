// Raw DEFLATE (RFC 1951) decoding for the browser edition: its page carries
// the program's WebAssembly deflated, as text, and a small module built from
// web_inflate.cpp inflates it before the program's code is compiled.
#pragma once

#include <cstdint>

namespace hosts {

// Inflates the raw DEFLATE stream `in` into `out`; returns the number of
// bytes inflated, or -1 when `in` is no valid stream, ends early or does not
// fit in `out`. Nothing is written past out + out_size.
int inflate_raw(const std::uint8_t* in, int in_size, std::uint8_t* out, int out_size);

}  // namespace hosts
