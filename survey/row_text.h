#pragma once
// Texts the table and the CSV rows share: figures, the outcome and the gates a file broke.

#include <string>
#include <vector>

#include "survey/columns.h"
#include "survey/file_record.h"

namespace lodestar::survey {

/// The shortest text that reads back to VALUE as a 32-bit real ("1166.4", "0.094").
std::string float_text(float value);
/// The shortest text that reads back to VALUE ("1000", "20.5").
std::string double_text(double value);
/// VALUE with one decimal, rounded as the reports round it ("1166.4").
std::string report_real_text(float value);
/// One broken gate: its name, the file's figure (V and E as float_text), the comparison and
/// the limit ("max_nesting 7 > 5", "max_volume 1166.3987 > 1000"), after the unit that broke
/// it, for a unit gate in its file's list ("unit Outer.Step: max_cyclomatic 12 > 10").
std::string gate_text(const GateBreak& gate);
/// Every gate RECORD broke, joined by "; " (empty when none).
std::string gates_text(const FileRecord& record);
/// Every gate of GATE_BREAKS, joined by "; " (empty when none).
std::string gates_text(const std::vector<GateBreak>& gate_breaks);
/// What the file's outcome says: its message ("ok", a failure's message), after the
/// outcome's own words when the message is a notice of its own ("not compilable: ...").
std::string outcome_text(const FileRecord& record);
/// The table's and the page's outcome: outcome_text, then the gates broken, joined by "; ".
std::string outcome_cell(const FileRecord& record);

}  // namespace lodestar::survey
