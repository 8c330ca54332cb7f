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
class SourceReader {
 public:
  /// A reader of FILE, positioned at its start, with the line counter at 1.
  explicit SourceReader(std::istream& file);
  /// The next character: END_OF_LINE_MARK at a line end, END_OF_FILE_MARK at and after the
  /// end. A byte above 127 raises CONSTRAINT_ERROR.
  char read_character();
  /// LINE_COUNTER: the line the scanner is in (1 at the start).
  int line_counter() const { return line_counter_.value(); }
  /// Adds one to the line counter; past 32767 raises NUMERIC_ERROR.
  void count_line() { ++line_counter_; }
  /// Sets the line counter back to 1 (a new token stream).
  void reset_line_counter() { line_counter_ = 1; }

 private:
  std::streambuf* buf_;
  Counter16 line_counter_{1};
  bool ended_ = false;
};

}  // namespace lodestar
