/*
 * Checks the token stream against the real reader and scanner, on short Ada texts held in memory
 * and on one sample file. A test builds its source, calls start() to load the current token and
 * its lookahead, then either inspects those two or advances to the end of file. Expected tokens
 * are written as "text@line", so one comparison covers both the splitting and the line counting.
 * Failures are compared by the name of their kind. As the stream scans one token ahead, failures
 * and comment counts show up one advance before the token concerned becomes current.
 */
#include "analyzer/scanner/token_stream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/golden.h"

namespace lodestar {
namespace {

// A token stream over a source held in memory.
struct Source {
  // The members are built in the order they are declared, and each one takes the one before it:
  // the file must come first and the stream last.
  explicit Source(const std::string& text) : file(text) {}
  std::istringstream file;
  SourceReader reader{file};
  TokenScanner scanner{reader};
  TokenStream stream{reader, scanner};

  // "text@line" of the current token, then advance; up to and including the end of file.
  std::vector<std::string> drain() {
    // Needs start() first; the list begins with whatever token is current, so tokens already
    // passed are not in it.
    std::vector<std::string> out;
    for (;;) {
      const Token& t = stream.current();
      out.push_back(t.kind == TokenKind::EOF_TOKEN ? "EOF@" + std::to_string(t.line)
                                                   : std::string(t.view()) + "@" + std::to_string(t.line));
      // Leaving here is what ends the loop: advance() does nothing at the end of file, so going on
      // would add the same entry for ever.
      if (t.kind == TokenKind::EOF_TOKEN) return out;
      stream.advance();
    }
  }
};

// The kind of failure ACTION raises, if any.
template <typename F>
const char* failure_of(F action) {
  // Just Failure is caught, so another exception type still ends the test as an error; "none"
  // makes a failure that never came show up as a plain mismatch.
  try {
    action();
  } catch (const Failure& f) {
    return failure_kind_name(f.kind());
  }
  return "none";
}

TEST(TokenStream, BeforeStartBothSlotsHoldTheDefaultToken) {
  Source s("A;");
  EXPECT_EQ(s.stream.current_line_number(), 0);
  for (const Token* t : {&s.stream.current(), &s.stream.next()}) {
    EXPECT_EQ(t->length, 0);
    EXPECT_EQ(t->line, 0);
    // The length is 0, so the whole buffer is compared to show that it is filled with blanks.
    EXPECT_EQ(std::string(t->text.begin(), t->text.end()), std::string(kTokenCapacity, ' '));
  }
}

TEST(TokenStream, CurrentAndNextToken) {
  Source s("A;\n");
  s.stream.start();
  EXPECT_EQ(s.stream.current().kind, TokenKind::IDENTIFIER);
  EXPECT_EQ(s.stream.current().view(), "A");
  EXPECT_EQ(s.stream.current_line_number(), 1);
  EXPECT_EQ(s.stream.next().kind, TokenKind::DELIMITER);
  EXPECT_EQ(s.stream.next().view(), ";");
  EXPECT_EQ(s.stream.next().line, 1);
  s.stream.advance();
  s.stream.advance();
  EXPECT_EQ(s.stream.current().kind, TokenKind::EOF_TOKEN);
  EXPECT_EQ(s.stream.current_line_number(), 1);
  // The advance before this one made the end of file current and returned without scanning, so
  // current and next already share one slot.
  s.stream.advance();  // at the end nothing moves any more
  EXPECT_EQ(s.stream.current().kind, TokenKind::EOF_TOKEN);
  EXPECT_EQ(s.stream.next().kind, TokenKind::EOF_TOKEN);
}

TEST(TokenStream, SignificantTokensAndTheirLines) {
  const struct {
    const char* name;
    const char* source;
    std::vector<std::string> tokens;
  } cases[] = {
      {"empty file", "", {"EOF@1"}},
      {"three lines", "a\nb\nc", {"a@1", "b@2", "c@3", "EOF@3"}},
      {"three lines and a final line end", "a\nb\nc\n", {"a@1", "b@2", "c@3", "EOF@3"}},
      {"three lines with CR LF", "a\r\nb\r\nc\r\n", {"a@1", "b@2", "c@3", "EOF@3"}},
      {"two blank lines at the top", "\n\nX", {"X@3", "EOF@3"}},
      {"empty last line", "a\n\n", {"a@1", "EOF@2"}},
      {"form feed", "a;\f junk \"\nb;", {"a@1", ";@1", "b@2", ";@2", "EOF@2"}},
      {"end-of-file byte", "a\nb\n\x1a", {"a@1", "b@2", "EOF@2"}},
      {"end-of-file byte on a line of its own", "a\n\x1a\nb\n", {"a@1", "EOF@2"}},
      {"end-of-file byte after CR LF, CR LF after it", "a\r\n\x1a\r\n", {"a@1", "EOF@2"}},
      {"two end-of-file bytes", "a\n\x1a\x1a", {"a@1", "EOF@2"}},
      {"end-of-file byte inside a line", "a \x1a b\n", {"a@1", "EOF@1"}},
      {"comments and separators dropped", "x -- one\n  -- two\ny", {"x@1", "y@3", "EOF@3"}},
      {"apostrophe without a closing one", "x := 'a", {"x@1", ":=@1", "'@1", "a@1", "EOF@1"}},
      {"attribute of a character literal", "CHARACTER'('a');",
       {"CHARACTER@1", "'('@1", "a@1", "'@1", ")@1", ";@1", "EOF@1"}},
      {"range", "for I in 1..10 loop", {"for@1", "I@1", "in@1", "1@1", "..@1", "10@1", "loop@1", "EOF@1"}},
      {"comment to the end of the file", "x --", {"x@1", "EOF@1"}},
  };
  for (const auto& c : cases) {
    Source s(c.source);
    s.stream.start();
    EXPECT_EQ(s.drain(), c.tokens) << c.name;
  }
}

TEST(TokenStream, CountsCommentsWithContent) {
  // A comment has content when it holds a letter or a digit: "--***" counts 0 and "-- 1" counts 1.
  // In the case with four comments just "--a" and "-- Z9" count, which gives 2.
  const struct {
    const char* source;
    int comments;
  } cases[] = {
      {"--", 0},          {"-----", 0},        {"-- ====", 0},     {"--***", 0},  {"-- x", 1},
      {"-- 1", 1},        {"--x--", 1},        {"--\n--a\n-- \n-- Z9\n", 2},
      {"-- one\n\n  -- two\t\n--\n", 2},
  };
  for (const auto& c : cases) {
    Source s(c.source);
    s.stream.start();
    // With nothing but comments in the source, the first scan of start() runs to the end of file,
    // so the count is already final.
    EXPECT_EQ(s.stream.current().kind, TokenKind::EOF_TOKEN) << c.source;
    EXPECT_EQ(s.stream.comment_line_count(), c.comments) << c.source;
  }
}

// Comments count as the stream reaches them, one token ahead of the parser.
TEST(TokenStream, CommentsBeyondTheLookaheadAreNotYetCounted) {
  Source s("A -- a\nB -- b\nC -- c\nD");
  s.stream.start();  // current A, next B
  // Looking ahead to B passed the comment after A, though A is still current.
  EXPECT_EQ(s.stream.comment_line_count(), 1);
  s.stream.advance();  // current B, next C
  EXPECT_EQ(s.stream.comment_line_count(), 2);
  s.stream.advance();
  EXPECT_EQ(s.stream.comment_line_count(), 3);
}

TEST(TokenStream, MalformedTokensRaiseTheScannerFailures) {
  // start() scans two tokens, so a fault in either place surfaces without an advance. The ILLEGAL
  // kinds follow from the kind of the malformed token; CONSTRAINT_ERROR is raised below the
  // stream, for bytes beyond 7-bit ASCII, even inside a comment.
  const struct {
    const char* source;
    const char* failure;
  } cases[] = {
      {"X__1", "ILLEGAL_IDENTIFIER"},
      {"X_ ", "ILLEGAL_IDENTIFIER"},
      {"1__0", "ILLEGAL_NUMERIC_LIT"},
      {"16#FF", "ILLEGAL_NUMERIC_LIT"},
      {"1E-3", "ILLEGAL_NUMERIC_LIT"},
      {"\"abc", "ILLEGAL_STRING_LIT"},
      {"\"abc\ndef\"", "ILLEGAL_STRING_LIT"},
      {"$", "ILLEGAL_CHARACTER"},
      {"_x", "ILLEGAL_CHARACTER"},
      {"#", "ILLEGAL_CHARACTER"},
      {"a\x80", "CONSTRAINT_ERROR"},
      {"-- caf\xc3\xa9", "CONSTRAINT_ERROR"},
  };
  for (const auto& c : cases) {
    Source s(c.source);
    EXPECT_STREQ(failure_of([&] { s.stream.start(); }), c.failure) << c.source;
  }
}

// The failure comes at the advance that would make the bad token the next one; the current
// token has moved on by then, and the next one keeps its old value.
TEST(TokenStream, FailureDuringAdvance) {
  Source s("a b\n  c \"oops\nd");
  s.stream.start();
  s.stream.advance();
  EXPECT_EQ(s.stream.current().view(), "b");
  EXPECT_EQ(s.stream.next().view(), "c");
  EXPECT_STREQ(failure_of([&] { s.stream.advance(); }), "ILLEGAL_STRING_LIT");
  EXPECT_EQ(s.stream.current().view(), "c");
  EXPECT_EQ(s.stream.current_line_number(), 2);
  // The failed scan wrote to the spare slot and left the next pointer alone, so current and next
  // both point at c.
  EXPECT_EQ(s.stream.next().view(), "c");
}

TEST(TokenStream, TokenOf133CharactersIsAConstraintError) {
  const std::string name(kTokenCapacity, 'n');
  // The longest token that fits sits third, so it is scanned by the first advance and becomes
  // current at the second.
  Source fits("x y " + name + " z");
  fits.stream.start();
  fits.stream.advance();
  fits.stream.advance();
  EXPECT_EQ(fits.stream.current().view(), name);

  Source too_long("x y " + name + "n z");
  too_long.stream.start();
  EXPECT_STREQ(failure_of([&] { too_long.stream.advance(); }), "CONSTRAINT_ERROR");

  // A run of separators is held to the same capacity: x is followed by one line end more than
  // fits, and start() meets the run while looking for its second token.
  Source blank_lines("x\n" + std::string(kTokenCapacity, '\n') + "y");
  EXPECT_STREQ(failure_of([&] { blank_lines.stream.start(); }), "CONSTRAINT_ERROR");
}

// Lines are 16-bit: 32767 lines are fine, the 32768th is a numeric error.
TEST(TokenStream, LineCounterLimit) {
  std::string lines;
  // Stops one short of the limit, at 32766 lines, so that each source below adds its own last
  // line.
  for (int k = 1; k < kInt16Max; ++k) lines += "a\n";
  Source fits(lines + "a\n");
  fits.stream.start();
  std::vector<std::string> tokens = fits.drain();
  EXPECT_EQ(tokens.back(), "EOF@32767");
  // One token for each of the 32767 lines, plus the end of file.
  EXPECT_EQ(tokens.size(), static_cast<std::size_t>(kInt16Max) + 1);

  Source too_many(lines + "a\nb");
  too_many.stream.start();
  EXPECT_STREQ(failure_of([&] { too_many.drain(); }), "NUMERIC_ERROR");
}

TEST(TokenStream, StartAgainBeginsFromScratch) {
  Source s("x -- note\ny");
  s.stream.start();
  s.drain();
  EXPECT_EQ(s.stream.comment_line_count(), 1);
  s.stream.start();  // the file is used up: a fresh start finds only its end
  EXPECT_EQ(s.stream.comment_line_count(), 0);
  EXPECT_EQ(s.stream.current().kind, TokenKind::EOF_TOKEN);
  EXPECT_EQ(s.stream.current_line_number(), 1);
}

// A small package with CR LF line ends and a final end-of-file byte: the significant
// tokens as "line kind text", then the comment count.
TEST(TokenStream, SamplePackageListing) {
  // Indexed by the value of the token kind, so the names must keep the order of TokenKind.
  // SEPARATOR and COMMENT hold their places although the stream drops such tokens.
  static const char* const KIND_NAME[] = {"RESERVED_WORD", "IDENTIFIER", "SEPARATOR",  "NUMERIC_LIT",
                                          "DELIMITER",     "COMMENT",    "CHARACTER_LIT", "STRING_LIT",
                                          "UNDEF_CHAR",    "EOF"};
  // Binary mode hands the CR LF pairs and the end-of-file byte to the reader unchanged.
  std::ifstream file("testdata/sample.ada", std::ios::binary);
  ASSERT_TRUE(file) << "run from the scanner folder";
  SourceReader reader(file);
  TokenScanner scanner(reader);
  TokenStream stream(reader, scanner);
  std::ostringstream listing;
  stream.start();
  for (;;) {
    const Token& t = stream.current();
    listing << t.line << ' ' << KIND_NAME[static_cast<int>(t.kind)];
    if (t.kind != TokenKind::EOF_TOKEN) listing << ' ' << t.view();
    listing << '\n';
    if (t.kind == TokenKind::EOF_TOKEN) break;
    stream.advance();
  }
  // Read after the loop, because the count is complete only once the end of file has been scanned.
  listing << "comments " << stream.comment_line_count() << '\n';
  lodestar::testing::expect_golden("testdata/sample.tokens", listing.str());
}

}  // namespace
}  // namespace lodestar
