// The source reader: bytes to characters, line ends to END_OF_LINE_MARK.

#include "analyzer/scanner/source_reader.h"

#include <algorithm>
#include <cstring>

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

// The block holds what is kept of the previous block, a block read from the file, and
// after them the pad bytes. It is written only where bytes are read into it and where the
// pad bytes follow them, so a short file leaves most of it untouched.
SourceReader::SourceReader(std::istream& file, std::size_t block_size)
    : buf_(file.rdbuf()),
      block_size_(block_size == 0 ? 1 : block_size),
      block_(std::make_unique_for_overwrite<char[]>(block_size_ + 3 * static_cast<std::size_t>(kWindow))),
      block_capacity_(block_size_ + 3 * static_cast<std::size_t>(kWindow)),
      in_block_(true) {
  begin_ = cursor_ = limit_ = block_.get();
  std::memset(block_.get(), kPadByte, static_cast<std::size_t>(kWindow));
}

SourceReader::SourceReader(std::string_view bytes)
    : begin_(bytes.data()), cursor_(bytes.data()), limit_(bytes.data() + bytes.size()) {}

// The bytes from P to the limit move to the block's start, the file's next bytes follow them
// until the block is full or the file ends, and the pad bytes follow those. The cursor is
// then the byte that was at P.
void SourceReader::take_bytes_from(const char* p) {
  const std::size_t kept = static_cast<std::size_t>(limit_ - p);
  if (!in_block_) {
    // Bytes in memory: the last few are copied once, so that pad bytes can follow them.
    block_capacity_ = kept + static_cast<std::size_t>(kWindow);
    block_ = std::make_unique_for_overwrite<char[]>(block_capacity_);
    in_block_ = true;
  }
  char* const data = block_.get();
  if (kept != 0) std::memmove(data, p, kept);
  std::size_t size = kept;
  const std::size_t capacity = block_capacity_ - static_cast<std::size_t>(kWindow);
  while (buf_ != nullptr && size < capacity) {
    const std::streamsize n =
        buf_->sgetn(data + size, static_cast<std::streamsize>(std::min(block_size_, capacity - size)));
    if (n <= 0) buf_ = nullptr;  // the file has ended: nothing more to read
    else size += static_cast<std::size_t>(n);
  }
  std::memset(data + size, kPadByte, static_cast<std::size_t>(kWindow));
  begin_ = cursor_ = data;
  limit_ = data + size;
}

const char* SourceReader::fill_window(const char* p) {
  // Nothing to do while a window lies ahead, nor once the rest of the source lies in the
  // block with the pad bytes after it.
  const bool rest_in_block = in_block_ && buf_ == nullptr;
  if (limit_ - p < kWindow && !rest_in_block) take_bytes_from(p);
  else cursor_ = p;
  return cursor_;
}

void SourceReader::release() {
  buf_ = nullptr;
  block_.reset();
  block_capacity_ = 0;
  in_block_ = false;
  begin_ = cursor_ = limit_ = nullptr;
  ended_ = true;
}

// Reading one character at a time: the block is used up, and one more block is read from
// the file.
bool SourceReader::refill() {
  if (ended_ || !in_block_ || buf_ == nullptr) return false;
  const std::streamsize n = buf_->sgetn(block_.get(), static_cast<std::streamsize>(block_size_));
  if (n <= 0) {
    buf_ = nullptr;
    return false;
  }
  begin_ = cursor_ = block_.get();
  limit_ = cursor_ + n;
  std::memset(block_.get() + n, kPadByte, static_cast<std::size_t>(kWindow));
  return true;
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
