#pragma once
// The token scanner: cuts the reader's characters into tokens of ten kinds.

#include <array>
#include <string_view>

#include "analyzer/scanner/source_reader.h"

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

/// One token: its kind, its text as written (blank-padded to 132), its length and line.
struct Token {
  TokenKind kind = TokenKind::SEPARATOR;  ///< the kind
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

 private:
  /// APPEND: LOOK becomes the token's next character and the reader supplies a new LOOK.
  void append(Token& t) {
    if (t.length == kTokenCapacity) token_too_long();
    t.text[static_cast<std::size_t>(t.length++)] = look_;
    look_ = reader_.read_character();
  }
  /// APPEND while KEEP(LOOK) holds. Plain characters come straight from the reader's
  /// block, so a long run costs a few instructions a character.
  template <typename Keep>
  void append_while(Token& t, Keep keep) {
    int length = t.length;
    char look = look_;
    const char* p = reader_.cursor();
    const char* limit = reader_.limit();
    while (keep(look)) {
      if (length == kTokenCapacity) token_too_long();
      t.text[static_cast<std::size_t>(length++)] = look;
      if (p != limit && SourceReader::is_plain(*p)) {
        look = *p++;
        continue;
      }
      reader_.set_cursor(p);
      look = reader_.read_character();
      p = reader_.cursor();
      limit = reader_.limit();
    }
    reader_.set_cursor(p);
    t.length = length;
    look_ = look;
  }
  [[noreturn, gnu::cold]] static void token_too_long();
  bool scan_word(Token& t);
  bool scan_separator(Token& t);
  bool scan_number(Token& t);
  bool split_number(Token& t, char first, char second);
  bool scan_apostrophe(Token& t);
  bool scan_delimiter(Token& t);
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
