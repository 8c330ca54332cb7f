#pragma once
// Texts the table and the CSV rows share: figures and the gates a file broke.

#include <array>
#include <optional>
#include <string>

#include "survey/file_record.h"

namespace lodestar::survey {

/// The shortest text that reads back to VALUE as a 32-bit real ("1166.4", "0.094").
std::string float_text(float value);
/// The shortest text that reads back to VALUE ("1000", "20.5").
std::string double_text(double value);
/// VALUE with one decimal, rounded as the reports round it ("1166.4").
std::string report_real_text(float value);
/// One broken gate: its name, the file's figure (V and E as float_text), and the limit
/// ("max_nesting 7 > 5", "max_volume 1166.3987 > 1000").
std::string gate_text(const GateBreak& gate);
/// Every gate RECORD broke, joined by "; " (empty when none).
std::string gates_text(const FileRecord& record);
/// The decision constructs of NESTING, all five kinds together.
int decision_constructs(const NestingFigures& nesting);

/// The figures the table and the CSV show for a file, in their column order; each empty
/// when its report was not printed.
struct RowFigures {
  /// Lines, comment lines, comment percentage, deepest nesting, decision constructs,
  /// operator occurrences, Halstead's n and N.
  std::array<std::optional<int>, 8> whole;
  /// Halstead's V, D, E and the disparity.
  std::array<std::optional<float>, 4> reals;
};

/// The row figures of RECORD.
RowFigures row_figures(const FileRecord& record);

}  // namespace lodestar::survey
