#pragma once
// The second report: how often each operator and each decision construct was used, and
// the two operator totals.

#include "analyzer/metrics/metric_store.h"
#include "common/console.h"

namespace lodestar {

/// Prints the operator rows (codes 61..80), the construct rows and the totals on one
/// screen, leaving out zero counts, and pauses.
void operator_report(Console& console, const MetricStore& store);

}  // namespace lodestar
