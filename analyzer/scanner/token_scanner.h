#pragma once
// The token scanner: cuts the reader's characters into tokens of ten kinds.

#include <array>
#include <cstddef>
#include <string_view>

#include "analyzer/scanner/source_reader.h"
#include "common/numbers.h"

namespace lodestar {

/// Capacity of a token's text.
inline constexpr int kTokenCapacity = 132;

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

/// One token: its kind, its element code, its text as written (blank-padded to 132), its
/// length and line.
struct Token {
  TokenKind kind = TokenKind::SEPARATOR;  ///< the kind
  /// The element the token matches: 1 identifier, 2 numeric literal, 3 character literal,
  /// 4 string literal, 5..93 the symbol table entry its text spells (a reserved word in any
  /// letter case), 0 none (separator, comment, '!', undefined character, end of file).
  int element = 0;
  std::array<char, kTokenCapacity> text = blank_text();  ///< the characters, blank-padded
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
class TokenScanner {
 public:
  /// A scanner reading from READER, in its reset state.
  explicit TokenScanner(SourceReader& reader);
  /// RESET_SCANNER: back to the start state.
  void reset();
  /// SCAN_TOKEN: the next token of any kind into T; returns VALID (false for a malformed
  /// identifier, numeric literal, string literal, or an undefined character). A token
  /// that needs more than 132 characters raises CONSTRAINT_ERROR at the 133rd. The text of T
  /// past its length must be blank on entry, as in a new token or one the scanner made.
  bool scan(Token& t);
  /// SCAN_TOKEN for the token stream: the next token that is neither a separator nor a
  /// comment into T, as scan() would deliver it; returns VALID. The separators and comments
  /// passed over count their lines and their 132 characters as in scan(); each comment
  /// with content adds one to COMMENTS.
  bool scan_significant(Token& t, Counter16& comments);

 private:
  /// APPEND: LOOK becomes the token's next character and the reader supplies a new LOOK.
  void append(Token& t) {
    if (t.length == kTokenCapacity) token_too_long();
    t.text[static_cast<std::size_t>(t.length++)] = look_;
    look_ = reader_.read_character();
  }
  /// APPEND while KEEP(LOOK) holds. After each LOOK, the plain characters that KEEP accepts
  /// are copied straight from the reader's block, up to the capacity, so a long run costs
  /// a few instructions a character; the 133rd character still raises CONSTRAINT_ERROR.
  template <typename Keep>
  void append_while(Token& t, Keep keep) {
    while (keep(look_)) {
      if (t.length == kTokenCapacity) token_too_long();
      char* out = t.text.data() + t.length;
      *out++ = look_;
      const char* p = reader_.cursor();
      const std::ptrdiff_t room = t.text.data() + kTokenCapacity - out;
      const char* const end = reader_.limit() - p < room ? reader_.limit() : p + room;
      while (p != end && SourceReader::is_plain(*p) && keep(*p)) *out++ = *p++;
      t.length = static_cast<int>(out - t.text.data());
      reader_.set_cursor(p);
      look_ = reader_.read_character();
    }
  }
  [[noreturn, gnu::cold]] static void token_too_long();
  bool start_token();
  void clear(Token& t) const;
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

  SourceReader& reader_;
  char ch_ = ' ';
  char look_ = ' ';
  bool first_call_ = true;
  bool hold_ = false;
  bool pending_ = false;
  Token pending_token_;
};

}  // namespace lodestar
