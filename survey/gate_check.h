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

/// The unit gates of GATES that UNIT breaks, in gate order: each with a limit whose figure
/// the unit has (a unit that is not an executable body has no complexity) past the limit.
std::vector<GateBreak> broken_unit_gates(const UnitFigures& unit, const Gates& gates);

/// Checks the unit gates on each unit of RECORD (when it has units and its gates are
/// checked at all): each unit gets its breaks, and the file's list gets them after its own,
/// unit by unit, each naming its unit.
void mark_unit_gates(FileRecord& record, const Gates& gates);

}  // namespace lodestar::survey
