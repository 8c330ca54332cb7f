// The scanner and the reader against a model that follows their rules one character at a
// time, with none of the block reads or run copies: on random sources read in blocks of
// every small size, both give the same tokens, lines, comment counts and failures.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/scanner/reserved_words.h"
#include "analyzer/scanner/token_scanner.h"
#include "common/failure.h"

namespace lodestar {
namespace {

// The reader, byte by byte.
class ModelReader {
 public:
  explicit ModelReader(const std::string& bytes) : bytes_(bytes) {}
  char read() {
    // Once the end is delivered, further calls repeat it without moving pos_, so bytes behind a
    // 16#1A# are not looked at.
    if (ended_) return END_OF_FILE_MARK;
    for (;;) {
      const int c = next();
      // A 16#1A# byte is delivered as the end-of-file mark, and so is the end itself; a
      // 16#1A# byte that is the last byte is simply not delivered.
      if (c < 0 || c == 0x1a) return end();
      if (c == '\r') continue;
      if (c == '\f') {
        int d;
        do {
          // A form feed drops everything up to the next line feed, 16#1A# bytes included, and the
          // stretch gives one line end. Bytes above 127 still fail here.
          d = next();
          if (d > 127) throw Failure(FailureKind::CONSTRAINT_ERROR);
        } while (d >= 0 && d != '\n');
        if (d != '\n') return end();
        return line_end();
      }
      if (c == '\n') return line_end();
      if (c > 127) throw Failure(FailureKind::CONSTRAINT_ERROR);
      return static_cast<char>(c);
    }
  }
  int line = 1;
  // The reader hands out line marks without counting them; the scanner calls this as it takes a
  // mark into a separator. The limit is tested first, so a failure leaves line at 32767.
  void count_line() {
    if (line == 32767) throw Failure(FailureKind::NUMERIC_ERROR);
    ++line;
  }

