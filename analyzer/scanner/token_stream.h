#pragma once
// The token stream: significant tokens with one token of lookahead.

#include "analyzer/scanner/token_scanner.h"

namespace lodestar {

/// Drops separators and comments (counting comments with content), turns malformed tokens
/// into the scanner failures, and offers the current token and the next one.
class TokenStream {
 public:
  /// A stream over READER and SCANNER; both slots hold the default token until start().
  TokenStream(SourceReader& reader, TokenScanner& scanner);
  TokenStream(const TokenStream&) = delete;
  TokenStream& operator=(const TokenStream&) = delete;
  /// START_TOKEN_STREAM: resets line and comment counters and the scanner, reads two tokens.
  void start();
  /// ADVANCE: the next token becomes current; no effect once current is the end of file.
  /// A malformed next token raises its scanner failure after current has moved on; next
  /// then keeps its old value.
  void advance();
  /// CURRENT_TOKEN. The reference stays valid, and the token unchanged, until the advance
  /// after the next one.
  const Token& current() const { return *current_; }
  /// NEXT_TOKEN.
  const Token& next() const { return *next_; }
  /// CURRENT_LINE_NUMBER: the line of the current token (0 before the first token).
  int current_line_number() const { return current_->line; }
  /// COMMENT_LINE_COUNT: comments with content skipped so far.
  int comment_line_count() const { return comment_counter_.value(); }
  /// Records the line of each comment with content skipped from now on in LINES (null: none).
  void record_comment_lines(std::vector<int>* lines) { scanner_.record_comment_lines(lines); }

 private:
  void next_significant(Token& t);
  SourceReader& reader_;
  TokenScanner& scanner_;
  // The current and next slots point into three buffers; advancing scans into the third
  // and turns them round instead of copying tokens.
  Token tokens_[3];
  Token* current_ = &tokens_[0];
  Token* next_ = &tokens_[1];
  Token* spare_ = &tokens_[2];
  Counter16 comment_counter_;
};

}  // namespace lodestar
