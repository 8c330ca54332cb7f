// The symbol table and the reserved-word list.

#include "analyzer/scanner/reserved_words.h"

#include <array>

#include "common/failure.h"

namespace lodestar {

namespace {

// SYMBOL_TABLE, indexed by element code - kFirstSymbol: the 63 reserved words (5..67),
// of which "and" .. "abs" open the 20 operators (61..80), then the 26 delimiters (68..93).
constexpr std::array<std::string_view, kLastSymbol - kFirstSymbol + 1> SYMBOL_TABLE = {
    "end",     "begin",   "if",        "then",      "elsif",   "else",     "while",   "loop",
    "case",    "when",    "declare",   "for",       "others",  "return",   "exit",    "procedure",
    "function", "with",   "use",       "package",   "body",    "range",    "in",      "out",
    "subtype", "type",    "is",        "null",      "access",  "array",    "digits",  "delta",
    "record",  "constant", "new",      "exception", "renames", "private",  "limited", "task",
    "entry",   "accept",  "delay",     "select",    "terminate", "abort",  "separate", "raise",
    "generic", "at",      "reverse",   "do",        "goto",    "of",       "all",     "pragma",
    "and",     "or",      "not",       "xor",       "mod",     "rem",      "abs",     "*",
    "/",       "**",      "+",         "-",         "&",       "=",        "/=",      "<",
    "<=",      ">",       ">=",        ":=",        ";",       ".",        "(",       ")",
    ":",       ",",       "'",         "..",        "=>",      "|",        "<>",      "<<",
    ">>",
};

struct KeywordEntry {
  std::string_view word;
  int code;
};

// The reserved words in alphabetical order, in seven groups by first letter; a group
// begins at the index given in KEYWORD_GROUP_START below.
constexpr std::array<KeywordEntry, 63> KEYWORD_LIST = {{
    // group 1: a
    {"abort", 50}, {"abs", 67}, {"accept", 46}, {"access", 33}, {"all", 59}, {"and", 61},
    {"array", 34}, {"at", 54},
    // group 2: b .. d
    {"begin", 6}, {"body", 25}, {"case", 13}, {"constant", 38}, {"declare", 15}, {"delay", 47},
    {"delta", 36}, {"digits", 35}, {"do", 56},
    // group 3: e .. f
    {"else", 10}, {"elsif", 9}, {"end", 5}, {"entry", 45}, {"exception", 40}, {"exit", 19},
    {"for", 16}, {"function", 21},
    // group 4: g .. m
    {"generic", 53}, {"goto", 57}, {"if", 7}, {"in", 27}, {"is", 31}, {"limited", 43},
    {"loop", 12}, {"mod", 65},
    // group 5: n .. o
    {"new", 39}, {"not", 63}, {"null", 32}, {"of", 58}, {"or", 62}, {"others", 17}, {"out", 28},
    // group 6: p .. r
    {"package", 24}, {"pragma", 60}, {"private", 42}, {"procedure", 20}, {"raise", 52},
    {"range", 26}, {"record", 37}, {"rem", 66}, {"renames", 41}, {"return", 18},
    {"reverse", 55},
    // group 7: s and later
    {"select", 48}, {"separate", 51}, {"subtype", 29}, {"task", 44}, {"terminate", 49},
    {"then", 8}, {"type", 30}, {"use", 23}, {"when", 14}, {"while", 11}, {"with", 22},
    {"xor", 64},
}};

// KEYWORD_CODE searches one group, chosen by the first character: 'a' -> group 1, below 'e'
// -> group 2, below 'g' -> 3, below 'n' -> 4, below 'p' -> 5, below 's' -> 6, otherwise 7.
constexpr std::array<char, 5> GROUP_BOUNDARIES = {'e', 'g', 'n', 'p', 's'};
// Index in KEYWORD_LIST of the first word of each group, and the end of the list.
constexpr std::array<std::size_t, 8> GROUP_START = {0, 8, 17, 25, 33, 40, 51, 63};

constexpr std::size_t group_of(char first) {
  if (first == 'a') return 0;
  std::size_t group = 1;
  for (char boundary : GROUP_BOUNDARIES) {
    if (first < boundary) return group;
    ++group;
  }
  return group;
}

// The two tables describe the same 63 words: each list entry names the symbol table entry
// of its code, the list is alphabetical, and every word sits in the group it is searched in.
constexpr bool keyword_list_matches_symbol_table() {
  for (std::size_t k = 0; k < KEYWORD_LIST.size(); ++k) {
    const KeywordEntry& e = KEYWORD_LIST[k];
    if (e.code < kFirstReservedWord || e.code > kLastReservedWord) return false;
    if (SYMBOL_TABLE[static_cast<std::size_t>(e.code - kFirstSymbol)] != e.word) return false;
    if (k > 0 && !(KEYWORD_LIST[k - 1].word < e.word)) return false;
    const std::size_t g = group_of(e.word[0]);
    if (k < GROUP_START[g] || k >= GROUP_START[g + 1]) return false;
  }
  return true;
}
static_assert(keyword_list_matches_symbol_table());

constexpr bool entries_fit() {
  for (std::string_view entry : SYMBOL_TABLE) {
    if (entry.empty() || entry.size() > static_cast<std::size_t>(kSymbolWidth)) return false;
  }
  return true;
}
static_assert(entries_fit());
static_assert(KEYWORD_LIST.size() == kLastReservedWord - kFirstReservedWord + 1);

constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view symbol_entry(int code) {
  if (code < kFirstSymbol || code > kLastSymbol) raise_failure(FailureKind::CONSTRAINT_ERROR, "element code outside the symbol table");
  return SYMBOL_TABLE[static_cast<std::size_t>(code - kFirstSymbol)];
}

int keyword_code(std::string_view word) {
  if (word.size() > static_cast<std::size_t>(kSymbolWidth)) return 0;
  // Entries compare blank-padded to 9 characters, so trailing blanks of WORD do not count.
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  std::array<char, kSymbolWidth> w{};
  for (std::size_t k = 0; k < word.size(); ++k) w[k] = lower(word[k]);
  const std::string_view lowered(w.data(), word.size());
  const char first = word.empty() ? ' ' : lowered[0];

  const std::size_t group = group_of(first);
  for (std::size_t k = GROUP_START[group]; k < GROUP_START[group + 1]; ++k) {
    const KeywordEntry& entry = KEYWORD_LIST[k];
    if (entry.word.size() != lowered.size()) continue;
    std::size_t j = 0;
    while (j < lowered.size() && entry.word[j] == lowered[j]) ++j;
    if (j == lowered.size()) return entry.code;
  }
  return 0;
}

bool is_delimiter_character(char c) { return kDelimiterCharacters.find(c) != std::string_view::npos; }

}  // namespace lodestar
