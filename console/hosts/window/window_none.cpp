// Stands in for the window where the build has no window backend.
#include "console/hosts/common/backends.h"

namespace console {

std::unique_ptr<Backend> make_window_backend(const WindowConfig&, std::string& error) {
  error = "this build has no window";
  return nullptr;
}

}  // namespace console
