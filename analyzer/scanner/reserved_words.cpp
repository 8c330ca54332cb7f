// The symbol table and the reserved-word list.

#include "analyzer/scanner/reserved_words.h"

#include <array>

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

// The keyword index: the reserved words by length and first letter. No two reserved words
// share more than three of these buckets, so a lookup compares a word with at most three.
constexpr std::size_t kShortestWord = 2;
constexpr std::size_t kBucketDepth = 3;
using Bucket = std::array<unsigned char, kBucketDepth>;  // element codes, 0 for an empty place
using KeywordIndex = std::array<std::array<Bucket, 26>, kSymbolWidth - kShortestWord + 1>;

constexpr KeywordIndex make_keyword_index() {
  KeywordIndex index{};
  for (const KeywordEntry& e : KEYWORD_LIST) {
    Bucket& bucket = index[e.word.size() - kShortestWord][static_cast<std::size_t>(e.word[0] - 'a')];
    std::size_t k = 0;
    while (bucket[k] != 0) ++k;  // a fourth word in one bucket stops the compilation here
    bucket[k] = static_cast<unsigned char>(e.code);
  }
  return index;
}
constexpr KeywordIndex KEYWORD_INDEX = make_keyword_index();

constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view symbol_entry(int code) {
  if (code < kFirstSymbol || code > kLastSymbol) raise_failure(FailureKind::CONSTRAINT_ERROR, "element code outside the symbol table");
  return kSymbolTable[static_cast<std::size_t>(code - kFirstSymbol)];
}

int keyword_code(std::string_view word) {
  if (word.size() > static_cast<std::size_t>(kSymbolWidth)) return 0;
  // Entries compare blank-padded to 9 characters, so trailing blanks of WORD do not count.
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  if (word.size() < kShortestWord) return 0;
  const char first = lower(word[0]);
  if (first < 'a' || first > 'z') return 0;
  for (const unsigned char code : KEYWORD_INDEX[word.size() - kShortestWord][static_cast<std::size_t>(first - 'a')]) {
    if (code == 0) return 0;
    const std::string_view entry = kSymbolTable[code - kFirstSymbol];
    std::size_t j = 1;
    while (j < word.size() && entry[j] == lower(word[j])) ++j;
    if (j == word.size()) return code;
  }
  return 0;
}

bool is_delimiter_character(char c) { return kDelimiterCharacters.find(c) != std::string_view::npos; }

}  // namespace lodestar
