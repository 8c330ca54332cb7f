// The source reader: bytes to characters, line ends to END_OF_LINE_MARK.

#include "analyzer/scanner/source_reader.h"

#include "common/failure.h"

namespace lodestar {

namespace {

constexpr int kEndOfStream = std::char_traits<char>::eof();
constexpr int kEndOfFileByte = 0x1a;

bool ends_file(int c) { return c == kEndOfStream || c == kEndOfFileByte; }

}  // namespace

SourceReader::SourceReader(std::istream& file) : buf_(file.rdbuf()), ended_(buf_ == nullptr) {}

// Everything below a blank, and the bytes above 127. The printable characters never get here.
char SourceReader::control_character(int c) {
  for (;;) {
    if (ends_file(c)) {
      ended_ = true;
      return END_OF_FILE_MARK;
    }
    switch (c) {
      case '\r':
        c = buf_->sbumpc();
        continue;
      case '\n':
        return line_end();
      case '\f':
        // The rest of the line is dropped unread, but it is still part of the file.
        do {
          c = buf_->sbumpc();
          if (c > 127) raise_failure(FailureKind::CONSTRAINT_ERROR, "byte above 127 in the source file");
        } while (c != '\n' && !ends_file(c));
        if (c == '\n') return line_end();
        continue;
      default:
        if (c > 127) raise_failure(FailureKind::CONSTRAINT_ERROR, "byte above 127 in the source file");
        return static_cast<char>(c);
    }
  }
}

// A line terminator has just been read. It is the end of the file when nothing but carriage
// returns (never delivered) and an end-of-file byte follow.
char SourceReader::line_end() {
  int next = buf_->sgetc();
  while (next == '\r') {
    buf_->sbumpc();
    next = buf_->sgetc();
  }
  if (ends_file(next)) {
    ended_ = true;
    return END_OF_FILE_MARK;
  }
  return END_OF_LINE_MARK;
}

}  // namespace lodestar
