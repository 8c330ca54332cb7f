// Declarative parts, object and type declarations and the type definitions.
// Declarations are parsed while the store is declaring, so every identifier first met here
// is entered as declared, with the pending kind (normally VARIABLE).

#include "analyzer/parser/construct_labels.h"
#include "analyzer/parser/depth_guard.h"
#include "analyzer/parser/elements.h"
#include "analyzer/parser/parser.h"

namespace lodestar {

using namespace element;

// declarative_part: {basic_declarative_item} {later_declarative_item}
bool Parser::declarative_part() {
  while (basic_declarative_item()) {
  }
  while (later_declarative_item()) {
  }
  return true;
}

// basic_declarative_item: basic_declaration | representation_clause | "use" with_or_use_clause
bool Parser::basic_declarative_item() {
  if (basic_declaration()) {
    if (units_ != nullptr) units_->declaration();
    return true;
  }
  if (representation_clause()) return true;
  if (accept(kUse)) {
    require(with_or_use_clause(), label::kBasicDeclarativeItem);
    return true;
  }
  return false;
}

// later_declarative_item: proper_body | "generic" generic_declaration | "use" with_or_use_clause
bool Parser::later_declarative_item() {
  if (proper_body()) {
    if (units_ != nullptr) units_->declaration();
    return true;
  }
  if (accept(kGeneric)) {
    require(generic_declaration(), label::kLaterDeclarativeItem);
    if (units_ != nullptr) units_->declaration();
    return true;
  }
  if (accept(kUse)) {
    require(with_or_use_clause(), label::kLaterDeclarativeItem);
    return true;
  }
  return false;
}

// basic_declaration: "type" type_declaration | "subtype" subtype_declaration | "procedure" procedure_unit | "function" function_unit | "package" package_declaration | "generic" generic_declaration | identifier_declaration | "task" task_declaration
bool Parser::basic_declaration() {
  const DepthGuard guard(*this);
  if (accept(kType)) {
    require(type_declaration(), label::kBasicDeclaration);
  } else if (accept(kSubtype)) {
    require(subtype_declaration(), label::kBasicDeclaration);
  } else if (accept(kProcedure)) {
    store_.current_name_kind = NameKind::PROCEDURE;
    require(procedure_unit(), label::kBasicDeclaration);
  } else if (accept(kFunction)) {
    store_.current_name_kind = NameKind::FUNCTION;
    require(function_unit(), label::kBasicDeclaration);
  } else if (accept(kPackage)) {
    store_.current_name_kind = NameKind::PACKAGE;
    require(package_declaration(), label::kBasicDeclaration);
  } else if (accept(kGeneric)) {
    require(generic_declaration(), label::kBasicDeclaration);
  } else if (identifier_declaration()) {
    // complete
  } else if (accept(kTask)) {
    store_.current_name_kind = NameKind::TASK;
    require(task_declaration(), label::kBasicDeclaration);
  } else {
    return false;
  }
  return true;
}

// identifier_declaration: identifier_list ":" identifier_declaration_tail
bool Parser::identifier_declaration() {
  if (!identifier_list()) return false;
  require(accept(kColon), label::kIdentifierDeclaration);
  require(identifier_declaration_tail(), label::kIdentifierDeclaration);
  return true;
}

// identifier_list: identifier {"," identifier}
bool Parser::identifier_list() {
  if (!accept(kIdentifier)) return false;
  while (accept(kComma)) require(accept(kIdentifier), label::kIdentifierList);
  return true;
}

// identifier_declaration_tail: "exception" exception_tail | "constant" constant_term | "array" array_definition [":=" expression] ";" | name_phrase identifier_tail
bool Parser::identifier_declaration_tail() {
  if (accept(kException)) {
    require(exception_tail(), label::kIdentifierDeclarationTail);
  } else if (accept(kConstant)) {
    require(constant_term(), label::kIdentifierDeclarationTail);
  } else if (accept(kArray)) {
    require(array_definition(), label::kIdentifierDeclarationTail);
    if (accept(kAssign)) require(expression(), label::kIdentifierDeclarationTail);
    require(accept(kSemicolon), label::kIdentifierDeclarationTail);
  } else if (name_phrase()) {
    require(identifier_tail(), label::kIdentifierDeclarationTail);
  } else {
    return false;
  }
  return true;
}

// exception_tail: ";" | "renames" name_phrase ";"
bool Parser::exception_tail() {
  if (accept(kSemicolon)) return true;
  if (accept(kRenames)) {
    require(name_phrase(), label::kExceptionTail);
    require(accept(kSemicolon), label::kExceptionTail);
    return true;
  }
  return false;
}

// constant_term: "array" array_definition [":=" expression] ";" | ":=" expression ";" | name_phrase identifier_tail
bool Parser::constant_term() {
  if (accept(kArray)) {
    require(array_definition(), label::kConstantTerm);
    if (accept(kAssign)) require(expression(), label::kConstantTerm);
    require(accept(kSemicolon), label::kConstantTerm);
  } else if (accept(kAssign)) {
    require(expression(), label::kConstantTerm);
    require(accept(kSemicolon), label::kConstantTerm);
  } else if (name_phrase()) {
    require(identifier_tail(), label::kConstantTerm);
  } else {
    return false;
  }
  return true;
}

// identifier_tail: [constraint] ["renames" name_phrase] [":=" expression] ";"
bool Parser::identifier_tail() {
  constraint();
  if (accept(kRenames)) require(name_phrase(), label::kIdentifierTail);
  if (accept(kAssign)) require(expression(), label::kIdentifierTail);
  return accept(kSemicolon);
}

// type_declaration: identifier [discriminant_part] ["is" (private_type_definition | type_definition)] ";" ("type" is already consumed)
bool Parser::type_declaration() {
  if (!accept(kIdentifier)) return false;
  discriminant_part();
  if (accept(kIs)) require(private_type_definition() || type_definition(), label::kTypeDeclaration);
  require(accept(kSemicolon), label::kTypeDeclaration);
  return true;
}

// private_type_definition: ["limited"] "private"
bool Parser::private_type_definition() {
  accept(kLimited);
  return accept(kPrivate);
}

// subtype_declaration: identifier "is" subtype_indication ";" ("subtype" is already consumed)
bool Parser::subtype_declaration() {
  if (!accept(kIdentifier)) return false;
  require(accept(kIs), label::kSubtypeDeclaration);
  require(subtype_indication(), label::kSubtypeDeclaration);
  require(accept(kSemicolon), label::kSubtypeDeclaration);
  return true;
}

// discriminant_part: "(" discriminant_specification {";" discriminant_specification} ")"
bool Parser::discriminant_part() {
  if (!accept(kLeftParen)) return false;
  require(discriminant_specification(), label::kDiscriminantPart);
  while (accept(kSemicolon)) require(discriminant_specification(), label::kDiscriminantPart);
  require(accept(kRightParen), label::kDiscriminantPart);
  return true;
}

// discriminant_specification: identifier_list ":" name_phrase [":=" expression]
bool Parser::discriminant_specification() {
  if (!identifier_list()) return false;
  require(accept(kColon), label::kDiscriminantSpecification);
  require(name_phrase(), label::kDiscriminantSpecification);
  if (accept(kAssign)) require(expression(), label::kDiscriminantSpecification);
  return true;
}

// type_definition: enumeration_type_definition | integer_type_definition | ("digits" | "delta") floating_or_fixed_point_constraint | "array" array_definition | "record" record_type_definition | ("access" | "new") subtype_indication
bool Parser::type_definition() {
  if (enumeration_type_definition() || integer_type_definition()) return true;
  if (accept(kDigits) || accept(kDelta)) {
    require(floating_or_fixed_point_constraint(), label::kTypeDefinition);
  } else if (accept(kArray)) {
    require(array_definition(), label::kTypeDefinition);
  } else if (accept(kRecord)) {
    require(record_type_definition(), label::kTypeDefinition);
  } else if (accept(kAccess) || accept(kNew)) {
    require(subtype_indication(), label::kTypeDefinition);
  } else {
    return false;
  }
  return true;
}

// enumeration_type_definition: "(" enumeration_literal {"," enumeration_literal} ")"
bool Parser::enumeration_type_definition() {
  if (!accept(kLeftParen)) return false;
  require(enumeration_literal(), label::kEnumerationTypeDefinition);
  while (accept(kComma)) require(enumeration_literal(), label::kEnumerationTypeDefinition);
  require(accept(kRightParen), label::kEnumerationTypeDefinition);
  return true;
}

// enumeration_literal: identifier | character_literal
bool Parser::enumeration_literal() { return accept(kIdentifier) || accept(kCharacterLiteral); }

// integer_type_definition: "range" ranges
bool Parser::integer_type_definition() {
  if (!accept(kRange)) return false;
  require(ranges(), label::kIntegerTypeDefinition);
  return true;
}

// array_definition: "(" index_constraint "of" subtype_indication ("array" is already consumed)
bool Parser::array_definition() {
  if (!accept(kLeftParen)) return false;
  require(index_constraint(), label::kArrayDefinition);
  require(accept(kOf), label::kArrayDefinition);
  require(subtype_indication(), label::kArrayDefinition);
  return true;
}

// record_type_definition: component_list "end" "record" ("record" is already consumed)
bool Parser::record_type_definition() {
  component_list();
  require(accept(kEnd), label::kRecordTypeDefinition);
  require(accept(kRecord), label::kRecordTypeDefinition);
  return true;
}

// component_list: {component_declaration} [variant_part | "null" [";"]]
bool Parser::component_list() {
  while (component_declaration()) {
  }
  if (!variant_part() && accept(kNull)) accept(kSemicolon);
  return true;
}

// component_declaration: identifier_list ":" subtype_indication [":=" expression] ";"
bool Parser::component_declaration() {
  if (!identifier_list()) return false;
  require(accept(kColon), label::kComponentDeclaration);
  require(subtype_indication(), label::kComponentDeclaration);
  if (accept(kAssign)) require(expression(), label::kComponentDeclaration);
  require(accept(kSemicolon), label::kComponentDeclaration);
  return true;
}

// variant_part: "case" identifier "is" variant {variant} "end" "case" ";" (a record's case: no construct event)
bool Parser::variant_part() {
  const DepthGuard guard(*this);
  if (!accept(kCase)) return false;
  require(accept(kIdentifier), label::kVariantPart);
  require(accept(kIs), label::kVariantPart);
  require(variant(), label::kVariantPart);
  while (variant()) {
  }
  require(accept(kEnd), label::kVariantPart);
  require(accept(kCase), label::kVariantPart);
  require(accept(kSemicolon), label::kVariantPart);
  return true;
}

// variant: "when" choice {"|" choice} "=>" component_list
bool Parser::variant() {
  if (!accept(kWhen)) return false;
  require(choice(), label::kVariant);
  while (accept(kBar)) require(choice(), label::kVariant);
  require(accept(kArrow), label::kVariant);
  component_list();
  return true;
}

}  // namespace lodestar
