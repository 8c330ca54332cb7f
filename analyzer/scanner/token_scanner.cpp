// The token scanner: one token per call, with one character of lookahead.
//
// CH is the character that starts the token, LOOK the one after it. Each branch below
// appends LOOK while it belongs to the token; the LOOK that stops a token is not consumed
// and becomes CH of the next call. The length of the token so far doubles as the index of
// its last character.

#include "analyzer/scanner/token_scanner.h"

#include <cstdint>
#include <cstring>

#include "analyzer/scanner/reserved_words.h"
#include "common/failure.h"

namespace lodestar {

namespace {

// Character classes, one bit each.
enum : std::uint8_t {
  kLetter = 1,
  kDigit = 2,
  kExtendedDigit = 4,  // digit or 'A'..'F', 'a'..'f'
  kPrintable = 8,      // blank .. '~'
  kWhiteSpace = 16,    // tab .. carriage return, blank, END_OF_LINE_MARK
  kDelimiter = 32,     // the 16 delimiter characters
  kUnderscore = 64,    // '_'
};

constexpr std::array<std::uint8_t, 256> make_classes() {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    std::uint8_t k = 0;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) k |= kLetter;
    if (c >= '0' && c <= '9') k |= kDigit | kExtendedDigit;
    if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) k |= kExtendedDigit;
    if (c >= 0x20 && c <= 0x7e) k |= kPrintable;
    if ((c >= 0x09 && c <= 0x0d) || c == ' ' || c == END_OF_LINE_MARK) k |= kWhiteSpace;
    if (c == '_') k |= kUnderscore;
    classes[static_cast<std::size_t>(c)] = k;
  }
  for (char c : kDelimiterCharacters) classes[static_cast<unsigned char>(c)] |= kDelimiter;
  return classes;
}

constexpr std::array<std::uint8_t, 256> CHARACTER_CLASSES = make_classes();

inline bool in_class(char c, std::uint8_t k) { return (CHARACTER_CLASSES[static_cast<unsigned char>(c)] & k) != 0; }
inline bool is_letter(char c) { return in_class(c, kLetter); }
inline bool is_digit(char c) { return in_class(c, kDigit); }
inline bool is_letter_or_digit(char c) { return in_class(c, kLetter | kDigit); }
inline bool is_extended_digit(char c) { return in_class(c, kExtendedDigit); }
inline bool is_printable(char c) { return in_class(c, kPrintable); }
inline bool is_white_space(char c) { return in_class(c, kWhiteSpace); }
// The branch of SCAN_TOKEN a token's first character takes: the first class it is in.
// '-' has a branch of its own, as it may open a comment.
enum class Branch : std::uint8_t { WORD, SEPARATOR, NUMBER, APOSTROPHE, MINUS, DELIMITER, STRING, END, UNDEFINED };

constexpr std::array<Branch, 256> make_branches() {
  std::array<Branch, 256> branches{};
  for (int k = 0; k < 256; ++k) {
    const char c = static_cast<char>(k);
    const std::uint8_t classes = CHARACTER_CLASSES[static_cast<std::size_t>(k)];
    if (classes & kLetter) branches[static_cast<std::size_t>(k)] = Branch::WORD;
    else if (classes & kWhiteSpace) branches[static_cast<std::size_t>(k)] = Branch::SEPARATOR;
    else if (classes & kDigit) branches[static_cast<std::size_t>(k)] = Branch::NUMBER;
    else if (c == '\'') branches[static_cast<std::size_t>(k)] = Branch::APOSTROPHE;
    else if (c == '-') branches[static_cast<std::size_t>(k)] = Branch::MINUS;
    else if (classes & kDelimiter) branches[static_cast<std::size_t>(k)] = Branch::DELIMITER;
    else if (c == '"' || c == '%') branches[static_cast<std::size_t>(k)] = Branch::STRING;
    else if (c == END_OF_FILE_MARK) branches[static_cast<std::size_t>(k)] = Branch::END;
    else branches[static_cast<std::size_t>(k)] = Branch::UNDEFINED;
  }
  return branches;
}

constexpr std::array<Branch, 256> BRANCH_OF = make_branches();

constexpr int kShortToken = 32;

inline bool is_exponent(char c) { return c == 'E' || c == 'e'; }

}  // namespace

TokenScanner::TokenScanner(SourceReader& reader) : reader_(reader) {}

void TokenScanner::reset() {
  ch_ = ' ';
  look_ = ' ';
  first_call_ = true;
  hold_ = false;
  pending_ = false;
  pending_token_ = Token{};
}

void TokenScanner::token_too_long() {
  raise_failure(FailureKind::CONSTRAINT_ERROR, "token longer than 132 characters");
}

