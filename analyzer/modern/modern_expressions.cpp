// Expressions, names (selectors, indexing, calls, attributes, qualified expressions),
// aggregates of every form, allocators, ranges, choices and constraints.

#include "analyzer/modern/modern_depth_guard.h"
#include "analyzer/modern/modern_labels.h"
#include "analyzer/modern/modern_parser.h"

namespace lodestar::modern {

using namespace element;

namespace {
// The logical operator that joins two relations (none, and, and then, or, or else, xor).
enum class Logical { NONE, AND, AND_THEN, OR, OR_ELSE, XOR };
}  // namespace

// expression: relation {"and" relation} | relation {"and" "then" relation} | relation {"or" relation} | relation {"or" "else" relation} | relation {"xor" relation}
bool ModernParser::expression() {
  const DepthGuard guard(*this);
  if (!relation()) return false;
  Logical first = Logical::NONE;
  for (;;) {
    Logical op;
    if (at(kAnd)) op = el(1) == kThen ? Logical::AND_THEN : Logical::AND;
    else if (at(kOr)) op = el(1) == kElse ? Logical::OR_ELSE : Logical::OR;
    else if (at(kXor)) op = Logical::XOR;
    else return true;
    // The operators of one expression are all the same, short-circuit or not.
    if (first != Logical::NONE && op != first) report_incomplete(label::kRelationTail);
    first = op;
    take();
    if (op == Logical::AND_THEN || op == Logical::OR_ELSE) {
      if (units_ != nullptr) units_->short_circuit();
      take();
    }
    require(relation(), label::kRelationTail);
  }
}

// relation: raise_expression | simple_expression [relational_operator simple_expression | ["not"] "in" membership_choice_list]
bool ModernParser::relation() {
  if (raise_expression()) return true;
  if (!simple_expression()) return false;
  switch (el()) {
    case kEqual:
    case kNotEqual:
    case kLess:
    case kLessEqual:
    case kGreater:
    case kGreaterEqual:
      take();
      require(simple_expression(), label::kSimpleExpressionTail);
      return true;
    case kNot:
      if (el(1) != kIn) return true;
      take();
      take();
      require(membership_choice_list(), label::kSimpleExpressionTail);
      return true;
    case kIn:
      take();
      require(membership_choice_list(), label::kSimpleExpressionTail);
      return true;
    default:
      return true;
  }
}

// membership_choice_list: membership_choice {"|" membership_choice} (more than one from Ada 2012)
bool ModernParser::membership_choice_list() {
  if (!membership_choice()) return false;
  while (at(kBar)) {
    since(Revision::ADA_2012, label::kMembershipChoice);
    take();
    require(membership_choice(), label::kMembershipChoice);
  }
  return true;
}

// membership_choice: simple_expression [".." simple_expression]
bool ModernParser::membership_choice() {
  if (!simple_expression()) return false;
  if (accept(kDoubleDot)) require(simple_expression(), label::kRanges);
  return true;
}

// raise_expression: "raise" name ["with" simple_expression] (from Ada 2012)
bool ModernParser::raise_expression() {
  if (!at(kRaise)) return false;
  since(Revision::ADA_2012, label::kRaiseExpression);
  take();
  require(name(), label::kRaiseExpression);
  if (accept(kWith)) require(simple_expression(), label::kRaiseExpression);
  return true;
}

// simple_expression: ["+" | "-"] term {("+" | "-" | "&") term}
bool ModernParser::simple_expression() {
  if (accept(kPlus) || accept(kMinus)) {
    require(term(), label::kSimpleExpression);
  } else if (!term()) {
    return false;
  }
  while (accept(kPlus) || accept(kMinus) || accept(kAmpersand)) require(term(), label::kSimpleExpression);
  return true;
}

// term: factor {("*" | "/" | "mod" | "rem") factor}
bool ModernParser::term() {
  if (!factor()) return false;
  while (accept(kStar) || accept(kSlash) || accept(kMod) || accept(kRem)) require(factor(), label::kTerm);
  return true;
}

// factor: primary ["**" primary] | "abs" primary | "not" primary
bool ModernParser::factor() {
  if (primary()) {
    if (accept(kPower)) require(primary(), label::kFactor);
    return true;
  }
  if (accept(kAbs) || accept(kNot)) {
    require(primary(), label::kFactor);
    return true;
  }
  return false;
}

// primary: numeric_literal | "null" | "new" allocator | "@" | container_aggregate {name tail} | "(" parenthesised | name
bool ModernParser::primary() {
  const DepthGuard guard(*this);
  if (accept(kNumericLiteral) || accept(kNull)) return true;
  if (accept(kNew)) {
    require(allocator(), label::kPrimary);
    return true;
  }
  if (at(kAt_Sign)) {
    take();
    return true;
  }
  if (at(kLeftBracket)) {
    container_aggregate();
    name_tails();
    return true;
  }
  if (at(kLeftParen)) return parenthesised();
  return name();
}

// name: (identifier | character_literal | string_literal) {name tail}
bool ModernParser::name() {
  if (!accept(kIdentifier) && !accept(kCharacterLiteral) && !accept(kStringLiteral)) return false;
  name_tails();
  return true;
}

// name tail: "(" parenthesised | "." selector | "'" ("(" parenthesised | container_aggregate | attribute_designator)
void ModernParser::name_tails() {
  for (;;) {
    if (at(kLeftParen)) {
      parenthesised();
    } else if (accept(kDot)) {
      require(selector(), label::kNameTail);
    } else if (accept(kTick)) {
      if (at(kLeftParen)) parenthesised();
      else if (at(kLeftBracket)) container_aggregate();
      else require(attribute_designator(), label::kNameTail);
    } else {
      return;
    }
  }
}

// selector: identifier | character_literal | string_literal | "all"
bool ModernParser::selector() {
  return accept(kIdentifier) || accept(kCharacterLiteral) || accept(kStringLiteral) || accept(kAll);
}

// attribute_designator: identifier | "range" | "digits" | "delta" | "access" | "mod"
bool ModernParser::attribute_designator() {
  return accept(kIdentifier) || accept(kRange) || accept(kDigits) || accept(kDelta) || accept(kAccess) ||
         accept(kMod);
}

// parenthesised: "(" (conditional_or_quantified | association_list) ")": an expression in
// parentheses, an aggregate, or the arguments, indexes or constraint after a name
bool ModernParser::parenthesised() {
  if (!accept(kLeftParen)) return false;
  if (conditional_or_quantified()) {
    expect(kRightParen, label::kPrimary);
    return true;
  }
  require(association_list(kRightParen), label::kAggregate);
  return true;
}

// conditional_or_quantified: if_expression | case_expression | quantified_expression | declare_expression
bool ModernParser::conditional_or_quantified() {
  switch (el()) {
    case kIf:
      return if_expression();
    case kCase:
      return case_expression();
    case kFor:
      return (el(1) == kAll || el(1) == kSome) && quantified_expression();
    case kDeclare:
      return declare_expression();
    default:
      return false;
  }
}

// if_expression: "if" condition "then" expression {"elsif" condition "then" expression} ["else" expression] (from Ada 2012)
bool ModernParser::if_expression() {
  since(Revision::ADA_2012, label::kIfExpression);
  expect(kIf, label::kIfExpression);
  begin_construct(ConstructKind::IF);
  require(expression(), label::kIfExpression);
  expect(kThen, label::kIfExpression);
  require(expression(), label::kIfExpression);
  while (accept(kElsif)) {
    if (units_ != nullptr) units_->decision();
    require(expression(), label::kIfExpression);
    expect(kThen, label::kIfExpression);
    require(expression(), label::kIfExpression);
  }
  if (accept(kElse)) require(expression(), label::kIfExpression);
  end_construct();
  return true;
}

// case_expression: "case" expression "is" "when" choice {"|" choice} "=>" expression {"," "when" ...} (from Ada 2012)
bool ModernParser::case_expression() {
  since(Revision::ADA_2012, label::kCaseExpression);
  expect(kCase, label::kCaseExpression);
  begin_construct(ConstructKind::CASE);
  require(expression(), label::kCaseExpression);
  expect(kIs, label::kCaseExpression);
  std::int64_t alternatives = 0;
  do {
    ++alternatives;
    expect(kWhen, label::kCaseExpression);
    require(choice(), label::kCaseExpression);
    while (accept(kBar)) require(choice(), label::kCaseExpression);
    expect(kArrow, label::kCaseExpression);
    require(expression(), label::kCaseExpression);
  } while (accept(kComma));
  if (units_ != nullptr) units_->decision(alternatives - 1);
  end_construct();
  return true;
}

// quantified_expression: "for" ("all" | "some") loop_parameter_specification "=>" predicate (from Ada 2012)
bool ModernParser::quantified_expression() {
  since(Revision::ADA_2012, label::kQuantifiedExpression);
  expect(kFor, label::kQuantifiedExpression);
  begin_construct(ConstructKind::FOR);
  require(accept(kAll) || accept(kSome), label::kQuantifiedExpression);
  require(loop_parameter_specification(), label::kQuantifiedExpression);
  expect(kArrow, label::kQuantifiedExpression);
  require(expression(), label::kQuantifiedExpression);
  end_construct();
  return true;
}

// declare_expression: "declare" {declarative_item} "begin" expression (from Ada 2022)
bool ModernParser::declare_expression() {
  since(Revision::ADA_2022, label::kDeclareExpression);
  expect(kDeclare, label::kDeclareExpression);
  const bool was_declaring = store_.declaring;
  store_.declaring = true;
  while (declarative_item()) {
  }
  expect(kBegin, label::kDeclareExpression);
  store_.declaring = was_declaring;
  require(expression(), label::kDeclareExpression);
  return true;
}

// association_list: "null" "record" | association ["with" ["delta"] ("null" "record" | association {"," association})] {"," association}, then the closing bracket
bool ModernParser::association_list(int closing) {
  if (at(kNull) && el(1) == kRecord) {
    take();
    take();
    expect(closing, label::kAggregate);
    return true;
  }
  if (!association()) return false;
  // Positional associations come first, "others" last.
  bool named = association_named_;
  bool others = association_others_;
  const auto next_association = [this, &named, &others] {
    if (others) report_incomplete(label::kAggregate);
    require(association(), label::kAggregate);
    if (named && !association_named_) report_incomplete(label::kAggregate);
    named = named || association_named_;
    others = association_others_;
  };
  if (accept(kWith)) {
    if (at(kDelta)) {
      since(Revision::ADA_2022, label::kDeltaAggregate);
      take();
    }
    if (at(kNull) && el(1) == kRecord) {
      take();
      take();
    } else {
      named = false;
      others = false;
      require(association(), label::kAggregate);
      named = association_named_;
      others = association_others_;
    }
  }
  while (accept(kComma)) next_association();
  expect(closing, label::kAggregate);
  return true;
}

// association: iterated_association | "<>" | choice {"|" choice} ["=>" (expression | "<>")] ("=> <>" from Ada 2005)
bool ModernParser::association() {
  // The kind is set at the end: the association's own expressions hold associations too.
  bool named = false;
  const bool others = at(kOthers);
  if (at(kFor)) {
    named = true;
    if (!iterated_association()) return false;
  } else if (!accept(kBox)) {
    if (!choice()) return false;
    while (accept(kBar)) require(choice(), label::kComponentAssociation);
    if (others && !at(kArrow)) report_incomplete(label::kComponentAssociation);
    if (accept(kArrow)) {
      named = true;
      if (at(kBox)) {
        since(Revision::ADA_2005, label::kComponentAssociation);
        take();
      } else {
        require(expression(), label::kComponentAssociation);
      }
    }
  }
  association_named_ = named;
  association_others_ = others;
  return true;
}

// iterated_association: "for" loop_parameter_specification ["use" expression] "=>" expression (from Ada 2022; a for construct)
bool ModernParser::iterated_association() {
  since(Revision::ADA_2022, label::kIteratedAssociation);
  expect(kFor, label::kIteratedAssociation);
  begin_construct(ConstructKind::FOR, false);  // an iterated association is no decision point
  require(loop_parameter_specification(), label::kIteratedAssociation);
  if (accept(kUse)) require(expression(), label::kIteratedAssociation);
  expect(kArrow, label::kIteratedAssociation);
  require(expression(), label::kIteratedAssociation);
  end_construct();
  return true;
}

// choice: "others" | expression [".." simple_expression | constraint]
bool ModernParser::choice() {
  if (accept(kOthers)) return true;
  if (!expression()) return false;
  if (accept(kDoubleDot)) {
    require(simple_expression(), label::kChoice);
  } else {
    constraint();
  }
  return true;
}

// container_aggregate: "[" "]" | "[" association_list "]" (from Ada 2022)
bool ModernParser::container_aggregate() {
  since(Revision::ADA_2022, label::kContainerAggregate);
  expect(kLeftBracket, label::kContainerAggregate);
  if (accept(kRightBracket)) return true;
  require(association_list(kRightBracket), label::kContainerAggregate);
  return true;
}

// allocator: ["(" name ")"] subtype_indication ("new" is already consumed; a qualified expression is a name)
bool ModernParser::allocator() {
  if (at(kLeftParen)) parenthesised();
  return subtype_indication();
}

// discrete_range: simple_expression [".." simple_expression] [constraint]
bool ModernParser::discrete_range() {
  if (!simple_expression()) return false;
  if (accept(kDoubleDot)) require(simple_expression(), label::kRanges);
  constraint();
  return true;
}

// subtype_indication: [null_exclusion] name [constraint]
bool ModernParser::subtype_indication() {
  const bool excluded = null_exclusion();
  if (!name()) {
    if (excluded) report_incomplete(label::kConstraint);
    return false;
  }
  constraint();
  return true;
}

// null_exclusion: "not" "null" (from Ada 2005)
bool ModernParser::null_exclusion() {
  if (!at(kNot) || el(1) != kNull) return false;
  since(Revision::ADA_2005, label::kAccessDefinition);
  take();
  take();
  return true;
}

// constraint: "range" range_or_box | ("digits" | "delta") simple_expression ["range" range_or_box]
bool ModernParser::constraint() {
  if (accept(kRange)) {
    require(range_or_box(), label::kConstraint);
    return true;
  }
  if (accept(kDigits) || accept(kDelta)) {
    require(simple_expression(), label::kFloatingOrFixedPointConstraint);
    if (accept(kRange)) require(range_or_box(), label::kFloatingOrFixedPointConstraint);
    return true;
  }
  return false;
}

// range_or_box: "<>" | simple_expression [".." simple_expression]
bool ModernParser::range_or_box() {
  if (accept(kBox)) return true;
  if (!simple_expression()) return false;
  if (accept(kDoubleDot)) require(simple_expression(), label::kRanges);
  return true;
}

}  // namespace lodestar::modern
