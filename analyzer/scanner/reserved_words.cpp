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

// Every reserved word of every revision once: the Ada 83 words, then the later ones with
// their codes, each with the revision it is reserved from.
struct ReservedWord {
  std::string_view word;
  int code;
  AdaRevision revision;
};
constexpr std::size_t kReservedWordCount = KEYWORD_LIST.size() + kLaterReservedWords.size();

constexpr std::array<ReservedWord, kReservedWordCount> reserved_words() {
  std::array<ReservedWord, kReservedWordCount> words{};
  std::size_t k = 0;
  for (const KeywordEntry& e : KEYWORD_LIST) words[k++] = {e.word, e.code, AdaRevision::ADA_83};
  for (std::size_t later = 0; later < kLaterReservedWords.size(); ++later) {
    words[k++] = {kLaterReservedWords[later].word, kFirstLaterReservedWord + static_cast<int>(later),
                  kLaterReservedWords[later].revision};
  }
  return words;
}
constexpr std::array<ReservedWord, kReservedWordCount> RESERVED_WORDS = reserved_words();

// Every word fits the lookup width, is lower case letters only, and no word is reserved
// twice; a later revision's words come after those of the revisions before it.
constexpr bool reserved_words_are_well_formed() {
  for (std::size_t k = 0; k < RESERVED_WORDS.size(); ++k) {
    const std::string_view w = RESERVED_WORDS[k].word;
    if (w.empty() || w.size() > static_cast<std::size_t>(kKeywordWidth)) return false;
    for (char c : w)
      if (c < 'a' || c > 'z') return false;
    for (std::size_t j = 0; j < k; ++j)
      if (RESERVED_WORDS[j].word == w) return false;
  }
  for (std::size_t k = 1; k < kLaterReservedWords.size(); ++k)
    if (kLaterReservedWords[k].revision < kLaterReservedWords[k - 1].revision) return false;
  return true;
}
static_assert(reserved_words_are_well_formed());

// The keyword index, a perfect hash: a word's sixteen characters, lower-cased and
// blank-padded, as two words (the first character lowest); the two joined and times a
// multiplier give one of 512 slots, the multiplier being the first candidate under which no
// two reserved words share a slot. A lookup then compares the word with the one reserved
// word of its slot, and that word's revision with the one asked for.
constexpr std::size_t kSlotBits = 9;
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
using byte_words::kEveryByte;
static_assert(kKeywordWidth == 16);

struct KeywordSlot {
  std::uint64_t head = ' ' * kEveryByte;  // characters 1 .. 8
  std::uint64_t tail = ' ' * kEveryByte;  // characters 9 .. 16
  unsigned char code = 0;                  // 0: no reserved word
  AdaRevision revision = AdaRevision::ADA_83;
};
using KeywordIndex = std::array<KeywordSlot, kSlots>;

// The eight characters at TEXT as one word, the first lowest.
constexpr std::uint64_t word_at(const char* text) {
  std::uint64_t w = 0;
  for (int i = 0; i < 8; ++i) w |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  return w;
}

constexpr std::size_t slot_of(std::uint64_t head, std::uint64_t tail, std::uint64_t multiplier) {
  return static_cast<std::size_t>(((head ^ tail) * multiplier) >> (64 - kSlotBits));
}

// The reserved word W blank-padded to the lookup width.
constexpr std::array<char, kKeywordWidth> padded(std::string_view w) {
  std::array<char, kKeywordWidth> text{};
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = i < w.size() ? w[i] : ' ';
  return text;
}

constexpr KeywordSlot key_of(std::string_view w) {
  const std::array<char, kKeywordWidth> text = padded(w);
  KeywordSlot key;
  key.head = word_at(text.data());
  key.tail = word_at(text.data() + 8);
  return key;
}

