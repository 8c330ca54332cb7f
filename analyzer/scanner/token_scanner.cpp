// The token scanner: one token per call, with one character of lookahead.
//
// CH is the character that starts the token, LOOK the one after it. Each branch below
// appends LOOK while it belongs to the token; the LOOK that stops a token is not consumed
// and becomes CH of the next call. The length of the token so far doubles as the index of
// its last character.
//
// Beside each branch stands its fast form for the token stream, which takes the token
// straight from the reader's block. In plain text each byte is the character the reader
// would deliver, a line feed the line end (when a plain byte follows it, so that it is not
// the file's last terminator); a fast form follows the same rule over the bytes and gives
// up, leaving the token to the rules, wherever a byte it looks at is irregular (a carriage
// return, a form feed, 16#1A#, a byte above 127 or a pad byte after the bytes at hand) or
// the token turns out malformed or too long. The bytes a fast form looks at are those the
// rules would read for the same token, LOOK included, so giving up never comes too late: a
// byte the rules would fail on is read by the rules.

#include "analyzer/scanner/token_scanner.h"

#include <cstdint>
#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "analyzer/scanner/byte_words.h"
#include "analyzer/scanner/reserved_words.h"
#include "common/failure.h"

namespace lodestar {

namespace {

// Character classes, one bit each.
enum : std::uint16_t {
  kLetter = 1,
  kDigit = 2,
  kExtendedDigit = 4,  // digit or 'A'..'F', 'a'..'f'
  kPrintable = 8,      // blank .. '~'
  kWhiteSpace = 16,    // tab .. carriage return, blank, END_OF_LINE_MARK
  kDelimiter = 32,     // the 16 delimiter characters
  kUnderscore = 64,    // '_'
  kIrregular = 128,    // in the block: a byte that is not the character it reads as
  kLineEnd = 256,      // in the block: line feed or END_OF_LINE_MARK
};

constexpr std::array<std::uint16_t, 256> make_classes() {
  std::array<std::uint16_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    std::uint16_t k = 0;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) k |= kLetter;
    if (c >= '0' && c <= '9') k |= kDigit | kExtendedDigit;
    if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) k |= kExtendedDigit;
    if (c >= 0x20 && c <= 0x7e) k |= kPrintable;
    if ((c >= 0x09 && c <= 0x0d) || c == ' ' || c == END_OF_LINE_MARK) k |= kWhiteSpace;
    if (c == '_') k |= kUnderscore;
    if (c == '\r' || c == '\f' || c == 0x1a || c > 127) k |= kIrregular;
    if (c == '\n' || c == END_OF_LINE_MARK) k |= kLineEnd;
    classes[static_cast<std::size_t>(c)] = k;
  }
  for (char c : kDelimiterCharacters) classes[static_cast<unsigned char>(c)] |= kDelimiter;
  return classes;
}

constexpr std::array<std::uint16_t, 256> CHARACTER_CLASSES = make_classes();
static_assert(CHARACTER_CLASSES[static_cast<unsigned char>(SourceReader::kPadByte)] & kIrregular);

inline std::uint16_t class_of(char c) { return CHARACTER_CLASSES[static_cast<unsigned char>(c)]; }
inline bool in_class(char c, std::uint16_t k) { return (class_of(c) & k) != 0; }
inline bool is_letter(char c) { return in_class(c, kLetter); }
inline bool is_digit(char c) { return in_class(c, kDigit); }
inline bool is_letter_or_digit(char c) { return in_class(c, kLetter | kDigit); }
inline bool is_extended_digit(char c) { return in_class(c, kExtendedDigit); }
inline bool is_printable(char c) { return in_class(c, kPrintable); }
inline bool is_white_space(char c) { return in_class(c, kWhiteSpace); }
inline bool is_irregular(char c) { return in_class(c, kIrregular); }
inline bool is_exponent(char c) { return c == 'E' || c == 'e'; }

// The branch of SCAN_TOKEN a token's first character takes: the first class it is in.
// '-' has a branch of its own, as it may open a comment. In the block an irregular byte
// takes the rules' path whatever it is, and so does an undefined character, which makes a
// malformed token.
enum class Branch : std::uint8_t { WORD, SEPARATOR, NUMBER, APOSTROPHE, MINUS, DELIMITER, STRING, END, UNDEFINED };

