// The source reader: bytes to characters, line ends to END_OF_LINE_MARK.

#include "analyzer/scanner/source_reader.h"

#include "common/failure.h"

namespace lodestar {

namespace {

constexpr int kEndOfStream = -1;
constexpr int kEndOfFileByte = 0x1a;

bool ends_file(int c) { return c == kEndOfStream || c == kEndOfFileByte; }

[[noreturn]] void byte_above_127() {
  raise_failure(FailureKind::CONSTRAINT_ERROR, "byte above 127 in the source file");
}

}  // namespace

SourceReader::SourceReader(std::istream& file, std::size_t block_size)
    : buf_(file.rdbuf()), block_(block_size == 0 ? 1 : block_size), ended_(buf_ == nullptr) {}

bool SourceReader::refill() {
  if (ended_) return false;
  const std::streamsize n = buf_->sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
  cursor_ = block_.data();
  limit_ = cursor_ + (n > 0 ? n : 0);
  return n > 0;
}

int SourceReader::next_byte() {
  if (cursor_ == limit_ && !refill()) return kEndOfStream;
  return static_cast<unsigned char>(*cursor_++);
}

int SourceReader::peek_byte() {
  if (cursor_ == limit_ && !refill()) return kEndOfStream;
  return static_cast<unsigned char>(*cursor_);
}

// Nothing after the end is read or delivered, not even what is left of the block.
char SourceReader::end_of_file() {
  ended_ = true;
  cursor_ = limit_;
  return END_OF_FILE_MARK;
}

// Everything that is not a plain character: control characters, bytes above 127, the end
// of a block and the end of the file.
char SourceReader::read_other() {
  // The commonest case: a line feed and a plain character after it in the block.
  if (limit_ - cursor_ >= 2 && cursor_[0] == '\n' && is_plain(cursor_[1])) {
    ++cursor_;
    return END_OF_LINE_MARK;
  }
  if (ended_) return END_OF_FILE_MARK;
  int c = next_byte();
  for (;;) {
    if (ends_file(c)) return end_of_file();
    switch (c) {
      case '\r':
        c = next_byte();
        continue;
      case '\n':
        return line_end();
      case '\f':
        // The rest of the line is dropped unread, but it is still part of the file: a
        // 16#1A# byte in it is dropped with it.
        do {
          c = next_byte();
          if (c > 127) byte_above_127();
        } while (c != '\n' && c != kEndOfStream);
        continue;
      default:
        if (c > 127) byte_above_127();
        return static_cast<char>(c);
    }
  }
}

// A line terminator has just been read. It is the end of the file when nothing but carriage
// returns (never delivered) follow, and perhaps a 16#1A# byte that is the file's last byte.
// A 16#1A# byte with anything after it stands on a line of its own: the line end is
// delivered, then the byte, which ends the file there.
char SourceReader::line_end() {
  int next = peek_byte();
  while (next == '\r') {
    ++cursor_;
    next = peek_byte();
  }
  if (next == kEndOfStream) return end_of_file();
  if (next == kEndOfFileByte) {
    ++cursor_;
    const bool last_byte = peek_byte() == kEndOfStream;
    end_of_file();
    if (last_byte) return END_OF_FILE_MARK;
  }
  return END_OF_LINE_MARK;
}

}  // namespace lodestar
