// Stands in for the window where the build has no window backend.
#include "hosts/common/backends.h"

namespace hosts {

std::unique_ptr<console::Backend> make_window_backend(const WindowConfig&, std::string& error) {
  error = "this build has no window";
  return nullptr;
}

}  // namespace hosts
