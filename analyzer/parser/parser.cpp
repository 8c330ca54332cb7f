// The token test, the one-token lookahead, the failure message and the entry point.

#include "analyzer/parser/parser.h"

#include "analyzer/parser/elements.h"
#include "analyzer/scanner/reserved_words.h"
#include "common/failure.h"

namespace lodestar {

Parser::Parser(TokenStream& stream, MetricStore& store, const AnalysisOptions& options)
    : stream_(stream), store_(store), options_(options) {
  if (options_.per_unit) {
    collector_ = std::make_unique<UnitCollector>();
    units_ = collector_.get();
    units_->count_names_from([&store = store_] {
      return UnitCollector::NameTally{store.name_count() + store.repeated_references(), store.repeated_references()};
    });
    stream_.record_comment_lines(&units_->comment_lines());
  }
}

Parser::~Parser() {
  if (units_ != nullptr) stream_.record_comment_lines(nullptr);
}

std::optional<FileUnits> Parser::file_units(std::int64_t lines) {
  if (units_ == nullptr) return std::nullopt;
  stream_.record_comment_lines(nullptr);
  return units_->finish(lines);
}

void Parser::construct(ConstructEvent event) {
  store_.record_construct(event);
  if (units_ == nullptr) return;
  switch (event) {
    case ConstructEvent::IF_BEGIN:
    case ConstructEvent::LOOP_BEGIN:
    case ConstructEvent::WHILE_BEGIN:
    case ConstructEvent::FOR_BEGIN:
    case ConstructEvent::CASE_BEGIN:
      units_->construct_begin(static_cast<int>(event));
      return;
    case ConstructEvent::IF_END:
    case ConstructEvent::LOOP_END:
    case ConstructEvent::CASE_END:
      units_->construct_end();
      return;
  }
}

// accept with a unit collector, once the current token matched ELEMENT, an identifier or a
// numeric literal: tell the collector, enter the name in the name table and move past the token.
[[gnu::flatten]] void Parser::take(int element) {
  const Token& t = stream_.current();
  units_->token(t.line, element, [&t] { return t.view(); });
  if (element == element::kIdentifier) {
    units_->name(store_.record_name(t, store_.current_name_kind));
  } else {
    store_.current_name_kind = NameKind::CONSTANT;
    units_->name(store_.record_name(t, NameKind::CONSTANT));
  }
  store_.current_name_kind = NameKind::VARIABLE;
  stream_.advance();
}

[[gnu::flatten]] void Parser::take_identifier() {
  store_.record_name(stream_.current(), store_.current_name_kind);
  store_.current_name_kind = NameKind::VARIABLE;
  stream_.advance();
}

void Parser::take_numeric_literal() {
  store_.current_name_kind = NameKind::CONSTANT;
  store_.record_name(stream_.current(), NameKind::CONSTANT);
  store_.current_name_kind = NameKind::VARIABLE;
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
