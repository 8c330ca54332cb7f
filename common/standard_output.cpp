#include "common/standard_output.h"

#include <sys/uio.h>

#include <cerrno>
#include <system_error>

namespace lodestar {

StandardOutput::Buffer::Buffer(int descriptor, std::size_t size)
    : descriptor_(descriptor), size_(size == 0 ? 1 : size), bytes_(std::make_unique_for_overwrite<char[]>(size_)) {
  setp(bytes_.get(), bytes_.get() + size_);
}

// Writes the buffered bytes, a part at a time if the descriptor takes only part. After a
// failure the bytes are dropped: they cannot be delivered, and nothing is tried again.
bool StandardOutput::Buffer::drain() {
  const char* next = pbase();
  const char* const end = pptr();
  while (error_ == 0 && next < end) {
    const ssize_t written = ::write(descriptor_, next, static_cast<std::size_t>(end - next));
    if (written >= 0) {
      next += written;
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  setp(bytes_.get(), bytes_.get() + size_);
  return error_ == 0;
}

// The buffered bytes, then PIECE, in one gathered write (as many as it takes when the
// descriptor takes only part); the buffer is empty afterwards. As drain, nothing is tried
// after a failure.
bool StandardOutput::Buffer::write_straight(const char* piece, std::size_t count) {
  iovec parts[2] = {{pbase(), static_cast<std::size_t>(pptr() - pbase())}, {const_cast<char*>(piece), count}};
  iovec* next = parts[0].iov_len == 0 ? parts + 1 : parts;
  iovec* const end = parts + 2;
  while (error_ == 0 && next < end) {
    ssize_t written = ::writev(descriptor_, next, static_cast<int>(end - next));
    if (written < 0) {
      if (errno != EINTR) error_ = errno;
      continue;
    }
    for (; next < end && static_cast<std::size_t>(written) >= next->iov_len; ++next) written -= static_cast<ssize_t>(next->iov_len);
    if (next < end) {
      next->iov_base = static_cast<char*>(next->iov_base) + written;
      next->iov_len -= static_cast<std::size_t>(written);
    }
  }
  setp(bytes_.get(), bytes_.get() + size_);
  return error_ == 0;
}

std::streamsize StandardOutput::Buffer::xsputn(const char* piece, std::streamsize count) {
  if (held_ || static_cast<std::size_t>(count) < kStraightBytes) return std::streambuf::xsputn(piece, count);
  return write_straight(piece, static_cast<std::size_t>(count)) ? count : 0;
}

StandardOutput::Buffer::int_type StandardOutput::Buffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int StandardOutput::Buffer::sync() { return (held_ ? error_ == 0 : drain()) ? 0 : -1; }

StandardOutput::StandardOutput(int descriptor, std::size_t buffer_size)
    : buffer_(descriptor, buffer_size), stream_(&buffer_) {}

StandardOutput::~StandardOutput() { flush(); }

bool StandardOutput::flush() {
  stream_.flush();
  if (!buffer_.write_out()) stream_.setstate(std::ios::badbit);
  return !stream_.fail() && buffer_.error() == 0;
}

int finish_output(std::string_view program, StandardOutput& output, std::ostream& errors, int status) {
  if (output.flush()) return status;
  errors << program << ": write error";
  if (output.error() != 0) errors << ": " << std::generic_category().message(output.error());
  errors << '\n';
  errors.flush();
  return 1;
}

}  // namespace lodestar
