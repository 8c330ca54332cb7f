#pragma once
// The 16-bit and 32-bit number rules of the system, as types.

#include <cstdint>

#include "common/failure.h"

namespace lodestar {

/// Largest value of a 16-bit signed integer.
inline constexpr int kInt16Max = 32767;
/// Smallest value of a 16-bit signed integer.
inline constexpr int kInt16Min = -32768;

/// A 16-bit signed counter: any result past 32767 (or below -32768) raises NUMERIC_ERROR.
class Counter16 {
 public:
  constexpr Counter16() = default;
  /// A counter holding VALUE (must already be in range).
  constexpr explicit Counter16(int value) : value_(static_cast<std::int16_t>(value)) {}
  /// The value.
  constexpr int value() const { return value_; }
  constexpr operator int() const { return value_; }
  /// Adds N with the overflow check.
  void add(int n) {
    const int result = static_cast<int>(value_) + n;
    if (result > kInt16Max || result < kInt16Min) raise_failure(FailureKind::NUMERIC_ERROR, "16-bit overflow");
    value_ = static_cast<std::int16_t>(result);
  }
  /// Adds 1 with the overflow check.
  Counter16& operator++() {
    add(1);
    return *this;
  }
  /// Subtracts 1 with the overflow check.
  Counter16& operator--() {
    add(-1);
    return *this;
  }
  /// Sets the value (must already be in range).
  Counter16& operator=(int value) {
    value_ = static_cast<std::int16_t>(value);
    return *this;
  }

 private:
  std::int16_t value_ = 0;
};

/// Stores a value as a 32-bit float, the way every real assignment of the system does.
inline float store32(double value) { return static_cast<float>(value); }

}  // namespace lodestar
