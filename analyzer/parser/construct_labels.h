/*
 * Supplies the wording that parser routines pass to require beside the result of the piece they
 * need next. In the declaration routines the label belongs to the routine making the check, not to
 * the missing piece: a routine whose opening token is absent returns false, and its caller reports
 * that under its own label. Each constant is a view of a string literal, so it stays valid for the
 * whole run, and being inline it can be included in many source files without clashing
 * definitions.
 */
#pragma once
// The construct labels of the failure message "Incomplete <label> at line number".
// They are the system's own texts, kept exactly as users have always seen them
// (including "Component asociation").

#include <string_view>

namespace lodestar::label {

// Expressions, names, aggregates, ranges and constraints.
inline constexpr std::string_view kRelationTail = "Relation tail";
inline constexpr std::string_view kSimpleExpression = "Simple expression";
inline constexpr std::string_view kSimpleExpressionTail = "Simple expression tail";
inline constexpr std::string_view kTerm = "Term";
inline constexpr std::string_view kFactor = "Factor";
inline constexpr std::string_view kPrimary = "Primary";
inline constexpr std::string_view kNameTail = "Name tail";
inline constexpr std::string_view kLeftParenNameTail = "Left paren name tail";
inline constexpr std::string_view kFormalParameter = "Formal parameter";
inline constexpr std::string_view kAttributeDesignator = "Attribute designator";
inline constexpr std::string_view kAggregate = "Aggregate";
inline constexpr std::string_view kComponentAssociation = "Component asociation";
inline constexpr std::string_view kChoice = "Choice";
inline constexpr std::string_view kAllocator = "Allocator";
inline constexpr std::string_view kRanges = "Ranges";
// identifier_tail ignores the result of constraint(), so leaving out a constraint there is not a
// failure.
inline constexpr std::string_view kConstraint = "Constraint";
inline constexpr std::string_view kFloatingOrFixedPointConstraint = "Floating or fixed point constraint";
inline constexpr std::string_view kIndexConstraint = "Index constraint";

// Declarations and types.
inline constexpr std::string_view kBasicDeclarativeItem = "Basic declarative item";
// declarative_part reads basic items until none matches, then later ones. A "use" clause can occur
// in both loops, so the same mistake gets this label or the basic one depending on which loop
// reached it.
inline constexpr std::string_view kLaterDeclarativeItem = "Later declarative item";
// Reported when the opening keyword is consumed but the routine for the rest returns false. For
// "type ;" type_declaration finds no identifier, so the message names the basic declaration, not
// the type declaration.
inline constexpr std::string_view kBasicDeclaration = "Basic declaration";
inline constexpr std::string_view kIdentifierDeclaration = "Identifier declaration";
// Needs a comma first: "A, : INTEGER" fails here, whereas a missing first identifier only makes
// identifier_list return false.
inline constexpr std::string_view kIdentifierList = "Identifier list";
inline constexpr std::string_view kIdentifierDeclarationTail = "Identifier declaration tail";
inline constexpr std::string_view kExceptionTail = "Exception tail";
inline constexpr std::string_view kConstantTerm = "Constant term";
// Covers only what follows "renames" or ":=". A missing final semicolon makes identifier_tail
// return false, so the caller reports it as an identifier declaration tail or a constant term.
inline constexpr std::string_view kIdentifierTail = "Identifier tail";
inline constexpr std::string_view kTypeDeclaration = "Type declaration";
inline constexpr std::string_view kSubtypeDeclaration = "Subtype declaration";
inline constexpr std::string_view kDiscriminantPart = "Discriminant part";
inline constexpr std::string_view kDiscriminantSpecification = "Discriminant specification";
inline constexpr std::string_view kTypeDefinition = "Type definition";
inline constexpr std::string_view kEnumerationTypeDefinition = "Enumeration type definition";
inline constexpr std::string_view kIntegerTypeDefinition = "Integer type definition";
// Applies once "(" is consumed. Without it array_definition returns false and the label depends on
// the caller: type definition, constant term or identifier declaration tail.
inline constexpr std::string_view kArrayDefinition = "Array definition";
// component_list returns true even when it reads nothing, so "record end record" passes and a
// component it cannot start to read shows up here as a missing "end".
inline constexpr std::string_view kRecordTypeDefinition = "Record type definition";
inline constexpr std::string_view kComponentDeclaration = "Component declaration";
// At least one "when" branch is required, then "end case ;". A record's "case" uses this label,
// not the case statement's.
inline constexpr std::string_view kVariantPart = "Variant part";
inline constexpr std::string_view kVariant = "Variant";

// Statements and exception handlers.
inline constexpr std::string_view kLabel = "Label";
inline constexpr std::string_view kSimpleStatement = "Simple statement";
inline constexpr std::string_view kAssignmentOrProcedureCall = "Assignment or procedure call";
inline constexpr std::string_view kExitStatement = "Exit statement";
inline constexpr std::string_view kGotoStatement = "Goto statement";
inline constexpr std::string_view kDelayStatement = "Delay statement";
inline constexpr std::string_view kAbortStatement = "Abort statement";
inline constexpr std::string_view kCompoundStatement = "Compound statement";
inline constexpr std::string_view kIfStatement = "If statement";
inline constexpr std::string_view kCaseStatement = "Case statement";
inline constexpr std::string_view kCaseStatementAlternative = "Case statement alternative";
inline constexpr std::string_view kLoopStatement = "Loop statement";
inline constexpr std::string_view kIterationScheme = "Iteration scheme";
inline constexpr std::string_view kLoopParameterSpecification = "Loop parameter specification";
inline constexpr std::string_view kBlockStatement = "Block statement";
inline constexpr std::string_view kExceptionHandler = "Exception handler";
inline constexpr std::string_view kAcceptStatement = "Accept statement";
inline constexpr std::string_view kSelectStatement = "Select statement";
inline constexpr std::string_view kSelectStatementTail = "Select statement tail";
inline constexpr std::string_view kSelectAlternative = "Select alternative";
inline constexpr std::string_view kSelectEntryCall = "Select entry call";

// Program units, tasks, generics and representation clauses.
inline constexpr std::string_view kContextClause = "Context clause";
inline constexpr std::string_view kWithOrUseClause = "With or use clause";
inline constexpr std::string_view kLibraryUnit = "Library unit";
inline constexpr std::string_view kSubunit = "Subunit";
inline constexpr std::string_view kProperBody = "Proper body";
// basic_declaration consumes "procedure" and sets the pending name kind before calling
// procedure_unit; a false result is reported as a basic declaration.
inline constexpr std::string_view kProcedureUnit = "Procedure unit";
inline constexpr std::string_view kFunctionUnit = "Function unit";
inline constexpr std::string_view kFormalPart = "Formal part";
inline constexpr std::string_view kParameterSpecification = "Parameter specification";
inline constexpr std::string_view kSubprogramBody = "Subprogram body";
inline constexpr std::string_view kPackageDeclaration = "Package declaration";
inline constexpr std::string_view kPackageTailEnd = "Package tail end";
inline constexpr std::string_view kTaskDeclaration = "Task declaration";
inline constexpr std::string_view kEntryDeclaration = "Entry declaration";
inline constexpr std::string_view kGenericParameterDeclaration = "Generic parameter declaration";
inline constexpr std::string_view kGenericTypeDefinition = "Generic type definition";
inline constexpr std::string_view kGenericFormalPart = "Generic formal part";
inline constexpr std::string_view kGenericActualPart = "Generic actual part";
inline constexpr std::string_view kGenericFormalParameter = "Generic formal parameter";
// basic_declarative_item tries this clause as an option, so a false result just moves on to "use".
inline constexpr std::string_view kRepresentationClause = "Representation clause";
inline constexpr std::string_view kRecordRepresentationClause = "Record representation clause";

}  // namespace lodestar::label