constexpr Branch branch_of(int k) {
  const char c = static_cast<char>(k);
  const std::uint16_t classes = CHARACTER_CLASSES[static_cast<std::size_t>(k)];
  if (classes & kLetter) return Branch::WORD;
  if (classes & kWhiteSpace) return Branch::SEPARATOR;
  if (classes & kDigit) return Branch::NUMBER;
  if (c == '\'') return Branch::APOSTROPHE;
  if (c == '-') return Branch::MINUS;
  if (classes & kDelimiter) return Branch::DELIMITER;
  if (c == '"' || c == '%') return Branch::STRING;
  if (c == END_OF_FILE_MARK) return Branch::END;
  return Branch::UNDEFINED;
}

constexpr std::array<Branch, 256> make_branches(bool in_block) {
  std::array<Branch, 256> branches{};
  for (int k = 0; k < 256; ++k) {
    const bool irregular = (CHARACTER_CLASSES[static_cast<std::size_t>(k)] & kIrregular) != 0;
    branches[static_cast<std::size_t>(k)] = in_block && irregular ? Branch::UNDEFINED : branch_of(k);
  }
  return branches;
}

constexpr std::array<Branch, 256> BRANCH_OF = make_branches(false);
constexpr std::array<Branch, 256> BRANCH_IN_BLOCK = make_branches(true);

// The letters and digits among the eight bytes of W; a byte above 127 is none.
constexpr std::uint64_t letter_or_digit_bytes(std::uint64_t w) {
  using namespace byte_words;
  const std::uint64_t w7 = w & ~kHighBits;
  return (bytes_in(w7 | 0x20 * kEveryByte, 'a', 'z') | bytes_in(w7, '0', '9')) & ~w;
}

// The text of a token of N characters at P, taken from the block: the block holds a
// window of bytes after every token's start, so the first sixteen are copied in one go.
constexpr int kShortToken = 16;
static_assert(SourceReader::kWindow >= 2 * kTokenCapacity + kShortToken);

inline void take_text(Token& t, const char* p, int n) {
  std::memcpy(t.text.data(), p, kShortToken);
  if (n > kShortToken) std::memcpy(t.text.data() + kShortToken, p + kShortToken, static_cast<std::size_t>(n - kShortToken));
  t.length = n;
}

// The end of the word at P, a letter: its run of letters, digits and single underscores up
// to the capacity, or null when two underscores stand in a row, one ends it, it runs past
// the capacity or an irregular byte follows it.
#if defined(__SSE2__)
// Sixteen bytes a test: the bytes of the run and its underscores as bit masks, the first
// byte lowest. A byte above 127 is negative and passes no test.
inline __m128i load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline unsigned mask_of(__m128i passed) { return static_cast<unsigned>(_mm_movemask_epi8(passed)); }

// The bytes of V in LOW .. HIGH, in one addition and one signed comparison: adding
// 16#80# - LOW takes LOW .. HIGH, and only those bytes, to the lowest HIGH - LOW + 1 signed
// values (the addition wraps round, so no byte is taken there by mistake).
template <char kLow, char kHigh>
inline __m128i bytes_in_range(__m128i v) {
  constexpr int kShift = 0x80 - static_cast<unsigned char>(kLow);
  constexpr int kBound = static_cast<unsigned char>(kHigh) - static_cast<unsigned char>(kLow) + 1 - 0x80;
  const __m128i shifted = _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(kShift)));
  return _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(kBound)), shifted);
}

inline __m128i letters_or_digits(__m128i v) {
  const __m128i letters = bytes_in_range<'a', 'z'>(_mm_or_si128(v, _mm_set1_epi8(0x20)));
  return _mm_or_si128(letters, bytes_in_range<'0', '9'>(v));
}

inline const char* word_run_end(const char* p) {
  const char* q = p;
  unsigned doubled = 0;
  unsigned last_underscore = 0;  // 1 when the byte before Q is an underscore
  for (;;) {
    const __m128i v = load16(q);
    const __m128i underscores = _mm_cmpeq_epi8(v, _mm_set1_epi8('_'));
    const unsigned run = mask_of(_mm_or_si128(letters_or_digits(v), underscores));
    const int n = std::countr_one(run);
    // The first N bytes all lie in the run.
    const unsigned run_underscores = mask_of(underscores) & ((1u << n) - 1u);
    doubled |= run_underscores & ((run_underscores << 1) | last_underscore);
    q += n;
    if (n < 16) break;
    last_underscore = run_underscores >> 15;
    if (q - p > kTokenCapacity) return nullptr;
  }
  if (doubled != 0 || q[-1] == '_' || q - p > kTokenCapacity || is_irregular(*q)) return nullptr;
  return q;
}

