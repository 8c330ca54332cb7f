#pragma once
// The three name inventories: the names of the name table by kind, each with its
// reference count, ten names to a screen.

#include "analyzer/metrics/metric_store.h"
#include "common/console.h"

namespace lodestar {

/// Names shown on one screen of an inventory before it pauses.
inline constexpr int kNamesPerScreen = 10;

/// Packages, procedures and functions.
void unit_name_report(Console& console, const MetricStore& store);
/// Variables, constants and global variables, then the operand totals.
void data_name_report(Console& console, const MetricStore& store);
/// Tasks and blocks.
void task_and_block_report(Console& console, const MetricStore& store);

}  // namespace lodestar
