// Compilation units, subprograms, packages, tasks, protected units, entries and generics.
// Each unit name takes the kind set right after its keyword, and every unit opens a
// declaring region.

#include <utility>

#include "analyzer/modern/declaration_kinds.h"
#include "analyzer/modern/modern_depth_guard.h"
#include "analyzer/modern/modern_labels.h"
#include "analyzer/modern/modern_parser.h"

namespace lodestar::modern {

using namespace element;

// parse_compilation: {pragma | compilation_unit} end_of_file
ParseSummary ModernParser::parse_compilation() {
  ParseSummary summary;
  for (;;) {
    if (pragma()) {
      ++summary.pragmas;
      continue;
    }
    if (at(kEndOfFile)) return summary;
    require(compilation_unit(), summary.units == 0 ? label::kLibraryUnit : label::kCompilation);
    ++summary.units;
  }
}

// compilation_unit: {context_item} (library_item | subunit)
bool ModernParser::compilation_unit() {
  bool context = false;
  while (context_item()) context = true;
  if (library_item() || subunit()) return true;
  if (context) report_incomplete(label::kContextClause);
  return false;
}

// context_item: with_clause | use_clause | pragma
bool ModernParser::context_item() { return with_clause() || use_clause() || pragma(); }

// with_clause: ["limited"] ["private"] "with" name {"," name} ";" ("limited" and "private" from Ada 2005)
bool ModernParser::with_clause() {
  const bool limited = at(kLimited) && (el(1) == kWith || (el(1) == kPrivate && el(2) == kWith));
  const bool is_private = at(kPrivate) && el(1) == kWith;
  if (limited || is_private) {
    since(Revision::ADA_2005, label::kContextClause);
    accept(kLimited);
    accept(kPrivate);
  }
  if (!accept(kWith)) return false;
  require(name(), label::kWithOrUseClause);
  while (accept(kComma)) require(name(), label::kWithOrUseClause);
  expect(kSemicolon, label::kWithOrUseClause);
  return true;
}

// library_item: ["private"] ("procedure" procedure_unit | "function" function_unit | "package" package_declaration | "generic" generic_declaration) | [overriding_indicator] ...
bool ModernParser::library_item() {
  accept(kPrivate);
  overriding_indicator();
  if (accept(kProcedure)) {
    store_.current_name_kind = NameKind::PROCEDURE;
    require(procedure_unit(), label::kLibraryUnit);
  } else if (accept(kFunction)) {
    store_.current_name_kind = NameKind::FUNCTION;
    require(function_unit(), label::kLibraryUnit);
  } else if (accept(kPackage)) {
    store_.current_name_kind = NameKind::PACKAGE;
    require(package_declaration(), label::kLibraryUnit);
  } else if (accept(kGeneric)) {
    require(generic_declaration(), label::kLibraryUnit);
  } else {
    return false;
  }
  return true;
}

// subunit: "separate" "(" name ")" {context_item} proper_body (a proper body: a procedure, function, package, task or protected body)
bool ModernParser::subunit() {
  if (!accept(kSeparate)) return false;
  if (units_ != nullptr) units_->open_separate();
  expect(kLeftParen, label::kSubunit);
  require(name(), label::kSubunit);
  if (units_ != nullptr) units_->end_separate_parent();
  expect(kRightParen, label::kSubunit);
  overriding_indicator();
  if (accept(kProcedure)) {
    store_.current_name_kind = NameKind::PROCEDURE;
    require(procedure_unit(), label::kProperBody);
  } else if (accept(kFunction)) {
    store_.current_name_kind = NameKind::FUNCTION;
    require(function_unit(), label::kProperBody);
  } else if (accept(kPackage)) {
    store_.current_name_kind = NameKind::PACKAGE;
    require(package_declaration(), label::kProperBody);
  } else if (accept(kTask)) {
    store_.current_name_kind = NameKind::TASK;
    require(task_declaration(), label::kProperBody);
  } else if (accept(kProtected)) {
    store_.current_name_kind = kind_of(NewDeclaration::PROTECTED_UNIT);
    require(protected_declaration(), label::kProperBody);
  } else {
    report_incomplete(label::kSubunit);
  }
  if (units_ != nullptr) units_->close();
  return true;
}

// unit_name: identifier {"." identifier}: the parents of a child unit are packages, the last
// name takes the pending kind
bool ModernParser::unit_name() {
  if (!at(kIdentifier)) return false;
  const NameKind kind = store_.current_name_kind;
  while (at(kIdentifier) && el(1) == kDot) {
    store_.current_name_kind = kind_of(NewDeclaration::CHILD_UNIT_PARENT);
    take();
    take();
  }
  store_.current_name_kind = kind;
  expect(kIdentifier, label::kLibraryUnit);
  return true;
}

// end_name: [(identifier | string_literal) {"." (identifier | string_literal)}], the name the construct began with (REQUIRED: a named loop's or block's, which must be there)
void ModernParser::end_name(NameSpan expected, std::string_view label, bool required) {
  const std::size_t first = pos_;
  if (!accept(kIdentifier) && !accept(kStringLiteral)) {
    if (required) report_incomplete(label);
    return;
  }
  while (accept(kDot)) require(accept(kIdentifier) || accept(kStringLiteral), label);
  if (!same_name(span_since(first), expected)) report_incomplete(label);
}

// Two names of the same tokens, the letters of each in any case.
bool ModernParser::same_name(NameSpan a, NameSpan b) const {
  if (a.last - a.first != b.last - b.first) return false;
  for (std::size_t k = 0; k < a.last - a.first; ++k) {
    const ModernToken& x = tokens_[a.first + k];
    const ModernToken& y = tokens_[b.first + k];
    if (x.element != y.element || x.length != y.length) return false;
    for (std::uint32_t c = 0; c < x.length; ++c) {
      char p = bytes_[x.offset + c];
      char q = bytes_[y.offset + c];
      if (p >= 'A' && p <= 'Z') p = static_cast<char>(p + ('a' - 'A'));
      if (q >= 'A' && q <= 'Z') q = static_cast<char>(q + ('a' - 'A'));
      if (p != q) return false;
    }
  }
  return true;
}

// procedure_unit: unit_name [formal_part] subprogram_tail ("procedure" is already consumed)
bool ModernParser::procedure_unit() {
  const DepthGuard guard(*this);
  store_.declaring = true;
  const bool generic = std::exchange(generic_unit_, false);
  const UnitOpening opening = open_unit(UnitKind::PROCEDURE);
  const std::size_t first = pos_;
  if (!unit_name()) return false;
  const NameSpan named = span_since(first);
  name_unit(opening, named);
  unit_formal_part(opening);
  require(subprogram_tail(false, named, generic), label::kProcedureUnit);
  if (opening != UnitOpening::NONE) unit_kind(opening, subprogram_kind_);
  close_unit(opening);
  return true;
}

// function_unit: designator [formal_part] ["return" (access_definition | subtype_indication)] subtype_tail ("function" is already consumed)
bool ModernParser::function_unit() {
  const DepthGuard guard(*this);
  store_.declaring = true;
  const bool generic = std::exchange(generic_unit_, false);
  const UnitOpening opening = open_unit(UnitKind::FUNCTION);
  const std::size_t first = pos_;
  if (!designator()) return false;
  const NameSpan named = span_since(first);
  name_unit(opening, named);
  unit_formal_part(opening);
  if (accept(kReturn)) {
    require(anonymous_access() || subtype_indication(), label::kFunctionUnit);
  } else if (!(at(kIs) && el(1) == kNew) && !at(kRenames)) {
    report_incomplete(label::kFunctionUnit);  // only an instance or a generic renaming has no result type
  }
  require(subprogram_tail(true, named, generic), label::kFunctionUnit);
  if (opening != UnitOpening::NONE) unit_kind(opening, subprogram_kind_);
  close_unit(opening);
  return true;
}

// designator: unit_name | string_literal (an operator symbol records no name)
bool ModernParser::designator() {
  if (at(kIdentifier) && el(1) == kDot && el(2) == kStringLiteral) {
    take();
    take();
  }
  return unit_name() || accept(kStringLiteral);
}

// formal_part: "(" parameter_specification {";" parameter_specification} ")"
bool ModernParser::formal_part() {
  if (!accept(kLeftParen)) return false;
  require(parameter_specification(), label::kFormalPart);
  while (accept(kSemicolon)) require(parameter_specification(), label::kFormalPart);
  expect(kRightParen, label::kFormalPart);
  return true;
}

// parameter_specification: identifier_list ":" ["aliased"] mode (access_definition | subtype_indication) [":=" expression] [aspects]
bool ModernParser::parameter_specification() {
  const std::int64_t names_before = units_ != nullptr ? units_->names_taken() : 0;
  if (!identifier_list()) return false;
  if (units_ != nullptr) units_->parameters(units_->names_taken() - names_before);
  expect(kColon, label::kParameterSpecification);
  accept(kAliased);
  mode();
  require(parameter_access() || subtype_indication(), label::kParameterSpecification);
  if (accept(kAssign)) require(expression(), label::kParameterSpecification);
  aspect_specification();
  return true;
}

// mode: ["in"] ["out"]
bool ModernParser::mode() {
  accept(kIn);
  accept(kOut);
  return true;
}

// subprogram_tail: [aspects] (";" | "renames" name [aspects] ";" | "is" ("new" name [generic_actual_part] | "abstract" | "null" | "separate" | "(" expression function | container_aggregate) [aspects] ";" | "is" subprogram_body)
bool ModernParser::subprogram_tail(bool function, NameSpan named, bool generic) {
  // The kind of unit the tail makes of it: a declaration unless a body, an instance or an
  // expression function follows.
  subprogram_kind_ = function ? UnitKind::FUNCTION : UnitKind::PROCEDURE;
  aspect_specification();
  if (accept(kSemicolon)) return true;
  if (accept(kRenames)) {
    require(name(), label::kSubprogramBody);
  } else {
    if (!accept(kIs)) return false;
    if (generic) report_incomplete(label::kGenericFormalPart);  // a generic unit is declared here
    if (accept(kNew)) {
      subprogram_kind_ = UnitKind::INSTANTIATION;
      require(generic_instance(), label::kSubprogramBody);
    } else if (accept(kAbstract)) {
      // complete
    } else if (accept(kSeparate)) {
      subprogram_kind_ = function ? UnitKind::FUNCTION_BODY : UnitKind::PROCEDURE_BODY;
    } else if (at(kNull) && !function) {
      since(Revision::ADA_2005, label::kProcedureUnit);
      take();
    } else if (function && (at(kLeftParen) || at(kLeftBracket))) {
      since(Revision::ADA_2012, label::kExpressionFunction);
      subprogram_kind_ = UnitKind::EXPRESSION_FUNCTION;
      if (units_ != nullptr) units_->statement_part();
      require(primary(), label::kExpressionFunction);
    } else {
      if (in_specification_) report_incomplete(label::kSubprogramBody);
      const UnitKind kind = function ? UnitKind::FUNCTION_BODY : UnitKind::PROCEDURE_BODY;
      const bool found = subprogram_body(named, true);
      subprogram_kind_ = kind;
      return found;
    }
  }
  aspect_specification();
  expect(kSemicolon, label::kSubprogramBody);
  return true;
}

// subprogram_body: declarative_part ["begin" handled_statements] "end" [end_name] ";" ("is" is already consumed; package, task and entry bodies go on here too; STATEMENTS: the statements must be there, as in all but a package body)
bool ModernParser::subprogram_body(NameSpan named, bool statements) {
  const bool was_in_specification = in_specification_;
  in_specification_ = false;
  store_.declaring = true;
  declarative_part();
  if (accept(kBegin)) {
    if (units_ != nullptr) units_->statement_part();
    store_.declaring = false;
    require(handled_statements(), label::kSubprogramBody);
  } else if (statements) {
    report_incomplete(label::kSubprogramBody);
  }
  expect(kEnd, label::kSubprogramBody);
  end_name(named, label::kSubprogramBody);
  expect(kSemicolon, label::kSubprogramBody);
  store_.declaring = true;
  in_specification_ = was_in_specification;
  return true;
}

// package_declaration: "body" unit_name [aspects] "is" ("separate" [aspects] ";" | subprogram_body) | unit_name [aspects] ("is" ("new" name [generic_actual_part] [aspects] ";" | package_specification) | "renames" name [aspects] ";") ("package" is already consumed)
bool ModernParser::package_declaration() {
  const DepthGuard guard(*this);
  store_.declaring = true;
  const bool generic = std::exchange(generic_unit_, false);
  const UnitOpening opening = open_unit(UnitKind::PACKAGE);
  if (accept(kBody)) {
    unit_kind(opening, UnitKind::PACKAGE_BODY);
    if (in_specification_ || generic) report_incomplete(label::kPackageDeclaration);
    const std::size_t first = pos_;
    require(unit_name(), label::kPackageDeclaration);
    const NameSpan named = span_since(first);
    name_unit(opening, named);
    aspect_specification();
    expect(kIs, label::kPackageDeclaration);
    if (accept(kSeparate)) {
      aspect_specification();
      expect(kSemicolon, label::kPackageDeclaration);
      close_unit(opening);
      return true;
    }
    require(subprogram_body(named, false), label::kPackageDeclaration);
    close_unit(opening);
    return true;
  }
  const std::size_t first = pos_;
  if (!unit_name()) return false;
  const NameSpan named = span_since(first);
  name_unit(opening, named);
  aspect_specification();
  if (accept(kIs)) {
    if (at(kNew) && generic) report_incomplete(label::kGenericFormalPart);
    if (accept(kNew)) {
      unit_kind(opening, UnitKind::INSTANTIATION);
      require(generic_instance(), label::kPackageTailEnd);
      aspect_specification();
      expect(kSemicolon, label::kPackageTailEnd);
    } else {
      require(package_specification(named), label::kPackageDeclaration);
    }
  } else if (accept(kRenames)) {
    require(name(), label::kPackageDeclaration);
    aspect_specification();
    expect(kSemicolon, label::kPackageDeclaration);
  } else {
    report_incomplete(label::kPackageDeclaration);
  }
  close_unit(opening);
  return true;
}

// package_specification: {declarative_item} ["private" {declarative_item}] "end" [end_name] ";"
bool ModernParser::package_specification(NameSpan named) {
  const bool was_in_specification = in_specification_;
  in_specification_ = true;
  declarative_part();
  if (accept(kPrivate)) declarative_part();
  expect(kEnd, label::kPackageTailEnd);
  end_name(named, label::kPackageTailEnd);
  expect(kSemicolon, label::kPackageTailEnd);
  in_specification_ = was_in_specification;
  return true;
}

// task_declaration: ["type"] "body" identifier [aspects] "is" ("separate" ";" | subprogram_body) | ["type"] identifier [discriminant_part] [aspects] ["is" ["new" name {"and" name} "with"] {task_item} ["private" {task_item}] "end" [identifier]] ";" ("task" is already consumed)
bool ModernParser::task_declaration() {
  const DepthGuard guard(*this);
  store_.declaring = true;
  const UnitOpening opening = open_unit(UnitKind::TASK);
  if (accept(kType)) unit_kind(opening, UnitKind::TASK_TYPE);
  if (accept(kBody)) {
    unit_kind(opening, UnitKind::TASK_BODY);
    if (in_specification_) report_incomplete(label::kTaskDeclaration);
    const std::size_t first = pos_;
    expect(kIdentifier, label::kTaskDeclaration);
    const NameSpan named = span_since(first);
    name_unit(opening, named);
    aspect_specification();
    expect(kIs, label::kTaskDeclaration);
    if (accept(kSeparate)) {
      aspect_specification();
      expect(kSemicolon, label::kTaskDeclaration);
      close_unit(opening);
      return true;
    }
    require(subprogram_body(named, true), label::kTaskDeclaration);
    close_unit(opening);
    return true;
  }
  const std::size_t first = pos_;
  if (!accept(kIdentifier)) return false;
  const NameSpan named = span_since(first);
  name_unit(opening, named);
  discriminant_part();
  aspect_specification();
  if (accept(kIs)) {
    if (accept(kNew)) {
      since(Revision::ADA_2005, label::kInterfaceList);
      require(name(), label::kInterfaceList);
      while (accept(kAnd)) require(name(), label::kInterfaceList);
      expect(kWith, label::kInterfaceList);
    }
    while (task_item()) {
    }
    if (accept(kPrivate)) {
      while (task_item()) {
      }
    }
    expect(kEnd, label::kTaskDeclaration);
    end_name(named, label::kTaskDeclaration);
  }
  expect(kSemicolon, label::kTaskDeclaration);
  close_unit(opening);
  return true;
}

// task_item: pragma | [overriding_indicator] entry_declaration | representation_clause
bool ModernParser::task_item() {
  if (pragma() || representation_clause()) return true;
  const bool overriding = overriding_indicator();
  if (entry_declaration()) {
    if (units_ != nullptr) units_->declaration();
    return true;
  }
  if (overriding) report_incomplete(label::kOverridingIndicator);
  return false;
}

// protected_declaration: ["type"] "body" identifier [aspects] "is" ("separate" ";" | {protected_item} "end" [identifier] ";") | ["type"] identifier [discriminant_part] [aspects] "is" ["new" name {"and" name} "with"] {protected_item} ["private" {protected_item}] "end" [identifier] ";" ("protected" is already consumed)
bool ModernParser::protected_declaration() {
  const DepthGuard guard(*this);
  store_.declaring = true;
  const UnitOpening opening = open_unit(UnitKind::PROTECTED);
  if (accept(kType)) unit_kind(opening, UnitKind::PROTECTED_TYPE);
  const bool body = accept(kBody);
  if (body) unit_kind(opening, UnitKind::PROTECTED_BODY);
  if (body && in_specification_) report_incomplete(label::kProtectedDeclaration);
  const std::size_t first = pos_;
  require(accept(kIdentifier), label::kProtectedDeclaration);
  const NameSpan named = span_since(first);
  name_unit(opening, named);
  const bool was_in_specification = in_specification_;
  in_specification_ = !body;
  if (!body) discriminant_part();
  aspect_specification();
  expect(kIs, label::kProtectedDeclaration);
  if (body && accept(kSeparate)) {
    aspect_specification();
    expect(kSemicolon, label::kProtectedDeclaration);
    in_specification_ = was_in_specification;
    close_unit(opening);
    return true;
  }
  if (!body && accept(kNew)) {
    since(Revision::ADA_2005, label::kInterfaceList);
    require(name(), label::kInterfaceList);
    while (accept(kAnd)) require(name(), label::kInterfaceList);
    expect(kWith, label::kInterfaceList);
  }
  while (protected_item(false)) {
  }
  if (!body && accept(kPrivate)) {
    while (protected_item(true)) {
    }
  }
  expect(kEnd, label::kProtectedDeclaration);
  end_name(named, label::kProtectedDeclaration);
  expect(kSemicolon, label::kProtectedDeclaration);
  in_specification_ = was_in_specification;
  close_unit(opening);
  return true;
}

// protected_item: pragma | representation_clause | [overriding_indicator] (entry_declaration | entry_body | "procedure" procedure_unit | "function" function_unit) | component_declaration (COMPONENTS: in the private part)
bool ModernParser::protected_item(bool components) {
  if (pragma() || representation_clause()) return true;
  const bool overriding = overriding_indicator();
  if (entry_declaration()) {
    if (units_ != nullptr) units_->declaration();
    return true;
  }
  if (accept(kProcedure)) {
    store_.current_name_kind = NameKind::PROCEDURE;
    require(procedure_unit(), label::kProtectedDeclaration);
  } else if (accept(kFunction)) {
    store_.current_name_kind = NameKind::FUNCTION;
    require(function_unit(), label::kProtectedDeclaration);
  } else if (overriding) {
    report_incomplete(label::kOverridingIndicator);
  } else if (!(components && component_declaration())) {
    return false;
  }
  // Entries, operations and components are the declarations of a protected unit.
  if (units_ != nullptr) units_->declaration();
  return true;
}

// entry_declaration: "entry" identifier ["(" discrete_range ")"] [formal_part] [aspects] ";" | entry_body
bool ModernParser::entry_declaration() {
  if (!accept(kEntry)) return false;
  store_.current_name_kind = kind_of(NewDeclaration::PROTECTED_ENTRY);
  // An entry body is a unit; an entry declaration is not.
  const UnitOpening opening = units_ != nullptr && entry_is_body() ? open_unit(UnitKind::ENTRY_BODY) : UnitOpening::NONE;
  const std::size_t first = pos_;
  expect(kIdentifier, label::kEntryDeclaration);
  const NameSpan named = span_since(first);
  name_unit(opening, named);
  if (at(kLeftParen) && el(1) == kFor) {
    const bool found = entry_body(named, opening);
    close_unit(opening);
    return found;
  }
  if (at(kLeftParen) && !(el(1) == kIdentifier && (el(2) == kColon || el(2) == kComma))) {
    take();
    require(discrete_range(), label::kEntryDeclaration);
    expect(kRightParen, label::kEntryDeclaration);
  }
  unit_formal_part(opening);
  if (at(kWhen)) {
    const bool found = entry_body(named, opening);
    close_unit(opening);
    return found;
  }
  aspect_specification();
  expect(kSemicolon, label::kEntryDeclaration);
  return true;
}

// entry_body: ["(" "for" identifier "in" discrete_range ")"] [formal_part] "when" condition [aspects] "is" subprogram_body (the identifier is already consumed)
bool ModernParser::entry_body(NameSpan named, UnitOpening opening) {
  const DepthGuard guard(*this);
  if (accept(kLeftParen)) {
    expect(kFor, label::kEntryBody);
    expect(kIdentifier, label::kEntryBody);
    expect(kIn, label::kEntryBody);
    require(discrete_range(), label::kEntryBody);
    expect(kRightParen, label::kEntryBody);
    unit_formal_part(opening);
  }
  expect(kWhen, label::kEntryBody);
  require(expression(), label::kEntryBody);
  aspect_specification();
  expect(kIs, label::kEntryBody);
  require(subprogram_body(named, true), label::kEntryBody);
  return true;
}

// generic_declaration: {generic_formal} ("procedure" procedure_unit | "function" function_unit | "package" package_declaration) ("generic" is already consumed)
bool ModernParser::generic_declaration() {
  const DepthGuard guard(*this);
  if (units_ != nullptr) units_->open_generic();
  while (generic_formal()) {
  }
  generic_unit_ = true;
  if (accept(kProcedure)) {
    store_.current_name_kind = NameKind::PROCEDURE;
    require(procedure_unit(), label::kGenericFormalPart);
  } else if (accept(kFunction)) {
    store_.current_name_kind = NameKind::FUNCTION;
    require(function_unit(), label::kGenericFormalPart);
  } else if (accept(kPackage)) {
    store_.current_name_kind = NameKind::PACKAGE;
    require(package_declaration(), label::kGenericFormalPart);
  } else {
    report_incomplete(label::kGenericFormalPart);
  }
  if (units_ != nullptr) units_->close();
  return true;
}

// generic_formal: pragma | use_clause | identifier_list ":" ["aliased"] mode (access_definition | subtype_indication) [":=" expression] [aspects] ";" | "type" identifier [discriminant_part] ["is" formal_type_definition ["or" "use" name]] [aspects] ";" | "with" (formal_subprogram | formal_package)
bool ModernParser::generic_formal() {
  if (pragma() || use_clause()) return true;
  if (identifier_list()) {
    expect(kColon, label::kGenericParameterDeclaration);
    mode();
    require(anonymous_access() || subtype_indication(), label::kGenericParameterDeclaration);
    if (accept(kAssign)) require(expression(), label::kGenericParameterDeclaration);
    aspect_specification();
    expect(kSemicolon, label::kGenericParameterDeclaration);
    return true;
  }
  if (accept(kType)) {
    expect(kIdentifier, label::kGenericParameterDeclaration);
    discriminant_part();
    if (accept(kIs)) {
      require(formal_type_definition(), label::kGenericTypeDefinition);
      if (at(kOr) && el(1) == kUse) {
        since(Revision::ADA_2022, label::kGenericTypeDefinition);
        take();
        take();
        require(subtype_indication(), label::kGenericTypeDefinition);
      }
    } else {
      since(Revision::ADA_2012, label::kGenericParameterDeclaration);
    }
    aspect_specification();
    expect(kSemicolon, label::kGenericParameterDeclaration);
    return true;
  }
  if (accept(kWith)) {
    require(formal_subprogram() || formal_package(), label::kGenericParameterDeclaration);
    return true;
  }
  return false;
}

// formal_type_definition: "(" "<>" ")" | ("range" | "mod" | "digits") "<>" | "delta" "<>" ["digits" "<>"] | "array" array_definition | access_definition | ["abstract"] ["tagged"] ["limited" | "synchronized" | "task" | "protected"] ("private" | "new" subtype_indication [interface_list] ["with" "private"] | "interface" [interface_list]) | "tagged"
bool ModernParser::formal_type_definition() {
  if (accept(kLeftParen)) {
    expect(kBox, label::kGenericTypeDefinition);
    expect(kRightParen, label::kGenericTypeDefinition);
    return true;
  }
  if (accept(kRange) || accept(kMod) || accept(kDigits)) {
    expect(kBox, label::kGenericTypeDefinition);
    return true;
  }
  if (accept(kDelta)) {
    expect(kBox, label::kGenericTypeDefinition);
    if (accept(kDigits)) expect(kBox, label::kGenericTypeDefinition);
    return true;
  }
  if (accept(kArray)) {
    require(array_definition(), label::kGenericTypeDefinition);
    return true;
  }
  if (access_definition()) return true;
  accept(kAbstract);
  const bool tagged = accept(kTagged);
  if (!accept(kLimited) && !accept(kSynchronized) && !accept(kTask)) accept(kProtected);
  if (accept(kPrivate)) return true;
  if (accept(kNew)) {
    require(subtype_indication(), label::kGenericTypeDefinition);
    interface_list();
    if (accept(kWith)) expect(kPrivate, label::kGenericTypeDefinition);
    return true;
  }
  if (accept(kInterface)) {
    interface_list();
    return true;
  }
  return tagged;
}

// formal_subprogram: ("procedure" designator [formal_part] | "function" designator [formal_part] "return" (access_definition | subtype_indication)) ["is" ("<>" | "null" | "abstract" | name | "(" expression ")")] [aspects] ";" ("with" is already consumed)
bool ModernParser::formal_subprogram() {
  const DepthGuard guard(*this);
  const bool function = at(kFunction);
  if (!accept(kProcedure) && !accept(kFunction)) return false;
  store_.current_name_kind = function ? NameKind::FUNCTION : NameKind::PROCEDURE;
  store_.declaring = true;
  require(designator(), label::kGenericParameterDeclaration);
  formal_part();
  if (function) {
    expect(kReturn, label::kFunctionUnit);
    require(anonymous_access() || subtype_indication(), label::kFunctionUnit);
  }
  if (accept(kIs)) {
    if (at(kNull) || at(kAbstract)) {  // a null default or an abstract formal: from Ada 2005
      since(Revision::ADA_2005, label::kGenericParameterDeclaration);
      take();
    } else if (!accept(kBox)) {
      require(at(kLeftParen) ? primary() : name(), label::kGenericParameterDeclaration);
    }
  }
  aspect_specification();
  expect(kSemicolon, label::kGenericParameterDeclaration);
  return true;
}

// formal_package: "package" identifier "is" "new" name [aspects] ";" (the actual part may hold "<>"; "with" is already consumed)
bool ModernParser::formal_package() {
  if (!accept(kPackage)) return false;
  store_.current_name_kind = kind_of(NewDeclaration::FORMAL_PACKAGE);
  expect(kIdentifier, label::kFormalPackage);
  expect(kIs, label::kFormalPackage);
  expect(kNew, label::kFormalPackage);
  require(generic_instance(), label::kFormalPackage);
  aspect_specification();
  expect(kSemicolon, label::kFormalPackage);
  return true;
}

// generic_instance: identifier {"." selector} [generic_actual_part] ("new" is already consumed)
bool ModernParser::generic_instance() {
  if (!accept(kIdentifier)) return false;
  while (accept(kDot)) require(selector(), label::kNameTail);
  generic_actual_part();
  return true;
}

// generic_actual_part: "(" generic_association {"," generic_association} ")", the named ones after the positional ones
bool ModernParser::generic_actual_part() {
  if (!accept(kLeftParen)) return false;
  bool named = false;
  do {
    const bool this_named = el(1) == kArrow;
    if (named && !this_named) report_incomplete(label::kGenericActualPart);
    named = named || this_named;
    require(generic_association(), label::kGenericActualPart);
  } while (accept(kComma));
  expect(kRightParen, label::kGenericActualPart);
  return true;
}

// generic_association: [(identifier | string_literal | "others") "=>"] (expression | "<>") (a named "<>" and "others" from Ada 2005)
bool ModernParser::generic_association() {
  if (el(1) == kArrow) {
    if (at(kOthers) || el(2) == kBox) since(Revision::ADA_2005, label::kGenericFormalParameter);
    require(accept(kIdentifier) || accept(kStringLiteral) || accept(kOthers), label::kGenericFormalParameter);
    take();
  }
  return accept(kBox) || expression();
}

// name_unit: the unit OPENING opened or continued takes the text of NAMED, its (dotted) name
void ModernParser::name_unit(UnitOpening opening, NameSpan named) {
  if (opening == UnitOpening::NONE) return;
  std::string text;
  for (std::size_t k = named.first; k < named.last; ++k) text += bytes_.substr(tokens_[k].offset, tokens_[k].length);
  units_->name_unit(text);
}

// unit_formal_part: formal_part, its parameters counted for the unit OPENING opened or continued
void ModernParser::unit_formal_part(UnitOpening opening) {
  if (opening == UnitOpening::NONE) {
    formal_part();
    return;
  }
  units_->parameters_begin();
  formal_part();
  units_->parameters_end();
}

// entry_is_body: after "entry" and its identifier, parenthesised parts and then "when" (or
// "(" "for"): an entry body
bool ModernParser::entry_is_body() const {
  std::size_t k = pos_ + 1;
  if (tokens_[k].element == kLeftParen && k + 1 <= last_ && tokens_[k + 1].element == kFor) return true;
  while (k < last_ && tokens_[k].element == kLeftParen) {
    int open = 0;
    for (; k < last_; ++k) {
      if (tokens_[k].element == kLeftParen) ++open;
      else if (tokens_[k].element == kRightParen && --open == 0) break;
    }
    ++k;
  }
  return k <= last_ && tokens_[k].element == kWhen;
}

}  // namespace lodestar::modern
