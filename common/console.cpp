#include "common/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/numbers.h"

namespace lodestar {

namespace {

using Traits = std::istream::traits_type;

/// Line and page ends: skipped by the pause and before a number.
bool is_line_end(int c) { return c == '\n' || c == '\r' || c == '\f'; }

/// Blanks and tabs.
bool is_blank(int c) { return c == ' ' || c == '\t'; }

bool is_digit(int c) { return c >= '0' && c <= '9'; }

/// Writes S to OUT as operator<< would (nothing once OUT has failed; a short write sets it
/// bad), straight into its buffer: the console writes many short pieces.
void append(std::ostream& out, std::string_view s) {
  if (!out.good()) return;
  const auto n = static_cast<std::streamsize>(s.size());
  if (out.rdbuf()->sputn(s.data(), n) != n) out.setstate(std::ios::badbit);
}

}  // namespace

Console::Console(std::istream& input, std::ostream& screen) : in_(input), screen_(screen) {}

// ---------------------------------------------------------------------------------------
// Writing

void Console::write(std::string_view s) {
  append(screen_, s);
  if (echo_ && report_ != nullptr) append(*report_, s);
}

void Console::put(std::string_view s) { write(s); }

void Console::put_line(std::string_view s) {
  write(s);
  write("\n");
}

void Console::new_line() { write("\n"); }

void Console::new_lines(int n) {
  for (int i = 0; i < n; ++i) new_line();
}

void Console::report_new_line() {
  if (echo_ && report_ != nullptr) *report_ << '\n';
}

void Console::report_new_lines(int n) {
  for (int i = 0; i < n; ++i) report_new_line();
}

void Console::put_integer(int value, int width) { write(integer_image(value, width)); }

void Console::put_real(float value, int fore, int aft, int exp) {
  // The image is complete before anything is written: an out-of-range value writes nothing.
  write(real_image(value, fore, aft, exp));
}

void Console::clear_screen() { screen_ << kClearScreen; }

void Console::screen_put(std::string_view s) { screen_ << s; }

// ---------------------------------------------------------------------------------------
// Reading

void Console::flush_report() {
  if (report_ == nullptr) return;
  report_->flush();
  if (report_->fail()) raise_failure(FailureKind::DEVICE_ERROR, "the report file could not be written");
}

void Console::flush_screen() {
  screen_.flush();
  if (screen_.fail()) throw ScreenLost();
}

// The report holds this screen's text before the program waits, so a run interrupted at a
// pause leaves a report of everything shown so far; a report that cannot be written ends
// the run here, before the pause line.
void Console::pause() {
  flush_report();
  screen_ << '\n' << kPauseLine << '\n';
  flush_screen();
  int c = in_.get();
  while (c != Traits::eof() && is_line_end(c)) c = in_.get();
  if (c == Traits::eof()) raise_failure(FailureKind::END_ERROR, "input ended at a pause");
  clear_screen();
}

int Console::get_integer() {
  flush_screen();
  int c = in_.peek();
  while (c != Traits::eof() && (is_blank(c) || is_line_end(c))) {
    in_.get();
    c = in_.peek();
  }
  if (c == Traits::eof()) raise_failure(FailureKind::END_ERROR, "input ended before a number");

  bool negative = false;
  if (c == '+' || c == '-') {
    negative = (c == '-');
    in_.get();
    c = in_.peek();
  }
  if (!is_digit(c)) raise_failure(FailureKind::DATA_ERROR, "no digits where a number was expected");

  // The magnitude stops growing once it is out of range, so a long digit string cannot
  // overflow; every digit is still read, so the whole number leaves the input.
  constexpr long kLimit = 32768;
  long magnitude = 0;
  while (is_digit(c)) {
    in_.get();
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (c - '0');
    c = in_.peek();
  }
  const long value = negative ? -magnitude : magnitude;
  if (value < kInt16Min || value > kInt16Max) {
    raise_failure(FailureKind::CONSTRAINT_ERROR, "number outside -32768 .. 32767");
  }
  return static_cast<int>(value);
}

bool Console::file_exists(const std::string& name) {
  namespace fs = std::filesystem;
  const auto missing = [this] {
    screen_ << kRetryMessage << '\n';
    return false;
  };
  // No file can have a name with a NUL in it; the system calls would see a shorter name.
  if (name.find('\0') != std::string::npos) return missing();

  std::error_code error;
  const fs::file_status status = fs::status(fs::path(name), error);
  if (status.type() == fs::file_type::not_found) return missing();
  if (error) raise_failure(FailureKind::USE_ERROR, "cannot inspect " + name + ": " + error.message());
  if (status.type() == fs::file_type::directory) raise_failure(FailureKind::USE_ERROR, name + " is a directory");

  // Opened for reading as a stream would open it, and closed again: no stream buffer is
  // needed for that.
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    // Gone since the inspection: still a missing file.
    if (fs::status(fs::path(name), error).type() == fs::file_type::not_found) return missing();
    raise_failure(FailureKind::USE_ERROR, "cannot open " + name);
  }
  ::close(descriptor);
  return true;
}

FileName Console::get_file_name(const std::string& tail_name, int last) {
  std::string typed;
  bool exists = false;
  if (last > 1) {
    typed = tail_name.substr(0, static_cast<std::size_t>(last));
    last = static_cast<int>(typed.size());
    if (last > 1) exists = file_exists(typed);
  }
  while (last < 2 || !exists) {
    screen_ << kFileNamePrompt;
    flush_screen();
    typed = read_name_line();
    last = static_cast<int>(typed.size());
    exists = last > 1 && file_exists(typed);
  }
  std::string lowered = typed;
  to_lower(lowered, last);
  return FileName{typed, lowered};
}

std::string Console::read_name_line() {
  std::string line;
  int c = in_.get();
  if (c == Traits::eof()) raise_failure(FailureKind::END_ERROR, "input ended at the file-name prompt");
  while (c != Traits::eof() && c != '\n') {
    if (c == '\r' && in_.peek() == '\n') {
      in_.get();
      break;
    }
    line.push_back(static_cast<char>(c));
    if (static_cast<int>(line.size()) == kFileNameCapacity) {
      // A full buffer ends the read; the rest of a longer line stays for the next read,
      // but the line end of a line that just fits is taken with it.
      if (in_.peek() == '\n') in_.get();
      break;
    }
    c = in_.get();
  }
  return line;
}

// ---------------------------------------------------------------------------------------
// Strings

void to_lower(std::string& s, int length) {
  if (length > static_cast<int>(s.size())) raise_failure(FailureKind::CONSTRAINT_ERROR, "to_lower past the string");
  to_lower(s.data(), length);
}

void to_lower(char* s, int length) {
  for (int i = 0; i < length; ++i) {
    if (s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<char>(s[i] + ('a' - 'A'));
  }
}

int index_of(char c, std::string_view s, int length) {
  for (int i = 0; i < length; ++i) {
    if (i >= static_cast<int>(s.size())) raise_failure(FailureKind::CONSTRAINT_ERROR, "index_of past the string");
    if (s[static_cast<std::size_t>(i)] == c) return i + 1;
  }
  return 0;
}

}  // namespace lodestar
