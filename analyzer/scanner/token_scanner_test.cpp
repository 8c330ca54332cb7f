#include "analyzer/scanner/token_scanner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/scanner/reserved_words.h"
#include "common/failure.h"

namespace lodestar {
namespace {

const char* const KIND_NAME[] = {"word", "id", "sep", "num", "delim", "comment", "char", "string", "undef", "eof"};

// One token as "kind[text]@line", with '!' in front when it is malformed; line ends in
// the text are shown as "\n", the end-of-file mark as nothing.
std::string render(const Token& t, bool valid) {
  std::string text;
  for (char c : t.view()) {
    if (c == END_OF_LINE_MARK) text += "\\n";
    else if (c == '\t') text += "\\t";
    else if (c != END_OF_FILE_MARK) text += c;
  }
  return std::string(valid ? "" : "!") + KIND_NAME[static_cast<int>(t.kind)] + "[" + text + "]@" +
         std::to_string(t.line);
}

// Every token of SOURCE up to and including the end-of-file token, the file read BLOCK
// bytes at a time.
std::vector<std::string> scan_all(const std::string& source, std::size_t block = kReadBlockSize) {
  std::istringstream file(source);
  SourceReader reader(file, block);
  TokenScanner scanner(reader);
  std::vector<std::string> out;
  Token t;
  do {
    const bool valid = scanner.scan(t);
    out.push_back(render(t, valid));
  } while (t.kind != TokenKind::EOF_TOKEN && out.size() <= source.size() + 1);
  return out;
}

struct Case {
  const char* source;
  std::vector<std::string> tokens;  // without the end-of-file token, which follows on the last line
};

void expect_tokens(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::vector<std::string> expected = c.tokens;
    const std::string& last = expected.back();
    expected.push_back("eof[]" + last.substr(last.rfind('@')));
    EXPECT_EQ(scan_all(c.source), expected) << "source: " << c.source;
  }
}

TEST(TokenScanner, IdentifiersAndReservedWords) {
  expect_tokens({
      {"X_1", {"id[X_1]@1"}},
      {"X__1", {"!id[X_]@1", "!undef[_]@1", "num[1]@1"}},
      {"X_ ", {"!id[X_]@1", "sep[ ]@1"}},
      {"Begin", {"word[Begin]@1"}},
      {"BEGIN begin bEgIn", {"word[BEGIN]@1", "sep[ ]@1", "word[begin]@1", "sep[ ]@1", "word[bEgIn]@1"}},
      {"beginning", {"id[beginning]@1"}},
      {"end_loop", {"id[end_loop]@1"}},
      {"procedures", {"id[procedures]@1"}},
      {"A1b2_C3", {"id[A1b2_C3]@1"}},
      {"xor(", {"word[xor]@1", "delim[(]@1"}},
  });
}

TEST(TokenScanner, ValidNumericLiterals) {
  for (const char* literal :
       {"123", "1_000", "3.14", "3.1_4", "1.0E-3", "1.0e+3", "1.0E3", "2E6", "2e6_0", "1E+3", "16#FF#", "16:FF:",
        "16#ff#", "16#F_F#", "2#1.1#E+4", "16#F.F#E-2", "16#F.F_F#", "16#FF#E2", "16#FF#e+2", "2#19#",
        "1_0.2_5E1_0"}) {
    EXPECT_EQ(scan_all(literal), (std::vector<std::string>{"num[" + std::string(literal) + "]@1", "eof[]@1"}))
        << literal;
  }
}

// Each malformed literal ends where it went wrong; the character that stopped it starts
// the next token.
TEST(TokenScanner, MalformedNumericLiterals) {
  expect_tokens({
      {"1.", {"!num[1.]@1"}},
      {"1. ", {"!num[1.]@1", "sep[ ]@1"}},
      {"1._5", {"!num[1.]@1", "!undef[_]@1", "num[5]@1"}},
      {"3.14x", {"!num[3.14]@1", "id[x]@1"}},
      {"3.1_", {"!num[3.1_]@1"}},
      {"1.0E", {"!num[1.0E]@1"}},
      {"1.0E-", {"!num[1.0E-]@1"}},
      {"1.0E+x", {"!num[1.0E+]@1", "id[x]@1"}},
      {"1E-3", {"!num[1E]@1", "delim[-]@1", "num[3]@1"}},
      {"1Ex", {"!num[1E]@1", "id[x]@1"}},
      {"2E6X", {"!num[2E6]@1", "id[X]@1"}},
      {"2E6__0", {"!num[2E6_]@1", "!undef[_]@1", "num[0]@1"}},
      {"12AB", {"!num[12]@1", "id[AB]@1"}},
      {"1__0", {"!num[1_]@1", "!undef[_]@1", "num[0]@1"}},
      {"1_", {"!num[1_]@1"}},
      {"16#", {"!num[16#]@1"}},
      {"16#=", {"!num[16#]@1", "delim[=]@1"}},
      {"16#FF", {"!num[16#FF]@1"}},
      {"16#FF:", {"!num[16#FF]@1", "delim[:]@1"}},
      {"16:FF#", {"!num[16:FF]@1", "!undef[#]@1"}},
      {"16#F__F#", {"!num[16#F_]@1", "!undef[_]@1", "id[F]@1", "!undef[#]@1"}},
      {"16#FF#E-2", {"!num[16#FF#E]@1", "delim[-]@1", "num[2]@1"}},
      {"16#FF#X", {"!num[16#FF#]@1", "id[X]@1"}},
      {"16#F.#", {"!num[16#F.]@1", "!undef[#]@1"}},
      {"16#F.F", {"!num[16#F.F]@1"}},
      {"16#F.F__F#", {"!num[16#F.F_]@1", "!undef[_]@1", "id[F]@1", "!undef[#]@1"}},
      {"16#F.F#X", {"!num[16#F.F#]@1", "id[X]@1"}},
  });
}

// A literal stops where a "..", ":=" or other delimiter follows it.
TEST(TokenScanner, NumericLiteralsBeforeDelimiters) {
  expect_tokens({
      {"1..10", {"num[1]@1", "delim[..]@1", "num[10]@1"}},
      {"1..2", {"num[1]@1", "delim[..]@1", "num[2]@1"}},
      {"A(1..N)", {"id[A]@1", "delim[(]@1", "num[1]@1", "delim[..]@1", "id[N]@1", "delim[)]@1"}},
      {"5:=", {"num[5]@1", "delim[:=]@1"}},
      {"X:=5:=6", {"id[X]@1", "delim[:=]@1", "num[5]@1", "delim[:=]@1", "num[6]@1"}},
      {"16#FF#;", {"num[16#FF#]@1", "delim[;]@1"}},
      {"16#F.F#)", {"num[16#F.F#]@1", "delim[)]@1"}},
      {"2E6,", {"num[2E6]@1", "delim[,]@1"}},
  });
}

TEST(TokenScanner, CharacterLiteralsAndApostrophes) {
  expect_tokens({
      {"'a'", {"char['a']@1"}},
      {"' '", {"char[' ']@1"}},
      {"'''", {"char[''']@1"}},
      {"'", {"delim[']@1"}},
      {"'\nx", {"delim[']@1", "sep[\\n]@1", "id[x]@2"}},
      {"'\t'", {"delim[']@1", "sep[\\t]@1", "delim[']@1"}},
      {"X'Length", {"id[X]@1", "delim[']@1", "id[Length]@1"}},
      {"A'FIRST", {"id[A]@1", "delim[']@1", "id[FIRST]@1"}},
      {"CHARACTER'('a');",
       {"id[CHARACTER]@1", "char['(']@1", "id[a]@1", "delim[']@1", "delim[)]@1", "delim[;]@1"}},
      {"x := 'a", {"id[x]@1", "sep[ ]@1", "delim[:=]@1", "sep[ ]@1", "delim[']@1", "id[a]@1"}},
      {"T'\"s\"", {"id[T]@1", "delim[']@1", "string[\"s\"]@1"}},
      {"R'--x", {"id[R]@1", "delim[']@1", "comment[--x]@1"}},
  });
}

TEST(TokenScanner, StringLiterals) {
  expect_tokens({
      {"\"\"", {"string[\"\"]@1"}},
      {"\"abc\"", {"string[\"abc\"]@1"}},
      {"\"\"\"\"", {"string[\"\"\"\"]@1"}},
      {"\"\"\"\"\"\"", {"string[\"\"\"\"\"\"]@1"}},
      {"\"a\"\"b\"", {"string[\"a\"\"b\"]@1"}},
      {"%ab%", {"string[%ab%]@1"}},
      {"%%%%", {"string[%%%%]@1"}},
      {"%a\"b%", {"string[%a\"b%]@1"}},
      {"\"a%b\"", {"string[\"a%b\"]@1"}},
      {"\"a\" & \"b\"", {"string[\"a\"]@1", "sep[ ]@1", "delim[&]@1", "sep[ ]@1", "string[\"b\"]@1"}},
      {"\"abc", {"!string[\"abc]@1"}},
      {"\"", {"!string[\"]@1"}},
      {"\"a\tb\"", {"!string[\"a]@1", "sep[\\t]@1", "id[b]@1", "!string[\"]@1"}},
      {"\"\"\"", {"!string[\"\"\"]@1"}},
  });
}

TEST(TokenScanner, DelimitersAndUndefinedCharacters) {
  expect_tokens({
      {"=> := <> ** << >> /= >= <= ..",
       {"delim[=>]@1", "sep[ ]@1", "delim[:=]@1", "sep[ ]@1", "delim[<>]@1", "sep[ ]@1", "delim[**]@1",
        "sep[ ]@1", "delim[<<]@1", "sep[ ]@1", "delim[>>]@1", "sep[ ]@1", "delim[/=]@1", "sep[ ]@1",
        "delim[>=]@1", "sep[ ]@1", "delim[<=]@1", "sep[ ]@1", "delim[..]@1"}},
      {"=<", {"delim[=]@1", "delim[<]@1"}},
      {"***", {"delim[**]@1", "delim[*]@1"}},
      {"<<>>", {"delim[<<]@1", "delim[>>]@1"}},
      {"&()+,/:;|!", {"delim[&]@1", "delim[(]@1", "delim[)]@1", "delim[+]@1", "delim[,]@1", "delim[/]@1",
                      "delim[:]@1", "delim[;]@1", "delim[|]@1", "delim[!]@1"}},
      {"-.", {"delim[-]@1", "delim[.]@1"}},
      {"$", {"!undef[$]@1"}},
      {"#?@[\\]^_`{}~", {"!undef[#]@1", "!undef[?]@1", "!undef[@]@1", "!undef[[]@1", "!undef[\\]@1",
                         "!undef[]]@1", "!undef[^]@1", "!undef[_]@1", "!undef[`]@1", "!undef[{]@1",
                         "!undef[}]@1", "!undef[~]@1"}},
      {"\x01\x7f", {"!undef[\x01]@1", "!undef[\x7f]@1"}},
  });
}

TEST(TokenScanner, CommentsRunToTheLineEnd) {
  expect_tokens({
      {"--", {"comment[--]@1"}},
      {"-- x", {"comment[-- x]@1"}},
      {"---", {"comment[---]@1"}},
      {"--\t'\"$ \x01", {"comment[--\\t'\"$ \x01]@1"}},
      {"a-- b", {"id[a]@1", "comment[-- b]@1"}},
  });
  EXPECT_EQ(scan_all("a -- b\nc"),
            (std::vector<std::string>{"id[a]@1", "sep[ ]@1", "comment[-- b]@1", "sep[\\n]@1", "id[c]@2", "eof[]@2"}));
}

// One separator covers a whole run of white space; each token carries the line it
// begins on, and the end-of-file token the last line of the file.
TEST(TokenScanner, SeparatorsAndLines) {
  const struct {
    const char* source;
    std::vector<std::string> tokens;
  } cases[] = {
      {"", {"eof[]@1"}},
      {"a\n\nb", {"id[a]@1", "sep[\\n\\n]@1", "id[b]@3", "eof[]@3"}},
      {"\n\nx", {"sep[\\n\\n]@1", "id[x]@3", "eof[]@3"}},
      {" \t\v x", {"sep[ \\t\v ]@1", "id[x]@1", "eof[]@1"}},
      {"a\r\nb\r\n", {"id[a]@1", "sep[\\n]@1", "id[b]@2", "eof[]@2"}},
      {"a\nb\nc", {"id[a]@1", "sep[\\n]@1", "id[b]@2", "sep[\\n]@2", "id[c]@3", "eof[]@3"}},
      {"a\nb\nc\n", {"id[a]@1", "sep[\\n]@1", "id[b]@2", "sep[\\n]@2", "id[c]@3", "eof[]@3"}},
      {"a\n\n", {"id[a]@1", "sep[\\n]@1", "eof[]@2"}},
      {"a\fjunk\nb", {"id[a]@1", "sep[\\n]@1", "id[b]@2", "eof[]@2"}},
      {"a\x1a", {"id[a]@1", "eof[]@1"}},
      {"a\n\x1a", {"id[a]@1", "eof[]@1"}},
      {"a\n\x1a\nb\n", {"id[a]@1", "sep[\\n]@1", "eof[]@2"}},
      {"a \x1a b\n", {"id[a]@1", "sep[ ]@1", "eof[]@1"}},
      {"1..\n2", {"num[1]@1", "delim[..]@1", "sep[\\n]@1", "num[2]@2", "eof[]@2"}},
      {"\"abc\nx", {"!string[\"abc]@1", "sep[\\n]@1", "id[x]@2", "eof[]@2"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> expected = c.tokens;
    EXPECT_EQ(scan_all(c.source), c.tokens) << "source: " << c.source;
  }
}

// Runs of plain characters are taken straight from the reader's block; where a block ends
// inside a token the token must come out the same.
TEST(TokenScanner, BlockBoundariesDoNotShowInTheTokens) {
  std::string sources[] = {
      "Item_Count := 16#F.F#E-2 + 1_000.0E+3; -- note\r\n  X'FIRST\t\"say \"\"hi\"\"\" & %50%%%\n",
      "for I in 1..10 loop A(I) := CHARACTER'('a'); end loop;\f skipped\n5:=X\n\n\x1a",
      std::string(kTokenCapacity, 'w') + " " + std::string(kTokenCapacity - 2, '9') + "E5 --" +
          std::string(kTokenCapacity - 2, '-') + "\n" + std::string(kTokenCapacity - 1, '\n') + "\"" +
          std::string(kTokenCapacity - 2, 's') + "\"",
      // Underscores well placed, doubled, last in a word and last in the room of a token.
      "A_B_C1 a_ b__c d_1_ e_;x_\n_y Z9_z_9 q_\x01",
      std::string(kTokenCapacity - 2, 'w') + "_x " + std::string(kTokenCapacity - 1, 'w') + "_ " +
          std::string(kTokenCapacity - 2, 'w') + "__",
  };
  for (const std::string& source : sources) {
    const std::vector<std::string> whole = scan_all(source);
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{64}}) {
      EXPECT_EQ(scan_all(source, block), whole) << "block " << block << ", source: " << source;
    }
  }
}

// Whether T matches element CODE by the plain rule the parser's token test stands on: the
// four classes by kind, the symbol table entries by the whole text, a reserved word's
// text lower-cased first.
bool matches_by_rule(const Token& t, int code) {
  switch (code) {
    case kIdentifierElement: return t.kind == TokenKind::IDENTIFIER;
    case kNumericLiteralElement: return t.kind == TokenKind::NUMERIC_LIT;
    case kCharacterLiteralElement: return t.kind == TokenKind::CHARACTER_LIT;
    case kStringLiteralElement: return t.kind == TokenKind::STRING_LIT;
    default: break;
  }
  std::string text(t.view());
  if (t.kind == TokenKind::RESERVED_WORD) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text == symbol_entry(code);
}

// The scanner gives each token the one element code it matches: for every token of every
// kind, the code agrees with the plain rule on each of the 93 elements.
TEST(TokenScanner, ElementCodeAgreesWithTheTextOfTheToken) {
  std::string source;
  for (int code = kFirstSymbol; code <= kLastSymbol; ++code) {
    std::string entry(symbol_entry(code));
    source += entry + " ";
    for (char& c : entry) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    source += entry + "\n";
  }
  source +=
      "Begin eNd X end_loop procedures Endx e -- end\n"
      "1..2 16:=X 16#F# 1.5E3 'a' ''' ' ' X'First \"end\" %=>% \"\" ! ;; ---\n"
      "=<  ***  <<>>  :=:  .  ..  ...  \t\v @ X__1 \"open\n";
  std::istringstream file(source);
  SourceReader reader(file);
  TokenScanner scanner(reader);
  Token t;
  std::vector<int> seen(kLastSymbol + 1, 0);
  int tokens = 0;
  do {
    scanner.scan(t);
    ++tokens;
    ASSERT_GE(t.element, 0);
    ASSERT_LE(t.element, kLastSymbol);
    ++seen[static_cast<std::size_t>(t.element)];
    for (int code = kIdentifierElement; code <= kLastSymbol; ++code) {
      EXPECT_EQ(t.element == code, matches_by_rule(t, code))
          << "token " << KIND_NAME[static_cast<int>(t.kind)] << "[" << t.view() << "]@" << t.line << ", element "
          << code;
    }
  } while (t.kind != TokenKind::EOF_TOKEN && tokens < 1000);
  EXPECT_EQ(t.element, 0);
  for (int code = kIdentifierElement; code <= kLastSymbol; ++code) {
    EXPECT_GT(seen[static_cast<std::size_t>(code)], 0) << "no token of element " << code;
  }
}

// What the token stream gets from SOURCE, read BLOCK bytes at a time, by scan_significant
// (ONE_CALL) or by scan() dropping separators and comments: each significant token with its
// element code, padding and the comments with content so far, and the failure that ends
// the scan, if any.
std::vector<std::string> significant_tokens(const std::string& source, std::size_t block, bool one_call) {
  std::istringstream file(source);
  SourceReader reader(file, block);
  TokenScanner scanner(reader);
  std::vector<std::string> out;
  Counter16 comments;
  Token t;
  try {
    do {
      bool valid = true;
      if (one_call) {
        valid = scanner.scan_significant(t, comments);
      } else {
        for (;;) {
          valid = scanner.scan(t);
          if (!valid || (t.kind != TokenKind::SEPARATOR && t.kind != TokenKind::COMMENT)) break;
          if (t.kind != TokenKind::COMMENT) continue;
          for (int k = 2; k < t.length; ++k) {
            if (std::isalnum(static_cast<unsigned char>(t.text[static_cast<std::size_t>(k)]))) {
              ++comments;
              break;
            }
          }
        }
      }
      out.push_back(render(t, valid) + " " + std::to_string(t.element) + " comments " +
                    std::to_string(comments.value()));
    } while (t.kind != TokenKind::EOF_TOKEN && out.size() <= source.size() + 1);
  } catch (const Failure& f) {
    out.push_back(std::string("failure ") + failure_kind_name(f.kind()) + " at line " +
                  std::to_string(reader.line_counter()));
  }
  return out;
}

// scan_significant passes over separators and comments without handing them out; the
// tokens it gives, the comment count and the failures are those of scan() with the
// separators and comments dropped, wherever the blocks end.
TEST(TokenScanner, ScanSignificantAgreesWithScan) {
  const std::string sources[] = {
      "Item_Count := 16#F.F#E-2 + 1_000.0E+3; -- note\r\n  X'FIRST\t\"say \"\"hi\"\"\" & %50%%%\n",
      "for I in 1..10 loop A(I) := CHARACTER'('a'); end loop;\f skipped\n5:=X\n\n\x1a",
      "-- 1\n--\n-- -- x\n  ---\n X' ' ' ' --\t\n\"a\" -- \x01 z\r\n",
      std::string(kTokenCapacity, 'w') + " " + std::string(kTokenCapacity - 2, '9') + "E5 --" +
          std::string(kTokenCapacity - 2, '-') + "\n" + std::string(kTokenCapacity - 1, '\n') + "\"" +
          std::string(kTokenCapacity - 2, 's') + "\"",
      "x" + std::string(kTokenCapacity - 1, ' ') + "\n y",
      "x" + std::string(kTokenCapacity, ' ') + "y",
      "x\n--" + std::string(kTokenCapacity - 1, 'c') + "\ny",
      "x -- caf\xc3\xa9\ny",
      "x := 1; X__1",
      "x := \"open\n",
      // Blanks and line feeds mixed, up to and past the capacity, and line feeds before a
      // carriage return, another line feed, the end-of-file byte and the end.
      [] {
        std::string s = "x";
        for (int k = 0; k < kTokenCapacity / 2; ++k) s += " \n";
        return s + "y" + std::string(kTokenCapacity / 2, '\n') + std::string(kTokenCapacity / 2 + 1, ' ') + "z";
      }(),
      "a \n\r\n  b\n\n\t\n\x0b c\n  \x1a d",
      "a\n   ",
      // Comments of exactly the capacity, with their only letter or digit last or behind a
      // character that is not plain.
      "x --" + std::string(kTokenCapacity - 3, '-') + "z\n y --" + std::string(kTokenCapacity - 2, '-') + "\n",
      "-- \t1\n-- \t\n--\x0b;\r\n--9",
  };
  for (const std::string& source : sources) {
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{7}, kReadBlockSize}) {
      EXPECT_EQ(significant_tokens(source, block, true), significant_tokens(source, block, false))
          << "block " << block << ", source: " << source;
    }
  }
}