// The end of the comment at P, whose first two bytes are "--": the line end after it, or
// the 133rd character; SEEN tells whether a letter or digit stands in it. Control
// characters are looked at one by one, as most of them (a tab) simply belong to the comment.
inline const char* comment_run_end(const char* p, bool& seen) {
  const char* const room_end = p + kTokenCapacity;
  const char* q = p + 2;
  unsigned content = 0;
  for (std::ptrdiff_t room = room_end - q; room > 0; room = room_end - q) {
    const __m128i v = load16(q);
    const unsigned controls = mask_of(_mm_cmplt_epi8(v, _mm_set1_epi8(' ')));  // bytes above 127 too
    const int limit = room < 16 ? static_cast<int>(room) : 16;
    const int n = std::min(std::countr_zero(controls | 0x10000u), limit);
    content |= mask_of(letters_or_digits(v)) & ((1u << n) - 1u);
    q += n;
    if (n == limit) continue;
    if (in_class(*q, kLineEnd | kIrregular)) break;
    ++q;
  }
  seen = content != 0;
  return q;
}

// The end of the separator at P, its line ends counted into LINES, or null when it runs
// past the capacity or an irregular byte follows it. A line feed followed by an irregular
// byte ends the run there, so the test of the byte after the run covers it.
inline const char* separator_run_end(const char* p, int& lines) {
  const char* q = p;
  for (;;) {
    const __m128i v = load16(q);
    const __m128i line_ends = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8(END_OF_LINE_MARK)));
    const __m128i tabs = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\v')));
    const __m128i blanks = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), tabs);
    const int n = std::countr_one(mask_of(_mm_or_si128(blanks, line_ends)));
    for (unsigned ends = mask_of(line_ends) & ((1u << n) - 1u); ends != 0; ends &= ends - 1) ++lines;
    q += n;
    if (n < 16 || q - p > kTokenCapacity) break;
  }
  return q - p > kTokenCapacity || is_irregular(*q) ? nullptr : q;
}

// The first byte from Q on that is BRACKET or no printable character, sixteen bytes a test,
// or the first at or past END when all before it are printable.
inline const char* string_stop(const char* q, const char* end, char bracket) {
  for (;;) {
    const __m128i v = load16(q);
    const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(' ' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('~' + 1)));
    const unsigned stops = (mask_of(printable) ^ 0xffffu) | mask_of(_mm_cmpeq_epi8(v, _mm_set1_epi8(bracket)));
    if (stops != 0) return q + std::countr_zero(stops);
    q += 16;
    if (q >= end) return q;
  }
}
#else
// Eight bytes a test; two underscores in a row, here or across two reads, or one at the end
// make the word malformed.
inline const char* word_run_end(const char* p) {
  using namespace byte_words;
  const char* q = p;
  std::uint64_t doubled = 0;
  std::uint64_t last_underscore = 0;
  for (;;) {
    const std::uint64_t w = load(q);
    const std::uint64_t underscores = bytes_in(w & ~kHighBits, '_', '_');
    const int n = leading_passed(letter_or_digit_bytes(w) | underscores);
    const std::uint64_t run_underscores = underscores & first_bytes(n);
    doubled |= (run_underscores & (run_underscores << 8)) | (run_underscores & last_underscore);
    last_underscore = run_underscores >> 56;
    q += n;
    if (n < 8 || q - p > kTokenCapacity) break;
  }
  if (doubled != 0 || q[-1] == '_' || q - p > kTokenCapacity || is_irregular(*q)) return nullptr;
  return q;
}

// One byte a test.
inline const char* comment_run_end(const char* p, bool& seen) {
  const char* const room_end = p + kTokenCapacity;
  const char* q = p + 2;
  std::uint16_t classes = 0;
  while (q < room_end && !in_class(*q, kLineEnd | kIrregular)) classes |= class_of(*q++);
  seen = (classes & (kLetter | kDigit)) != 0;
  return q;
}

