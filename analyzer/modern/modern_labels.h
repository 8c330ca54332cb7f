/*
 * Supplies the fixed texts that name a construct when a parse by ModernParser fails. A label
 * passed to expect, require or since reaches report_incomplete, which keeps it for
 * incomplete_label() and copies it into the PARSER_ERROR notice. The using-directive makes the Ada
 * 83 labels reachable through this namespace too; in a qualified lookup, a constant declared here
 * hides one of the same name there.
 */
#pragma once
// The construct labels of the later revisions' constructs that Ada 83 does not have; the
// others come from the Ada 83 parser's table (analyzer/parser/construct_labels.h).

#include <string_view>

#include "analyzer/parser/construct_labels.h"

namespace lodestar::modern::label {

using namespace lodestar::label;

// Each view refers to a string literal, which lives as long as the program, so the parser can
// store the view itself in incomplete_label_ without copying the text.
inline constexpr std::string_view kCompilation = "Compilation";
inline constexpr std::string_view kPragma = "Pragma";
inline constexpr std::string_view kUseClause = "Use clause";
inline constexpr std::string_view kAspectSpecification = "Aspect specification";
inline constexpr std::string_view kOverridingIndicator = "Overriding indicator";
inline constexpr std::string_view kExpressionFunction = "Expression function";
inline constexpr std::string_view kAccessDefinition = "Access definition";
inline constexpr std::string_view kInterfaceList = "Interface list";
inline constexpr std::string_view kDerivedTypeDefinition = "Derived type definition";
inline constexpr std::string_view kProtectedDeclaration = "Protected declaration";
inline constexpr std::string_view kEntryBody = "Entry body";
inline constexpr std::string_view kExtendedReturn = "Extended return statement";
inline constexpr std::string_view kRequeueStatement = "Requeue statement";
inline constexpr std::string_view kRaiseStatement = "Raise statement";
inline constexpr std::string_view kParallelBlock = "Parallel block";
inline constexpr std::string_view kIfExpression = "If expression";
inline constexpr std::string_view kCaseExpression = "Case expression";
inline constexpr std::string_view kQuantifiedExpression = "Quantified expression";
inline constexpr std::string_view kDeclareExpression = "Declare expression";
inline constexpr std::string_view kRaiseExpression = "Raise expression";
inline constexpr std::string_view kMembershipChoice = "Membership choice";
inline constexpr std::string_view kContainerAggregate = "Container aggregate";
inline constexpr std::string_view kDeltaAggregate = "Delta aggregate";
// The notice shows the text, not the constant's name: a failure with this label reads "Iterated
// component association".
inline constexpr std::string_view kIteratedAssociation = "Iterated component association";
inline constexpr std::string_view kIteratorSpecification = "Iterator specification";
inline constexpr std::string_view kTargetName = "Target name";
inline constexpr std::string_view kFormalPackage = "Formal package";
// Names a lexical element rather than a grammar construct.
inline constexpr std::string_view kMalformedToken = "Token";

}  // namespace lodestar::modern::label
