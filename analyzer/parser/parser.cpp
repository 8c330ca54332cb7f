// The token test, the one-token lookahead, the failure message and the entry point.

#include "analyzer/parser/parser.h"

#include <array>
#include <cstdint>

#include "analyzer/parser/elements.h"
#include "analyzer/scanner/reserved_words.h"
#include "common/failure.h"

namespace lodestar {

namespace {

// A text of at most nine 7-bit characters, blank-padded to nine, packed into 63 bits; reserved
// words are lower-cased on the way. Two texts have the same key exactly when they match the
// same symbol table entry. Returns 0 for a text that can match no entry.
std::uint64_t symbol_key(std::string_view text, bool lower) {
  if (text.size() > static_cast<std::size_t>(kSymbolWidth)) return 0;
  std::uint64_t key = 0;
  for (int i = 0; i < kSymbolWidth; ++i) {
    unsigned char c = i < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[i]) : ' ';
    if (c > 127) return 0;
    if (lower && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    key = (key << 7) | c;
  }
  return key;
}

// The symbol table entries 5..93 by key, in an open-addressed table of 256 slots.
class SymbolIndex {
 public:
  SymbolIndex() {
    for (int code = kFirstSymbol; code <= kLastSymbol; ++code) {
      const std::uint64_t key = symbol_key(symbol_entry(code), false);
      std::size_t slot = home(key);
      while (keys_[slot] != 0) slot = (slot + 1) % kSlots;
      keys_[slot] = key;
      codes_[slot] = code;
    }
  }
  // The element code whose entry has KEY, or 0.
  int find(std::uint64_t key) const {
    if (key == 0) return 0;
    for (std::size_t slot = home(key);; slot = (slot + 1) % kSlots) {
      if (keys_[slot] == key) return codes_[slot];
      if (keys_[slot] == 0) return 0;
    }
  }

 private:
  static constexpr std::size_t kSlots = 256;
  static std::size_t home(std::uint64_t key) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 56); }
  std::array<std::uint64_t, kSlots> keys_{};
  std::array<int, kSlots> codes_{};
};

const SymbolIndex& symbol_index() {
  static const SymbolIndex index;
  return index;
}

}  // namespace

Parser::Parser(TokenStream& stream, MetricStore& store, Console& console)
    : stream_(stream), store_(store), console_(console) {}

// The element code 5..93 that the current token matches (0 for none), worked out once per token.
int Parser::current_symbol() {
  if (symbol_ < 0) {
    const Token& t = stream_.current();
    symbol_ = symbol_index().find(symbol_key(t.view(), t.kind == TokenKind::RESERVED_WORD));
  }
  return symbol_;
}

// accept: the current token matches ELEMENT: notify the store and move past it.
bool Parser::accept(int element) {
  const Token& t = stream_.current();
  switch (element) {
    case element::kIdentifier:
      if (t.kind != TokenKind::IDENTIFIER) return false;
      store_.record_name(t, store_.current_name_kind);
      store_.current_name_kind = NameKind::VARIABLE;
      break;
    case element::kNumericLiteral:
      if (t.kind != TokenKind::NUMERIC_LIT) return false;
      store_.current_name_kind = NameKind::CONSTANT;
      store_.record_name(t, NameKind::CONSTANT);
      store_.current_name_kind = NameKind::VARIABLE;
      break;
    case element::kCharacterLiteral:
      if (t.kind != TokenKind::CHARACTER_LIT) return false;
      break;
    case element::kStringLiteral:
      if (t.kind != TokenKind::STRING_LIT) return false;
      break;
    default:
      if (current_symbol() != element) return false;
      if (element >= kFirstOperator && element <= kLastOperator) store_.record_operator(element);
      break;
  }
  symbol_ = -1;
  stream_.advance();
  return true;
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

// A required item of a committed construct: absent, the construct fails with its LABEL.
void Parser::require(bool present, std::string_view label) {
  if (!present) report_incomplete(label);
}

}  // namespace lodestar
