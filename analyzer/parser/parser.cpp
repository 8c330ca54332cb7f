// The token test, the one-token lookahead, the failure message and the entry point.

#include "analyzer/parser/parser.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "analyzer/parser/elements.h"
#include "analyzer/scanner/reserved_words.h"
#include "common/failure.h"

namespace lodestar {

namespace {

// The first nine characters of a text as the symbol table compares them: blank-padded,
// and for a reserved word with 'A' .. 'Z' lower-cased. Eight of them are packed into one word.
struct SymbolKey {
  std::uint64_t head = 0;  // characters 1 .. 8, in memory order
  unsigned char ninth = ' ';
  bool operator==(const SymbolKey&) const = default;
};

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

// The byte of the packed word that holds character I (0 .. 7) of the text.
constexpr std::uint64_t byte_of(int i, unsigned char value) {
  const int shift = std::endian::native == std::endian::little ? 8 * i : 8 * (7 - i);
  return static_cast<std::uint64_t>(value) << shift;
}

// For a text of N characters (0 .. 8): the bytes of the packed word that belong to it.
constexpr std::array<std::uint64_t, 9> kKeepMasks = [] {
  std::array<std::uint64_t, 9> keep{};
  for (int n = 0; n <= 8; ++n) {
    for (int i = 0; i < n; ++i) keep[static_cast<std::size_t>(n)] |= byte_of(i, 0xff);
  }
  return keep;
}();

// The key of the LENGTH characters at TEXT (readable for nine characters), or false when they
// can match no entry: more than nine characters, or a byte above 127.
bool symbol_key(const char* text, std::size_t length, bool lower, SymbolKey& key) {
  if (length > static_cast<std::size_t>(kSymbolWidth)) return false;
  const std::size_t in_head = length < 8 ? length : 8;
  std::memcpy(&key.head, text, sizeof key.head);
  key.head = (key.head & kKeepMasks[in_head]) | (' ' * kEveryByte & ~kKeepMasks[in_head]);
  key.ninth = length == 9 ? static_cast<unsigned char>(text[8]) : ' ';
  if (((key.head | key.ninth) & (0x80 * kEveryByte)) != 0) return false;
  if (lower) {
    // A byte x below 128 is 'A' .. 'Z' when x + (0x80 - 'A') has its top bit set and
    // x + (0x80 - 'Z' - 1) has not; no sum carries into the next byte.
    const std::uint64_t at_least_a = key.head + (0x80 - 'A') * kEveryByte;
    const std::uint64_t beyond_z = key.head + (0x80 - 'Z' - 1) * kEveryByte;
    key.head |= ((at_least_a & ~beyond_z) & (0x80 * kEveryByte)) >> 2;  // 0x80 >> 2 is the case bit
    if (key.ninth >= 'A' && key.ninth <= 'Z') key.ninth = static_cast<unsigned char>(key.ninth + ('a' - 'A'));
  }
  return true;
}

// The symbol table entries 5..93 by key, in an open-addressed table of 256 slots.
class SymbolIndex {
 public:
  SymbolIndex() {
    for (int code = kFirstSymbol; code <= kLastSymbol; ++code) {
      const std::string_view entry = symbol_entry(code);
      std::array<char, kSymbolWidth> padded;
      padded.fill(' ');
      entry.copy(padded.data(), padded.size());
      SymbolKey key;
      symbol_key(padded.data(), entry.size(), false, key);
      std::size_t slot = home(key);
      while (codes_[slot] != 0) slot = (slot + 1) % kSlots;
      keys_[slot] = key;
      codes_[slot] = code;
      starts_entry_[static_cast<unsigned char>(entry[0])] = true;
    }
  }
  // The element code whose entry the text of T matches (a reserved word lower-cased), or 0.
  int find(const Token& t) const {
    const bool lower = t.kind == TokenKind::RESERVED_WORD;
    // Most identifiers and every literal fail already on their first character.
    unsigned first = static_cast<unsigned char>(t.text[0]);
    if (lower && first - 'A' < 26u) first += 'a' - 'A';
    if (first > 127 || !starts_entry_[first]) return 0;
    SymbolKey key;
    if (!symbol_key(t.text.data(), static_cast<std::size_t>(t.length), lower, key)) return 0;
    for (std::size_t slot = home(key);; slot = (slot + 1) % kSlots) {
      if (codes_[slot] == 0) return 0;
      if (keys_[slot] == key) return codes_[slot];
    }
  }

 private:
  static constexpr std::size_t kSlots = 256;
  static std::size_t home(const SymbolKey& key) {
    return static_cast<std::size_t>(((key.head ^ key.ninth) * 0x9E3779B97F4A7C15ull) >> 56);
  }
  std::array<SymbolKey, kSlots> keys_{};
  std::array<int, kSlots> codes_{};
  std::array<bool, 128> starts_entry_{};
};

const SymbolIndex& symbol_index() {
  static const SymbolIndex index;
  return index;
}

}  // namespace

Parser::Parser(TokenStream& stream, MetricStore& store, Console& console)
    : stream_(stream), store_(store), console_(console) {}

// The element code 5..93 that the current token matches (0 for none), worked out once per token.
int Parser::find_symbol() {
  symbol_ = symbol_index().find(stream_.current());
  return symbol_;
}

// accept, once the current token matched ELEMENT: notify the store and move past the token.
void Parser::take(int element) {
  const Token& t = stream_.current();
  switch (element) {
    case element::kIdentifier:
      store_.record_name(t, store_.current_name_kind);
      store_.current_name_kind = NameKind::VARIABLE;
      break;
    case element::kNumericLiteral:
      store_.current_name_kind = NameKind::CONSTANT;
      store_.record_name(t, NameKind::CONSTANT);
      store_.current_name_kind = NameKind::VARIABLE;
      break;
    case element::kCharacterLiteral:
    case element::kStringLiteral:
      break;
    default:
      if (element >= kFirstOperator && element <= kLastOperator) store_.record_operator(element);
      break;
  }
  symbol_ = -1;
  stream_.advance();
}

// lookahead_is_arrow: the token after the current one is "=>"; nothing is consumed.
bool Parser::lookahead_is_arrow() const { return stream_.next().view() == "=>"; }

// report_incomplete: the first half of the failure message, on the screen only; the driver
// completes it with the line number.
void Parser::report_incomplete(std::string_view label) {
  console_.screen_put("Incomplete ");
  console_.screen_put(label);
  console_.screen_put(" at line number");
  raise_failure(FailureKind::PARSER_ERROR, std::string(label));
}

}  // namespace lodestar
