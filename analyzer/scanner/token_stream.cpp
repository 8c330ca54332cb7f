// The token stream: the parser's view of the source, one significant token at a time.

#include "analyzer/scanner/token_stream.h"

#include "common/failure.h"

namespace lodestar {

namespace {

// HAS_CONTENT: a comment says something when a letter or digit follows its "--".
bool has_content(const Token& t) {
  for (int k = 2; k < t.length; ++k) {
    const char c = t.text[static_cast<std::size_t>(k)];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  }
  return false;
}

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
  bool valid = scanner_.scan(t);
  while (valid && (t.kind == TokenKind::SEPARATOR || t.kind == TokenKind::COMMENT)) {
    if (t.kind == TokenKind::COMMENT && has_content(t)) ++comment_counter_;
    valid = scanner_.scan(t);
  }
  if (!valid) raise_malformed(t);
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
  advance();
}

void TokenStream::advance() {
  Token* const previous = current_;
  current_ = next_;
  if (current_->kind == TokenKind::EOF_TOKEN) return;
  // The new next token goes into the slot that is neither the new current nor the old one.
  Token* spare = tokens_;
  while (spare == previous || spare == current_) ++spare;
  next_significant(*spare);
  next_ = spare;
}

}  // namespace lodestar
