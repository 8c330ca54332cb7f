// The token test, the one-token lookahead, the failure message and the entry point.

#include "analyzer/parser/parser.h"

#include "analyzer/parser/elements.h"
#include "analyzer/scanner/reserved_words.h"
#include "common/failure.h"

namespace lodestar {

Parser::Parser(TokenStream& stream, MetricStore& store, const AnalysisOptions& options)
    : stream_(stream), store_(store), options_(options) {}

// accept, once the current token matched ELEMENT: notify the store and move past the token.
void Parser::take(int element) {
  const Token& t = stream_.current();
  switch (element) {
    case element::kIdentifier:
      store_.record_name(t, store_.current_name_kind);
      store_.current_name_kind = NameKind::VARIABLE;
      break;
    case element::kNumericLiteral:
      store_.current_name_kind = NameKind::CONSTANT;
      store_.record_name(t, NameKind::CONSTANT);
      store_.current_name_kind = NameKind::VARIABLE;
      break;
    case element::kCharacterLiteral:
    case element::kStringLiteral:
      break;
    default:
      if (element >= kFirstOperator && element <= kLastOperator) store_.record_operator(element);
      break;
  }
  stream_.advance();
}

// lookahead_is_arrow: the token after the current one is "=>"; nothing is consumed.
bool Parser::lookahead_is_arrow() const { return stream_.next().element == element::kArrow; }

// report_incomplete: the parse ends; the label names the construct in the failure notice.
void Parser::report_incomplete(std::string_view label) {
  incomplete_label_ = label;
  raise_failure(FailureKind::PARSER_ERROR, std::string(label));
}

std::string incomplete_notice(std::string_view label) {
  std::string notice = "Incomplete ";
  notice += label;
  notice += " at line number";
  return notice;
}

}  // namespace lodestar
