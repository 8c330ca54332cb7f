// Compilation units, subprograms, packages, tasks and entries, generics and representation
// clauses. Each unit name takes the kind set right after its keyword, and every unit opens a
// declaring region.

#include "analyzer/parser/construct_labels.h"
#include "analyzer/parser/depth_guard.h"
#include "analyzer/parser/elements.h"
#include "analyzer/parser/parser.h"

namespace lodestar {

using namespace element;

// parse_compilation: compilation_unit {compilation_unit}; whatever follows the last unit is left unread
bool Parser::parse_compilation() {
  if (!compilation_unit()) return false;
  // Each true result has consumed at least a unit keyword, so the loop advances and ends. A false
  // result here only means that no further unit begins; the units already parsed still make the
  // compilation succeed.
  while (compilation_unit()) {
  }
  return true;
}

// compilation_unit: context_clause library_unit_or_subunit
bool Parser::compilation_unit() {
  // The result is ignored because the clause may be empty. Context clauses are consumed before it
  // is known whether a unit follows, so "with Extra; Rest" after a complete unit still records
  // Extra and stops at Rest.
  context_clause();
  return library_unit_or_subunit();
}

// context_clause: {"with" with_or_use_clause {"use" with_or_use_clause}}
bool Parser::context_clause() {
  // A "use" is looked for only after a "with" clause. In "with A, B; use A; use B; with C;" the
  // outer loop runs twice and the inner one takes both "use" clauses during the first round.
  while (accept(kWith)) {
    // Once "with" is consumed there is no other reading of the text, so a missing name is reported
    // here: "with ;" gives the context clause label.
    require(with_or_use_clause(), label::kContextClause);
    while (accept(kUse)) require(with_or_use_clause(), label::kContextClause);
  }
  return true;
}

// with_or_use_clause: identifier {"," identifier} ";"
bool Parser::with_or_use_clause() {
  // Returning false leaves the label to the caller. After the first identifier this method reports
  // for itself, so "with A.B;" stops at the dot under its own label.
  if (!accept(kIdentifier)) return false;
  while (accept(kComma)) require(accept(kIdentifier), label::kWithOrUseClause);
  // Names in these clauses are plain identifiers; anything other than a comma or semicolon after
  // one ends up here.
  require(accept(kSemicolon), label::kWithOrUseClause);
  return true;
}

// library_unit_or_subunit: library_unit | subunit
bool Parser::library_unit_or_subunit() { return library_unit() || subunit(); }

// library_unit: "procedure" procedure_unit | "function" function_unit | "package" package_declaration | "generic" generic_declaration
bool Parser::library_unit() {
  // The keyword decides the alternative, and after it is consumed a false result from the unit
  // method can no longer mean "try something else". That is why each branch wraps its call in
  // require: "procedure 1" is reported as a library unit.
  if (accept(kProcedure)) {
    // The kind must be set before procedure_unit reads the identifier, because the next recorded
    // name takes it.
    store_.current_name_kind = NameKind::PROCEDURE;
    require(procedure_unit(), label::kLibraryUnit);
  } else if (accept(kFunction)) {
    store_.current_name_kind = NameKind::FUNCTION;
    require(function_unit(), label::kLibraryUnit);
  } else if (accept(kPackage)) {
    store_.current_name_kind = NameKind::PACKAGE;
    require(package_declaration(), label::kLibraryUnit);
  } else if (accept(kGeneric)) {
    // No kind is set here, since the names that come next are generic parameters.
    // generic_formal_part sets the kind when it reaches the keyword of the generic unit itself.
    require(generic_declaration(), label::kLibraryUnit);
  } else {
    // Nothing has been consumed at this point, which lets library_unit_or_subunit go on to try a
    // subunit.
    return false;
  }
  return true;
}

// subunit: "separate" "(" name_phrase ")" proper_body
bool Parser::subunit() {
  if (!accept(kSeparate)) return false;
  // The unit collector is optional, so each direct use of it is guarded. This opening is matched
  // by the close at the end of the method, and the proper body opens and closes its own unit in
  // between.
  if (units_ != nullptr) units_->open_separate();
  require(accept(kLeftParen), label::kSubunit);
  require(name_phrase(), label::kSubunit);
  // Sent as soon as the parent's name is complete, before the body's own name can be read, so that
  // the two names stay apart.
  if (units_ != nullptr) units_->end_separate_parent();
  require(accept(kRightParen), label::kSubunit);
  // A body is mandatory after the parent name: "separate (P)" followed by "begin" gets false from
  // proper_body and is reported as a subunit.
  require(proper_body(), label::kSubunit);
  if (units_ != nullptr) units_->close();
  return true;
}

// proper_body: "procedure" procedure_unit | "function" function_unit | "package" package_declaration | "task" task_declaration
bool Parser::proper_body() {
  // Differs from library_unit in its last branch: a task may be a subunit but not a library unit,
  // and a generic may not be a subunit.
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
  } else {
    return false;
  }
  return true;
}

