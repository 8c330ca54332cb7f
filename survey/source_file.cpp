#include "survey/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <istream>
#include <optional>
#include <streambuf>
#include <string_view>
#include <vector>

#include "survey/path_open.h"

namespace lodestar::survey {

namespace {

/// An open file descriptor, closed when it goes.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : fd_(open_path(path, O_RDONLY | O_NOCTTY)) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

/// Reads all of FD, SIZE_HINT bytes by its status, into BUFFER, at most kWholeFileLimit
/// bytes: the bytes read, or nothing when there are more, or on an error. BUFFER only grows,
/// so that it is not cleared again for every file.
std::optional<std::string_view> read_whole(int fd, std::size_t size_hint, std::string& buffer) {
  if (buffer.size() <= size_hint) buffer.resize(std::min(size_hint, kWholeFileLimit) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == buffer.size()) {
      if (buffer.size() > kWholeFileLimit) return std::nullopt;
      buffer.resize(std::min(buffer.size() * 2, kWholeFileLimit + 1));
    }
    const ssize_t n = read(fd, buffer.data() + filled, buffer.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
    if (filled == size_hint && size_hint > 0) break;  // all the file holds, without a read more
  }
  return std::string_view(buffer.data(), filled);
}

/// The bytes of an open file descriptor as a stream buffer, read block by block.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    ssize_t n = 0;
    do n = read(fd_, block_.data(), block_.size());
    while (n < 0 && errno == EINTR);
    if (n <= 0) return traits_type::eof();
    setg(block_.data(), block_.data(), block_.data() + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  int fd_;
  std::vector<char> block_ = std::vector<char>(1 << 16);
};

}  // namespace

// The file is opened once: a pipe gives its bytes to one reader only, and a pipe without a
// writer would hold a second open for ever.
AnalysisResult analyse_source(const std::string& path, std::string& buffer, const AnalysisOptions& options) {
  const OpenFile file(path);
  struct stat status {};
  // What cannot be opened or looked at, and a directory, get the engine's own failure.
  if (file.fd() < 0 || fstat(file.fd(), &status) != 0 || S_ISDIR(status.st_mode)) return analyse_file(path, options);
  if (S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) <= kWholeFileLimit) {
    if (const std::optional<std::string_view> bytes = read_whole(file.fd(), static_cast<std::size_t>(status.st_size), buffer))
      return analyse_bytes(*bytes, path, options);
    // It grew past the limit while being read: read on from where the whole read stopped.
    if (lseek(file.fd(), 0, SEEK_SET) != 0) return analyse_file(path, options);
  }
  DescriptorBuffer bytes(file.fd());
  std::istream source(&bytes);
  return analyse(source, path, options);
}

}  // namespace lodestar::survey
