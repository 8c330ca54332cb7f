// Expressions, names (selectors, indexing, calls, attributes, qualified expressions),
// aggregates, allocators, ranges, choices and constraints.

#include "analyzer/parser/construct_labels.h"
#include "analyzer/parser/depth_guard.h"
#include "analyzer/parser/elements.h"
#include "analyzer/parser/parser.h"

namespace lodestar {

using namespace element;

// multiplying_operator: "*" | "/" | "mod" | "rem"
bool Parser::multiplying_operator() { return accept(kStar) || accept(kSlash) || accept(kMod) || accept(kRem); }

// adding_operator: "+" | "-" | "&"
bool Parser::adding_operator() { return accept(kPlus) || accept(kMinus) || accept(kAmpersand); }

// relational_operator: "=" | "/=" | "<" | "<=" | ">" | ">="
bool Parser::relational_operator() {
  return accept(kEqual) || accept(kNotEqual) || accept(kLess) || accept(kLessEqual) || accept(kGreater) ||
         accept(kGreaterEqual);
}

// selector: identifier | character_literal | string_literal | "all"
bool Parser::selector() {
  return accept(kIdentifier) || accept(kCharacterLiteral) || accept(kStringLiteral) || accept(kAll);
}

// expression: relation [relation_tail]
bool Parser::expression() {
  const DepthGuard guard(*this);
  if (!relation()) return false;
  relation_tail();
  return true;
}

// relation: simple_expression [simple_expression_tail]
bool Parser::relation() {
  if (!simple_expression()) return false;
  simple_expression_tail();
  return true;
}

// relation_tail: {"and" ["then"] relation} {"or" ["else"] relation} {"xor" relation}
bool Parser::relation_tail() {
  while (accept(kAnd)) {
    if (accept(kThen) && units_ != nullptr) units_->short_circuit();
    require(relation(), label::kRelationTail);
  }
  while (accept(kOr)) {
    if (accept(kElse) && units_ != nullptr) units_->short_circuit();
    require(relation(), label::kRelationTail);
  }
  while (accept(kXor)) require(relation(), label::kRelationTail);
  return true;
}

// simple_expression: ["+" | "-"] term {adding_operator term}
bool Parser::simple_expression() {
  if (accept(kPlus) || accept(kMinus)) {
    require(term(), label::kSimpleExpression);
  } else if (!term()) {
    return false;
  }
  while (adding_operator()) require(term(), label::kSimpleExpression);
  return true;
}

// simple_expression_tail: relational_operator simple_expression | ["not"] "in" (ranges | name_phrase)
bool Parser::simple_expression_tail() {
  if (relational_operator()) {
    require(simple_expression(), label::kSimpleExpressionTail);
    return true;
  }
  if (accept(kNot)) {
    require(accept(kIn), label::kSimpleExpressionTail);
    require(ranges() || name_phrase(), label::kSimpleExpressionTail);
    return true;
  }
  if (accept(kIn)) {
    require(ranges() || name_phrase(), label::kSimpleExpressionTail);
    return true;
  }
  return false;
}

// term: factor {multiplying_operator factor}
bool Parser::term() {
  if (!factor()) return false;
  while (multiplying_operator()) require(factor(), label::kTerm);
  return true;
}

// factor: primary ["**" primary] | "abs" primary | "not" primary
bool Parser::factor() {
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

// primary: numeric_literal | "null" | string_literal | "new" allocator | name_phrase | aggregate
bool Parser::primary() {
  const DepthGuard guard(*this);
  if (accept(kNumericLiteral) || accept(kNull) || accept(kStringLiteral)) return true;
  if (accept(kNew)) {
    require(allocator(), label::kPrimary);
    return true;
  }
  return name_phrase() || aggregate();
}

// name_phrase: (identifier | character_literal | string_literal) [name_tail]; «identifier :» is no name
bool Parser::name_phrase() {
  if (accept(kIdentifier)) {
    if (accept(kColon)) return false;  // the name of a loop or block, skipped here
  } else if (!accept(kCharacterLiteral) && !accept(kStringLiteral)) {
    return false;
  }
  name_tail();
  return true;
}

// name_tail: "(" left_paren_name_tail | "." selector {name_tail} | "'" (aggregate | attribute_designator) {name_tail}
bool Parser::name_tail() {
  // Every tail that completes is followed by further tails, tried until one is absent, and
  // when those end the tail that holds them tries once more. The chain is walked here with a
  // count of the tails still trying instead of by recursion, so «A.B.C...» of any length costs
  // no stack; the tokens tested and accepted are the same.
  if (one_name_tail() != TailStep::COMPLETE) return false;
  int open = 1;
  while (open > 0) {
    switch (one_name_tail()) {
      case TailStep::COMPLETE:
        ++open;
        break;
      case TailStep::UNCLOSED:
        --open;  // this try answered False; the tail holding it tries again
        break;
      case TailStep::ABSENT:
        return true;  // nothing consumed: every open tail would find the same token
    }
  }
  return true;
}

// One tail without the tails that follow it: absent, an argument list left unclosed, or complete.
Parser::TailStep Parser::one_name_tail() {
  if (accept(kLeftParen)) return left_paren_name_tail() ? TailStep::COMPLETE : TailStep::UNCLOSED;
  if (accept(kDot)) {
    require(selector(), label::kNameTail);
    return TailStep::COMPLETE;
  }
  if (accept(kTick)) {
    require(aggregate() || attribute_designator(), label::kNameTail);
    return TailStep::COMPLETE;
  }
  return TailStep::ABSENT;
}

// left_paren_name_tail: [formal_parameter] expression [".." expression] {"," ...} ")" | discrete_range ")" ("(" is already consumed; the name tails after ")" are tried by name_tail)
bool Parser::left_paren_name_tail() {
  formal_parameter();
  if (expression()) {
    if (accept(kDoubleDot)) require(expression(), label::kLeftParenNameTail);
    while (accept(kComma)) {
      formal_parameter();
      require(expression(), label::kLeftParenNameTail);
      if (accept(kDoubleDot)) require(expression(), label::kLeftParenNameTail);
    }
    return accept(kRightParen);
  }
  if (discrete_range()) {
    require(accept(kRightParen), label::kLeftParenNameTail);
    return true;
  }
  return false;
}

// formal_parameter: identifier "=>" (only when the next token is "=>")
bool Parser::formal_parameter() {
  if (!lookahead_is_arrow()) return false;
  require(accept(kIdentifier), label::kFormalParameter);
  require(accept(kArrow), label::kFormalParameter);
  return true;
}

// attribute_designator: (identifier | "range" | "digits" | "delta") ["(" expression ")"]
bool Parser::attribute_designator() {
  if (!accept(kIdentifier) && !accept(kRange) && !accept(kDigits) && !accept(kDelta)) return false;
  if (accept(kLeftParen)) {
    require(expression(), label::kAttributeDesignator);
    require(accept(kRightParen), label::kAttributeDesignator);
  }
  return true;
}

// aggregate: "(" component_association {"," component_association} ")"
bool Parser::aggregate() {
  if (!accept(kLeftParen)) return false;
  require(component_association(), label::kAggregate);
  while (accept(kComma)) require(component_association(), label::kAggregate);
  require(accept(kRightParen), label::kAggregate);
  return true;
}

// component_association: choice {"|" choice} ["=>" expression]
bool Parser::component_association() {
  if (!choice()) return false;
  while (accept(kBar)) require(choice(), label::kComponentAssociation);
  if (accept(kArrow)) require(expression(), label::kComponentAssociation);
  return true;
}

// choice: expression [".." simple_expression | constraint] | "others"
bool Parser::choice() {
  if (expression()) {
    if (accept(kDoubleDot)) {
      require(simple_expression(), label::kChoice);
    } else {
      constraint();
    }
    return true;
  }
  return accept(kOthers);
}

// allocator: subtype_indication ["'" aggregate] ("new" is already consumed)
bool Parser::allocator() {
  if (!subtype_indication()) return false;
  if (accept(kTick)) require(aggregate(), label::kAllocator);
  return true;
}

// ranges: simple_expression [".." simple_expression]
bool Parser::ranges() {
  if (!simple_expression()) return false;
  if (accept(kDoubleDot)) require(simple_expression(), label::kRanges);
  return true;
}

// discrete_range: ranges [constraint]
bool Parser::discrete_range() {
  if (!ranges()) return false;
  constraint();
  return true;
}

// subtype_indication: name_phrase [constraint]
bool Parser::subtype_indication() {
  if (!name_phrase()) return false;
  constraint();
  return true;
}

// constraint: "range" (ranges | "<>") | ("digits" | "delta") floating_or_fixed_point_constraint | "(" index_constraint
bool Parser::constraint() {
  if (accept(kRange)) {
    require(ranges() || accept(kBox), label::kConstraint);
    return true;
  }
  if (accept(kDigits) || accept(kDelta)) {
    require(floating_or_fixed_point_constraint(), label::kConstraint);
    return true;
  }
  if (accept(kLeftParen)) {
    require(index_constraint(), label::kConstraint);
    return true;
  }
  return false;
}

// floating_or_fixed_point_constraint: simple_expression ["range" ranges]
bool Parser::floating_or_fixed_point_constraint() {
  if (!simple_expression()) return false;
  if (accept(kRange)) require(ranges(), label::kFloatingOrFixedPointConstraint);
  return true;
}

// index_constraint: discrete_range {"," discrete_range} ")" ("(" is already consumed)
bool Parser::index_constraint() {
  if (!discrete_range()) return false;
  while (accept(kComma)) require(discrete_range(), label::kIndexConstraint);
  require(accept(kRightParen), label::kIndexConstraint);
  return true;
}

}  // namespace lodestar
