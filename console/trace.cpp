#include "console/trace.h"

#include <cmath>
#include <cstdio>

namespace console {

Trace::Trace(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

Trace::~Trace() { close(); }

bool Trace::close() {
  if (!file_) return true;
  const bool failed = std::ferror(file_) != 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return !failed && closed;
}

Trace& Trace::op(const char* name) {
  line_ = "{\"op\":";
  line_ += json_quote(name);
  return *this;
}

Trace& Trace::field(const char* key, int v) {
  line_ += ",\"" + std::string(key) + "\":" + std::to_string(v);
  return *this;
}

// Nine significant digits restore any float exactly; JSON has no infinity
// or NaN, so those are written as null.
Trace& Trace::field(const char* key, float v) {
  char buf[32];
  if (std::isfinite(v))
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  else
    std::snprintf(buf, sizeof buf, "null");
  line_ += ",\"" + std::string(key) + "\":" + buf;
  return *this;
}

Trace& Trace::field(const char* key, bool v) {
  line_ += ",\"" + std::string(key) + "\":" + (v ? "true" : "false");
  return *this;
}

Trace& Trace::field(const char* key, const std::string& v) {
  line_ += ",\"" + std::string(key) + "\":" + json_quote(v);
  return *this;
}

Trace& Trace::null_field(const char* key) {
  line_ += ",\"" + std::string(key) + "\":null";
  return *this;
}

void Trace::end() {
  line_ += "}\n";
  if (file_) std::fputs(line_.c_str(), file_);
}

namespace {
// Length of the well-formed UTF-8 sequence at s[i], or 0 when there is none.
size_t utf8_length(const std::string& s, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xbf;  // the range of the second byte
  if (c >= 0xc2 && c <= 0xdf) {
    n = 2;
  } else if (c >= 0xe0 && c <= 0xef) {  // no overlong forms, no surrogates
    n = 3;
    if (c == 0xe0) lo = 0xa0;
    if (c == 0xed) hi = 0x9f;
  } else if (c >= 0xf0 && c <= 0xf4) {  // no overlong forms, nothing past U+10FFFF
    n = 4;
    if (c == 0xf0) lo = 0x90;
    if (c == 0xf4) hi = 0x8f;
  }
  if (n == 0 || i + n > s.size() || at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (size_t k = i + 2; k < i + n; ++k)
    if (at(k) < 0x80 || at(k) > 0xbf) return 0;
  return n;
}
}  // namespace

// Text that is UTF-8 (a folder's name) stands as it is; a byte that is not
// (a key from a keys file is one byte, whatever its value) is written as
// the character of that number, so every trace line stays UTF-8.
std::string json_quote(const std::string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const size_t n = utf8_length(s, i);
      if (n > 0) {
        out.append(s, i, n);
        i += n - 1;
      } else {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      }
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\r' || c == '\n' || c == '\b' || c == '\t') {
      out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : c == '\b' ? "\\b" : "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace console
