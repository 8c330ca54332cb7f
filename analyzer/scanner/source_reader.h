#pragma once
// The source reader: the file as a stream of characters with line-end and end-of-file marks.

#include <cstddef>
#include <istream>
#include <memory>
#include <string_view>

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
/// nothing after it is read. The terminator of the last line gives no END_OF_LINE_MARK.
///
/// The bytes lie in one block: the caller's own bytes, or a buffer the file is read into a
/// block at a time, which keeps the unread rest of the previous block in front of the next
/// one. Lines may have any length. A scanner may look at the bytes in place, between
/// cursor() and limit(); fill_window() makes sure that a whole token lies there, or that
/// the bytes after limit() read as kPadByte, which is no character of a source.
class SourceReader {
 public:
  /// Bytes that a token, with the characters the scanner looks at after it, never exceeds.
  static constexpr std::ptrdiff_t kWindow = 512;
  /// What the bytes after the last one read as: above 127, so never a character.
  static constexpr char kPadByte = '\x80';

  /// A reader of FILE, positioned at its start, with the line counter at 1; BLOCK_SIZE bytes
  /// are read at a time.
  explicit SourceReader(std::istream& file, std::size_t block_size = kReadBlockSize);
  /// A reader of BYTES, which are read in place and must outlive the reader.
  explicit SourceReader(std::string_view bytes);
  SourceReader(const SourceReader&) = delete;
  SourceReader& operator=(const SourceReader&) = delete;

  /// READ_CHARACTER: the next character, END_OF_LINE_MARK at a line end, END_OF_FILE_MARK at
  /// and after the end. A byte above 127 raises CONSTRAINT_ERROR.
  char read_character() {
    if (cursor_ != limit_ && is_plain(*cursor_)) return *cursor_++;
    return read_other();
  }
  /// True for the bytes delivered exactly as read: blank .. 16#7F#.
  static bool is_plain(char c) { return static_cast<unsigned char>(c) - 0x20u <= 0x5fu; }

  /// True once a read has met the end of the file (every later read gives END_OF_FILE_MARK).
  bool ended() const { return ended_; }
  /// The next unread byte.
  const char* cursor() const { return cursor_; }
  /// Marks the bytes before P (between the block's start and limit()) as read.
  void set_cursor(const char* p) { cursor_ = p; }
  /// The end of the bytes now in the block.
  const char* limit() const { return limit_; }
  /// The start of the block: the bytes before cursor() down to here are still in place.
  const char* block_start() const { return begin_; }
  /// Makes the block hold at least kWindow bytes from P on, or else the rest of the source
  /// followed by kWindow pad bytes; returns where the byte at P now lies, which becomes the
  /// cursor. P lies between the block's start and limit(); the bytes before it are given up.
  const char* fill_window(const char* p);

  /// Gives up the block once nothing more is to be read: the memory goes back for what the
  /// analysis builds next. Every read after it finds the end of the file.
  void release();

  /// LINE_COUNTER: the line the scanner is in (1 at the start).
  int line_counter() const { return line_counter_.value(); }
  /// Adds one to the line counter; past 32767 raises NUMERIC_ERROR.
  void count_line() { ++line_counter_; }
  /// Adds N to the line counter; past 32767 raises NUMERIC_ERROR.
  void count_lines(int n) { line_counter_.add(n); }
  /// Sets the line counter back to 1 (a new token stream).
  void reset_line_counter() { line_counter_ = 1; }

 private:
  char read_other();
  char line_end();
  char end_of_file();
  int next_byte();
  int peek_byte();
  bool refill();
  void take_bytes_from(const char* p);

  std::streambuf* buf_ = nullptr;  // the file; null for bytes in memory and at its end
  std::size_t block_size_ = kReadBlockSize;
  std::unique_ptr<char[]> block_;  // the file's bytes, then kWindow pad bytes
  std::size_t block_capacity_ = 0;
  const char* begin_ = nullptr;
  const char* cursor_ = nullptr;
  const char* limit_ = nullptr;
  bool in_block_ = false;          // the bytes lie in block_, padded
  Counter16 line_counter_{1};
  bool ended_ = false;
};

}  // namespace lodestar