// Past its length a token's text is blank already; only the characters it held need clearing.
// Most tokens are short: a fixed-size clear covers them without a call.
void TokenScanner::clear(Token& t) const {
  const int held = (t.length >= 0 && t.length <= kTokenCapacity) ? t.length : kTokenCapacity;
  std::memset(t.text.data(), ' ', kShortToken);
  if (held > kShortToken) std::memset(t.text.data() + kShortToken, ' ', static_cast<std::size_t>(held - kShortToken));
  t.length = 0;
}

// CH becomes the first character of the next token; false when that token is the delimiter
// a numeric literal left pending, which is then no longer pending.
bool TokenScanner::start_token() {
  if (first_call_) {
    look_ = reader_.read_character();
    first_call_ = false;
  }
  if (pending_) {
    pending_ = false;
    return false;
  }
  if (hold_) {
    hold_ = false;
  } else if (ch_ != END_OF_FILE_MARK) {
    ch_ = look_;
    look_ = reader_.read_character();
  }
  return true;
}

bool TokenScanner::scan(Token& t) {
  clear(t);
  if (!start_token()) {
    t = pending_token_;
    return true;
  }
  return scan_from_ch(t);
}

bool TokenScanner::scan_significant(Token& t, Counter16& comments) {
  for (;;) {
    if (!start_token()) {
      t = pending_token_;
      return true;
    }
    // Separators and comments go into a token of their own that nobody reads, so the
    // significant token is cleared and filled once.
    const Branch branch = BRANCH_OF[static_cast<unsigned char>(ch_)];
    if (branch == Branch::SEPARATOR) {
      // A lone blank between two tokens, the commonest separator, needs no scanning.
      if (ch_ == ' ' && !is_white_space(look_)) continue;
      skip_separator();
    } else if (branch == Branch::MINUS && look_ == '-') {
      if (skip_comment()) ++comments;
    } else {
      clear(t);
      return scan_from_ch(t);
    }
  }
}

// The token that begins with CH.
bool TokenScanner::scan_from_ch(Token& t) {
  t.length = 1;
  t.line = reader_.line_counter();
  t.text[0] = ch_;
  t.element = 0;
  // Words, the commonest tokens, are told apart by one test before the jump on the branch.
  const Branch branch = BRANCH_OF[static_cast<unsigned char>(ch_)];
  if (branch == Branch::WORD) return scan_word(t);
  switch (branch) {
    case Branch::WORD:
      return scan_word(t);
    case Branch::SEPARATOR:
      return scan_separator(t);
    case Branch::NUMBER:
      return scan_number(t);
    case Branch::APOSTROPHE:
      return scan_apostrophe(t);
    case Branch::MINUS:
    case Branch::DELIMITER:
      return scan_delimiter(t);
    case Branch::STRING:
      return scan_string(t);
    case Branch::END:
      t.kind = TokenKind::EOF_TOKEN;
      return true;
    case Branch::UNDEFINED:
      break;
  }
  t.kind = TokenKind::UNDEF_CHAR;
  return false;
}

// identifier = letter { [ '_' ] letter_or_digit }, a reserved word when KEYWORD_CODE knows it
bool TokenScanner::scan_word(Token& t) {
  t.kind = TokenKind::IDENTIFIER;
  t.element = kIdentifierElement;
  // Fast path: LOOK and the rest of the word after it, straight from the reader's block: a
  // run of letters, digits and single underscores, less an underscore that ends it, is the
  // word with each underscore that a letter or digit follows. Where the block or the room
  // ends first, or the word is malformed, the loop below carries on from there.
  if (is_letter_or_digit(look_)) {
    char* out = t.text.data() + t.length;
    *out++ = look_;
    const char* p = reader_.cursor();
    const std::ptrdiff_t room = t.text.data() + kTokenCapacity - out;
    const char* const end = reader_.limit() - p < room ? reader_.limit() : p + room;
    bool after_underscore = false;
    while (p != end && in_class(*p, kLetter | kDigit | kUnderscore) && !(after_underscore && *p == '_')) {
      after_underscore = *p == '_';
      *out++ = *p++;
    }
    if (after_underscore) {
      --p;
      *--out = ' ';
    }
    t.length = static_cast<int>(out - t.text.data());
    reader_.set_cursor(p);
    look_ = reader_.read_character();
  }
  for (;;) {
    append_while(t, [](char c) { return is_letter_or_digit(c); });
    if (look_ != '_') break;
    append(t);
    if (!is_letter_or_digit(look_)) return false;
  }
  // The text is blank past its length, so a word of up to nine characters is looked up in place.
  if (const int code = t.length <= kSymbolWidth ? padded_keyword_code(t.text.data()) : 0; code != 0) {
    t.kind = TokenKind::RESERVED_WORD;
    t.element = code;
  }
  return true;
}

