#include "hosts/common/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace hosts {

namespace {

// Where the running executable lies; "" when the system does not say.
std::string executable_dir() {
  std::vector<char> buf(PATH_MAX);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "";
  std::string path(buf.data(), static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

void* open_module(const std::string& name, std::string& error, bool* missing) {
  const std::string dir = executable_dir();
  const std::string file = name + ".so";
  // Beside the executable first (a build folder), then the installed
  // place: <prefix>/bin/tavimo finds <prefix>/lib/tavimo/NAME.so.
  const std::vector<std::string> places = {dir + "/" + file, dir + "/../lib/tavimo/" + file};
  std::string first_failure;
  for (const std::string& path : places) {
    if (::access(path.c_str(), F_OK) != 0) continue;
    // RTLD_LOCAL: the module's libraries stay its own. A module is linked
    // with -z now, so a symbol of its own missing shows here, not as a
    // crash later; the libraries it brings bind as they are used (as they
    // would in a program linked with them), not all of them at once.
    if (void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL)) return handle;
    if (first_failure.empty()) first_failure = ::dlerror();
  }
  if (missing) *missing = first_failure.empty();
  if (!first_failure.empty())
    error = "cannot load " + file + ": " + first_failure;
  else
    error = "the module " + file + " is missing (looked in " + dir + " and " + dir + "/../lib/tavimo)";
  return nullptr;
}

void* module_symbol(void* module, const char* symbol, std::string& error) {
  ::dlerror();
  void* address = ::dlsym(module, symbol);
  if (!address) {
    const char* why = ::dlerror();
    error = std::string("no ") + symbol + " in the module" + (why ? std::string(": ") + why : "");
  }
  return address;
}

}  // namespace hosts
