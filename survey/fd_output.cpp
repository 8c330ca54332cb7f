/*
 * Gathers what a stream writes in one fixed buffer and passes it to write() when the buffer fills,
 * on a flush and at destruction. Each of these goes through drain, which leaves the buffer empty
 * whether or not the write succeeded.
 */
#include "survey/fd_output.h"

#include <unistd.h>

#include <cerrno>

namespace lodestar::survey {

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd), buffer_(kSize) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() { drain(); }

// Writes the buffered bytes, all of them; false on an error (the bytes are then dropped).
bool FdOutputBuffer::drain() {
  const char* next = pbase();
  while (next < pptr()) {
    const ssize_t n = write(fd_, next, static_cast<std::size_t>(pptr() - next));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      setp(buffer_.data(), buffer_.data() + buffer_.size());
      return false;
    }
    // write may take only part of what it was offered, so the loop resumes at the first byte not
    // yet taken.
    next += n;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return true;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int FdOutputBuffer::sync() { return drain() ? 0 : -1; }

}  // namespace lodestar::survey