// procedure_unit: identifier [formal_part] ("is" subprogram_body | ";" | "renames" name_phrase ";") ("procedure" is already consumed)
bool Parser::procedure_unit() {
  // The guard lives until the method returns. Nested subprograms are parsed while the outer one is
  // still active, so each level of nesting holds its own guard.
  const DepthGuard guard(*this);
  // Switched on before the identifier is read, so that the unit's name is recorded as a
  // declaration.
  store_.declaring = true;
  const UnitOpening opening = open_unit(UnitKind::PROCEDURE);
  // A missing name is left to the caller to report, which knows which keyword stood before it.
  if (!accept(kIdentifier)) return false;
  unit_formal_part(opening);
  if (accept(kIs)) {
    // The body kind is settled by looking at "new" without consuming it, because subprogram_body
    // has to accept that token itself. A body given as "is separate" counts as a procedure body
    // here.
    unit_body_kind(opening, matches(kNew) ? UnitKind::INSTANTIATION : UnitKind::PROCEDURE_BODY);
    require(subprogram_body(), label::kProcedureUnit);
  } else if (accept(kSemicolon)) {
    // a declaration
  } else if (accept(kRenames)) {
    require(name_phrase(), label::kProcedureUnit);
    require(accept(kSemicolon), label::kProcedureUnit);
  } else {
    // Reached when none of the three continuations follows, as in "procedure P (X : Integer)
    // begin".
    report_incomplete(label::kProcedureUnit);
  }
  close_unit(opening);
  return true;
}

// function_unit: designator [formal_part] ("return" name_phrase ("is" subprogram_body | ";" | "renames" name_phrase ";") | "is" subprogram_body) ("function" is already consumed)
bool Parser::function_unit() {
  const DepthGuard guard(*this);
  store_.declaring = true;
  const UnitOpening opening = open_unit(UnitKind::FUNCTION);
  // An operator symbol is accepted but records no name, so the pending FUNCTION kind stays set and
  // goes to the next recorded name: in "+" (L, R : Vec) that is L, while R is a VARIABLE.
  if (!designator()) return false;
  unit_formal_part(opening);
  if (accept(kReturn)) {
    require(name_phrase(), label::kFunctionUnit);
    if (accept(kIs)) {
      unit_body_kind(opening, matches(kNew) ? UnitKind::INSTANTIATION : UnitKind::FUNCTION_BODY);
      require(subprogram_body(), label::kFunctionUnit);
    } else if (accept(kSemicolon)) {
      // a declaration
    } else if (accept(kRenames)) {
      require(name_phrase(), label::kFunctionUnit);
      require(accept(kSemicolon), label::kFunctionUnit);
    } else {
      report_incomplete(label::kFunctionUnit);
    }
  } else {
    // A function without "return" must go on with "is". This is the path of an instantiation such
    // as "function F is new G (T);", and "function F (X : T) do" is reported here.
    require(accept(kIs), label::kFunctionUnit);
    unit_body_kind(opening, matches(kNew) ? UnitKind::INSTANTIATION : UnitKind::FUNCTION_BODY);
    require(subprogram_body(), label::kFunctionUnit);
  }
  close_unit(opening);
  return true;
}

