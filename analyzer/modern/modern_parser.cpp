// The token test, the failure and the constructor.

#include "analyzer/modern/modern_parser.h"

#include <string>

#include "common/failure.h"

namespace lodestar::modern {

using namespace element;

ModernParser::ModernParser(const ScannedSource& source, std::string_view bytes, Revision revision, ModernStore& store,
                           UnitCollector* units)
    : tokens_(source.tokens.data()),
      last_(source.tokens.size() - 1),
      bytes_(bytes),
      revision_(revision),
      store_(store),
      units_(units) {
  if (units_ == nullptr) return;
  units_->names_from_tokens = false;
  units_->count_names_from([&store = store_] {
    const auto taken = static_cast<std::int64_t>(store.names().size()) + store.repeated_references();
    return UnitCollector::NameTally{taken, store.repeated_references()};
  });
}

// accept, once the current token matched: notify the store and move past the token. Each
// identifier takes the pending kind, each numeric literal enters as a constant, and each of
// the 20 operators counts wherever it is accepted.
void ModernParser::take() {
  const ModernToken& t = tokens_[pos_];
  if (units_ != nullptr) return take_counted(t);
  switch (t.element) {
    case kIdentifier:
      store_.record_name(bytes_.substr(t.offset, t.length), store_.current_name_kind);
      store_.current_name_kind = NameKind::VARIABLE;
      break;
    case kNumericLiteral:
      store_.current_name_kind = NameKind::CONSTANT;
      store_.record_name(bytes_.substr(t.offset, t.length), NameKind::CONSTANT);
      store_.current_name_kind = NameKind::VARIABLE;
      break;
    default:
      if (t.element >= kFirstOperator && t.element <= kLastOperator) store_.record_operator(t.element);
      break;
  }
  if (pos_ < last_) ++pos_;
}

void ModernParser::take_counted(const ModernToken& t) {
  units_->token(static_cast<int>(t.line), t.element, [this, &t] { return std::string_view(bytes_.data() + t.offset, t.length); });
  switch (t.element) {
    case kIdentifier:
      units_->name(static_cast<int>(store_.record_name(bytes_.substr(t.offset, t.length), store_.current_name_kind)));
      store_.current_name_kind = NameKind::VARIABLE;
      break;
    case kNumericLiteral:
      store_.current_name_kind = NameKind::CONSTANT;
      units_->name(static_cast<int>(store_.record_name(bytes_.substr(t.offset, t.length), NameKind::CONSTANT)));
      store_.current_name_kind = NameKind::VARIABLE;
      break;
    default:
      if (t.element >= kFirstOperator && t.element <= kLastOperator) {
        store_.record_operator(t.element);
        units_->operator_taken(t.element);
      }
      break;
  }
  if (pos_ < last_) ++pos_;
}

// report_incomplete: the parse ends; the label names the construct in the failure notice.
void ModernParser::report_incomplete(std::string_view label) {
  incomplete_label_ = label;
  raise_failure(FailureKind::PARSER_ERROR, std::string(label));
}

}  // namespace lodestar::modern
