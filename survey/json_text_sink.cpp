#include "survey/json_text_sink.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace lodestar::survey {

namespace {

template <typename Number>
void append_number(std::string& out, Number value) {
  char text[32];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

/// Unsigned 128-bit arithmetic, for the exact products of the shortest-text search.
__extension__ typedef unsigned __int128 Wide;

/// 10 to the power of each index.
constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};

/// The decimals with K digits after the point that lie strictly between the two halfway
/// points around a double, the double's mantissa times 4 and the bounds' numerators over
/// 2 to the power SHIFT: from FIRST to LAST (none when FIRST > LAST); EXACT when a halfway
/// point is itself such a decimal, which the search leaves to the general conversion.
struct Decimals {
  Wide first;
  Wide last;
  bool exact;
};
Decimals decimals_between(std::uint64_t low, std::uint64_t high, int shift, int k) {
  const Wide scale = kPowersOfTen[k];
  const Wide mask = (Wide{1} << shift) - 1;
  const Wide below = Wide{low} * scale;
  const Wide above = Wide{high} * scale;
  const bool exact = (below & mask) == 0 || (above & mask) == 0;
  return {(below >> shift) + 1, (above >> shift) - ((above & mask) == 0 ? 1 : 0), exact};
}

/// The decimal digits of VALUE, ending at END, eight at a time from the last while there
/// are more, then two at a time, in 32-bit steps; the first of them.
char* decimal_digits(char* end, std::uint64_t value) {
  const auto pair = [](char* place, std::uint32_t two) { std::memcpy(place, &JsonTextSink::kDigitPairs[2 * two], 2); };
  while (value >= 100000000) {
    const auto part = static_cast<std::uint32_t>(value % 100000000);
    value /= 100000000;
    // Two groups of four, each two pairs.
    const std::uint32_t high = part / 10000;
    const std::uint32_t low = part - 10000 * high;
    end -= 8;
    pair(end, high / 100);
    pair(end + 2, high % 100);
    pair(end + 4, low / 100);
    pair(end + 6, low % 100);
  }
  auto rest = static_cast<std::uint32_t>(value);
  for (; rest >= 100; rest /= 100) std::memcpy(end -= 2, &JsonTextSink::kDigitPairs[2 * (rest % 100)], 2);
  if (rest >= 10) {
    std::memcpy(end -= 2, &JsonTextSink::kDigitPairs[2 * rest], 2);
  } else {
    *--end = static_cast<char>('0' + rest);
  }
  return end;
}

/// VALUE's shortest text, as std::to_chars writes it, at PLACE, for a value from 2^-8 up to
/// 2^52 (nearly every real of a report) whose text is of the fixed form: the fewest digits
/// after the point that some decimal strictly between the halfway points to the doubles
/// around it has, and of those decimals the one nearest VALUE. The end of it; null for any
/// other value, a decimal on a halfway point or a tie, which the general conversion writes.
char* shortest_fixed_text(char* place, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);  // the sign bit is clear
  const int shift_of_value = 1075 - biased;         // VALUE = mantissa / 2^shift_of_value
  if (bits >> 63 != 0 || shift_of_value < 1 || shift_of_value > 60) return nullptr;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = fraction | (std::uint64_t{1} << 52);
  // The halfway points, over 2^(shift + 2): the one below is nearer when the mantissa is
  // the least of its binade.
  const std::uint64_t low = 4 * mantissa - (fraction == 0 ? 1 : 2);
  const std::uint64_t high = 4 * mantissa + 2;
  const int shift = shift_of_value + 2;

  // The fewest digits after the point. The search starts near the spacing of the doubles
  // there and goes up to where there are decimals between; a decimal of K digits that lies
  // between lies between with K + 1 too (and a halfway point that is a decimal with K digits
  // is one with K + 1), so from there the decimals with one digit fewer are those of the
  // last found that end in 0.
  int k = std::min(19, (shift_of_value * 78913) >> 18);  // about shift_of_value * log10(2)
  Decimals found = decimals_between(low, high, shift, k);
  while (found.first > found.last && !found.exact && k < 19) found = decimals_between(low, high, shift, ++k);
  if (found.exact || found.first > found.last || found.last >= (Wide{1} << 62)) return nullptr;
  auto first = static_cast<std::uint64_t>(found.first);
  auto last = static_cast<std::uint64_t>(found.last);
  for (; k > 0 && (first + 9) / 10 <= last / 10; --k) {
    first = (first + 9) / 10;
    last /= 10;
  }
  // The nearest of them.
  const Wide exact = Wide{4 * mantissa} * kPowersOfTen[k];
  const Wide rest = exact & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  if (rest == half) return nullptr;
  const std::uint64_t nearest = std::clamp(static_cast<std::uint64_t>(exact >> shift) + (rest > half ? 1 : 0), first, last);