// designator: identifier | string_literal (an operator symbol records no name)
bool Parser::designator() { return accept(kIdentifier) || accept(kStringLiteral); }

// formal_part: "(" parameter_specification {";" parameter_specification} ")"
bool Parser::formal_part() {
  // False without consuming anything means that the unit has no parameters, which callers may
  // ignore.
  if (!accept(kLeftParen)) return false;
  // Once the parenthesis is open, at least one parameter is needed, and likewise one after each
  // semicolon, so "(X : Integer;)" is incomplete.
  require(parameter_specification(), label::kFormalPart);
  while (accept(kSemicolon)) require(parameter_specification(), label::kFormalPart);
  require(accept(kRightParen), label::kFormalPart);
  return true;
}

// parameter_specification: identifier_list ":" mode name_phrase [":=" expression]
bool Parser::parameter_specification() {
  // Parameters are counted as a difference of the collector's name count, taken around the
  // identifier list alone. For "Left, Right : Item" it grows by 2; measuring later would count the
  // type name too.
  const std::int64_t names_before = units_ != nullptr ? units_->names_taken() : 0;
  if (!identifier_list()) return false;
  if (units_ != nullptr) units_->parameters(units_->names_taken() - names_before);
  require(accept(kColon), label::kParameterSpecification);
  // The mode may be absent and the method returns true in that case as well, so its result carries
  // no information.
  mode();
  require(name_phrase(), label::kParameterSpecification);
  if (accept(kAssign)) require(expression(), label::kParameterSpecification);
  return true;
}

// mode: ["in" ["out"]] | ["out"]
bool Parser::mode() {
  if (accept(kIn)) {
    accept(kOut);
  } else {
    accept(kOut);
  }
  return true;
}

// subprogram_body: "new" name_phrase [generic_actual_part] ";" | "separate" ";" | "<>" ";" | declarative_part ["begin" statements ["exception" handlers]] "end" [designator] ";" ("is" is already consumed; package and task bodies go on here too)
bool Parser::subprogram_body() {
  // Set again for package and task bodies, which enter here directly, and for whatever the formal
  // part left behind.
  store_.declaring = true;
  // Instantiations, stubs and "<>" defaults end at their semicolon and return early. They have no
  // declarative part and no "end", so they must not reach the code below.
  if (accept(kNew)) {
    require(name_phrase(), label::kSubprogramBody);
    generic_actual_part();
    require(accept(kSemicolon), label::kSubprogramBody);
    return true;
  }
  // The box is what a generic formal subprogram such as "with procedure Done is <>;" needs, since
  // it is parsed by the ordinary unit methods.
  if (accept(kSeparate) || accept(kBox)) {
    require(accept(kSemicolon), label::kSubprogramBody);
    return true;
  }
  declarative_part();
  if (accept(kBegin)) {
    if (units_ != nullptr) units_->statement_part();
    // From here on names are uses: an unknown one is recorded as GLOBAL with one reference instead
    // of as a declared VARIABLE with none. It has to be off before the first statement is read.
    store_.declaring = false;
    require(sequence_of_statements(), label::kSubprogramBody);
    if (accept(kException)) {
      if (units_ != nullptr) units_->handlers_begin();
      // At least one handler must follow "exception"; the loop after it takes the others. The
      // collector's begin and end calls enclose them all.
      require(exception_handler(), label::kSubprogramBody);
      while (exception_handler()) {
      }
      if (units_ != nullptr) units_->handlers_end();
    }
  }
  require(accept(kEnd), label::kSubprogramBody);
  // The closing name is optional, and a string is allowed for operator functions. When the name is
  // present it counts as a further reference to the unit.
  designator();
  require(accept(kSemicolon), label::kSubprogramBody);
  // Control returns to the enclosing declarative part, so declaring must be on again. Without
  // this, the X in "procedure Q is begin null; end Q; X : Integer;" would be recorded as GLOBAL.
  store_.declaring = true;
  return true;
}

