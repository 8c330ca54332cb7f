#pragma once
// The three name inventories: the names of the name table by kind, each with its
// reference count, ten names to a screen.

#include <array>
#include <span>

#include "analyzer/metrics/metric_store.h"
#include "common/console.h"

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

/// "Total number of operands used": NAME_COUNT - 1.
inline int operands_used(const MetricStore& store) { return store.name_count() - 1; }

/// Raises the failure that listing the names of KINDS would raise (a name too long for the
/// dot-filled label), printing nothing.
void check_inventory(const MetricStore& store, std::span<const NameKind> kinds);

/// Packages, procedures and functions.
void unit_name_report(Console& console, const MetricStore& store);
/// Variables, constants and global variables, then the operand totals.
void data_name_report(Console& console, const MetricStore& store);
/// Tasks and blocks.
void task_and_block_report(Console& console, const MetricStore& store);

}  // namespace lodestar
