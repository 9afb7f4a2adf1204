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

std::string json_quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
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
