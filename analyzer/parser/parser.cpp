// The token test, the one-token lookahead, the failure message and the entry point.

#include "analyzer/parser/parser.h"

#include "analyzer/parser/elements.h"
#include "analyzer/scanner/reserved_words.h"
#include "common/failure.h"

namespace lodestar {

Parser::Parser(TokenStream& stream, MetricStore& store, Console& console)
    : stream_(stream), store_(store), console_(console) {}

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

// report_incomplete: the first half of the failure message, on the screen only; the driver
// completes it with the line number.
void Parser::report_incomplete(std::string_view label) {
  console_.screen_put("Incomplete ");
  console_.screen_put(label);
  console_.screen_put(" at line number");
  raise_failure(FailureKind::PARSER_ERROR, std::string(label));
}

}  // namespace lodestar
