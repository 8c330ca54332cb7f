#pragma once
// Eight bytes at a time: a text read eight bytes in one go, and tests on all eight at once.
//
// A word holds the eight bytes with the first one lowest, whatever the machine's byte
// order. A test gives a word whose bytes are 16#80# where the byte passes and 0 where it
// fails.

#include <bit>
#include <cstdint>
#include <cstring>

namespace lodestar::byte_words {

/// One in every byte.
inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
/// The top bit of every byte.
inline constexpr std::uint64_t kHighBits = 0x80 * kEveryByte;

/// The eight bytes at P, the one at P lowest.
inline std::uint64_t load(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

/// The first N bytes of a word (N from 0 to 8): all bits set in them, none in the others.
constexpr std::uint64_t first_bytes(int n) { return n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1; }

/// The bytes of W7, each below 16#80#, that lie in LOW .. HIGH. No sum carries into the
/// next byte: a byte plus 16#80# - LOW reaches 16#80# exactly when it is LOW or more, and
/// one plus 16#7F# - HIGH exactly when it is above HIGH.
constexpr std::uint64_t bytes_in(std::uint64_t w7, unsigned low, unsigned high) {
  return (w7 + (0x80 - low) * kEveryByte) & ~(w7 + (0x7f - high) * kEveryByte) & kHighBits;
}

/// How many bytes, from the first, pass the test that gave PASSED (8: all of them).
constexpr int leading_passed(std::uint64_t passed) { return std::countr_zero(~passed & kHighBits) / 8; }

/// How many bytes of W, from the first, equal C (8: all of them).
constexpr int leading_equal(std::uint64_t w, char c) {
  return std::countr_zero(w ^ (static_cast<unsigned char>(c) * kEveryByte)) / 8;
}

}  // namespace lodestar::byte_words
