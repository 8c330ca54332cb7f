#pragma once
// Test helper: rows with hand-made units, as the engine would hand them over, made into
// rows by make_record so that the units and their gates go the way the survey's go.

#include <optional>
#include <string>
#include <utility>

#include "analyzer/engine/analysis.h"
#include "survey/file_record.h"

namespace lodestar::survey::testing {

/// A unit named NAME of KIND at DEPTH under PARENT, over lines FIRST to LAST with CODE code
/// lines and PARAMETERS parameters; CYCLOMATIC, when given, makes it an executable body
/// (statement complexity CYCLOMATIC - 1, short-circuit 1).
inline UnitFigures unit(std::string name, UnitKind kind, std::int64_t depth, std::optional<std::size_t> parent,
                        std::int64_t first, std::int64_t last, std::int64_t code, std::int64_t parameters,
                        std::optional<std::int64_t> cyclomatic) {
  UnitFigures u;
  u.name = std::move(name);
  u.kind = kind;
  u.depth = depth;
  u.parent = parent;
  u.first_line = first;
  u.last_line = last;
  u.lines = {last - first + 1, code, 1, last - first - code, 0};
  u.statements = code / 2;
  u.declarations = 1;
  u.parameters = parameters;
  u.max_decision_nesting = 1;
  u.max_loop_nesting = 0;
  if (cyclomatic) u.complexity = UnitComplexity{*cyclomatic - 1, 1, *cyclomatic};
  u.halstead = {4, 3, 10, 6, 7, 16, 44.91767875292167, 4.0, 179.67071501168667};
  return u;
}

/// The units of a small package body: Outer, its procedure Outer.Step (cyclomatic 12, two
/// parameters) holding the function Outer.Step.Inner (3, one), and the task type Outer.T.
inline FileUnits outer_units() {
  FileUnits units;
  units.units = {
      unit("Outer", UnitKind::PACKAGE_BODY, 0, std::nullopt, 1, 40, 30, 0, 1),
      unit("Outer.Step", UnitKind::PROCEDURE_BODY, 1, 0, 3, 25, 18, 2, 12),
      unit("Outer.Step.Inner", UnitKind::FUNCTION_BODY, 2, 1, 5, 10, 5, 1, 3),
      unit("Outer.T", UnitKind::TASK_TYPE, 1, 0, 27, 30, 3, 0, std::nullopt),
  };
  return units;
}

/// The source the rows with units are made from: a small procedure every report prints.
inline constexpr std::string_view kUnitsSource = "procedure P is\nbegin\n  if X > 1 then\n    X := 2;\n  end if;\nend P;\n";

/// The row of PATH, the INDEX-th, analysed from kUnitsSource with UNITS as its unit figures
/// (none when empty) and --units asked, under GATES.
inline FileRecord row_with_units(std::size_t index, std::string path, std::optional<FileUnits> units,
                                 const Gates& gates = {}) {
  AnalysisResult result = analyse_bytes(kUnitsSource);
  result.units = std::move(units);
  return make_record(index, std::move(path), result, gates, true);
}

}  // namespace lodestar::survey::testing
