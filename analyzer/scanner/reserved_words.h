#pragma once
// The Ada vocabulary: reserved words and delimiters, each with its element code.

#include <array>
#include <string_view>

#include "common/analysis_options.h"

namespace lodestar {

/// Element codes of the four token classes the parser asks for.
inline constexpr int kIdentifierElement = 1;
inline constexpr int kNumericLiteralElement = 2;
inline constexpr int kCharacterLiteralElement = 3;
inline constexpr int kStringLiteralElement = 4;
/// First and last element code of the symbol table.
inline constexpr int kFirstSymbol = 5;
inline constexpr int kLastSymbol = 93;
/// First and last reserved word of the symbol table ("end" .. "abs").
inline constexpr int kFirstReservedWord = 5;
inline constexpr int kLastReservedWord = 67;
/// First and last operator element ("and" .. ":=").
inline constexpr int kFirstOperator = 61;
inline constexpr int kLastOperator = 80;
/// Longest entry of the symbol table.
inline constexpr int kSymbolWidth = 9;
/// Element codes of the reserved words later revisions add, after the symbol table's codes.
inline constexpr int kFirstLaterReservedWord = kLastSymbol + 1;
/// Width every reserved word is looked up in: a longer word is no reserved word.
inline constexpr int kKeywordWidth = 16;

/// A reserved word a later revision adds, and the revision it is reserved from.
struct LaterReservedWord {
  std::string_view word;  ///< lower case
  AdaRevision revision;   ///< reserved from this revision on
};

/// The reserved words of the later revisions, in order of their element codes from
/// kFirstLaterReservedWord on; a revision's words are appended after those of earlier ones.
inline constexpr std::array<LaterReservedWord, 11> kLaterReservedWords = {{
    {"abstract", AdaRevision::ADA_95},       {"aliased", AdaRevision::ADA_95},
    {"protected", AdaRevision::ADA_95},      {"requeue", AdaRevision::ADA_95},
    {"tagged", AdaRevision::ADA_95},         {"until", AdaRevision::ADA_95},
    {"interface", AdaRevision::ADA_2005},    {"overriding", AdaRevision::ADA_2005},
    {"synchronized", AdaRevision::ADA_2005}, {"some", AdaRevision::ADA_2012},
    {"parallel", AdaRevision::ADA_2022},
}};

/// The 16 characters that start a delimiter, in the scanner's order.
inline constexpr std::string_view kDelimiterCharacters = "&()*+,-./:;<=>|!";

/// The compound delimiters: a first character followed directly by a second.
inline constexpr std::array<std::string_view, 10> kCompoundDelimiters = {
    "**", "..", ":=", "/=", ">=", "<=", "<>", ">>", "=>", "<<",
};

/// SYMBOL_TABLE, indexed by element code - kFirstSymbol: the 63 reserved words (5..67),
/// of which "and" .. "abs" open the 20 operators (61..80), then the 26 delimiters (68..93).
inline constexpr std::array<std::string_view, kLastSymbol - kFirstSymbol + 1> kSymbolTable = {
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

/// The entry of element code CODE (5..93), lower case, without padding ("end", ":=");
/// another code raises CONSTRAINT_ERROR.
std::string_view symbol_entry(int code);

/// The element code of the word WORD spells (any letter case) when it is reserved in
/// REVISION: 5..67 for the Ada 83 words, kFirstLaterReservedWord on for a later revision's;
/// 0 for any other word. Up to kKeywordWidth characters, trailing blanks do not count.
int keyword_code(std::string_view word, AdaRevision revision = AdaRevision::ADA_83);

/// keyword_code of the word of LENGTH characters at TEXT, made of letters, digits and
/// underscores, as a token or the source holds it: the kKeywordWidth bytes at TEXT are read
/// whatever LENGTH is, and those past LENGTH do not count.
int keyword_code_at(const char* text, int length, AdaRevision revision = AdaRevision::ADA_83);

/// True for the 16 delimiter characters "&()*+,-./:;<=>|!".
bool is_delimiter_character(char c);

namespace detail {
// For each first character, a bit per second character (blank .. '?') it combines with.
constexpr std::array<unsigned, 128> compound_second_characters() {
  std::array<unsigned, 128> masks{};
  for (std::string_view pair : kCompoundDelimiters) {
    masks[static_cast<unsigned char>(pair[0])] |= 1u << (static_cast<unsigned char>(pair[1]) - 0x20u);
  }
  return masks;
}
inline constexpr std::array<unsigned, 128> kCompoundSecondCharacters = compound_second_characters();
}  // namespace detail

/// True when FIRST followed directly by SECOND is one compound delimiter ("**", ":=", ...).
/// The comment opener "--" is not a delimiter.
constexpr bool is_compound_delimiter(char first, char second) {
  const unsigned f = static_cast<unsigned char>(first);
  const unsigned s = static_cast<unsigned char>(second) - 0x20u;
  // Without a branch, as the character after a delimiter is as often a blank or a letter
  // as anything: the indexes are kept in range and the range tests folded into the result.
  const unsigned bits = detail::kCompoundSecondCharacters[f & 127u] >> (s & 31u);
  return (bits & 1u & static_cast<unsigned>(f < 128) & static_cast<unsigned>(s < 32)) != 0;
}

namespace detail {
// The element code of each delimiter of the symbol table: of a single one by its character,
// of a compound one by its first character and its second character less blank.
struct DelimiterCodes {
  std::array<unsigned char, 128> single{};
  std::array<std::array<unsigned char, 32>, 128> compound{};
};
constexpr DelimiterCodes delimiter_codes() {
  DelimiterCodes codes;
  for (int code = kLastReservedWord + 1; code <= kLastSymbol; ++code) {
    const std::string_view entry = kSymbolTable[static_cast<std::size_t>(code - kFirstSymbol)];
    const auto first = static_cast<unsigned char>(entry[0]);
    if (entry.size() == 1) codes.single[first] = static_cast<unsigned char>(code);
    else codes.compound[first][static_cast<unsigned char>(entry[1]) - 0x20u] = static_cast<unsigned char>(code);
  }
  return codes;
}
inline constexpr DelimiterCodes kDelimiterCodes = delimiter_codes();
}  // namespace detail

/// The element code 68..93 of the single delimiter FIRST, or 0 ('!' has none).
constexpr int single_delimiter_code(char first) {
  const unsigned f = static_cast<unsigned char>(first);
  return f < 128 ? detail::kDelimiterCodes.single[f] : 0;
}

/// The element code 68..93 of the compound delimiter FIRST SECOND, or 0 for another pair.
constexpr int compound_delimiter_code(char first, char second) {
  const unsigned f = static_cast<unsigned char>(first);
  const unsigned s = static_cast<unsigned char>(second) - 0x20u;
  return f < 128 && s < 32 ? detail::kDelimiterCodes.compound[f][s] : 0;
}

}  // namespace lodestar
