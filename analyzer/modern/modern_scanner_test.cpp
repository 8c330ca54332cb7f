/*
 * Pins down the scanner's behaviour by scanning short sources and comparing the results. Checks of
 * token kinds go through one helper that reduces a scan to its element codes, while checks of line
 * numbers and comment counts read the scanned source directly. Bytes above 127 are written as hex
 * escapes, so the expectations do not depend on this file's encoding.
 */
#include "analyzer/modern/modern_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/modern/modern_elements.h"

namespace lodestar::modern {
namespace {

using namespace element;

// Stops at the first end-of-file or malformed token and includes it, so the padding tokens never
// show up and back() tells how the scan ended.
std::vector<int> elements(std::string_view bytes, Revision revision = Revision::ADA_2022) {
  std::vector<int> out;
  for (const ModernToken& t : scan_source(bytes, revision).tokens) {
    out.push_back(t.element);
    if (t.element == kEndOfFile || t.element == kMalformed) break;
  }
  return out;
}

TEST(ModernScanner, LaterWordsAreReservedFromTheirRevisionOn) {
  struct Case {
    const char* word;
    Revision first;
  };
  const Case cases[] = {{"until", Revision::ADA_95},        {"Protected", Revision::ADA_95},
                        {"INTERFACE", Revision::ADA_2005},  {"overriding", Revision::ADA_2005},
                        {"synchronized", Revision::ADA_2005}, {"some", Revision::ADA_2012},
                        {"parallel", Revision::ADA_2022}};
  for (const Case& c : cases) {
    // Relies on the revisions comparing in order of age: "some" must give 0 for Ada 95 and 2005,
    // and a code for 2012 and 2022.
    for (const Revision r : {Revision::ADA_95, Revision::ADA_2005, Revision::ADA_2012, Revision::ADA_2022}) {
      EXPECT_EQ(modern_keyword_code(c.word, r) != 0, r >= c.first) << c.word << " " << revision_name(r);
    }
  }
  EXPECT_EQ(modern_keyword_code("Begin", Revision::ADA_95), kBegin);
  EXPECT_EQ(modern_keyword_code("beginning", Revision::ADA_2022), 0);
}

TEST(ModernScanner, LinesEndAsInTheAda83Reader) {
  struct Case {
    std::string bytes;
    std::int64_t eof_line;
  };
  // The space after \x1a is needed: "b" is a hex digit and would otherwise join the escape.
  const Case cases[] = {
      {"", 1},
      {"a", 1},
      {"a\n", 1},          // the last line's terminator ends no line
      {"a\nb\n", 2},
      {"a\r\nb\r\n", 2},
      {"a\n\n", 2},
      {"a\n\fx y z\nb", 3},  // a form feed drops the rest of its line
      {"a\n\x1a b\nc", 2},   // a 16#1A# byte ends the source
  };
  for (const Case& c : cases) {
    const ScannedSource s = scan_source(c.bytes, Revision::ADA_2022);
    // Reads the last padding token, so the padding must carry the end-of-file line too.
    EXPECT_EQ(s.tokens.back().line, c.eof_line) << testing::PrintToString(c.bytes);
  }
}

TEST(ModernScanner, CommentsCountWhenALetterOrDigitFollowsTheDashes) {
  const ScannedSource s = scan_source("-- x\n--\n-- ====\n--*1\nA -- caf\xc3\xa9\n-- \xe9t\xe9\n", Revision::ADA_95);
  EXPECT_EQ(s.comment_lines, 4);  // "-- x", "--*1", "-- café", "-- été" (Latin-1 bytes, ASCII t)
  // Only "-- x" and "--*1" precede A; the two later comments count in the total alone.
  EXPECT_EQ(s.tokens[0].comments_before, 2);
  EXPECT_TRUE(s.malformed.empty());
}

TEST(ModernScanner, ApostropheAfterANameIsATickElseACharacterLiteral) {
  EXPECT_EQ(elements("X'First"), (std::vector<int>{kIdentifier, kTick, kIdentifier, kEndOfFile}));
  // The first apostrophe follows a name, so '(' is not taken as a literal; the second follows a
  // parenthesis and opens one.
  EXPECT_EQ(elements("T'('a')"),
            (std::vector<int>{kIdentifier, kTick, kLeftParen, kCharacterLiteral, kRightParen, kEndOfFile}));
  EXPECT_EQ(elements("(''')"), (std::vector<int>{kLeftParen, kCharacterLiteral, kRightParen, kEndOfFile}));
  EXPECT_EQ(elements("'\xc3\xa9'"), (std::vector<int>{kCharacterLiteral, kEndOfFile}));
  EXPECT_EQ(elements("F (X)'Img"), (std::vector<int>{kIdentifier, kLeftParen, kIdentifier, kRightParen, kTick,
                                                      kIdentifier, kEndOfFile}));
}

TEST(ModernScanner, NumbersStringsAndDelimiters) {
  EXPECT_EQ(elements("2#1010# 16#ff.8#e1 8:777:"), (std::vector<int>{kNumericLiteral, kNumericLiteral, kNumericLiteral, kEndOfFile}));
  // In "1..2" the number must end before the first dot, or the double dot would be lost.
  EXPECT_EQ(elements("16#FF_FF#E2 1.5e-3 1..2"),
            (std::vector<int>{kNumericLiteral, kNumericLiteral, kNumericLiteral, kDoubleDot, kNumericLiteral, kEndOfFile}));
  EXPECT_EQ(elements("\"a\"\"b \xe9\" & \"\""), (std::vector<int>{kStringLiteral, kAmpersand, kStringLiteral, kEndOfFile}));
  EXPECT_EQ(elements("[@] <> => :="), (std::vector<int>{kLeftBracket, kAt_Sign, kRightBracket, kBox, kArrow, kAssign, kEndOfFile}));
  // Brackets and the at sign are Ada 2022's.
  EXPECT_EQ(elements("[1]", Revision::ADA_2012), (std::vector<int>{kMalformed}));
}

TEST(ModernScanner, MalformedTokensStopTheScan) {
  // The last four break the rules of based literals: bases 17 and 1 lie outside 2 to 16, and the
  // digits 2 and 9 are too large for bases 2 and 8.
  for (const char* bad : {"A__B", "A_", "12abc", "\"open", "16#FF", "#if", "X \x80", "17#1#", "1#0#", "2#102#", "8#9#"}) {
    EXPECT_EQ(elements(bad, Revision::ADA_2022).back(), kMalformed) << bad;
  }
}

TEST(ModernScanner, Utf8LettersInIdentifiersFromAda2005) {
  // The literal is split before "e" because a hex escape takes in every hex digit that follows.
  EXPECT_EQ(elements("Gr\xc3\xb6\xc3\x9f" "e", Revision::ADA_2005), (std::vector<int>{kIdentifier, kEndOfFile}));
  EXPECT_EQ(elements("Gr\xc3\xb6\xc3\x9f" "e", Revision::ADA_95).back(), kMalformed);
  EXPECT_EQ(elements("\xc3", Revision::ADA_2022).back(), kMalformed);  // a cut sequence
  // These are well-formed UTF-8 but not letters, so decoding alone does not admit a character to
  // an identifier.
  for (const char* sign : {"A\xc2\xa0" "B", "A\xc3\x97" "B", "\xe2\x80\x94"}) {  // no-break space, multiplication sign, dash
    EXPECT_EQ(elements(sign, Revision::ADA_2022).back(), kMalformed) << sign;
  }
}

}  // namespace
}  // namespace lodestar::modern
