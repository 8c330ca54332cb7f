#pragma once
// Standard output as a buffered stream that remembers why a write to it failed, so that a
// program can end with "PROGRAM: write error: REASON" instead of reporting success.

#include <unistd.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace lodestar {

/// A buffered output stream on a file descriptor (standard output unless told otherwise).
/// A write that fails sets the stream bad and keeps the system's reason; nothing more is
/// written after it.
class StandardOutput {
 public:
  /// Bytes kept before they are written, unless told otherwise.
  static constexpr std::size_t kBufferSize = 8192;
  /// A piece written at once of at least this many bytes (a row of a report, say) is not
  /// copied into the buffer: it goes straight to the descriptor, after the bytes buffered,
  /// in one write; unless flushes are held, when the bytes go out only as the buffer fills.
  static constexpr std::size_t kStraightBytes = 4096;
  /// A stream writing to DESCRIPTOR, which stays open after the stream is gone, in writes of
  /// up to BUFFER_SIZE bytes.
  explicit StandardOutput(int descriptor = STDOUT_FILENO, std::size_t buffer_size = kBufferSize);
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;
  /// Flushes what is still buffered.
  ~StandardOutput();

  /// The stream to write to.
  std::ostream& stream() { return stream_; }
  /// From now on a flush of the stream writes nothing: the bytes go out as the buffer fills
  /// and at flush(). For a screen that nobody reads while the program waits for its input.
  void hold_flushes() { buffer_.hold(); }
  /// Flushes, also when flushes are held; true when everything written so far has reached
  /// the descriptor.
  bool flush();
  /// The errno of the first write that failed; 0 while none has.
  int error() const { return buffer_.error(); }

 private:
  class Buffer : public std::streambuf {
   public:
    Buffer(int descriptor, std::size_t size);
    int error() const { return error_; }
    void hold() { held_ = true; }
    bool write_out() { return drain(); }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* piece, std::streamsize count) override;
    int sync() override;

   private:
    bool drain();
    bool write_straight(const char* piece, std::size_t count);
    int descriptor_;
    int error_ = 0;
    bool held_ = false;
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;  // not cleared: a large buffer costs only the pages written
  };

  Buffer buffer_;
  std::ostream stream_;
};

/// The end of a program's run: flushes OUTPUT and, when any of it could not be written,
/// writes "PROGRAM: write error: REASON" and a line end to ERRORS and returns 1; otherwise
/// returns STATUS.
int finish_output(std::string_view program, StandardOutput& output, std::ostream& errors, int status);

}  // namespace lodestar
