#include "common/number_images.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/failure.h"

namespace lodestar {

namespace {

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

}  // namespace

std::string integer_image(int value, int width) {
  std::string image(static_cast<std::size_t>(std::max(width, kIntegerImageDigits)), ' ');
  image.resize(static_cast<std::size_t>(write_integer_image(image.data(), value, width) - image.data()));
  return image;
}

char* write_integer_image(char* place, int value, int width) {
  std::array<char, kIntegerImageDigits> digits;
  char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const auto count = static_cast<int>(end - digits.data());
  if (count < width) place = std::fill_n(place, width - count, ' ');
  return std::copy(digits.data(), end, place);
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
  std::string filled(kDotFillWidth, '.');
  write_dot_fill(filled.data(), label, length);
  return filled;
}

char* write_dot_fill(char* place, std::string_view label, int length) {
  if (length < 0 || length > kDotFillWidth || length > static_cast<int>(label.size())) {
    raise_failure(FailureKind::CONSTRAINT_ERROR, "dot-fill length " + std::to_string(length));
  }
  place = std::copy_n(label.data(), length, place);
  return std::fill_n(place, kDotFillWidth - length, '.');
}

}  // namespace lodestar