// Blanks eight at a time; a line feed is a line end when a regular byte follows it.
inline const char* separator_run_end(const char* p, int& lines) {
  const char* q = p;
  for (;;) {
    if (q - p > kTokenCapacity) return nullptr;
    for (;;) {
      const int blanks = byte_words::leading_equal(byte_words::load(q), ' ');
      q += blanks;
      if (blanks < 8 || q - p > kTokenCapacity) break;
    }
    const char c = *q;
    if (c == '\n') {
      if (is_irregular(q[1])) return nullptr;
      ++lines;
    } else if (c == END_OF_LINE_MARK) {
      ++lines;
    } else if (c != '\t' && c != '\v') {
      break;
    }
    ++q;
  }
  return q - p > kTokenCapacity || is_irregular(*q) ? nullptr : q;
}

// One byte a test.
inline const char* string_stop(const char* q, const char* end, char bracket) {
  while (q < end && *q != bracket && is_printable(*q)) ++q;
  return q;
}
#endif

}  // namespace

TokenScanner::TokenScanner(SourceReader& reader, AdaRevision revision)
    : reader_(reader), next_(reader.cursor()), revision_(revision) {}

void TokenScanner::reset() {
  by_the_rules_ = false;
  next_ = reader_.cursor();
  uncounted_lines_ = 0;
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

// ---------------------------------------------------------------------------------------
// Switching between the block and the rules

// From the block to the rules, at the token that begins at P: its first character becomes
// LOOK, as if the token before had just ended. That token's fast form looked at P and found
// a byte the reader delivers without failing, so reading it again changes nothing.
void TokenScanner::go_by_the_rules(const char* p) {
  count_lines_passed_over();
  reader_.set_cursor(p);
  look_ = reader_.read_character();
  ch_ = ' ';
  first_call_ = false;
  hold_ = false;
  pending_ = false;
  by_the_rules_ = true;
}

// From the rules back to the block, where nothing is held or pending and LOOK is the byte
// just before the reader's cursor, as it lies in the block (a line feed for a line end):
// the next token then begins at that byte.
void TokenScanner::go_back_to_the_block() {
  if (hold_ || pending_ || reader_.ended() || reader_.cursor() == reader_.block_start()) return;
  const char* const q = reader_.cursor() - 1;
  if (look_ == *q || (look_ == END_OF_LINE_MARK && *q == '\n')) {
    next_ = q;
    by_the_rules_ = false;
  }
}

bool TokenScanner::scan(Token& t) {
  if (!by_the_rules_) go_by_the_rules(next_);
  if (!start_token()) {
    t = pending_token_;
    return true;
  }
  return scan_from_ch(t);
}

bool TokenScanner::scan_significant(Token& t, Counter16& comments) {
  for (;;) {
    if (by_the_rules_) {
      const Step step = scan_by_the_rules(t, comments);
      go_back_to_the_block();
      if (step == Step::PASSED_OVER) continue;
      return step == Step::VALID;
    }
    count_lines_passed_over();
    const char* p = next_;
    if (reader_.limit() - p < SourceReader::kWindow) p = reader_.fill_window(p);
    const int line = reader_.line_counter();
    const char* end = nullptr;
    // Words, the commonest tokens, are told apart by one test before the jump on the branch.
    const Branch branch = BRANCH_IN_BLOCK[static_cast<unsigned char>(*p)];
    if (branch == Branch::WORD) end = word_in_block(p, t);
    else switch (branch) {
      case Branch::WORD:
        break;
      case Branch::SEPARATOR: {
        int lines = 0;
        end = separator_in_block(p, lines);
        if (end == nullptr) break;
        if (lines != 0) reader_.count_lines(lines);
        next_ = end;
        continue;
      }
      case Branch::NUMBER:
        end = number_in_block(p, t);
        break;
      case Branch::APOSTROPHE:
        end = apostrophe_in_block(p, t);
        break;
      case Branch::MINUS:
        if (p[1] == '-') {
          bool content = false;
          end = comment_in_block(p, content);
          if (end == nullptr) break;
          if (content) {
            ++comments;
            if (comment_lines_ != nullptr) comment_lines_->push_back(line);
          }
          next_ = end;
          continue;
        }
        end = delimiter_in_block(p, t);
        break;
      case Branch::DELIMITER:
        end = delimiter_in_block(p, t);
        break;
      case Branch::STRING:
        end = string_in_block(p, t);
        break;
      case Branch::END:
      case Branch::UNDEFINED:
        break;
    }
    if (end == nullptr) {
      go_by_the_rules(p);
      continue;
    }
    t.line = line;
    // The separator after the token is passed over now, but its lines count at the next
    // call, where the rules count them. The commonest is a lone blank.
    if (*end == ' ' && !in_class(end[1], kWhiteSpace | kIrregular)) {
      ++end;
    } else if (is_white_space(*end)) {
      int lines = 0;
      if (const char* after = separator_in_block(end, lines); after != nullptr) {
        end = after;
        uncounted_lines_ = lines;
      }
    }
    next_ = end;
    return true;
  }
}

// One token by the rules; separators and comments are passed over, counted, not kept.
TokenScanner::Step TokenScanner::scan_by_the_rules(Token& t, Counter16& comments) {
  if (!start_token()) {
    t = pending_token_;
    return Step::VALID;
  }
  const Branch branch = BRANCH_OF[static_cast<unsigned char>(ch_)];
  if (branch == Branch::SEPARATOR) {
    skip_separator();
    return Step::PASSED_OVER;
  }
  if (branch == Branch::MINUS && look_ == '-') {
    if (skip_comment()) {
      ++comments;
      if (comment_lines_ != nullptr) comment_lines_->push_back(reader_.line_counter());
    }
    return Step::PASSED_OVER;
  }
  return scan_from_ch(t) ? Step::VALID : Step::INVALID;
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

// The token that begins with CH.
bool TokenScanner::scan_from_ch(Token& t) {
  t.length = 1;
  t.line = reader_.line_counter();
  t.text[0] = ch_;
  t.element = 0;
  switch (BRANCH_OF[static_cast<unsigned char>(ch_)]) {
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

// ---------------------------------------------------------------------------------------
// identifier = letter { [ '_' ] letter_or_digit }, a reserved word when KEYWORD_CODE knows it

bool TokenScanner::scan_word(Token& t) {
  t.kind = TokenKind::IDENTIFIER;
  t.element = kIdentifierElement;
  for (;;) {
    append_while(t, [](char c) { return is_letter_or_digit(c); });
    if (look_ != '_') break;
    append(t);
    if (!is_letter_or_digit(look_)) return false;
  }
  if (const int code = keyword_code_at(t.text.data(), t.length, revision_); code != 0) {
    t.kind = TokenKind::RESERVED_WORD;
    t.element = code;
  }
  return true;
}

// In the block: runs of letters and digits joined by single underscores, up to the
// capacity. Two underscores, a last one, a 133rd character or an irregular byte after the
// word are for the rules.
const char* TokenScanner::word_in_block(const char* p, Token& t) const {
  const char* const q = word_run_end(p);
  if (q == nullptr) return nullptr;
  const int length = static_cast<int>(q - p);
  take_text(t, p, length);
  // Told apart without a branch: a word is a reserved word about as often as it is not.
  const int code = keyword_code_at(p, length, revision_);
  t.kind = code != 0 ? TokenKind::RESERVED_WORD : TokenKind::IDENTIFIER;
  t.element = code != 0 ? code : kIdentifierElement;
  return q;
}

// ---------------------------------------------------------------------------------------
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

// A separator passed over: its characters are counted, not kept.
void TokenScanner::skip_separator() {
  int length = 1;
  if (ch_ == END_OF_LINE_MARK) reader_.count_line();
  while (is_white_space(look_)) {
    if (look_ == END_OF_LINE_MARK) reader_.count_line();
    if (length == kTokenCapacity) token_too_long();
    ++length;
    look_ = reader_.read_character();
  }
}

// In the block: blanks, tabs, vertical tabs and line ends up to the capacity, their lines
// counted into LINES; blanks are taken eight at a time. A line feed is a line end when a
// regular byte follows it; a carriage return, a form feed or a 133rd character is for the
// rules.
const char* TokenScanner::separator_in_block(const char* p, int& lines) const { return separator_run_end(p, lines); }

// ---------------------------------------------------------------------------------------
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
        if (is_digit(c)) append(t);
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
        if (is_digit(c)) append(t);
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
        if (is_digit(c)) append(t);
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
        if (is_extended_digit(c)) append(t);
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
        if (is_extended_digit(c)) append(t);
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
  --t.length;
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

// In the block: a run of digits, the integer literal of state 1 ended by a character that
// is neither a letter nor one that continues it. A point, an underscore, a base, an
// exponent, a letter, a 133rd digit or an irregular byte after the digits is for the rules.
const char* TokenScanner::number_in_block(const char* p, Token& t) const {
  const char* const room_end = p + kTokenCapacity;
  const char* q = p + 1;
  while (q < room_end && is_digit(*q)) ++q;
  if (in_class(*q, kLetter | kDigit | kUnderscore | kIrregular) || *q == '.' || *q == '#' || *q == ':') return nullptr;
  take_text(t, p, static_cast<int>(q - p));
  t.kind = TokenKind::NUMERIC_LIT;
  t.element = kNumericLiteralElement;
  return q;
}

// ---------------------------------------------------------------------------------------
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
  t.length = 1;
  hold_ = true;
  return true;
}

// In the block: the rules read up to the character after the one held back, and so does
// this; the held character is simply where the next token begins.
const char* TokenScanner::apostrophe_in_block(const char* p, Token& t) const {
  const char* q = p + 1;
  if (is_irregular(p[1])) return nullptr;
  if (is_printable(p[1])) {
    if (is_irregular(p[2])) return nullptr;
    if (p[2] == '\'') {
      if (is_irregular(p[3])) return nullptr;
      q = p + 3;
    }
  }
  take_text(t, p, static_cast<int>(q - p));
  t.kind = q - p == 3 ? TokenKind::CHARACTER_LIT : TokenKind::DELIMITER;
  t.element = q - p == 3 ? kCharacterLiteralElement : single_delimiter_code('\'');
  return q;
}

// ---------------------------------------------------------------------------------------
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

const char* TokenScanner::delimiter_in_block(const char* p, Token& t) const {
  // Both codes looked up, and the one that holds chosen without a branch.
  const int compound = compound_delimiter_code(p[0], p[1]);
  const int single = single_delimiter_code(p[0]);
  const int length = 1 + static_cast<int>(compound != 0);
  if (is_irregular(p[length])) return nullptr;
  take_text(t, p, length);
  t.kind = TokenKind::DELIMITER;
  t.element = compound != 0 ? compound : single;
  return p + length;
}

// ---------------------------------------------------------------------------------------
// comment = '--' { any character up to the line end }

void TokenScanner::scan_comment(Token& t) {
  t.kind = TokenKind::COMMENT;
  t.element = 0;
  append(t);
  append_while(t, [](char c) { return c != END_OF_LINE_MARK && c != END_OF_FILE_MARK; });
}

// A comment passed over, CH and LOOK being its "--": counted up to the line end, not kept;
// true when it has content (HAS_CONTENT: a letter or digit follows its "--").
bool TokenScanner::skip_comment() {
  int length = 2;
  bool content = false;
  look_ = reader_.read_character();
  while (look_ != END_OF_LINE_MARK && look_ != END_OF_FILE_MARK) {
    if (length == kTokenCapacity) token_too_long();
    ++length;
    content = content || is_letter_or_digit(look_);
    look_ = reader_.read_character();
  }
  return content;
}

// In the block: the comment at P, whose first two bytes are "--", up to its line end;
// CONTENT tells whether it has content. An irregular byte in it or a 133rd character is for
// the rules.
const char* TokenScanner::comment_in_block(const char* p, bool& content) const {
  const char* const q = comment_run_end(p, content);
  return in_class(*q, kLineEnd) ? q : nullptr;
}

// ---------------------------------------------------------------------------------------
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
        else if (is_printable(c)) append(t);
        else return false;
        break;
    }
  }
}

// In the block: printable characters and doubled brackets up to the closing bracket. A
// literal not closed on its line, one of more than 132 characters or an irregular byte
// after it is for the rules.
const char* TokenScanner::string_in_block(const char* p, Token& t) const {
  const char bracket = *p;
  const char* const room_end = p + kTokenCapacity;
  const char* q = p + 1;
  for (;;) {
    q = string_stop(q, room_end, bracket);
    if (q >= room_end || *q != bracket) return nullptr;
    if (q[1] != bracket) break;
    q += 2;
  }
  ++q;
  if (is_irregular(*q)) return nullptr;
  take_text(t, p, static_cast<int>(q - p));
  t.kind = TokenKind::STRING_LIT;
  t.element = kStringLiteralElement;
  return q;
}

}  // namespace lodestar