// package_declaration: "body" identifier "is" subprogram_body | identifier ("is" package_tail_end | "renames" name_phrase ";") ("package" is already consumed)
bool Parser::package_declaration() {
  const DepthGuard guard(*this);
  store_.declaring = true;
  const UnitOpening opening = open_unit(UnitKind::PACKAGE);
  if (accept(kBody)) {
    // The unit was opened as a plain package, and "body" corrects the kind before the name is
    // read.
    unit_body_kind(opening, UnitKind::PACKAGE_BODY);
    require(accept(kIdentifier), label::kPackageDeclaration);
    require(accept(kIs), label::kPackageDeclaration);
    // Package bodies share the declarative part, statements, handlers and closing name of
    // subprograms, and so also the switching of the declaring flag.
    require(subprogram_body(), label::kPackageDeclaration);
    close_unit(opening);
    return true;
  }
  if (!accept(kIdentifier)) return false;
  if (accept(kIs)) {
    // Only peeks at "new"; package_tail_end consumes it and parses the instantiation.
    if (matches(kNew)) unit_body_kind(opening, UnitKind::INSTANTIATION);
    // A tail that begins with nothing usable returns false and is reported here, so a text ending
    // after "package P is" gets the package label rather than that of the tail.
    require(package_tail_end(), label::kPackageDeclaration);
  } else if (accept(kRenames)) {
    require(name_phrase(), label::kPackageDeclaration);
    require(accept(kSemicolon), label::kPackageDeclaration);
  } else {
    report_incomplete(label::kPackageDeclaration);
  }
  close_unit(opening);
  return true;
}

// package_tail_end: "new" name_phrase [generic_actual_part] ";" | basic_declarative_item {basic_declarative_item} ["private" {basic_declarative_item}] "end" [identifier] ";" | "private" {basic_declarative_item} "end" [identifier] ";" | "end" [identifier] ";"
bool Parser::package_tail_end() {
  if (accept(kNew)) {
    require(name_phrase(), label::kPackageTailEnd);
    generic_actual_part();
    require(accept(kSemicolon), label::kPackageTailEnd);
    return true;
  }
  // The first item is tried separately because it decides the form: after one, the private part is
  // optional, while without one the tail must begin with "private" or "end".
  if (basic_declarative_item()) {
    while (basic_declarative_item()) {
    }
    if (accept(kPrivate)) {
      while (basic_declarative_item()) {
      }
    }
  } else if (accept(kPrivate)) {
    while (basic_declarative_item()) {
    }
  } else if (accept(kEnd)) {
    accept(kIdentifier);  // an empty package
    require(accept(kSemicolon), label::kPackageTailEnd);
    return true;
  } else {
    return false;
  }
  // Shared ending of the forms with visible items, a private part or both.
  require(accept(kEnd), label::kPackageTailEnd);
  accept(kIdentifier);
  require(accept(kSemicolon), label::kPackageTailEnd);
  return true;
}

// task_declaration: ["type"] "body" identifier "is" subprogram_body | ["type"] identifier ("is" {entry_declaration} {representation_clause} "end" [identifier] ";" | ";") ("task" is already consumed)
bool Parser::task_declaration() {
  const DepthGuard guard(*this);
  store_.declaring = true;
  const UnitOpening opening = open_unit(UnitKind::TASK);
  // "type" is tested before "body", so in "task type body T" the kind is first TASK_TYPE and then
  // replaced by TASK_BODY.
  if (accept(kType)) unit_body_kind(opening, UnitKind::TASK_TYPE);
  if (accept(kBody)) {
    unit_body_kind(opening, UnitKind::TASK_BODY);
    require(accept(kIdentifier), label::kTaskDeclaration);
    require(accept(kIs), label::kTaskDeclaration);
    require(subprogram_body(), label::kTaskDeclaration);
    close_unit(opening);
    return true;
  }
  if (!accept(kIdentifier)) return false;
  if (accept(kIs)) {
    // Entries open no unit of their own; each is passed to the collector as one declaration of the
    // task.
    while (entry_declaration()) {
      if (units_ != nullptr) units_->declaration();
    }
    // Representation clauses come after the entries. Once this loop has begun, the next thing
    // accepted is "end".
    while (representation_clause()) {
    }
    require(accept(kEnd), label::kTaskDeclaration);
    accept(kIdentifier);
    require(accept(kSemicolon), label::kTaskDeclaration);
  } else {
    // Without "is" there is no specification to read, and a bare "task T;" or "task type Worker;"
    // ends here.
    require(accept(kSemicolon), label::kTaskDeclaration);
  }
  close_unit(opening);
  return true;
}

