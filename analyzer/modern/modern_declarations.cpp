// Declarative parts, pragmas, use clauses, aspects, object and type declarations and the
// type definitions. Declarations are parsed while the store is declaring, so every
// identifier first met here is entered as declared, with the pending kind.

#include "analyzer/modern/declaration_kinds.h"
#include "analyzer/modern/modern_depth_guard.h"
#include "analyzer/modern/modern_labels.h"
#include "analyzer/modern/modern_parser.h"

namespace lodestar::modern {

using namespace element;

// declarative_part: {declarative_item}
bool ModernParser::declarative_part() {
  while (declarative_item()) {
  }
  return true;
}

// declarative_item: pragma | use_clause | "type" type_declaration | "subtype" subtype_declaration | [overriding_indicator] ("procedure" procedure_unit | "function" function_unit) | "package" package_declaration | "generic" generic_declaration | "task" task_declaration | "protected" protected_declaration | representation_clause | object_declaration
bool ModernParser::declarative_item() {
  const DepthGuard guard(*this);
  if (pragma() || use_clause() || representation_clause()) return true;
  const bool found = declaration_item();
  if (found && units_ != nullptr) units_->declaration();
  return found;
}

// declaration_item: the declarations and bodies of a declarative part (pragmas, use and
// representation clauses aside)
bool ModernParser::declaration_item() {
  if (accept(kType)) {
    require(type_declaration(), label::kBasicDeclaration);
    return true;
  }
  if (accept(kSubtype)) {
    require(subtype_declaration(), label::kBasicDeclaration);
    return true;
  }
  const bool overriding = overriding_indicator();
  if (accept(kProcedure)) {
    store_.current_name_kind = NameKind::PROCEDURE;
    require(procedure_unit(), label::kBasicDeclaration);
  } else if (accept(kFunction)) {
    store_.current_name_kind = NameKind::FUNCTION;
    require(function_unit(), label::kBasicDeclaration);
  } else if (overriding) {
    report_incomplete(label::kOverridingIndicator);
  } else if (accept(kPackage)) {
    store_.current_name_kind = NameKind::PACKAGE;
    require(package_declaration(), label::kBasicDeclaration);
  } else if (accept(kGeneric)) {
    require(generic_declaration(), label::kBasicDeclaration);
  } else if (accept(kTask)) {
    store_.current_name_kind = NameKind::TASK;
    require(task_declaration(), label::kBasicDeclaration);
  } else if (accept(kProtected)) {
    store_.current_name_kind = kind_of(NewDeclaration::PROTECTED_UNIT);
    require(protected_declaration(), label::kBasicDeclaration);
  } else if (object_declaration()) {
    // complete
  } else {
    return false;
  }
  return true;
}

// pragma: "pragma" identifier ["(" association_list] ";"
bool ModernParser::pragma() {
  if (!accept(kPragma)) return false;
  require(accept(kIdentifier) || accept(kInterface), label::kPragma);
  if (at(kLeftParen)) parenthesised();
  expect(kSemicolon, label::kPragma);
  return true;
}

// pragmas: {pragma}
void ModernParser::pragmas() {
  while (pragma()) {
  }
}

// use_clause: "use" ["all"] "type" name {"," name} ";" | "use" name {"," name} ";"
bool ModernParser::use_clause() {
  if (!accept(kUse)) return false;
  if (at(kAll)) {
    since(Revision::ADA_2012, label::kUseClause);
    take();
    expect(kType, label::kUseClause);
  } else {
    accept(kType);
  }
  require(name(), label::kWithOrUseClause);
  while (accept(kComma)) require(name(), label::kWithOrUseClause);
  expect(kSemicolon, label::kWithOrUseClause);
  return true;
}

// aspect_specification: "with" aspect_mark ["=>" expression] {"," aspect_mark ["=>" expression]} (from Ada 2012; aspect_mark: identifier ["'" identifier])
bool ModernParser::aspect_specification() {
  if (!at(kWith)) return false;
  since(Revision::ADA_2012, label::kAspectSpecification);
  take();
  do {
    require(accept(kIdentifier), label::kAspectSpecification);
    if (accept(kTick)) require(accept(kIdentifier), label::kAspectSpecification);
    if (accept(kArrow)) require(expression(), label::kAspectSpecification);
  } while (accept(kComma));
  return true;
}

// overriding_indicator: ["not"] "overriding" (from Ada 2005)
bool ModernParser::overriding_indicator() {
  if (!at(kOverriding) && !(at(kNot) && el(1) == kOverriding)) return false;
  accept(kNot);
  take();
  return true;
}

// object_declaration: identifier "renames" name [aspect_specification] ";" (from Ada 2022) | identifier_list ":" object_declaration_tail
bool ModernParser::object_declaration() {
  if (at(kIdentifier) && el(1) == kRenames) {
    since(Revision::ADA_2022, label::kIdentifierDeclaration);
    take();
    take();
    require(name(), label::kIdentifierDeclaration);
    aspect_specification();
    expect(kSemicolon, label::kIdentifierDeclaration);
    return true;
  }
  if (!identifier_list()) return false;
  expect(kColon, label::kIdentifierDeclaration);
  require(object_declaration_tail(), label::kIdentifierDeclaration);
  return true;
}

// identifier_list: identifier {"," identifier}
bool ModernParser::identifier_list() {
  if (!accept(kIdentifier)) return false;
  while (accept(kComma)) expect(kIdentifier, label::kIdentifierList);
  return true;
}

// object_declaration_tail: "exception" ["renames" name] [aspects] ";" | ["aliased"] ["constant"] (":=" expression | "array" array_definition [":=" expression] | access_definition ["renames" name | ":=" expression] | subtype_indication ["renames" name] [":=" expression]) [aspects] ";"
bool ModernParser::object_declaration_tail() {
  if (accept(kException)) {
    if (accept(kRenames)) require(name(), label::kExceptionTail);
    aspect_specification();
    expect(kSemicolon, label::kExceptionTail);
    return true;
  }
  accept(kAliased);
  const bool constant = accept(kConstant);
  if (constant && accept(kAssign)) {
    require(expression(), label::kConstantTerm);
  } else if (accept(kArray)) {
    require(array_definition(), label::kIdentifierDeclarationTail);
    if (accept(kAssign)) require(expression(), label::kIdentifierDeclarationTail);
  } else if (anonymous_access()) {
    if (accept(kRenames)) require(name(), label::kIdentifierTail);
    else if (accept(kAssign)) require(expression(), label::kIdentifierTail);
  } else if (subtype_indication()) {
    if (accept(kRenames)) require(name(), label::kIdentifierTail);
    if (accept(kAssign)) require(expression(), label::kIdentifierTail);
  } else {
    return false;
  }
  aspect_specification();
  expect(kSemicolon, label::kIdentifierTail);
  return true;
}

// access_definition: [null_exclusion] "access" (["all" | "constant"] subtype_indication | access_to_subprogram)
bool ModernParser::access_definition() {
  if (!at(kAccess) && !(at(kNot) && el(1) == kNull && el(2) == kAccess)) return false;
  null_exclusion();
  expect(kAccess, label::kAccessDefinition);
  if (access_to_subprogram()) return true;
  if (!accept(kAll)) accept(kConstant);
  require(subtype_indication(), label::kAccessDefinition);
  return true;
}

// parameter_access: access_definition (the type of a parameter or discriminant; access to a subprogram from Ada 2005)
bool ModernParser::parameter_access() {
  if (at(kAccess) && (el(1) == kProcedure || el(1) == kFunction || el(1) == kProtected))
    since(Revision::ADA_2005, label::kAccessDefinition);
  return access_definition();
}

// access_to_subprogram: ["protected"] ("procedure" [formal_part] | "function" [formal_part] "return" (access_definition | subtype_indication))
bool ModernParser::access_to_subprogram() {
  if (!(at(kProcedure) || at(kFunction) || (at(kProtected) && (el(1) == kProcedure || el(1) == kFunction)))) {
    return false;
  }
  accept(kProtected);
  if (accept(kProcedure)) {
    formal_part();
    return true;
  }
  expect(kFunction, label::kAccessDefinition);
  formal_part();
  expect(kReturn, label::kAccessDefinition);
  require(anonymous_access() || subtype_indication(), label::kAccessDefinition);
  return true;
}

// anonymous_access: access_definition (from Ada 2005 where it is neither a parameter's nor a discriminant's type)
bool ModernParser::anonymous_access() {
  if (!at(kAccess) && !(at(kNot) && el(1) == kNull && el(2) == kAccess)) return false;
  since(Revision::ADA_2005, label::kAccessDefinition);
  return access_definition();
}

// type_declaration: identifier [discriminant_part] ["is" type_definition] [aspects] ";" ("type" is already consumed)
bool ModernParser::type_declaration() {
  if (!accept(kIdentifier)) return false;
  discriminant_part();
  if (accept(kIs)) require(type_definition(), label::kTypeDeclaration);
  aspect_specification();
  expect(kSemicolon, label::kTypeDeclaration);
  return true;
}

// discriminant_part: "(" "<>" ")" | "(" discriminant_specification {";" discriminant_specification} ")"
bool ModernParser::discriminant_part() {
  if (!accept(kLeftParen)) return false;
  if (!accept(kBox)) {
    require(discriminant_specification(), label::kDiscriminantPart);
    while (accept(kSemicolon)) require(discriminant_specification(), label::kDiscriminantPart);
  }
  expect(kRightParen, label::kDiscriminantPart);
  return true;
}

// discriminant_specification: identifier_list ":" (access_definition | subtype_indication) [":=" expression] [aspects]
bool ModernParser::discriminant_specification() {
  if (!identifier_list()) return false;
  expect(kColon, label::kDiscriminantSpecification);
  require(parameter_access() || subtype_indication(), label::kDiscriminantSpecification);
  if (accept(kAssign)) require(expression(), label::kDiscriminantSpecification);
  aspect_specification();
  return true;
}

// type_definition: enumeration_type_definition | "range" range_or_box | "mod" expression | "digits" expression [constraint] | "delta" expression ["digits" expression] [constraint] | "array" array_definition | access_definition | ["abstract"] ["tagged"] ["limited" | "synchronized" | "task" | "protected"] ("private" | record_definition | derived_type_definition | "interface" [interface_list]) | "tagged"
bool ModernParser::type_definition() {
  if (enumeration_type_definition()) return true;
  if (accept(kRange)) {
    require(range_or_box(), label::kIntegerTypeDefinition);
    return true;
  }
  if (accept(kMod)) {
    require(expression(), label::kIntegerTypeDefinition);
    return true;
  }
  if (accept(kDigits)) {
    require(expression(), label::kTypeDefinition);
    constraint();
    return true;
  }
  if (accept(kDelta)) {
    require(expression(), label::kTypeDefinition);
    if (accept(kDigits)) require(expression(), label::kTypeDefinition);
    constraint();
    return true;
  }
  if (accept(kArray)) {
    require(array_definition(), label::kTypeDefinition);
    return true;
  }
  if (access_definition()) return true;
  accept(kAbstract);
  const bool tagged = accept(kTagged);
  if (!accept(kLimited) && !accept(kSynchronized) && !accept(kTask)) accept(kProtected);
  if (accept(kPrivate)) return true;
  if (record_definition() || derived_type_definition()) return true;
  if (accept(kInterface)) {
    interface_list();
    return true;
  }
  return tagged;  // an incomplete tagged type
}

// enumeration_type_definition: "(" (identifier | character_literal) {"," (identifier | character_literal)} ")"
bool ModernParser::enumeration_type_definition() {
  if (!accept(kLeftParen)) return false;
  do {
    require(accept(kIdentifier) || accept(kCharacterLiteral), label::kEnumerationTypeDefinition);
  } while (accept(kComma));
  expect(kRightParen, label::kEnumerationTypeDefinition);
  return true;
}

// array_definition: "(" discrete_range {"," discrete_range} ")" "of" component_definition ("array" is already consumed)
bool ModernParser::array_definition() {
  if (!accept(kLeftParen)) return false;
  do {
    require(discrete_range(), label::kIndexConstraint);
  } while (accept(kComma));
  expect(kRightParen, label::kIndexConstraint);
  expect(kOf, label::kArrayDefinition);
  require(component_definition(), label::kArrayDefinition);
  return true;
}

// component_definition: ["aliased"] (access_definition | subtype_indication)
bool ModernParser::component_definition() {
  accept(kAliased);
  return anonymous_access() || subtype_indication();
}

// record_definition: "record" component_list "end" "record" | "null" "record"
bool ModernParser::record_definition() {
  if (at(kNull) && el(1) == kRecord) {
    take();
    take();
    return true;
  }
  if (!accept(kRecord)) return false;
  component_list();
  expect(kEnd, label::kRecordTypeDefinition);
  expect(kRecord, label::kRecordTypeDefinition);
  return true;
}

// component_list: {pragma | component_declaration | representation_clause | "null" ";"} [variant_part {pragma}], at least one component, variant part or "null"
bool ModernParser::component_list() {
  bool any = false;
  for (;;) {
    if (pragma()) continue;
    if (component_declaration() || representation_clause()) {
      any = true;
      continue;
    }
    if (at(kNull) && el(1) == kSemicolon) {
      take();
      take();
      any = true;
      continue;
    }
    break;
  }
  if (variant_part()) {
    any = true;
    pragmas();
  }
  if (!any) report_incomplete(label::kRecordTypeDefinition);
  return true;
}

// component_declaration: identifier_list ":" component_definition [":=" expression] [aspects] ";"
bool ModernParser::component_declaration() {
  if (!identifier_list()) return false;
  expect(kColon, label::kComponentDeclaration);
  require(component_definition(), label::kComponentDeclaration);
  if (accept(kAssign)) require(expression(), label::kComponentDeclaration);
  aspect_specification();
  expect(kSemicolon, label::kComponentDeclaration);
  return true;
}

// variant_part: "case" identifier "is" {pragma} variant {variant} "end" "case" ";" (a record's case: no construct event)
bool ModernParser::variant_part() {
  const DepthGuard guard(*this);
  if (!accept(kCase)) return false;
  expect(kIdentifier, label::kVariantPart);
  expect(kIs, label::kVariantPart);
  pragmas();
  require(variant(), label::kVariantPart);
  while (variant()) {
  }
  expect(kEnd, label::kVariantPart);
  expect(kCase, label::kVariantPart);
  expect(kSemicolon, label::kVariantPart);
  return true;
}

// variant: "when" choice {"|" choice} "=>" component_list
bool ModernParser::variant() {
  if (!accept(kWhen)) return false;
  require(choice(), label::kVariant);
  while (accept(kBar)) require(choice(), label::kVariant);
  expect(kArrow, label::kVariant);
  component_list();
  return true;
}

// derived_type_definition: "new" subtype_indication [interface_list] ["with" (record_definition | "private")]
bool ModernParser::derived_type_definition() {
  if (!accept(kNew)) return false;
  require(subtype_indication(), label::kDerivedTypeDefinition);
  interface_list();
  if (at(kWith) && (el(1) == kRecord || el(1) == kPrivate || (el(1) == kNull && el(2) == kRecord))) {
    take();
    if (!accept(kPrivate)) require(record_definition(), label::kDerivedTypeDefinition);
  }
  return true;
}

// interface_list: "and" name {"and" name} (from Ada 2005)
bool ModernParser::interface_list() {
  if (!at(kAnd)) return false;
  since(Revision::ADA_2005, label::kInterfaceList);
  while (accept(kAnd)) require(name(), label::kInterfaceList);
  return true;
}

// subtype_declaration: identifier "is" subtype_indication [aspects] ";" ("subtype" is already consumed)
bool ModernParser::subtype_declaration() {
  if (!accept(kIdentifier)) return false;
  expect(kIs, label::kSubtypeDeclaration);
  require(subtype_indication(), label::kSubtypeDeclaration);
  aspect_specification();
  expect(kSemicolon, label::kSubtypeDeclaration);
  return true;
}

// representation_clause: "for" name "use" ("record" record_representation_clause | "at" expression | expression) ";"
bool ModernParser::representation_clause() {
  if (!accept(kFor)) return false;
  require(name(), label::kRepresentationClause);
  expect(kUse, label::kRepresentationClause);
  if (accept(kRecord)) {
    require(record_representation_clause(), label::kRepresentationClause);
    return true;
  }
  accept(kAt);
  require(expression(), label::kRepresentationClause);
  expect(kSemicolon, label::kRepresentationClause);
  return true;
}

// record_representation_clause: ["at" "mod" expression ";"] {pragma | name "at" expression "range" range_or_box ";"} "end" "record" ";" ("record" is already consumed)
bool ModernParser::record_representation_clause() {
  if (accept(kAt)) {
    expect(kMod, label::kRecordRepresentationClause);
    require(expression(), label::kRecordRepresentationClause);
    expect(kSemicolon, label::kRecordRepresentationClause);
  }
  for (;;) {
    if (pragma()) continue;
    if (!name()) break;
    expect(kAt, label::kRecordRepresentationClause);
    require(expression(), label::kRecordRepresentationClause);
    expect(kRange, label::kRecordRepresentationClause);
    require(range_or_box(), label::kRecordRepresentationClause);
    expect(kSemicolon, label::kRecordRepresentationClause);
  }
  expect(kEnd, label::kRecordRepresentationClause);
  expect(kRecord, label::kRecordRepresentationClause);
  expect(kSemicolon, label::kRecordRepresentationClause);
  return true;
}

}  // namespace lodestar::modern
