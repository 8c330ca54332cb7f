// The scanner of the later revisions. One pass over the bytes: a table of character classes
// drives the loops, reserved words are found through a small hash table built at compile
// time, and the tokens go into one vector that the recogniser walks with any lookahead.

#include "analyzer/modern/modern_scanner.h"

#include <array>
#include <cstring>

#include "analyzer/modern/modern_elements.h"
#include "analyzer/scanner/reserved_words.h"

namespace lodestar::modern {

namespace {

using namespace element;

// Character classes, one bit each.
enum : unsigned char {
  kLetter = 1,
  kDigit = 2,
  kUnderscore = 4,
  kBlank = 8,   // blank, tab, vertical tab, carriage return
  kHigh = 16,   // a byte above 127
};

constexpr std::array<unsigned char, 256> make_classes() {
  std::array<unsigned char, 256> c{};
  for (int k = 'a'; k <= 'z'; ++k) c[static_cast<std::size_t>(k)] = kLetter;
  for (int k = 'A'; k <= 'Z'; ++k) c[static_cast<std::size_t>(k)] = kLetter;
  for (int k = '0'; k <= '9'; ++k) c[static_cast<std::size_t>(k)] = kDigit;
  c['_'] = kUnderscore;
  c[' '] = c['\t'] = c['\v'] = c['\r'] = kBlank;
  for (int k = 128; k < 256; ++k) c[static_cast<std::size_t>(k)] = kHigh;
  return c;
}
constexpr std::array<unsigned char, 256> kClasses = make_classes();

unsigned char class_of(char c) { return kClasses[static_cast<unsigned char>(c)]; }

// The reserved words of the later revisions with the revision that reserves them (the 63
// of Ada 83 come from its symbol table).
struct LaterWord {
  std::string_view word;
  int code;
  Revision from;
};
constexpr std::array<LaterWord, 11> kLaterWords = {{
    {"abstract", kAbstract, Revision::ADA_95},
    {"aliased", kAliased, Revision::ADA_95},
    {"protected", kProtected, Revision::ADA_95},
    {"requeue", kRequeue, Revision::ADA_95},
    {"tagged", kTagged, Revision::ADA_95},
    {"until", kUntil, Revision::ADA_95},
    {"interface", kInterface, Revision::ADA_2005},
    {"overriding", kOverriding, Revision::ADA_2005},
    {"synchronized", kSynchronized, Revision::ADA_2005},
    {"some", kSome, Revision::ADA_2012},
    {"parallel", kParallel, Revision::ADA_2022},
}};

constexpr int kLongestWord = 12;

// The hash table of every reserved word: a slot holds the word's code and the revision from
// which it is reserved.
constexpr std::size_t kWordSlots = 256;
constexpr std::size_t word_hash(std::string_view w) {
  return (w.size() * 37u + static_cast<unsigned char>(w[0]) * 11u + static_cast<unsigned char>(w[1]) * 5u +
          static_cast<unsigned char>(w[w.size() - 1])) &
         (kWordSlots - 1);
}
struct WordSlot {
  std::string_view word;
  int code = 0;
  Revision from = Revision::ADA_95;
};
constexpr std::array<WordSlot, kWordSlots> make_word_table() {
  std::array<WordSlot, kWordSlots> table{};
  const auto insert = [&table](std::string_view w, int code, Revision from) {
    std::size_t slot = word_hash(w);
    while (table[slot].code != 0) slot = (slot + 1) & (kWordSlots - 1);
    table[slot] = WordSlot{w, code, from};
  };
  for (int code = kFirstReservedWord; code <= kLastReservedWord; ++code) {
    insert(kSymbolTable[static_cast<std::size_t>(code - kFirstSymbol)], code, Revision::ADA_95);
  }
  for (const LaterWord& w : kLaterWords) insert(w.word, w.code, w.from);
  return table;
}
constexpr std::array<WordSlot, kWordSlots> kWordTable = make_word_table();

// For each length, a bit per first letter that some reserved word of that length begins
// with: most identifiers are passed over on this test alone.
constexpr std::array<std::uint32_t, kLongestWord + 1> make_word_starts() {
  std::array<std::uint32_t, kLongestWord + 1> starts{};
  for (const WordSlot& s : kWordTable) {
    if (s.code != 0) starts[s.word.size()] |= 1u << (s.word[0] - 'a');
  }
  return starts;
}
constexpr std::array<std::uint32_t, kLongestWord + 1> kWordStarts = make_word_starts();

// The code of the word of LENGTH ASCII characters at TEXT, lower-cased, or 0.
int lookup_word(const char* text, std::size_t length, Revision revision) {
  if (length < 2 || length > kLongestWord) return 0;
  const unsigned first = static_cast<unsigned char>(text[0]) | 0x20u;
  if (first < 'a' || first > 'z' || (kWordStarts[length] & (1u << (first - 'a'))) == 0) return 0;
  char lower[kLongestWord];
  for (std::size_t k = 0; k < length; ++k) {
    const char c = text[k];
    if (static_cast<unsigned char>(c) >= 128) return 0;
    lower[k] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
  }
  const std::string_view w(lower, length);
  for (std::size_t slot = word_hash(w);; slot = (slot + 1) & (kWordSlots - 1)) {
    const WordSlot& s = kWordTable[slot];
    if (s.code == 0) return 0;
    if (s.word == w) return s.from <= revision ? s.code : 0;
  }
}

// The length of the well-formed UTF-8 sequence of two to four bytes at P (before END), or 0.
std::size_t utf8_sequence(const char* p, const char* end) {
  const auto b = static_cast<unsigned char>(*p);
  std::size_t n = 0;
  if (b >= 0xC2 && b <= 0xDF) n = 2;
  else if (b >= 0xE0 && b <= 0xEF) n = 3;
  else if (b >= 0xF0 && b <= 0xF4) n = 4;
  else return 0;
  if (static_cast<std::size_t>(end - p) < n) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(p[k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}

// The length of the UTF-8 sequence at P (before END) when it spells a character that may
// stand in an identifier, or 0: the no-break space, the Latin-1 signs and punctuation,
// the multiplication and division signs, the general punctuation and the surrogates and
// non-characters are never letters.
std::size_t utf8_identifier_character(const char* p, const char* end) {
  const std::size_t n = utf8_sequence(p, end);
  if (n == 0) return 0;
  const auto byte = [p](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(p[k])); };
  std::uint32_t code = n == 2 ? byte(0) & 0x1F : n == 3 ? byte(0) & 0x0F : byte(0) & 0x07;
  for (std::size_t k = 1; k < n; ++k) code = (code << 6) | (byte(k) & 0x3F);
  const bool overlong = (n == 3 && code < 0x800) || (n == 4 && code < 0x10000);
  const bool not_letter = (code >= 0xA0 && code <= 0xBF) || code == 0xD7 || code == 0xF7 ||
                          (code >= 0x2000 && code <= 0x206F) || (code >= 0xD800 && code <= 0xDFFF) ||
                          (code >= 0xFFF0 && code <= 0xFFFF) || code > 0x10FFFF;
  return overlong || not_letter ? 0 : n;
}

// The tokens of one scan, cut in order.
class Scan {
 public:
  Scan(std::string_view bytes, Revision revision, std::vector<int>* comment_lines = nullptr)
      : begin_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()), revision_(revision),
        comment_lines_(comment_lines) {
    // A 16#1A# byte ends the source where it stands.
    if (const void* sub = std::memchr(begin_, 0x1a, bytes.size())) {
      end_ = static_cast<const char*>(sub);
      // With bytes after it, the byte stands on a line of its own.
      cut_before_more_ = end_ + 1 < bytes.data() + bytes.size();
    }
    out_.tokens.reserve(bytes.size() / 5 + 16);
  }

  ScannedSource run() {
    while (next_token()) {
    }
    ModernToken eof{kEndOfFile, 0, static_cast<std::size_t>(p_ - begin_), line_, comments_};
    if (!out_.malformed.empty()) eof.element = kMalformed;
    out_.tokens.push_back(eof);
    eof.element = kEndOfFile;
    for (int k = 0; k < kLookaheadPadding; ++k) out_.tokens.push_back(eof);
    out_.comment_lines = comments_;
    return std::move(out_);
  }

 private:
  // The next token into the vector; false at the end of the source or a malformed token.
  bool next_token() {
    skip_separators_and_comments();
    if (p_ >= end_) return false;
    const char* start = p_;
    const char c = *p_;
    const unsigned char k = class_of(c);
    int code = 0;
    if (k & kLetter) {
      code = word();
    } else if (k & kDigit) {
      code = number();
    } else if (k & kHigh) {
      code = revision_ >= Revision::ADA_2005 && utf8_identifier_character(p_, end_) != 0 ? word() : 0;
    } else if (c == '"') {
      code = string_literal();
    } else if (c == '\'') {
      code = apostrophe();
    } else {
      code = delimiter();
    }
    if (code == 0) {
      if (out_.malformed.empty()) out_.malformed = "malformed token";
      p_ = start;
      return false;
    }
    out_.tokens.push_back(ModernToken{code, static_cast<std::uint32_t>(p_ - start),
                                      static_cast<std::size_t>(start - begin_), line_, comments_});
    return true;
  }

  // Blanks, line ends, form feeds and comments, with their lines and comments counted.
  void skip_separators_and_comments() {
    for (;;) {
      while (p_ < end_ && (class_of(*p_) & kBlank)) ++p_;
      if (p_ >= end_) return;
      const char c = *p_;
      if (c == '\n') {
        line_end();
      } else if (c == '\f') {
        // The rest of the line is dropped; its line end counts.
        const void* lf = std::memchr(p_, '\n', static_cast<std::size_t>(end_ - p_));
        p_ = lf ? static_cast<const char*>(lf) : end_;
      } else if (c == '-' && p_ + 1 < end_ && p_[1] == '-') {
        comment();
      } else {
        return;
      }
    }
  }

  // At a line feed: a line ends, unless only carriage returns follow it to the end.
  void line_end() {
    ++p_;
    const char* q = p_;
    while (q < end_ && *q == '\r') ++q;
    if (q >= end_) {
      p_ = end_;
      if (cut_before_more_) ++line_;
      return;
    }
    ++line_;
  }

  // "--" and the rest of the line; it counts when a letter or digit follows the dashes.
  void comment() {
    const char* q = p_ + 2;
    const void* lf = std::memchr(q, '\n', static_cast<std::size_t>(end_ - q));
    const char* stop = lf ? static_cast<const char*>(lf) : end_;
    for (; q < stop; ++q) {
      if (class_of(*q) & (kLetter | kDigit)) {
        ++comments_;
        if (comment_lines_ != nullptr) comment_lines_->push_back(static_cast<int>(line_));
        break;
      }
    }
    p_ = stop;
  }

  // An identifier or reserved word: letters, digits and single underscores between them;
  // from Ada 2005 UTF-8 letters too.
  int word() {
    const char* start = p_;
    bool ascii = true;
    bool underscore = false;
    for (;;) {
      if (p_ >= end_) break;
      const unsigned char k = class_of(*p_);
      if (k & (kLetter | kDigit)) {
        underscore = false;
        ++p_;
      } else if (k & kUnderscore) {
        if (underscore) return 0;
        underscore = true;
        ++p_;
      } else if ((k & kHigh) && revision_ >= Revision::ADA_2005) {
        const std::size_t n = utf8_identifier_character(p_, end_);
        if (n == 0) return 0;
        ascii = false;
        underscore = false;
        p_ += n;
      } else {
        break;
      }
    }
    if (underscore) return 0;
    if (!ascii) return kIdentifier;
    const int code = lookup_word(start, static_cast<std::size_t>(p_ - start), revision_);
    return code != 0 ? code : kIdentifier;
  }

  // Digits with single underscores between them, each below BASE (extended digits above ten).
  bool digits(int base) {
    const auto is_digit = [base](char c) {
      int value = 99;
      if (c >= '0' && c <= '9') value = c - '0';
      else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
      return value < base;
    };
    if (p_ >= end_ || !is_digit(*p_)) return false;
    while (p_ < end_) {
      if (is_digit(*p_)) {
        ++p_;
      } else if (*p_ == '_' && p_ + 1 < end_ && is_digit(p_[1])) {
        ++p_;
      } else {
        break;
      }
    }
    return true;
  }

  // A decimal or based numeric literal (base 2 to 16), with a fraction and an exponent.
  int number() {
    const char* start = p_;
    digits(10);
    if (p_ < end_ && (*p_ == '#' || *p_ == ':')) {
      int base = 0;
      for (const char* q = start; q < p_ && base <= 16; ++q) {
        if (*q != '_') base = base * 10 + (*q - '0');
      }
      if (base < 2 || base > 16) return 0;
      const char mark = *p_++;
      if (!digits(base)) return 0;
      if (p_ < end_ && *p_ == '.') {
        ++p_;
        if (!digits(base)) return 0;
      }
      if (p_ >= end_ || *p_ != mark) return 0;
      ++p_;
    } else if (p_ + 1 < end_ && *p_ == '.' && (class_of(p_[1]) & kDigit)) {
      ++p_;
      digits(10);
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digits(10)) return 0;
    }
    if (p_ < end_ && (class_of(*p_) & (kLetter | kDigit | kUnderscore | kHigh))) return 0;
    return kNumericLiteral;
  }

