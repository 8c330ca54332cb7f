// The symbol table and the reserved-word list.

#include "analyzer/scanner/reserved_words.h"

#include <array>
#include <cstdint>

#include "analyzer/scanner/byte_words.h"
#include "common/failure.h"

namespace lodestar {

namespace {

struct KeywordEntry {
  std::string_view word;
  int code;
};

// The reserved words in alphabetical order, with their element codes.
constexpr std::array<KeywordEntry, 63> KEYWORD_LIST = {{
    {"abort", 50}, {"abs", 67}, {"accept", 46}, {"access", 33}, {"all", 59}, {"and", 61},
    {"array", 34}, {"at", 54},
    {"begin", 6}, {"body", 25}, {"case", 13}, {"constant", 38}, {"declare", 15}, {"delay", 47},
    {"delta", 36}, {"digits", 35}, {"do", 56},
    {"else", 10}, {"elsif", 9}, {"end", 5}, {"entry", 45}, {"exception", 40}, {"exit", 19},
    {"for", 16}, {"function", 21},
    {"generic", 53}, {"goto", 57}, {"if", 7}, {"in", 27}, {"is", 31}, {"limited", 43},
    {"loop", 12}, {"mod", 65},
    {"new", 39}, {"not", 63}, {"null", 32}, {"of", 58}, {"or", 62}, {"others", 17}, {"out", 28},
    {"package", 24}, {"pragma", 60}, {"private", 42}, {"procedure", 20}, {"raise", 52},
    {"range", 26}, {"record", 37}, {"rem", 66}, {"renames", 41}, {"return", 18},
    {"reverse", 55},
    {"select", 48}, {"separate", 51}, {"subtype", 29}, {"task", 44}, {"terminate", 49},
    {"then", 8}, {"type", 30}, {"use", 23}, {"when", 14}, {"while", 11}, {"with", 22},
    {"xor", 64},
}};

// The two tables describe the same 63 words: each list entry names the symbol table entry
// of its code, and the list is alphabetical.
constexpr bool keyword_list_matches_symbol_table() {
  for (std::size_t k = 0; k < KEYWORD_LIST.size(); ++k) {
    const KeywordEntry& e = KEYWORD_LIST[k];
    if (e.code < kFirstReservedWord || e.code > kLastReservedWord) return false;
    if (kSymbolTable[static_cast<std::size_t>(e.code - kFirstSymbol)] != e.word) return false;
    if (k > 0 && !(KEYWORD_LIST[k - 1].word < e.word)) return false;
  }
  return true;
}
static_assert(keyword_list_matches_symbol_table());

constexpr bool entries_fit() {
  for (std::string_view entry : kSymbolTable) {
    if (entry.empty() || entry.size() > static_cast<std::size_t>(kSymbolWidth)) return false;
  }
  return true;
}
static_assert(entries_fit());
static_assert(KEYWORD_LIST.size() == kLastReservedWord - kFirstReservedWord + 1);

// The compound delimiters the scanner joins are exactly the two-character entries.
constexpr bool compound_delimiters_match_symbol_table() {
  std::size_t pairs = 0;
  for (std::string_view entry : kSymbolTable) pairs += entry.size() == 2 && !(entry[0] >= 'a' && entry[0] <= 'z');
  for (std::string_view pair : kCompoundDelimiters) {
    if (compound_delimiter_code(pair[0], pair[1]) == 0) return false;
  }
  return pairs == kCompoundDelimiters.size();
}
static_assert(compound_delimiters_match_symbol_table());

// The keyword index, a perfect hash: the first eight characters of a word, lower-cased and
// blank-padded, as one word (the first character lowest), times a multiplier, give one
// of 512 slots; the multiplier is the first candidate under which no two reserved words
// share a slot. A lookup then compares the word with the one reserved word of its slot.
constexpr std::size_t kSlotBits = 9;
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
using byte_words::kEveryByte;

struct KeywordSlot {
  std::uint64_t head = ' ' * kEveryByte;  // characters 1 .. 8
  char ninth = ' ';
  unsigned char code = 0;  // 0: no reserved word
};
using KeywordIndex = std::array<KeywordSlot, kSlots>;

// The key of the nine characters at TEXT: the first eight as one word, the first lowest.
constexpr KeywordSlot key_of(const char* text) {
  KeywordSlot key;
  key.head = 0;
  for (int i = 0; i < 8; ++i) key.head |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  key.ninth = text[8];
  return key;
}

constexpr std::size_t slot_of(std::uint64_t head, std::uint64_t multiplier) {
  return static_cast<std::size_t>((head * multiplier) >> (64 - kSlotBits));
}

// The reserved word W blank-padded to nine characters.
constexpr std::array<char, kSymbolWidth> padded(std::string_view w) {
  std::array<char, kSymbolWidth> text{};
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = i < w.size() ? w[i] : ' ';
  return text;
}

constexpr std::uint64_t find_multiplier() {
  for (std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;; multiplier += 0x2545F4914F6CDD1Dull * 2) {
    std::array<bool, kSlots> taken{};
    bool clash = false;
    for (const KeywordEntry& e : KEYWORD_LIST) {
      const std::size_t slot = slot_of(key_of(padded(e.word).data()).head, multiplier);
      clash = clash || taken[slot];
      taken[slot] = true;
    }
    if (!clash) return multiplier;
  }
}
constexpr std::uint64_t kMultiplier = find_multiplier();

constexpr KeywordIndex make_keyword_index() {
  KeywordIndex index{};
  for (const KeywordEntry& e : KEYWORD_LIST) {
    KeywordSlot key = key_of(padded(e.word).data());
    key.code = static_cast<unsigned char>(e.code);
    index[slot_of(key.head, kMultiplier)] = key;
  }
  return index;
}
constexpr KeywordIndex KEYWORD_INDEX = make_keyword_index();

constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string_view symbol_entry(int code) {
  if (code < kFirstSymbol || code > kLastSymbol) raise_failure(FailureKind::CONSTRAINT_ERROR, "element code outside the symbol table");
  return kSymbolTable[static_cast<std::size_t>(code - kFirstSymbol)];
}

int keyword_code(std::string_view word) {
  // A word longer than an entry is no reserved word, even when it ends in blanks; within
  // nine characters entries compare blank-padded, so trailing blanks of WORD do not count.
  if (word.size() > static_cast<std::size_t>(kSymbolWidth)) return 0;
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  if (word.empty()) return 0;
  std::array<char, kSymbolWidth> text;
  text.fill(' ');
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (!is_letter(word[k])) return 0;  // a reserved word is letters only
    text[k] = word[k];
  }
  return keyword_code_at(text.data(), static_cast<int>(word.size()));
}

int keyword_code_at(const char* text, int length) {
  if (length < 1 || length > kSymbolWidth) return 0;
  // The first eight characters in one read, blanks in place of the bytes past the word.
  const std::uint64_t word = byte_words::first_bytes(length);
  std::uint64_t head = (byte_words::load(text) & word) | (' ' * kEveryByte & ~word);
  // Setting bit 5 of every byte lower-cases the letters, leaves digits and blanks as they
  // are, and turns '_' into 16#7F#, which no reserved word holds. A word holds only letters,
  // digits and underscores, so nothing else can come out as a letter or a blank.
  head |= 0x20 * kEveryByte;
  const char ninth = length == kSymbolWidth ? static_cast<char>(text[8] | 0x20) : ' ';
  const KeywordSlot& slot = KEYWORD_INDEX[slot_of(head, kMultiplier)];
  return slot.head == head && slot.ninth == ninth ? slot.code : 0;
}

bool is_delimiter_character(char c) { return kDelimiterCharacters.find(c) != std::string_view::npos; }

}  // namespace lodestar
