/*
 * Checks the eight-byte helpers against hand-written words and, for the range test, against a
 * plain comparison of one byte at a time.
 */
#include "analyzer/scanner/byte_words.h"

#include <gtest/gtest.h>

#include <string>

namespace lodestar::byte_words {
namespace {

TEST(ByteWords, TheFirstByteIsLowest) {
  EXPECT_EQ(load("ABCDEFGH"), 0x4847464544434241ull);
  EXPECT_EQ(load("abcdefgh") & first_bytes(3), 0x636261ull);
  EXPECT_EQ(first_bytes(0), 0u);
  EXPECT_EQ(first_bytes(8), ~std::uint64_t{0});
}

// Every byte below 128, in every position, against ranges at the edges of the byte values:
// the test of one byte is never disturbed by its neighbours.
TEST(ByteWords, RangeTestOfEachByteAlone) {
  const struct {
    unsigned low, high;
  } ranges[] = {{0, 0x1f}, {'0', '9'}, {'a', 'z'}, {'_', '_'}, {0, 0x7f}, {0x7f, 0x7f}, {0, 0}};
  for (const auto& r : ranges) {
    for (unsigned c = 0; c < 128; ++c) {
      for (int position = 0; position < 8; ++position) {
        // The filler 16#7F# with LOW 0 gives the largest sum, 16#7F# + 16#80# = 16#FF#, which
        // still carries nothing into the next byte.
        for (const char filler : {'\0', '\x7f', 'm', '5'}) {
          std::string bytes(8, filler);
          bytes[static_cast<std::size_t>(position)] = static_cast<char>(c);
          const std::uint64_t passed = bytes_in(load(bytes.data()), r.low, r.high);
          const bool expected = c >= r.low && c <= r.high;
          // Only the byte at this position is judged; the fillers' own results are shifted out or
          // masked off.
          EXPECT_EQ(((passed >> (8 * position)) & 0xff) != 0, expected) << c << " at " << position;
        }
      }
    }
  }
}

TEST(ByteWords, LeadingBytes) {
  // 'x' differs from a blank first at bit 27, and 27 / 8 drops to 3.
  EXPECT_EQ(leading_equal(load("   x    "), ' '), 3);
  EXPECT_EQ(leading_equal(load("        "), ' '), 8);
  EXPECT_EQ(leading_equal(load("x       "), ' '), 0);
  EXPECT_EQ(leading_passed(bytes_in(load("abc1defg"), 'a', 'z')), 3);
  // With no failing byte the zero count is 64, hence 8.
  EXPECT_EQ(leading_passed(bytes_in(load("abcdefgh"), 'a', 'z')), 8);
}

}  // namespace
}  // namespace lodestar::byte_words
