// The desktop window, loaded on demand: the SDL backend lives in the module
// tavimo-window.so, so that a headless run loads none of its libraries.
#include "hosts/common/backends.h"
#include "hosts/common/module.h"

namespace hosts {

// The console's names this host uses.
using console::Backend;

namespace {

[[noreturn]] void stop(int status) { throw console::Stop{status}; }

}  // namespace

std::unique_ptr<Backend> make_window_backend(const WindowConfig& config, std::string& error) {
  void* module = open_module("tavimo-window", error);
  if (!module) return nullptr;
  const auto open = module_function<WindowOpen>(module, WINDOW_OPEN_SYMBOL, error);
  if (!open) return nullptr;
  WindowConfig with_stop = config;
  with_stop.stop = stop;
  return std::unique_ptr<Backend>(open(with_stop, error));
}

}  // namespace hosts
