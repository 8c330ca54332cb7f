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
  return std::to_chars(place, place + kNumberBytes, value).ptr;
}

}  // namespace lodestar::survey
