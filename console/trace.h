// The trace: one JSON line per console operation, for tests and tools.
#pragma once

#include <cstdio>
#include <string>

namespace console {

class Trace {
 public:
  explicit Trace(const std::string& path);
  ~Trace();
  bool ok() const { return file_ != nullptr; }
  // Closes the file; false when a line could not be written (a full disk).
  bool close();
  // Starts a line with its "op"; add fields, then end().
  Trace& op(const char* name);
  Trace& field(const char* key, int v);
  Trace& field(const char* key, float v);
  Trace& field(const char* key, bool v);
  Trace& field(const char* key, const std::string& v);
  Trace& null_field(const char* key);
  void end();

 private:
  std::FILE* file_;
  std::string line_;
};

std::string json_quote(const std::string& s);

}  // namespace console
