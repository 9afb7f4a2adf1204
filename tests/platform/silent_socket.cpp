// A sound server that hangs: listens on a Unix socket, accepts every
// connection and never answers, until it is ended.
//   silent_socket PATH
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2 || std::strlen(argv[1]) >= sizeof(sockaddr_un::sun_path)) {
    std::fprintf(stderr, "usage: silent_socket PATH (shorter than %zu bytes)\n",
                 sizeof(sockaddr_un::sun_path));
    return 2;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, argv[1]);
  ::unlink(argv[1]);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
    std::perror("silent_socket");
    return 1;
  }
  std::vector<int> held;  // kept open, never read
  for (;;) {
    const int c = ::accept(fd, nullptr, nullptr);
    if (c >= 0) held.push_back(c);
  }
}
