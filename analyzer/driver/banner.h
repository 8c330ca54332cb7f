#pragma once
// The analyzer's banner, shown on the screen once at the start of a run.

#include "common/console.h"

namespace lodestar {

/// Writes the 22 banner lines (before the report copy is on, so the screen only).
void show_analyzer_banner(Console& console);

}  // namespace lodestar
