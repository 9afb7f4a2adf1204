// libFuzzer: the key-script reader of --keys and --keys-file.
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/backends.h"

// Feeds raw bytes to the key-script readers and traps unless decoding yields no more keys than
// bytes or gives an error text, and file reading yields one key per byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> keys;
  std::string error;
  if (hosts::decode_key_escapes(text, keys, error)) {
    if (keys.size() > text.size()) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  if (hosts::keys_from_file_bytes(text).size() != size) __builtin_trap();
  return 0;
}