// Words are taken from the block eight bytes at a time: a single, doubled or last
// underscore at every place in the first three eight-byte reads, and words that reach the
// capacity with underscores in them, give what the rules give.
TEST(TokenScanner, UnderscoresWhereverTheEightByteReadsMeet) {
  std::string source;
  for (int at = 1; at < 24; ++at) {
    const std::string stem(static_cast<std::size_t>(at), 'w');
    source += stem + "_x " + stem + "__x " + stem + "_ " + stem + "_;" + stem + "_1_2 ";
  }
  const std::string room(kTokenCapacity - 2, 'w');
  source += room + "_x " + room.substr(1) + "_x_ " + room + "__ " + room + "_xy ";
  // Each malformed word ends the scan, so each is scanned on its own.
  std::istringstream words(source);
  for (std::string word; words >> word;) {
    for (const std::size_t block : {std::size_t{1}, std::size_t{7}, kReadBlockSize}) {
      const std::string text = "X := " + word + " + 1;\n";
      EXPECT_EQ(significant_tokens(text, block, true), significant_tokens(text, block, false))
          << "block " << block << ", word " << word;
    }
  }
}

// String literals are taken from the block sixteen bytes at a time: a doubled bracket, a
// closing bracket, a tab or a line end at every place in the first three reads and about
// the capacity, with either bracket, give what the rules give.
TEST(TokenScanner, StringLiteralsWhereverTheSixteenByteReadsMeet) {
  for (const char bracket : {'"', '%'}) {
    const std::string b(1, bracket);
    for (int at = 0; at < 140; at = at < 50 ? at + 1 : at + 7) {
      const std::string stem(static_cast<std::size_t>(at), 's');
      for (const std::string& literal : {b + stem + b, b + stem + b + b + "t" + b, b + stem + "\t" + b,
                                         b + stem + "\n" + b, b + stem + b + b + b, b + stem + "\x80" + b}) {
        const std::string text = "X := " + literal + " & Y;\n";
        EXPECT_EQ(significant_tokens(text, kReadBlockSize, true), significant_tokens(text, kReadBlockSize, false))
            << "literal " << literal;
      }
    }
  }
}

