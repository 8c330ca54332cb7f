#pragma once
// The three name inventories: the names of the name table by kind, each with its
// reference count, ten names to a screen.

#include <array>
#include <span>

#include "analyzer/metrics/metric_store.h"
#include "analyzer/metrics/report_figures.h"
#include "common/report_output.h"

namespace lodestar {

/// Names shown on one screen of an inventory before it pauses.
inline constexpr int kNamesPerScreen = 10;

/// The kinds the unit-name inventory lists, in its order.
inline constexpr std::array<NameKind, 3> kUnitNameKinds = {NameKind::PACKAGE, NameKind::PROCEDURE,
                                                           NameKind::FUNCTION};
/// The kinds the data-name inventory lists, in its order.
inline constexpr std::array<NameKind, 3> kDataNameKinds = {NameKind::VARIABLE, NameKind::CONSTANT,
                                                           NameKind::GLOBAL};
/// The kinds the task-and-block inventory lists, in its order.
inline constexpr std::array<NameKind, 2> kTaskAndBlockKinds = {NameKind::TASK, NameKind::BLOCK};

/// Packages, procedures and functions of NAMES. A name too long for its dot-filled label
/// raises CONSTRAINT_ERROR when its line is reached.
void unit_name_report(ReportOutput& out, const NameFigures& names);
/// Variables, constants and global variables of NAMES, then the operand totals.
void data_name_report(ReportOutput& out, const NameFigures& names);
/// Tasks and blocks of NAMES.
void task_and_block_report(ReportOutput& out, const NameFigures& names);

}  // namespace lodestar
