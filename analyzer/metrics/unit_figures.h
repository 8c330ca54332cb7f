#pragma once
// The figures of each program unit of a file: its kind, name and span, and the line,
// syntax, complexity and Halstead figures of its own text (nested units excluded). Every
// token and every line of a file belongs to exactly one unit or to the part outside all
// units (context clauses, pragmas between units), so a file's figures are the sums of its
// parts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lodestar {

/// The kinds of program unit, in the order their table lists them.
enum class UnitKind {
  PACKAGE,              ///< a package declaration (generic or not)
  PACKAGE_BODY,         ///< a package body
  PROCEDURE,            ///< a procedure declaration (generic, abstract or null included)
  PROCEDURE_BODY,       ///< a procedure body
  FUNCTION,             ///< a function declaration (generic or abstract included)
  FUNCTION_BODY,        ///< a function body
  EXPRESSION_FUNCTION,  ///< an expression function
  TASK_TYPE,            ///< a task type declaration
  TASK,                 ///< a single task declaration
  TASK_BODY,            ///< a task body
  PROTECTED_TYPE,       ///< a protected type declaration
  PROTECTED,            ///< a single protected object declaration
  PROTECTED_BODY,       ///< a protected body
  ENTRY_BODY,           ///< an entry body of a protected body
  INSTANTIATION,        ///< a generic instantiation (package, procedure or function)
};

/// One row of the unit kind table.
struct UnitKindEntry {
  UnitKind kind;           ///< the kind
  std::string_view key;    ///< its name in the JSON document and the CSV ("procedure_body")
  std::string_view label;  ///< its name in the table and the page ("procedure body")
  bool executable;         ///< a body whose statements have a cyclomatic complexity
};

/// The unit kinds, indexed by UnitKind.
inline constexpr std::array<UnitKindEntry, 15> kUnitKinds = {{
    {UnitKind::PACKAGE, "package", "package", false},
    {UnitKind::PACKAGE_BODY, "package_body", "package body", true},
    {UnitKind::PROCEDURE, "procedure", "procedure", false},
    {UnitKind::PROCEDURE_BODY, "procedure_body", "procedure body", true},
    {UnitKind::FUNCTION, "function", "function", false},
    {UnitKind::FUNCTION_BODY, "function_body", "function body", true},
    {UnitKind::EXPRESSION_FUNCTION, "expression_function", "expression function", true},
    {UnitKind::TASK_TYPE, "task_type", "task type", false},
    {UnitKind::TASK, "task", "task", false},
    {UnitKind::TASK_BODY, "task_body", "task body", true},
    {UnitKind::PROTECTED_TYPE, "protected_type", "protected type", false},
    {UnitKind::PROTECTED, "protected", "protected object", false},
    {UnitKind::PROTECTED_BODY, "protected_body", "protected body", false},
    {UnitKind::ENTRY_BODY, "entry_body", "entry body", true},
    {UnitKind::INSTANTIATION, "instantiation", "instantiation", false},
}};

/// The table entry of KIND.
constexpr const UnitKindEntry& unit_kind_entry(UnitKind kind) { return kUnitKinds[static_cast<std::size_t>(kind)]; }

/// The lines of a unit's own text (a line holding tokens of several units belongs to the
/// unit whose token comes first on it; a line without a token, to the innermost unit whose
/// span holds it, or else to the part outside all units). ALL = CODE + COMMENT + BLANK -
/// CODE_AND_COMMENT, a line with a comment without content being blank.
struct UnitLines {
  std::int64_t all = 0;               ///< every line
  std::int64_t code = 0;              ///< lines with at least one token
  std::int64_t comment = 0;           ///< lines with a comment with content (as the file's comment count)
  std::int64_t blank = 0;             ///< lines with neither token nor comment
  std::int64_t code_and_comment = 0;  ///< code lines that also hold a comment
};

/// The cyclomatic complexity of an executable body, in two parts and their sum.
struct UnitComplexity {
  std::int64_t statement = 0;      ///< 1 + each if, elsif, case alternative past the first, while, for, exit when, ...
  std::int64_t short_circuit = 0;  ///< each `and then` and `or else`
  std::int64_t cyclomatic = 0;     ///< statement + short_circuit
};

/// Halstead's measures over a unit's own tokens, by the file report's rules, in double
/// precision.
struct UnitHalstead {
  std::int64_t distinct_operators = 0;    ///< n1
  std::int64_t distinct_operands = 0;     ///< n2
  std::int64_t operator_occurrences = 0;  ///< N1
  std::int64_t operand_occurrences = 0;   ///< N2
  std::int64_t vocabulary = 0;            ///< n = n1 + n2
  std::int64_t length = 0;                ///< N = N1 + N2
  double volume = 0;                      ///< V = N log2 n
  double difficulty = 0;                  ///< D = (n1 / 2) (N2 / n2)
  double effort = 0;                      ///< E = D V
};

/// One program unit.
struct UnitFigures {
  UnitKind kind = UnitKind::PACKAGE;  ///< what it is
  std::string name;                   ///< expanded name ("Outer.Inner.Step"), unique in the file: an overloaded name gets "@LINE"
  bool generic = false;               ///< a generic declaration
  bool separate = false;              ///< a subunit (`separate (Parent)`)
  std::int64_t first_line = 0;        ///< line of its first token
  std::int64_t last_line = 0;         ///< line of its last token
  std::optional<std::size_t> parent;  ///< index of the enclosing unit in FileUnits::units; empty at library level
  std::int64_t depth = 0;             ///< 0 at library level, parent's depth + 1 inside
  UnitLines lines;                    ///< its own lines
  std::int64_t statements = 0;        ///< statements of its own text
  std::int64_t declarations = 0;      ///< declarations of its own text
  std::int64_t parameters = 0;        ///< parameters, for a subprogram or entry (0 otherwise)
  std::int64_t max_decision_nesting = 0;  ///< deepest nesting of if, case, loop, while and for in its own text
  std::int64_t max_loop_nesting = 0;      ///< deepest nesting of loops in its own text
  std::optional<UnitComplexity> complexity;  ///< for an executable body only
  UnitHalstead halstead;              ///< over its own tokens
};

/// The part of a file outside all units.
struct OutsideUnits {
  UnitLines lines;                        ///< its lines
  std::int64_t operator_occurrences = 0;  ///< operator occurrences outside all units
  std::int64_t operand_occurrences = 0;   ///< operand occurrences outside all units
};

/// The units of one file, in the order they begin (a parent before its children).
struct FileUnits {
  std::vector<UnitFigures> units;  ///< every unit, nested ones included
  OutsideUnits outside;            ///< what belongs to no unit
};

}  // namespace lodestar
