#include "survey/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace lodestar::survey {

namespace {

/// An open file descriptor, closed when it goes.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

/// Reads all of FD into BUFFER, at most LIMIT bytes; false when there is more, or on an error.
bool read_whole(int fd, std::size_t size_hint, std::string& buffer) {
  buffer.resize(std::min(size_hint, kWholeFileLimit) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == buffer.size()) {
      if (buffer.size() > kWholeFileLimit) return false;
      buffer.resize(std::min(buffer.size() * 2, kWholeFileLimit + 1));
    }
    const ssize_t n = read(fd, buffer.data() + filled, buffer.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
    if (filled == size_hint && size_hint > 0) break;  // all the file holds, without a read more
  }
  buffer.resize(filled);
  return true;
}

}  // namespace

AnalysisResult analyse_source(const std::string& path, std::string& buffer, const AnalysisOptions& options) {
  {
    const OpenFile file(path);
    struct stat status {};
    if (file.fd() >= 0 && fstat(file.fd(), &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::size_t>(status.st_size) <= kWholeFileLimit &&
        read_whole(file.fd(), static_cast<std::size_t>(status.st_size), buffer))
      return analyse_bytes(buffer, path, options);
  }
  return analyse_file(path, options);
}

}  // namespace lodestar::survey
