#pragma once
// Standard output as a stream with a large buffer of its own: the rows reach the file or
// pipe in a few big writes instead of one or more a row.

#include <ostream>
#include <streambuf>
#include <vector>

namespace lodestar::survey {

/// A stream buffer writing to a file descriptor it does not own.
class FdOutputBuffer : public std::streambuf {
 public:
  /// Bytes kept before they are written.
  static constexpr std::size_t kSize = 1 << 20;
  /// A buffer writing to FD.
  explicit FdOutputBuffer(int fd);
  /// Writes what is left.
  ~FdOutputBuffer() override;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();
  int fd_;
  std::vector<char> buffer_;
};

/// An output stream over a file descriptor (1 for standard output).
class FdOutput : public std::ostream {
 public:
  /// A stream writing to FD.
  explicit FdOutput(int fd) : std::ostream(nullptr), buffer_(fd) { rdbuf(&buffer_); }

 private:
  FdOutputBuffer buffer_;
};

}  // namespace lodestar::survey
