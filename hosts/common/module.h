// Parts of the program that link heavy libraries (the window's SDL and X11)
// are shared modules, opened only when they are needed, so that the
// headless runner never loads those libraries.
#pragma once

#include <string>

namespace hosts {

// Opens the module NAME (the file NAME.so) from beside the executable, as
// in a build folder, or from the installed lib/tavimo folder next to the
// executable's bin. Returns null and sets `error` to one line when none
// opens, and `missing` (when given) to whether no file of it was found. A
// module stays open for the rest of the process.
void* open_module(const std::string& name, std::string& error, bool* missing = nullptr);

// The address of `symbol` in an open module, or null with `error` set.
void* module_symbol(void* module, const char* symbol, std::string& error);

// The same for a function, cast to its type.
template <typename F>
F module_function(void* module, const char* symbol, std::string& error) {
  return reinterpret_cast<F>(module_symbol(module, symbol, error));
}

}  // namespace hosts
