#pragma once
// The gates a row breaks, checked on the figures its reports show.

#include <vector>

#include "survey/file_record.h"
#include "survey/gate.h"

namespace lodestar::survey {

/// The gates RECORD breaks, in gate order: each gate with a limit in GATES whose figure
/// (its column's) was printed and lies past the limit. A file whose outcome is neither ok
/// nor a failure has figures of nothing (not compilable) or none to speak of (no
/// compilation unit): its gates are not checked.
std::vector<GateBreak> broken_gates(const FileRecord& record, const Gates& gates);

}  // namespace lodestar::survey