  // A string literal: any byte but a line end, the quote doubled inside.
  int string_literal() {
    ++p_;
    for (;;) {
      const void* q = std::memchr(p_, '"', static_cast<std::size_t>(end_ - p_));
      const char* quote = q ? static_cast<const char*>(q) : end_;
      for (const char* r = p_; r < quote; ++r) {
        const auto b = static_cast<unsigned char>(*r);
        if (b < 0x20 && b != '\t') return 0;
      }
      if (!q) return 0;
      p_ = quote + 1;
      if (p_ < end_ && *p_ == '"') {
        ++p_;
        continue;
      }
      return kStringLiteral;
    }
  }

  // A character literal, or the apostrophe of an attribute or a qualified expression: after
  // a name or a closing bracket it is the apostrophe.
  int apostrophe() {
    const int before = out_.tokens.empty() ? 0 : out_.tokens.back().element;
    const bool after_name = before == kIdentifier || before == kRightParen || before == kRightBracket ||
                            before == kAll || before == kStringLiteral;
    if (!after_name && p_ + 2 < end_) {
      const auto b = static_cast<unsigned char>(p_[1]);
      if (b >= 0x20 && b < 0x7f && p_ + 2 < end_ && p_[2] == '\'') {
        p_ += 3;
        return kCharacterLiteral;
      }
      if (b >= 0x80) {
        std::size_t n = utf8_sequence(p_ + 1, end_);
        if (n == 0) n = 1;  // a Latin-1 byte
        if (p_ + 1 + n < end_ && p_[1 + n] == '\'') {
          p_ += 2 + n;
          return kCharacterLiteral;
        }
      }
    }
    ++p_;
    return kTick;
  }