// separator = white_space { white_space }, counting the line ends it covers
bool TokenScanner::scan_separator(Token& t) {
  t.kind = TokenKind::SEPARATOR;
  if (ch_ == END_OF_LINE_MARK) reader_.count_line();
  for (;;) {
    append_while(t, [](char c) { return c != END_OF_LINE_MARK && is_white_space(c); });
    if (look_ != END_OF_LINE_MARK) return true;
    reader_.count_line();
    append(t);
  }
}

// A separator passed over: its characters are counted, not kept. Fast path: the blanks and
// the line feeds followed by a plain byte (a line end that is neither the file's end nor
// followed by a carriage return) are taken straight from the reader's block while the
// separator has room; everything else, and the 133rd character, goes through LOOK.
void TokenScanner::skip_separator() {
  int length = 1;
  if (ch_ == END_OF_LINE_MARK) reader_.count_line();
  while (is_white_space(look_)) {
    if (look_ == END_OF_LINE_MARK) reader_.count_line();
    if (length == kTokenCapacity) token_too_long();
    ++length;
    const char* p = reader_.cursor();
    const char* const limit = reader_.limit();
    while (p != limit && length < kTokenCapacity) {
      if (*p == ' ') {
        ++p;
      } else if (*p == '\n' && p + 1 != limit && SourceReader::is_plain(p[1])) {
        reader_.count_line();
        ++p;
      } else {
        break;
      }
      ++length;
    }
    reader_.set_cursor(p);
    look_ = reader_.read_character();
  }
}

// A comment passed over, CH and LOOK being its "--": counted up to the line end, not kept;
// true when it has content (HAS_CONTENT: a letter or digit follows its "--"). Fast path: the plain bytes of the reader's block, none of which
// can end the line or the file, are looked at in place while the comment has room.
bool TokenScanner::skip_comment() {
  int length = 2;
  std::uint8_t seen = 0;  // the classes of the characters after the "--"
  look_ = reader_.read_character();
  while (look_ != END_OF_LINE_MARK && look_ != END_OF_FILE_MARK) {
    if (length == kTokenCapacity) token_too_long();
    ++length;
    seen |= CHARACTER_CLASSES[static_cast<unsigned char>(look_)];
    const char* p = reader_.cursor();
    const std::ptrdiff_t room = kTokenCapacity - length;
    const char* const end = reader_.limit() - p < room ? reader_.limit() : p + room;
    while (p != end && SourceReader::is_plain(*p)) seen |= CHARACTER_CLASSES[static_cast<unsigned char>(*p++)];
    length += static_cast<int>(p - reader_.cursor());
    reader_.set_cursor(p);
    look_ = reader_.read_character();
  }
  return (seen & (kLetter | kDigit)) != 0;
}

// numeric_literal = decimal_literal | based_literal, with '#' or ':' as the base bracket.
// The states follow the position in the literal; a letter where none may stand, or any
// character that cannot continue the literal before it is complete, makes it malformed.
bool TokenScanner::scan_number(Token& t) {
  t.kind = TokenKind::NUMERIC_LIT;
  t.element = kNumericLiteralElement;
  bool base_colon = false;
  int state = 1;
  const auto to = [&](int next) {
    state = next;
    append(t);
  };
  for (;;) {
    const char c = look_;
    const bool closer = c == (base_colon ? ':' : '#');
    switch (state) {
      case 1:  // integer digits
        if (is_digit(c)) append_while(t, [](char k) { return is_digit(k); });
        else if (c == '.') to(2);
        else if (is_exponent(c)) to(17);
        else if (c == '_') to(9);
        else if (c == '#') to(10);
        else if (c == ':') {
          base_colon = true;
          to(10);
        } else return !is_letter(c);
        break;
      case 2:  // after the decimal point
        if (is_digit(c)) to(3);
        else if (c == '.') return split_number(t, '.', '.');
        else return false;
        break;
      case 3:  // fraction digits
        if (is_digit(c)) append_while(t, [](char k) { return is_digit(k); });
        else if (is_exponent(c)) to(4);
        else if (c == '_') to(5);
        else return !is_letter(c);
        break;
      case 4:  // after the E of a real literal
        if (c == '+' || c == '-') to(6);
        else if (is_digit(c)) to(7);
        else return false;
        break;
      case 5:  // after '_' in the fraction
        if (is_digit(c)) to(3);
        else return false;
        break;
      case 6:  // after the exponent sign
        if (is_digit(c)) to(7);
        else return false;
        break;
      case 7:  // exponent digits
        if (is_digit(c)) append_while(t, [](char k) { return is_digit(k); });
        else if (c == '_') to(8);
        else return !is_letter(c);
        break;
      case 8:  // after '_' in the exponent
        if (is_digit(c)) to(7);
        else return false;
        break;
      case 9:  // after '_' in the integer digits
        if (is_digit(c)) to(1);
        else return false;
        break;
      case 10:  // after the opening '#' or ':'
        if (is_extended_digit(c)) to(11);
        else if (c == '=' && base_colon) return split_number(t, ':', '=');
        else return false;
        break;
      case 11:  // based digits
        if (is_extended_digit(c)) append_while(t, [](char k) { return is_extended_digit(k); });
        else if (c == '.') to(14);
        else if (c == '_') to(12);
        else if (closer) to(13);
        else return false;
        break;
      case 12:  // after '_' in the based digits
        if (is_extended_digit(c)) to(11);
        else return false;
        break;
      case 13:  // after the closer of a based integer
        if (is_exponent(c)) to(17);
        else return !is_letter(c);
        break;
      case 14:  // after '.' in the based digits
        if (is_extended_digit(c)) to(15);
        else return false;
        break;
      case 15:  // based fraction digits
        if (is_extended_digit(c)) append_while(t, [](char k) { return is_extended_digit(k); });
        else if (c == '_') to(16);
        else if (closer) to(18);
        else return false;
        break;
      case 16:  // after '_' in the based fraction
        if (is_extended_digit(c)) to(15);
        else return false;
        break;
      case 17:  // after the E of an integer literal: only '+' may sign its exponent
        if (c == '+') to(6);
        else if (is_digit(c)) to(7);
        else return false;
        break;
      case 18:  // after the closer of a based real
        if (is_exponent(c)) to(4);
        else return !is_letter(c);
        break;
    }
  }
}

