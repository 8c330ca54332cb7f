// The token stream: the parser's view of the source, one significant token at a time.

#include "analyzer/scanner/token_stream.h"

#include "common/failure.h"

namespace lodestar {

namespace {

[[noreturn]] void raise_malformed(const Token& t) {
  const std::string where = "line " + std::to_string(t.line);
  switch (t.kind) {
    case TokenKind::IDENTIFIER:
      raise_failure(FailureKind::ILLEGAL_IDENTIFIER, where);
    case TokenKind::NUMERIC_LIT:
      raise_failure(FailureKind::ILLEGAL_NUMERIC_LIT, where);
    case TokenKind::STRING_LIT:
      raise_failure(FailureKind::ILLEGAL_STRING_LIT, where);
    default:
      raise_failure(FailureKind::ILLEGAL_CHARACTER, where);
  }
}

}  // namespace

TokenStream::TokenStream(SourceReader& reader, TokenScanner& scanner) : reader_(reader), scanner_(scanner) {}

// Scans into T, skipping separators and comments and counting the comments with content.
void TokenStream::next_significant(Token& t) {
  if (!scanner_.scan_significant(t, comment_counter_)) raise_malformed(t);
}

void TokenStream::start() {
  for (Token& t : tokens_) t = Token{};
  current_ = &tokens_[0];
  next_ = &tokens_[1];
  reader_.reset_line_counter();
  comment_counter_ = 0;
  scanner_.reset();
  next_significant(tokens_[2]);
  next_ = &tokens_[2];
  spare_ = &tokens_[1];
  advance();
}

// The scanner's loop is taken into the advance where the build lets it, one call fewer a
// token.
[[gnu::flatten]] void TokenStream::advance() {
  Token* const previous = current_;
  current_ = next_;
  if (current_->kind == TokenKind::EOF_TOKEN) return;
  // The new next token goes into the slot that is neither the new current nor the old one,
  // and the old current's slot is the one the advance after this fills.
  Token* const spare = spare_;
  next_significant(*spare);
  spare_ = previous;
  next_ = spare;
}

}  // namespace lodestar
