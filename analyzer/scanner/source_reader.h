#pragma once
// The source reader: the file as a stream of characters with line-end and end-of-file marks.

#include <istream>

#include "common/numbers.h"

namespace lodestar {

/// Stands for the end of a source line.
inline constexpr char END_OF_LINE_MARK = '\x04';
/// Stands for the end of the source file.
inline constexpr char END_OF_FILE_MARK = '\x1a';

/// Delivers the characters of one source file; keeps the line counter.
///
/// LF and CR LF end a line; a CR is dropped wherever it stands; a form feed ends its line
/// and the rest of that line is skipped; a 16#1A# byte ends the file. The terminator of the
/// last line gives no END_OF_LINE_MARK. The file is read through its streambuf, one byte at
/// a time, with no line buffer.
class SourceReader {
 public:
  /// A reader of FILE, positioned at its start, with the line counter at 1.
  explicit SourceReader(std::istream& file);
  /// The next character: END_OF_LINE_MARK at a line end, END_OF_FILE_MARK at and after the
  /// end. A byte above 127 raises CONSTRAINT_ERROR.
  char read_character() {
    if (ended_) return END_OF_FILE_MARK;
    const int c = buf_->sbumpc();
    if (c >= ' ' && c <= 0x7f) return static_cast<char>(c);
    return control_character(c);
  }
  /// LINE_COUNTER: the line the scanner is in (1 at the start).
  int line_counter() const { return line_counter_.value(); }
  /// Adds one to the line counter; past 32767 raises NUMERIC_ERROR.
  void count_line() { ++line_counter_; }
  /// Sets the line counter back to 1 (a new token stream).
  void reset_line_counter() { line_counter_ = 1; }

 private:
  char control_character(int c);
  char line_end();
  std::streambuf* buf_;
  Counter16 line_counter_{1};
  bool ended_ = false;
};

}  // namespace lodestar