// True when MULTIPLIER sends every reserved word to a slot of its own.
constexpr bool collision_free(std::uint64_t multiplier) {
  std::array<bool, kSlots> taken{};
  for (const ReservedWord& e : RESERVED_WORDS) {
    const KeywordSlot key = key_of(e.word);
    const std::size_t slot = slot_of(key.head, key.tail, multiplier);
    if (taken[slot]) return false;
    taken[slot] = true;
  }
  return true;
}
// The first multiplier, counting from 0x9E3779B97F4A7C15 in steps of 2 * 0x2545F4914F6CDD1D,
// that is collision-free for the words of every revision. It is written out rather than
// searched for at compile time, which would take some compilers past their step limits;
// the check below fails the build when the word list changes and it no longer fits.
constexpr std::uint64_t kMultiplier = 0x92AEE6B510F051D5ull;
static_assert(collision_free(kMultiplier), "the reserved words need a new multiplier");

constexpr KeywordIndex make_keyword_index() {
  KeywordIndex index{};
  for (const ReservedWord& e : RESERVED_WORDS) {
    KeywordSlot key = key_of(e.word);
    key.code = static_cast<unsigned char>(e.code);
    key.revision = e.revision;
    index[slot_of(key.head, key.tail, kMultiplier)] = key;
  }
  return index;
}
constexpr KeywordIndex KEYWORD_INDEX = make_keyword_index();
static_assert(kFirstLaterReservedWord + kLaterReservedWords.size() <= 256);

// For each length up to the lookup width, the bytes of the word in its first and its second
// eight characters.
struct WordMasks {
  std::uint64_t head;
  std::uint64_t tail;
};
constexpr std::array<WordMasks, kKeywordWidth + 1> word_masks() {
  std::array<WordMasks, kKeywordWidth + 1> masks{};
  for (int n = 0; n <= kKeywordWidth; ++n) masks[static_cast<std::size_t>(n)] = {byte_words::first_bytes(n), byte_words::first_bytes(n > 8 ? n - 8 : 0)};
  return masks;
}
constexpr std::array<WordMasks, kKeywordWidth + 1> kWordMasks = word_masks();

constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string_view symbol_entry(int code) {
  if (code < kFirstSymbol || code > kLastSymbol) raise_failure(FailureKind::CONSTRAINT_ERROR, "element code outside the symbol table");
  return kSymbolTable[static_cast<std::size_t>(code - kFirstSymbol)];
}

int keyword_code(std::string_view word, AdaRevision revision) {
  // A word longer than the lookup width is no reserved word, even when it ends in blanks;
  // within the width entries compare blank-padded, so trailing blanks of WORD do not count.
  if (word.size() > static_cast<std::size_t>(kKeywordWidth)) return 0;
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  if (word.empty()) return 0;
  std::array<char, kKeywordWidth> text;
  text.fill(' ');
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (!is_letter(word[k])) return 0;  // a reserved word is letters only
    text[k] = word[k];
  }
  return keyword_code_at(text.data(), static_cast<int>(word.size()), revision);
}

int keyword_code_at(const char* text, int length, AdaRevision revision) {
  const auto n = static_cast<unsigned>(length);
  if (n - 1 >= static_cast<unsigned>(kKeywordWidth)) return 0;  // empty, or longer than any reserved word
  // The sixteen characters in two reads, the bytes past the word cleared. Setting bit 5 of
  // every byte then lower-cases the letters, leaves digits as they are, turns a cleared byte
  // into a blank and '_' into 16#7F#, which no reserved word holds. A word holds only
  // letters, digits and underscores, so nothing else can come out as a letter or a blank.
  const WordMasks& masks = kWordMasks[n];
  const std::uint64_t head = (byte_words::load(text) & masks.head) | (0x20 * kEveryByte);
  const std::uint64_t tail = (byte_words::load(text + 8) & masks.tail) | (0x20 * kEveryByte);
  const KeywordSlot& slot = KEYWORD_INDEX[slot_of(head, tail, kMultiplier)];
  // Without a branch: whether a word is reserved is as good as random from one to the next.
  const bool same = ((slot.head ^ head) | (slot.tail ^ tail)) == 0;
  const int found = static_cast<int>(same) & static_cast<int>(slot.revision <= revision);
  return slot.code & -found;
}

bool is_delimiter_character(char c) { return kDelimiterCharacters.find(c) != std::string_view::npos; }

}  // namespace lodestar