  // A delimiter, single or compound; "[", "]" and "@" from Ada 2022, "!" for "|".
  int delimiter() {
    const char c = *p_;
    if (p_ + 1 < end_) {
      const int pair = compound_delimiter_code(c, p_[1]);
      if (pair != 0) {
        p_ += 2;
        return pair;
      }
    }
    int code = single_delimiter_code(c);
    if (c == '!') code = kBar;
    if (revision_ >= Revision::ADA_2022) {
      if (c == '[') code = kLeftBracket;
      if (c == ']') code = kRightBracket;
      if (c == '@') code = kAt_Sign;
    }
    if (code != 0) ++p_;
    return code;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  Revision revision_;
  std::vector<int>* comment_lines_;
  bool cut_before_more_ = false;
  std::int64_t line_ = 1;
  std::int64_t comments_ = 0;
  ScannedSource out_;
};

}  // namespace

int modern_keyword_code(std::string_view word, Revision revision) {
  return lookup_word(word.data(), word.size(), revision);
}

ScannedSource scan_source(std::string_view bytes, Revision revision) { return Scan(bytes, revision).run(); }

ScannedSource scan_source(std::string_view bytes, Revision revision, std::vector<int>* comment_lines) {
  return Scan(bytes, revision, comment_lines).run();
}

}  // namespace lodestar::modern
