#include "common/standard_output.h"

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