TEST(TokenScanner, EndOfFileTokenRepeats) {
  std::istringstream file("x");
  SourceReader reader(file);
  TokenScanner scanner(reader);
  Token t;
  EXPECT_TRUE(scanner.scan(t));
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(scanner.scan(t));
    EXPECT_EQ(t.kind, TokenKind::EOF_TOKEN);
    EXPECT_EQ(t.length, 1);
    EXPECT_EQ(t.text[0], END_OF_FILE_MARK);
  }
}

// No token may need more than 132 characters: the 133rd raises the constraint error.
TEST(TokenScanner, TokensHoldAtMost132Characters) {
  const struct {
    const char* name;
    std::string (*make)(int length);  // a source whose first token has LENGTH characters
  } tokens[] = {
      {"identifier", [](int n) { return std::string(static_cast<std::size_t>(n), 'x') + ";"; }},
      {"numeric literal", [](int n) { return std::string(static_cast<std::size_t>(n), '9') + ";"; }},
      {"string literal", [](int n) { return "\"" + std::string(static_cast<std::size_t>(n - 2), 's') + "\";"; }},
      {"comment", [](int n) { return "--" + std::string(static_cast<std::size_t>(n - 2), 'c') + "\n;"; }},
      {"blanks", [](int n) { return std::string(static_cast<std::size_t>(n), ' ') + ";"; }},
      {"line ends", [](int n) { return std::string(static_cast<std::size_t>(n), '\n') + ";"; }},
  };
  for (const auto& tk : tokens) {
    std::istringstream fits(tk.make(kTokenCapacity));
    SourceReader fits_reader(fits);
    TokenScanner fits_scanner(fits_reader);
    Token t;
    EXPECT_TRUE(fits_scanner.scan(t)) << tk.name;
    EXPECT_EQ(t.length, kTokenCapacity) << tk.name;
    do EXPECT_TRUE(fits_scanner.scan(t)) << tk.name;
    while (t.kind == TokenKind::SEPARATOR);
    EXPECT_EQ(t.view(), ";") << tk.name;

    std::istringstream too_long(tk.make(kTokenCapacity + 1));
    SourceReader reader(too_long);
    TokenScanner scanner(reader);
    try {
      scanner.scan(t);
      ADD_FAILURE() << tk.name << " of 133 characters accepted";
    } catch (const Failure& f) {
      EXPECT_EQ(f.kind(), FailureKind::CONSTRAINT_ERROR) << tk.name;
    }
  }
  // The same for the token stream's scan, which takes them from the reader's block: a
  // token of 132 characters and then ";", or the constraint error at the 133rd.
  for (const auto& tk : tokens) {
    for (const int length : {kTokenCapacity, kTokenCapacity + 1}) {
      const std::string source = "X " + tk.make(length);
      EXPECT_EQ(significant_tokens(source, kReadBlockSize, true), significant_tokens(source, kReadBlockSize, false))
          << tk.name << " of " << length;
    }
  }
}

TEST(TokenScanner, ResetStartsAfresh) {
  std::istringstream file("1..");
  SourceReader reader(file);
  TokenScanner scanner(reader);
  Token t;
  scanner.scan(t);  // "1", with ".." held back
  scanner.reset();
  EXPECT_TRUE(scanner.scan(t));
  EXPECT_EQ(t.kind, TokenKind::EOF_TOKEN);
}

}  // namespace
}  // namespace lodestar