 private:
  // The cast keeps bytes from 16#80# up at 128 to 255; as a negative char, 16#FF# would look like
  // the -1 that means no more bytes.
  int next() { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : -1; }
  char end() {
    ended_ = true;
    return END_OF_FILE_MARK;
  }
  // After a line terminator: the end of the file when only carriage returns follow, and
  // perhaps a 16#1A# byte that is the last byte.
  char line_end() {
    // The look ahead has its own index, so nothing is used up when more text follows. In a\n\n the
    // first line feed gives a line end and the second, with nothing behind it, the end of the
    // file.
    std::size_t p = pos_;
    while (p < bytes_.size() && bytes_[p] == '\r') ++p;
    if (p == bytes_.size() || (bytes_[p] == '\x1a' && p + 1 == bytes_.size())) return end();
    return END_OF_LINE_MARK;
  }
  const std::string& bytes_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool ext(char c) { return digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool printable(char c) { return c >= 0x20 && c <= 0x7e; }
bool white(char c) { return (c >= 0x09 && c <= 0x0d) || c == ' ' || c == END_OF_LINE_MARK; }
bool expo(char c) { return c == 'E' || c == 'e'; }

struct ModelToken {
  TokenKind kind = TokenKind::SEPARATOR;
  std::string text;
  int line = 0;
  bool valid = true;
};

// SCAN_TOKEN, state by state.
class ModelScanner {
 public:
  explicit ModelScanner(ModelReader& r) : r_(r) {}
  // ch_ is the character a token starts from and look_ the one after it, already read. append
  // moves only look_; the next call then shifts look_ into ch_.
  ModelToken scan() {
    ModelToken t;
    state_ = 1;
    // The first read waits for the first scan, so that a failure on it is raised inside the try
    // block of model_tokens and not from the constructor.
    if (first_) {
      look_ = r_.read();
      first_ = false;
    }
    // No shift happens at the end, so the end-of-file token repeats; with a token pending, whose
    // successor waits in look_; or after a lone apostrophe, when ch_ already holds the next
    // token's first character.
    if (ch_ != END_OF_FILE_MARK && !pending_ && !hold_) {
      ch_ = look_;
      look_ = r_.read();
    } else if (hold_) {
      hold_ = false;
    }
    if (pending_) {
      pending_ = false;
      return pending_token_;
    }
    t.line = r_.line;
    t.text = std::string(1, ch_);
    if (letter(ch_)) {
      t.kind = TokenKind::IDENTIFIER;
      for (;;) {
        if (state_ == 1) {
          if (letter(look_) || digit(look_)) append(t);
          else if (look_ == '_') { state_ = 2; append(t); }
          else {
            if (t.text.size() <= 9 && keyword_code(t.text) != 0) t.kind = TokenKind::RESERVED_WORD;
            return t;
          }
        } else {
          if (letter(look_) || digit(look_)) { state_ = 1; append(t); }
          else { t.valid = false; return t; }
        }
      }
    }
    if (white(ch_)) {
      t.kind = TokenKind::SEPARATOR;
      if (ch_ == END_OF_LINE_MARK) r_.count_line();
      while (white(look_)) {
        if (look_ == END_OF_LINE_MARK) r_.count_line();
        append(t);
      }
      return t;
    }
    if (digit(ch_)) return number(t);
    if (ch_ == '\'') {
      // Telling a literal from an apostrophe takes two characters of look-ahead. The middle one
      // goes into ch_ and the text; if no apostrophe follows it, the text is cut back and hold_
      // makes the next scan start from ch_, as with the F of X'First.
      if (!printable(look_)) { t.kind = TokenKind::DELIMITER; return t; }
      ch_ = look_;
      append(t);
      if (look_ == '\'') { t.kind = TokenKind::CHARACTER_LIT; append(t); return t; }
      t.kind = TokenKind::DELIMITER;
      t.text.resize(1);
      hold_ = true;
      return t;
    }
    if (kDelimiterCharacters.find(ch_) != std::string_view::npos) {
      t.kind = TokenKind::DELIMITER;
      if (is_compound_delimiter(ch_, look_)) append(t);
      if (ch_ == '-' && look_ == '-') {
        t.kind = TokenKind::COMMENT;
        append(t);
        while (look_ != END_OF_LINE_MARK && look_ != END_OF_FILE_MARK) append(t);
      }
      return t;
    }
    if (ch_ == '"' || ch_ == '%') {
      t.kind = TokenKind::STRING_LIT;
      const char b = ch_;
      for (;;) {
        // State 1 is just behind the opening bracket, 2 behind a bracket that closes unless
        // doubled, 3 behind a doubled pair, 4 behind ordinary text. For "a""b" the states run 1,
        // 4, 2, 3, 4, 2, and a next character that is no bracket ends the literal.
        switch (state_) {
          case 1: case 3:
            if (look_ == b) { state_ = 2; append(t); }
            else if (printable(look_)) { state_ = 4; append(t); }
            else { t.valid = false; return t; }
            break;
          case 2:
            if (look_ == b) { state_ = 3; append(t); }
            else return t;
            break;
          default:
            if (look_ == b) { state_ = 2; append(t); }
            else if (printable(look_)) append(t);
            else { t.valid = false; return t; }
        }
      }
    }
    if (ch_ == END_OF_FILE_MARK) { t.kind = TokenKind::EOF_TOKEN; return t; }
    t.kind = TokenKind::UNDEF_CHAR;
    t.valid = false;
    return t;
  }

 private:
  void append(ModelToken& t) {
    if (t.text.size() == 132) throw Failure(FailureKind::CONSTRAINT_ERROR);
    t.text += look_;
    // This read can fail while the token is unfinished: ab followed by a 16#80# byte yields the
    // failure and no token ab.
    look_ = r_.read();
  }
  void go(ModelToken& t, int s) { state_ = s; append(t); }
  // Called when the last character taken turns out to start a delimiter. For 1..10 the text is
  // "1." when the second point is seen; the point is popped, ".." is set aside for the next scan,
  // and look_ moves on to the 1 of 10.
  ModelToken split(ModelToken& t, char a, char b) {
    t.text.pop_back();
    pending_token_ = ModelToken{TokenKind::DELIMITER, std::string{a, b}, r_.line, true};
    look_ = r_.read();
    pending_ = true;
    return t;
  }
  ModelToken number(ModelToken& t) {
    t.kind = TokenKind::NUMERIC_LIT;
    // Set when a colon opened the base; closer then accepts only a colon, so 16:FF# stops at # as
    // malformed 16:FF.
    bool colon = false;
    const auto bad = [&] { t.valid = false; return t; };
    // A complete literal is still malformed when a letter touches it: 12AB gives malformed 12.
    const auto end_unless_letter = [&] { t.valid = !letter(look_); return t; };
    for (;;) {
      const char c = look_;
      const bool closer = c == (colon ? ':' : '#');
      switch (state_) {
        case 1:
          if (digit(c)) append(t);
          else if (c == '.') go(t, 2);
          else if (expo(c)) go(t, 17);
          else if (c == '_') go(t, 9);
          else if (c == '#') go(t, 10);
          else if (c == ':') { colon = true; go(t, 10); }
          else return end_unless_letter();
          break;
        case 2:
          if (digit(c)) go(t, 3);
          else if (c == '.') return split(t, '.', '.');
          else return bad();
          break;
        case 3:
          if (digit(c)) append(t);
          else if (expo(c)) go(t, 4);
          else if (c == '_') go(t, 5);
          else return end_unless_letter();
          break;
        // An exponent behind a fraction may take a minus sign; state 17, behind an integer, has no
        // branch for it. So 1.0E-3 is one literal while 1E-3 stops as malformed 1E.
        case 4:
          if (c == '+' || c == '-') go(t, 6);
          else if (digit(c)) go(t, 7);
          else return bad();
          break;
        case 5: if (digit(c)) go(t, 3); else return bad(); break;
        case 6: if (digit(c)) go(t, 7); else return bad(); break;
        case 7:
          if (digit(c)) append(t);
          else if (c == '_') go(t, 8);
          else return end_unless_letter();
          break;
        case 8: if (digit(c)) go(t, 7); else return bad(); break;
        case 9: if (digit(c)) go(t, 1); else return bad(); break;
        // In 5:= the colon was taken as a base mark, so an = here gives it back and leaves the
        // valid literal 5. Behind # there is no such split, and 16#= stops as malformed 16#.
        case 10:
          if (ext(c)) go(t, 11);
          else if (c == '=' && colon) return split(t, ':', '=');
          else return bad();
          break;
        // Digits are not compared with the base, so 2#19# is accepted. E counts as a digit here,
        // so an exponent can start only after the closing mark.
        case 11:
          if (ext(c)) append(t);
          else if (c == '.') go(t, 14);
          else if (c == '_') go(t, 12);
          else if (closer) go(t, 13);
          else return bad();
          break;
        case 12: if (ext(c)) go(t, 11); else return bad(); break;
        case 13:
          if (expo(c)) go(t, 17);
          else return end_unless_letter();
          break;
        case 14: if (ext(c)) go(t, 15); else return bad(); break;
        case 15:
          if (ext(c)) append(t);
          else if (c == '_') go(t, 16);
          else if (closer) go(t, 18);
          else return bad();
          break;
        case 16: if (ext(c)) go(t, 15); else return bad(); break;
        case 17:
          if (c == '+') go(t, 6);
          else if (digit(c)) go(t, 7);
          else return bad();
          break;
        case 18:
          if (expo(c)) go(t, 4);
          else return end_unless_letter();
          break;
      }
    }
  }
  ModelReader& r_;
  char ch_ = ' ';
  char look_ = ' ';
  bool first_ = true;
  bool hold_ = false;
  bool pending_ = false;
  ModelToken pending_token_;
  int state_ = 1;
};

std::string show(TokenKind kind, std::string_view text, int line, bool valid) {
  std::string s = std::to_string(static_cast<int>(kind)) + (valid ? " " : "! ") + std::to_string(line) + " [";
  // Characters that are not printable show as \x and their decimal code, so 16#7F# appears as
  // \x127.
  for (char c : text) {
    if (printable(c)) s += c;
    else s += "\\x" + std::to_string(static_cast<unsigned char>(c));
  }
  return s + "]";
}

// Every token of SOURCE by the model; the failure ends the list.
std::vector<std::string> model_tokens(const std::string& source, bool significant) {
  std::vector<std::string> out;
  ModelReader reader(source);
  ModelScanner scanner(reader);
  int comments = 0;
  try {
    for (;;) {
      const ModelToken t = scanner.scan();
      // Malformed tokens are kept even here. A comment counts once if a letter or digit stands
      // behind its two dashes; dashes alone add nothing.
      if (significant && t.valid && (t.kind == TokenKind::SEPARATOR || t.kind == TokenKind::COMMENT)) {
        if (t.kind == TokenKind::COMMENT) {
          for (std::size_t k = 2; k < t.text.size(); ++k) {
            if (letter(t.text[k]) || digit(t.text[k])) {
              ++comments;
              break;
            }
          }
        }
        continue;
      }
      out.push_back(show(t.kind, t.text, t.line, t.valid) + (significant ? " c" + std::to_string(comments) : ""));
      if (t.kind == TokenKind::EOF_TOKEN || !t.valid) break;
    }
  } catch (const Failure& f) {
    out.push_back(std::string("failure ") + failure_kind_name(f.kind()));
  }
  out.push_back("line " + std::to_string(reader.line));
  return out;
}

// The same by the scanner, read BLOCK bytes at a time (0: the bytes read in place).
std::vector<std::string> scanner_tokens(const std::string& source, bool significant, std::size_t block) {
  std::vector<std::string> out;
  std::istringstream file(source);
  SourceReader file_reader(file, block == 0 ? kReadBlockSize : block);
  SourceReader bytes_reader(source);
  SourceReader& reader = block == 0 ? bytes_reader : file_reader;
  TokenScanner scanner(reader);
  Counter16 comments;
  Token t;
  try {
    for (;;) {
      const bool valid = significant ? scanner.scan_significant(t, comments) : scanner.scan(t);
      out.push_back(show(t.kind, t.view(), t.line, valid) + (significant ? " c" + std::to_string(comments.value()) : ""));
      if (t.kind == TokenKind::EOF_TOKEN || !valid) break;
    }
  } catch (const Failure& f) {
    out.push_back(std::string("failure ") + failure_kind_name(f.kind()));
  }
  out.push_back("line " + std::to_string(reader.line_counter()));
  return out;
}

// Pieces that lead into every state and branch, and runs long enough to reach the capacity.
const std::vector<std::string> PIECES = {
    "a", "Z", "e", "E", "f", "x1", "_", "__", "begin", "End", "procedure", "procedures", "0", "7", "1_0",
    ".", "..", ":", ":=", "=", "#", "+", "-", "--", "-- x", "--=", "'", "'a'", "''", "\"", "%", "\"\"",
    " ", "  ", "\t", "\v", "\n", "\r", "\r\n", "\n\n", "\f", "x\fy", "\x1a", "\x04", "\x7f", "\x01", "!",
    "$", "*", "**", "<", ">", "<>", "/", "|", "(", ")", ";", ",", "&", "16#", "2:", "#E", "e+", "e-",
    "\x80", "\n\x1a", "\r\n\x1a", "\n\r", "x := Y_2 + 10; -- note\n   ", "\"a\"\"b\"", "%a\"%", "  if X then\n",
};

// Joins 0 to 39 draws, so the empty source can occur. Pieces meet without a gap, so tokens form
// across them: 16#, f and #E make 16#f#E.
std::string random_source(std::mt19937& gen) {
  std::string s;
  const int pieces = static_cast<int>(gen() % 40);
  for (int k = 0; k < pieces; ++k) {
    const unsigned pick = gen() % 100;
    if (pick < 4) {
      // A run of one character up to and past 132.
      const std::string run_of = PIECES[gen() % PIECES.size()];
      const int n = 120 + static_cast<int>(gen() % 20);
      for (int j = 0; j < n; ++j) s += run_of;
    } else if (pick < 8) {
      const char c = "a1 -\n\"_"[gen() % 7];
      // Lengths run from 125 to 136, on both sides of the capacity of 132.
      s += std::string(125 + gen() % 12, c);
    } else {
      const std::string& p = PIECES[gen() % PIECES.size()];
      // A byte above 127 can end the scan with a failure, so seven in eight are left out to let
      // more sources reach their later pieces.
      if (p == "\x80" && gen() % 8 != 0) continue;
      s += p;
    }
  }
  return s;
}

TEST(TokenScannerModel, ScannerAgreesWithTheCharacterByCharacterRules) {
  // The fixed seed and plain remainders give the same sources on every run, so a mismatch can be
  // repeated.
  std::mt19937 gen(20261220);
  for (int round = 0; round < 10000; ++round) {
    const std::string source = random_source(gen);
    for (bool significant : {false, true}) {
      const std::vector<std::string> expected = model_tokens(source, significant);
      for (std::size_t block : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                std::size_t{64}, kReadBlockSize}) {
        ASSERT_EQ(scanner_tokens(source, significant, block), expected)
            << "significant " << significant << " block " << block << " source size " << source.size();
      }
    }
  }
}

}  // namespace
}  // namespace lodestar