// entry_declaration: "entry" identifier ["(" discrete_range ")"] [formal_part] ";"
bool Parser::entry_declaration() {
  if (!accept(kEntry)) return false;
  require(accept(kIdentifier), label::kEntryDeclaration);
  // The first pair of parentheses holds the index range of an entry family and the second the
  // parameters: in "E (1 .. 3) (X : Integer)" this branch takes "(1 .. 3)" and formal_part the
  // rest.
  if (accept(kLeftParen)) {
    require(discrete_range(), label::kEntryDeclaration);
    require(accept(kRightParen), label::kEntryDeclaration);
  }
  formal_part();
  require(accept(kSemicolon), label::kEntryDeclaration);
  return true;
}

// generic_declaration: {generic_parameter_declaration} generic_formal_part ("generic" is already consumed)
bool Parser::generic_declaration() {
  const DepthGuard guard(*this);
  // The generic is opened around both its parameters and the unit that follows, which opens and
  // closes itself inside it.
  if (units_ != nullptr) units_->open_generic();
  // The loop stops by itself at the unit's keyword, because a formal subprogram begins with "with"
  // and so cannot be confused with the generic unit.
  while (generic_parameter_declaration()) {
  }
  // The result is kept so that the generic is closed before returning. False means that no unit
  // followed the parameters, which library_unit reports.
  const bool found = generic_formal_part();
  if (units_ != nullptr) units_->close();
  return found;
}

// generic_parameter_declaration: identifier_list ":" [mode] name_phrase [":=" expression] ";" | "type" identifier [discriminant_part] "is" (private_type_definition | generic_type_definition) ";" | "with" ("procedure" procedure_unit | "function" function_unit)
bool Parser::generic_parameter_declaration() {
  if (identifier_list()) {
    require(accept(kColon), label::kGenericParameterDeclaration);
    mode();
    require(name_phrase(), label::kGenericParameterDeclaration);
    if (accept(kAssign)) require(expression(), label::kGenericParameterDeclaration);
    require(accept(kSemicolon), label::kGenericParameterDeclaration);
  } else if (accept(kType)) {
    require(accept(kIdentifier), label::kGenericParameterDeclaration);
    discriminant_part();
    require(accept(kIs), label::kGenericParameterDeclaration);
    // Both alternatives return false when they do not apply, so an unknown definition is reported
    // under the label of the parameter.
    require(private_type_definition() || generic_type_definition(), label::kGenericParameterDeclaration);
    require(accept(kSemicolon), label::kGenericParameterDeclaration);
  } else if (accept(kWith)) {
    // A generic formal subprogram is a parameter of the generic unit, not a unit.
    const FormalScope formal(units_);
    // No semicolon is required after the call, because procedure_unit and function_unit consume
    // their own.
    if (accept(kProcedure)) {
      store_.current_name_kind = NameKind::PROCEDURE;
      require(procedure_unit(), label::kGenericParameterDeclaration);
    } else if (accept(kFunction)) {
      store_.current_name_kind = NameKind::FUNCTION;
      require(function_unit(), label::kGenericParameterDeclaration);
    } else {
      report_incomplete(label::kGenericParameterDeclaration);
    }
  } else {
    return false;
  }
  return true;
}

// generic_type_definition: "(" "<>" ")" | ("range" | "digits" | "delta") "<>" | "array" array_definition | "access" subtype_indication
bool Parser::generic_type_definition() {
  // The box in parentheses stands for a discrete type, as in "type Index is (<>);". The three
  // numeric forms in the next branch have a bare box instead.
  if (accept(kLeftParen)) {
    require(accept(kBox), label::kGenericTypeDefinition);
    require(accept(kRightParen), label::kGenericTypeDefinition);
  } else if (accept(kRange) || accept(kDigits) || accept(kDelta)) {
    require(accept(kBox), label::kGenericTypeDefinition);
  } else if (accept(kArray)) {
    require(array_definition(), label::kGenericTypeDefinition);
  } else if (accept(kAccess)) {
    require(subtype_indication(), label::kGenericTypeDefinition);
  } else {
    return false;
  }
  return true;
}

