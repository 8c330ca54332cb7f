#include "common/console.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

/// Adds one unit in the last place to the decimal digit string DIGITS (carries may make it
/// one digit longer).
void increment_digits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

/// The digits of MAGNITUDE (a float's value) times 10**FRACTION_DIGITS, rounded half away
/// from zero, at least FRACTION_DIGITS + 1 of them; empty when the product is too large. A
/// float is at most 24 bits times a power of two and 10**12 is 5**12 (28 bits) times one, so
/// for up to 12 digits the product is an exact double, and its whole part and the fraction
/// after it come out exact too.
std::string scaled_digits(double magnitude, int fraction_digits) {
  static constexpr std::array<double, 13> kPowersOfTen = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5, 1e6,
                                                         1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
  if (fraction_digits >= static_cast<int>(kPowersOfTen.size())) return {};
  const double scaled = magnitude * kPowersOfTen[static_cast<std::size_t>(fraction_digits)];
  if (scaled >= 0x1p63) return {};
  const double whole = std::floor(scaled);
  std::uint64_t n = static_cast<std::uint64_t>(whole);
  if (scaled - whole >= 0.5) ++n;
  std::string digits = std::to_string(n);
  const std::size_t wanted = static_cast<std::size_t>(fraction_digits) + 1;
  if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
  return digits;
}

/// The same digits for any magnitude, from the exact decimal expansion of the float's binary
/// value: every float is a multiple of 2**-149, so 160 fraction digits hold it unrounded.
std::string exact_digits(double magnitude, int fraction_digits) {
  std::vector<char> buffer(64 + 160);
  std::snprintf(buffer.data(), buffer.size(), "%.160f", magnitude);
  const std::string exact(buffer.data());
  const std::size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(fraction_digits));
  const char next = exact[point + 1 + static_cast<std::size_t>(fraction_digits)];
  // Half away from zero: the digits are those of the magnitude, so a first dropped digit of
  // 5 or more (an exact tie included) rounds the magnitude up.
  if (next >= '5') increment_digits(digits);
  return digits;
}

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

  std::ifstream file(name);
  if (!file.is_open()) {
    // Gone since the inspection: still a missing file.
    if (fs::status(fs::path(name), error).type() == fs::file_type::not_found) return missing();
    raise_failure(FailureKind::USE_ERROR, "cannot open " + name);
  }
  file.close();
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
// Images and strings

std::string integer_image(int value, int width) {
  std::string image = std::to_string(value);
  if (static_cast<int>(image.size()) < width) image.insert(0, static_cast<std::size_t>(width) - image.size(), ' ');
  return image;
}

std::string real_image(float value, int fore, int aft, int exp) {
  (void)exp;  // every caller passes 0: no exponent part
  if (!std::isfinite(value)) raise_failure(FailureKind::CONSTRAINT_ERROR, "real outside the 32-bit range");
  const int fraction_digits = std::max(aft, 1);

  const double magnitude = std::fabs(static_cast<double>(value));
  std::string digits = scaled_digits(magnitude, fraction_digits);
  if (digits.empty()) digits = exact_digits(magnitude, fraction_digits);

  const std::size_t integer_digits = digits.size() - static_cast<std::size_t>(fraction_digits);
  std::string image = value < 0.0f ? "-" : "";
  image += digits.substr(0, integer_digits);
  image += '.';
  image += digits.substr(integer_digits);
  const int integer_width = static_cast<int>(integer_digits) + (value < 0.0f ? 1 : 0);
  if (integer_width < fore) image.insert(0, static_cast<std::size_t>(fore - integer_width), ' ');
  return image;
}

std::string dot_fill(std::string_view label, int length) {
  if (length < 0 || length > kDotFillWidth || length > static_cast<int>(label.size())) {
    raise_failure(FailureKind::CONSTRAINT_ERROR, "dot-fill length " + std::to_string(length));
  }
  std::string filled(label.substr(0, static_cast<std::size_t>(length)));
  filled.resize(kDotFillWidth, '.');
  return filled;
}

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