  char buffer[24];
  char* const end = buffer + sizeof buffer;
  char* const digits = decimal_digits(end, nearest);
  const int length = static_cast<int>(end - digits);
  // The fixed form unless the exponent form ("de+XX", "d.dde-XX") is shorter.
  if (k == 0) {  // a whole number: its significant digits are those before its trailing zeros
    int significant = length;
    while (digits[significant - 1] == '0') --significant;
    if (length > significant + (significant > 1 ? 1 : 0) + 4) return nullptr;
    return std::copy(digits, end, place);
  }
  if (length > k) {
    place = std::copy(digits, end - k, place);
    *place++ = '.';
    return std::copy(end - k, end, place);
  }
  if (2 + k > length + (length > 1 ? 1 : 0) + 4) return nullptr;
  *place++ = '0';
  *place++ = '.';
  place = std::fill_n(place, k - length, '0');
  return std::copy(digits, end, place);
}

/// Whether some byte of TEXT is one a JSON string escapes or one past ASCII: eight bytes
/// at a time (a byte below 0x20 and a byte equal to '"' or '\\' are found by the borrow of
/// a subtraction), the last few padded with blanks.
bool any_flagged(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  const auto zero_byte = [](std::uint64_t word) { return (word - kOnes) & ~word; };
  std::uint64_t flagged = 0;
  const auto look = [&](std::uint64_t word) {
    flagged |= word | ((word - 0x20 * kOnes) & ~word) | zero_byte(word ^ ('"' * kOnes)) | zero_byte(word ^ ('\\' * kOnes));
  };
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    look(word);
  }
  if (at < text.size()) {
    std::uint64_t word = 0x20 * kOnes;
    std::memcpy(&word, text.data() + at, text.size() - at);
    look(word);
  }
  return (flagged & kHighs) != 0;
}

}  // namespace

bool plain_ascii(std::string_view text) { return !any_flagged(text); }

void append_json_integer(std::string& out, long long value) { append_number(out, value); }

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Runs of characters that need no escape are copied whole.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c != '"' && c != '\\' && byte >= 0x20) continue;
    out.append(text.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
  }
  out.append(text.substr(run));
  out += '"';
}

void JsonTextSink::string(std::string_view text) {
  element();
  // Most strings need no escape: they are copied whole.
  if (std::none_of(text.begin(), text.end(), [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; })) {
    char* place = room(text.size() + 2);
    *place++ = '"';
    place = std::copy(text.begin(), text.end(), place);
    *place = '"';
    used_ += text.size() + 2;
    return;
  }
  std::string escaped;
  append_json_string(escaped, text);
  append(escaped);
}



void JsonTextSink::real32(float value) {
  element();
  if (!std::isfinite(value)) return append("null");
  char* place = room(32);
  used_ = static_cast<std::size_t>(std::to_chars(place, place + 32, value).ptr - text_.data());
}

void JsonTextSink::real64(double value) {
  element();
  used_ = static_cast<std::size_t>(real64_text(room(kNumberBytes), value) - text_.data());
}

char* JsonTextSink::real64_text(char* place, double value) {
  if (!std::isfinite(value)) return std::copy_n("null", 4, place);
  // A whole number of at most five digits is its digits (the exponent form of one is never
  // shorter): written as such, without the search for the shortest form.
  if (value >= 0 && value < 100000 && !std::signbit(value)) {
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) == value) return whole_text(place, whole);
  }
  if (char* const end = shortest_fixed_text(place, value)) return end;
  return std::to_chars(place, place + kNumberBytes, value).ptr;
}

}  // namespace lodestar::survey