// generic_formal_part: "procedure" procedure_unit | "function" function_unit | "package" package_declaration
bool Parser::generic_formal_part() {
  // Parses the unit that the parameters belong to. "generic" is not among the choices, so generics
  // cannot follow one another directly.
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
    return false;
  }
  return true;
}

// generic_actual_part: "(" generic_association {"," generic_association} ")"
bool Parser::generic_actual_part() {
  if (!accept(kLeftParen)) return false;
  require(generic_association(), label::kGenericActualPart);
  while (accept(kComma)) require(generic_association(), label::kGenericActualPart);
  require(accept(kRightParen), label::kGenericActualPart);
  return true;
}

// generic_association: [generic_formal_parameter] expression
bool Parser::generic_association() {
  // Must run before the expression: it consumes "Name =>" when present and otherwise leaves the
  // position unchanged, so a positional actual is read whole by expression.
  generic_formal_parameter();
  return expression();
}

// generic_formal_parameter: (identifier | string_literal) "=>" (only when the next token is "=>")
bool Parser::generic_formal_parameter() {
  // The arrow is checked by looking ahead. Accepting the identifier first would eat the beginning
  // of an actual such as "X + 1", which has no parameter name.
  if (!lookahead_is_arrow()) return false;
  // With an arrow ahead, the token before it has to be a name or operator symbol; a number there
  // is reported instead of being tried as an expression.
  require(accept(kIdentifier) || accept(kStringLiteral), label::kGenericFormalParameter);
  require(accept(kArrow), label::kGenericFormalParameter);
  return true;
}

// representation_clause: "for" name_phrase "use" ("record" record_representation_clause | "at" simple_expression ";" | simple_expression ";")
bool Parser::representation_clause() {
  if (!accept(kFor)) return false;
  require(name_phrase(), label::kRepresentationClause);
  require(accept(kUse), label::kRepresentationClause);
  // The record form consumes its closing semicolon itself, unlike the two branches below.
  if (accept(kRecord)) {
    require(record_representation_clause(), label::kRepresentationClause);
  } else if (accept(kAt)) {
    require(simple_expression(), label::kRepresentationClause);
    require(accept(kSemicolon), label::kRepresentationClause);
  } else {
    // Covers the remaining forms, in which an expression directly follows "use". With no
    // expression, as in "for T use;", the clause is reported.
    require(simple_expression(), label::kRepresentationClause);
    require(accept(kSemicolon), label::kRepresentationClause);
  }
  return true;
}

// record_representation_clause: ["at" "mod" simple_expression ";"] {name_phrase "at" simple_expression "range" ranges ";"} "end" "record" ";" ("record" is already consumed)
bool Parser::record_representation_clause() {
  // An "at" directly after "record" can only begin the alignment clause, as a component clause
  // starts with its name. "at 4;" therefore fails for want of "mod".
  if (accept(kAt)) {
    require(accept(kMod), label::kRecordRepresentationClause);
    require(simple_expression(), label::kRecordRepresentationClause);
    require(accept(kSemicolon), label::kRecordRepresentationClause);
  }
  // Component clauses are optional and repeat while a name begins the next one; "end" stops the
  // loop.
  while (name_phrase()) {
    require(accept(kAt), label::kRecordRepresentationClause);
    require(simple_expression(), label::kRecordRepresentationClause);
    require(accept(kRange), label::kRecordRepresentationClause);
    require(ranges(), label::kRecordRepresentationClause);
    require(accept(kSemicolon), label::kRecordRepresentationClause);
  }
  // A missing "end" returns false, so the enclosing representation clause is the one reported,
  // whereas errors inside a component clause carry this method's label.
  if (!accept(kEnd)) return false;
  require(accept(kRecord), label::kRecordRepresentationClause);
  require(accept(kSemicolon), label::kRecordRepresentationClause);
  return true;
}

}  // namespace lodestar
