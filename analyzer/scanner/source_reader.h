#pragma once
// The source reader: the file as a stream of characters with line-end and end-of-file marks.

#include <cstddef>
#include <istream>
#include <vector>

#include "common/numbers.h"

namespace lodestar {

/// Stands for the end of a source line.
inline constexpr char END_OF_LINE_MARK = '\x04';
/// Stands for the end of the source file.
inline constexpr char END_OF_FILE_MARK = '\x1a';

/// Bytes the reader takes from the file's streambuf at a time.
inline constexpr std::size_t kReadBlockSize = 64 * 1024;

/// Delivers the characters of one source file; keeps the line counter.
///
/// LF and CR LF end a line; a CR is dropped wherever it stands; a form feed ends its line
/// and the rest of that line is skipped. A 16#1A# byte that is the file's last byte is not
/// delivered; any other is delivered as END_OF_FILE_MARK, on the line where it stands, and
/// nothing after it is read. The terminator of the last line gives no END_OF_LINE_MARK. Lines may have any length: the file is read in
/// blocks through its streambuf and handed out one character at a time.
class SourceReader {
 public:
  /// A reader of FILE, positioned at its start, with the line counter at 1; BLOCK_SIZE bytes
  /// are read at a time.
  explicit SourceReader(std::istream& file, std::size_t block_size = kReadBlockSize);
  /// The next character: END_OF_LINE_MARK at a line end, END_OF_FILE_MARK at and after the
  /// end. A byte above 127 raises CONSTRAINT_ERROR.
  char read_character() {
    if (cursor_ != limit_ && is_plain(*cursor_)) return *cursor_++;
    return read_other();
  }
  /// True for the bytes delivered exactly as read: blank .. 16#7F#.
  static bool is_plain(char c) { return static_cast<unsigned char>(c) - 0x20u <= 0x5fu; }
  /// The unread bytes of the current block: while they are plain, they are the next
  /// characters read_character() would deliver, so a caller may take them directly.
  const char* cursor() const { return cursor_; }
  /// The end of the current block.
  const char* limit() const { return limit_; }
  /// Marks the bytes before P (between cursor() and limit()) as read.
  void set_cursor(const char* p) { cursor_ = p; }
  /// LINE_COUNTER: the line the scanner is in (1 at the start).
  int line_counter() const { return line_counter_.value(); }
  /// Adds one to the line counter; past 32767 raises NUMERIC_ERROR.
  void count_line() { ++line_counter_; }
  /// Sets the line counter back to 1 (a new token stream).
  void reset_line_counter() { line_counter_ = 1; }

 private:
  char read_other();
  char line_end();
  char end_of_file();
  int next_byte();
  int peek_byte();
  bool refill();

  std::streambuf* buf_;
  std::vector<char> block_;
  const char* cursor_ = nullptr;
  const char* limit_ = nullptr;
  Counter16 line_counter_{1};
  bool ended_ = false;
};

}  // namespace lodestar