// The literal's last character (a '.' or ':') and LOOK form the delimiter FIRST SECOND:
// the literal ends before it, and the delimiter waits for the next call.
bool TokenScanner::split_number(Token& t, char first, char second) {
  t.text[static_cast<std::size_t>(--t.length)] = ' ';
  pending_token_ = Token{};
  pending_token_.kind = TokenKind::DELIMITER;
  pending_token_.element = compound_delimiter_code(first, second);
  pending_token_.text[0] = first;
  pending_token_.text[1] = second;
  pending_token_.length = 2;
  pending_token_.line = reader_.line_counter();
  look_ = reader_.read_character();
  pending_ = true;
  return true;
}

// character_literal = ''' printable ''' ; otherwise the apostrophe of an attribute.
// The character after a lone apostrophe is held back to start the next token.
bool TokenScanner::scan_apostrophe(Token& t) {
  t.kind = TokenKind::DELIMITER;
  t.element = single_delimiter_code('\'');
  if (!is_printable(look_)) return true;
  ch_ = look_;
  append(t);
  if (look_ == '\'') {
    t.kind = TokenKind::CHARACTER_LIT;
    t.element = kCharacterLiteralElement;
    append(t);
    return true;
  }
  t.text[1] = ' ';
  t.length = 1;
  hold_ = true;
  return true;
}

// delimiter = single | compound
bool TokenScanner::scan_delimiter(Token& t) {
  if (ch_ == '-' && look_ == '-') {
    scan_comment(t);
  } else if (is_compound_delimiter(ch_, look_)) {
    t.kind = TokenKind::DELIMITER;
    t.element = compound_delimiter_code(ch_, look_);
    append(t);
  } else {
    t.kind = TokenKind::DELIMITER;
    t.element = single_delimiter_code(ch_);
  }
  return true;
}

// comment = '--' { any character up to the line end }
void TokenScanner::scan_comment(Token& t) {
  t.kind = TokenKind::COMMENT;
  t.element = 0;
  append(t);
  append_while(t, [](char c) { return c != END_OF_LINE_MARK && c != END_OF_FILE_MARK; });
}

// string_literal = bracket { printable | doubled bracket } bracket, bracket '"' or '%',
// all on one line
bool TokenScanner::scan_string(Token& t) {
  t.kind = TokenKind::STRING_LIT;
  t.element = kStringLiteralElement;
  const char bracket = ch_;
  int state = 1;
  const auto to = [&](int next) {
    state = next;
    append(t);
  };
  for (;;) {
    const char c = look_;
    switch (state) {
      case 1:  // just after the opening bracket
      case 3:  // after a doubled bracket
        if (c == bracket) to(2);
        else if (is_printable(c)) to(4);
        else return false;
        break;
      case 2:  // after a bracket that may close the literal
        if (c == bracket) to(3);
        else return true;
        break;
      case 4:  // after a character of the contents
        if (c == bracket) to(2);
        else if (is_printable(c)) append_while(t, [bracket](char k) { return k != bracket && is_printable(k); });
        else return false;
        break;
    }
  }
}

}  // namespace lodestar
