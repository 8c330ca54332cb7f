#pragma once
// The token scanner: cuts the reader's characters into tokens of ten kinds.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "analyzer/scanner/source_reader.h"
#include "common/analysis_options.h"
#include "common/limits.h"
#include "common/numbers.h"

namespace lodestar {


/// The ten kinds of token (EOF_TOKEN is the end-of-file token).
enum class TokenKind {
  RESERVED_WORD,
  IDENTIFIER,
  SEPARATOR,
  NUMERIC_LIT,
  DELIMITER,
  COMMENT,
  CHARACTER_LIT,
  STRING_LIT,
  UNDEF_CHAR,
  EOF_TOKEN,
};

/// One token: its kind, its element code, its text as written, its length and line.
struct Token {
  TokenKind kind = TokenKind::SEPARATOR;  ///< the kind
  /// The element the token matches: 1 identifier, 2 numeric literal, 3 character literal,
  /// 4 string literal, 5..93 the symbol table entry its text spells (a reserved word in any
  /// letter case), 0 none (separator, comment, '!', undefined character, end of file).
  int element = 0;
  /// The characters, from the first; past the length they are blanks in a new token and
  /// whatever the scanner left there in a scanned one (view() gives the significant ones).
  std::array<char, kTokenCapacity> text = blank_text();
  int length = 0;  ///< significant characters in text
  int line = 0;    ///< the source line the token begins on (0: no token yet)

  /// The significant characters.
  std::string_view view() const { return {text.data(), static_cast<std::size_t>(length)}; }
  /// 132 blanks.
  static constexpr std::array<char, kTokenCapacity> blank_text() {
    std::array<char, kTokenCapacity> t{};
    t.fill(' ');
    return t;
  }
};

/// The scanner state of one run: a two-character window and one held-back token.
///
/// Tokens are cut by the rules one character at a time, with CH, LOOK, HOLD and PENDING as
/// they state them. The token stream's tokens mostly come another way, straight from the
/// reader's block: where a token and the character after it are plain text (no carriage
/// return, form feed, 16#1A# byte, byte above 127 or end of the bytes at hand), the bytes
/// are the characters, and the token is taken from them in a few loops. Anything else goes
/// by the rules, from the token's first character, and the next plain token goes back to
/// the block.
class TokenScanner {
 public:
  /// A scanner reading from READER, in its reset state, taking the reserved words of REVISION.
  explicit TokenScanner(SourceReader& reader, AdaRevision revision = AdaRevision::ADA_83);
  /// RESET_SCANNER: back to the start state.
  void reset();
  /// SCAN_TOKEN: the next token of any kind into T; returns VALID (false for a malformed
  /// identifier, numeric literal, string literal, or an undefined character). A token
  /// that needs more than 132 characters raises CONSTRAINT_ERROR at the 133rd.
  bool scan(Token& t);
  /// SCAN_TOKEN for the token stream: the next token that is neither a separator nor a
  /// comment into T, as scan() would deliver it; returns VALID. The separators and comments
  /// passed over count their lines and their 132 characters as in scan(); each comment
  /// with content adds one to COMMENTS.
  bool scan_significant(Token& t, Counter16& comments);
  /// Records from now on the line of each comment with content passed over in LINES (null:
  /// records nothing).
  void record_comment_lines(std::vector<int>* lines) { comment_lines_ = lines; }

 private:
  // By the rules, one character at a time.
  enum class Step { PASSED_OVER, VALID, INVALID };
  // The rules and the switches to and from them are kept out of the block's loop, which
  // then needs fewer registers: most sources never take them.
  [[gnu::noinline]] Step scan_by_the_rules(Token& t, Counter16& comments);
  [[gnu::noinline]] void go_by_the_rules(const char* p);
  [[gnu::noinline]] void go_back_to_the_block();
  void count_lines_passed_over() {
    if (uncounted_lines_ == 0) return;
    reader_.count_lines(uncounted_lines_);
    uncounted_lines_ = 0;
  }
  // APPEND: LOOK becomes the token's next character and the reader supplies a new LOOK.
  void append(Token& t) {
    if (t.length == kTokenCapacity) token_too_long();
    t.text[static_cast<std::size_t>(t.length++)] = look_;
    look_ = reader_.read_character();
  }
  // APPEND while KEEP(LOOK) holds.
  template <typename Keep>
  void append_while(Token& t, Keep keep) {
    while (keep(look_)) append(t);
  }
  [[noreturn, gnu::cold]] static void token_too_long();
  bool start_token();
  bool scan_from_ch(Token& t);
  bool scan_word(Token& t);
  bool scan_separator(Token& t);
  void skip_separator();
  bool skip_comment();
  bool scan_number(Token& t);
  bool split_number(Token& t, char first, char second);
  bool scan_apostrophe(Token& t);
  bool scan_delimiter(Token& t);
  void scan_comment(Token& t);
  bool scan_string(Token& t);

  // Straight from the block: each returns the end of the token at P, or null when the rules
  // must cut it. The separator's form is kept inline, as it is also taken after a token.
  const char* word_in_block(const char* p, Token& t) const;
  [[gnu::always_inline]] inline const char* separator_in_block(const char* p, int& lines) const;
  const char* comment_in_block(const char* p, bool& content) const;
  // The rarer tokens are taken out of line, for the same reason.
  [[gnu::noinline]] const char* number_in_block(const char* p, Token& t) const;
  const char* delimiter_in_block(const char* p, Token& t) const;
  [[gnu::noinline]] const char* apostrophe_in_block(const char* p, Token& t) const;
  [[gnu::noinline]] const char* string_in_block(const char* p, Token& t) const;

  SourceReader& reader_;
  // Where the lines of comments with content go, when they are asked for.
  std::vector<int>* comment_lines_ = nullptr;
  // True while tokens are cut by the rules; false while they come from the block.
  bool by_the_rules_ = false;
  // While tokens come from the block: where the next one begins. The reader's cursor is
  // brought up to date when the rules take over.
  const char* next_;
  // The revision whose reserved words are reserved.
  AdaRevision revision_;
  // The line ends of a separator already passed over in the block, which count when the
  // next token is asked for.
  int uncounted_lines_ = 0;
  char ch_ = ' ';
  char look_ = ' ';
  bool first_call_ = true;
  bool hold_ = false;
  bool pending_ = false;
  Token pending_token_;
};

}  // namespace lodestar
