#pragma once
// The kind each declaration of the later revisions enters the name table with: the nearest
// of the Ada 83 kinds. One constant table, read by the recogniser and shown in the manual.

#include <array>
#include <string_view>

#include "analyzer/metrics/metric_store.h"

namespace lodestar::modern {

/// The declarations the later revisions add (or widen), one row each of the table.
enum class NewDeclaration {
  PROTECTED_UNIT,        ///< protected type, single protected object, protected body
  PROTECTED_ENTRY,       ///< an entry of a protected unit, or its entry body
  EXPRESSION_FUNCTION,   ///< function F ... is (expression);
  NULL_PROCEDURE,        ///< procedure P ... is null;
  INTERFACE_TYPE,        ///< type T is interface ...; a tagged type or type extension
  FORMAL_PACKAGE,        ///< with package P is new G (<>);
  EXTENDED_RETURN_OBJECT,///< return R : T do ... end return;
  ITERATOR_PARAMETER,    ///< for E of C loop, for all E of C => ..., [for E of C => ...]
  DECLARE_EXPRESSION_ITEM, ///< an object of (declare X : constant T := ...; begin ...)
  CHILD_UNIT_PARENT,     ///< Parent in package Parent.Child or procedure Parent.Child
};

/// One row: the declaration, as the manual names it, and its kind.
struct DeclarationKindRow {
  NewDeclaration declaration;  ///< the declaration
  std::string_view text;       ///< how the manual names it
  NameKind kind;               ///< the kind its name is entered with
};

/// The table, one row per declaration, in NewDeclaration order.
inline constexpr std::array<DeclarationKindRow, 10> kDeclarationKinds = {{
    {NewDeclaration::PROTECTED_UNIT, "protected type, protected object or protected body", NameKind::TASK},
    {NewDeclaration::PROTECTED_ENTRY, "entry of a protected unit, entry body", NameKind::VARIABLE},
    {NewDeclaration::EXPRESSION_FUNCTION, "expression function", NameKind::FUNCTION},
    {NewDeclaration::NULL_PROCEDURE, "null procedure", NameKind::PROCEDURE},
    {NewDeclaration::INTERFACE_TYPE, "interface, tagged or extension type", NameKind::VARIABLE},
    {NewDeclaration::FORMAL_PACKAGE, "formal package", NameKind::PACKAGE},
    {NewDeclaration::EXTENDED_RETURN_OBJECT, "extended return object", NameKind::VARIABLE},
    {NewDeclaration::ITERATOR_PARAMETER, "parameter of for ... of, of a quantified expression or an iterated association", NameKind::VARIABLE},
    {NewDeclaration::DECLARE_EXPRESSION_ITEM, "object of a declare expression", NameKind::VARIABLE},
    {NewDeclaration::CHILD_UNIT_PARENT, "parent unit named in a child unit's name", NameKind::PACKAGE},
}};

/// The kind DECLARATION's name enters the table with.
constexpr NameKind kind_of(NewDeclaration declaration) {
  return kDeclarationKinds[static_cast<std::size_t>(declaration)].kind;
}

}  // namespace lodestar::modern
