#include "analyzer/scanner/reserved_words.h"

#include <gtest/gtest.h>

#include "common/failure.h"

#include <cctype>
#include <string>

namespace lodestar {
namespace {

TEST(KeywordCode, IgnoresLetterCaseAndNeedsTheWholeWord) {
  const struct {
    const char* word;
    int code;
  } cases[] = {
      {"BEGIN", 6},      {"Begin", 6},       {"begin", 6},    {"Declare", 15}, {"DELAY", 47},
      {"delta", 36},     {"Digits", 35},     {"do", 56},      {"xor", 64},     {"abort", 50},
      {"at", 54},        {"procedure", 20},  {"exception", 40}, {"terminate", 49}, {"reverse", 55},
      {"zero", 0},       {"q", 0},           {"procedures", 0}, {"end_loop", 0}, {"ends", 0},
      {"accepted", 0},   {"", 0},            {"e", 0},        {"beginning", 0}, {"_end", 0},
      {"end ", 5},       {"do  ", 56},       {"exception ", 40}, {"abs             ", 67}, {" end", 0},
      {"abs              ", 0}, {"overriding", 0}, {"synchronized", 0}, {"abstract", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(keyword_code(c.word), c.code) << c.word;
}

// A later revision's words are reserved from that revision on, under the codes after the
// symbol table's; they are looked up in place like the others, whatever their length.
TEST(KeywordCode, LaterRevisionsAddTheirWords) {
  const struct {
    const char* word;
    AdaRevision from;
  } cases[] = {
      {"ABSTRACT", AdaRevision::ADA_95},     {"until", AdaRevision::ADA_95},
      {"Overriding", AdaRevision::ADA_2005}, {"SYNCHRONIZED", AdaRevision::ADA_2005},
      {"some", AdaRevision::ADA_2012},       {"parallel", AdaRevision::ADA_2022},
  };
  for (const auto& c : cases) {
    const int code = keyword_code(c.word, AdaRevision::ADA_2022);
    EXPECT_GE(code, kFirstLaterReservedWord) << c.word;
    for (const AdaRevision revision : {AdaRevision::ADA_83, AdaRevision::ADA_95, AdaRevision::ADA_2005,
                                       AdaRevision::ADA_2012, AdaRevision::ADA_2022}) {
      EXPECT_EQ(keyword_code(c.word, revision), revision >= c.from ? code : 0) << c.word;
      std::string text = c.word;
      const int length = static_cast<int>(text.size());
      text.resize(32, 'x');  // the rest of a longer word follows
      EXPECT_EQ(keyword_code_at(text.data(), length, revision), revision >= c.from ? code : 0) << c.word;
      EXPECT_EQ(keyword_code_at(text.data(), length + 1, revision), 0) << c.word;
    }
  }
  // The Ada 83 words stay reserved in every revision.
  EXPECT_EQ(keyword_code("procedure", AdaRevision::ADA_2022), 20);
  EXPECT_EQ(keyword_code("synchronize", AdaRevision::ADA_2022), 0);
}

// Every reserved word of the symbol table is found, in any case, under its own code: this
// holds the alphabetical search list and the symbol table to the same 63 words.
TEST(KeywordCode, FindsEveryReservedWordOfTheSymbolTable) {
  for (int code = kFirstReservedWord; code <= kLastReservedWord; ++code) {
    const std::string word(symbol_entry(code));
    std::string upper = word;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(keyword_code(word), code) << word;
    EXPECT_EQ(keyword_code(upper), code) << upper;
  }
  for (int code = kLastReservedWord + 1; code <= kLastSymbol; ++code) {
    EXPECT_EQ(keyword_code(symbol_entry(code)), 0) << symbol_entry(code);
  }
}

// The scanner looks words up where they lie, whatever bytes follow them: the same codes
// come out, and a digit, an underscore or a ninth character still makes a different word.
TEST(KeywordCode, WordInPlaceGivesTheSameCodes) {
  const struct {
    const char* word;
    int code;
  } cases[] = {
      {"END", 5},     {"eNd", 5},          {"end1", 0},       {"e_nd", 0},      {"end_", 0},
      {"in", 27},     {"i", 0},            {"In9", 0},        {"PROCEDURE", 20}, {"procedur", 0},
      {"procedurE", 20}, {"procedur_", 0},  {"TERMINATE", 49}, {"terminat0", 0},  {"Xor", 64},
  };
  // After the word: blanks, letters that would lengthen it, or the rest of a longer word.
  for (const char after : {' ', 'x', 'S', '_', '1', '\0'}) {
    for (const auto& c : cases) {
      std::string text = c.word;
      const int length = static_cast<int>(text.size());
      text.resize(16, after);
      EXPECT_EQ(keyword_code_at(text.data(), length), c.code) << c.word << " then " << after;
    }
    for (int code = kFirstReservedWord; code <= kLastReservedWord; ++code) {
      std::string text(symbol_entry(code));
      const int length = static_cast<int>(text.size());
      text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
      text.resize(16, after);
      EXPECT_EQ(keyword_code_at(text.data(), length), code) << text;
      // Cut one character short, it is another word (a reserved word only if that one is).
      if (length > 1 && keyword_code(std::string_view(text).substr(0, static_cast<std::size_t>(length - 1))) == 0) {
        EXPECT_EQ(keyword_code_at(text.data(), length - 1), 0) << text;
      }
    }
  }
}

TEST(SymbolTable, ElementCodesOfTheBoundaries) {
  const struct {
    int code;
    const char* entry;
  } cases[] = {
      {kFirstSymbol, "end"}, {20, "procedure"}, {kFirstOperator, "and"}, {67, "abs"}, {68, "*"},
      {70, "**"}, {73, "&"}, {kLastOperator, ":="}, {81, ";"}, {87, "'"}, {88, ".."},
      {90, "|"}, {kLastSymbol, ">>"},
  };
  for (const auto& c : cases) EXPECT_EQ(symbol_entry(c.code), c.entry) << c.code;
  for (int outside : {kStringLiteralElement, kLastSymbol + 1}) {
    try {
      symbol_entry(outside);
      ADD_FAILURE() << "code " << outside << " has an entry";
    } catch (const Failure& f) {
      EXPECT_EQ(f.kind(), FailureKind::CONSTRAINT_ERROR);
    }
  }
}

TEST(Delimiters, ExactlyTheSixteenCharacters) {
  std::string found;
  for (int c = 0; c < 128; ++c) {
    if (is_delimiter_character(static_cast<char>(c))) found += static_cast<char>(c);
  }
  EXPECT_EQ(found, "!&()*+,-./:;<=>|");
  EXPECT_FALSE(is_delimiter_character('\0'));
}

TEST(Delimiters, CompoundPairs) {
  for (const char* pair : {"**", "..", ":=", "/=", ">=", "<=", "<>", ">>", "=>", "<<"}) {
    EXPECT_TRUE(is_compound_delimiter(pair[0], pair[1])) << pair;
  }
  for (const char* pair : {"=<", "--", "=:", "><", "*=", "||", "!=", "&&", "+="}) {
    EXPECT_FALSE(is_compound_delimiter(pair[0], pair[1])) << pair;
  }
}

// The pair test folds its range checks into a table lookup: over every pair of bytes,
// bytes above 127 and second characters outside blank .. '?' included, it says yes exactly
// for the compound delimiters.
TEST(Delimiters, CompoundPairTestOverAllBytePairs) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string pair{static_cast<char>(first), static_cast<char>(second)};
      bool listed = false;
      for (std::string_view compound : kCompoundDelimiters) listed = listed || compound == pair;
      ASSERT_EQ(is_compound_delimiter(pair[0], pair[1]), listed) << first << " " << second;
    }
  }
}

}  // namespace
}  // namespace lodestar
