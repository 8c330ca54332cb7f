#include "survey/path_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace lodestar::survey {

namespace {

/// Closes FD unless it stands for the working folder, keeping errno.
void close_folder(int fd) {
  if (fd == AT_FDCWD) return;
  const int error = errno;
  close(fd);
  errno = error;
}

}  // namespace

int open_path(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd >= 0 || errno != ENAMETOOLONG) return fd;
  int folder = AT_FDCWD;
  std::size_t from = 0;
  if (path.front() == '/') {
    folder = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return -1;
    from = 1;
  }
  for (;;) {
    const std::string rest = path.substr(from);
    if (rest.size() < PATH_MAX) {
      const int opened = openat(folder, rest.c_str(), flags | O_CLOEXEC);
      close_folder(folder);
      return opened;
    }
    // The longest run of whole names that the system takes in one piece.
    const std::size_t cut = rest.rfind('/', PATH_MAX - 2);
    if (cut == std::string::npos || cut == 0) {
      close_folder(folder);
      errno = ENAMETOOLONG;
      return -1;
    }
    const int next = openat(folder, rest.substr(0, cut).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    close_folder(folder);
    if (next < 0) return -1;
    folder = next;
    from += cut + 1;
  }
}

}  // namespace lodestar::survey
