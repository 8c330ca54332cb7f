#pragma once
// The table format: one aligned row per file, then a totals row. The columns are sized to
// their widest cell, so the rows are kept (a few short cells each) until the end. With
// --units, each file's units follow its row, indented by depth, in columns of their own
// (name, kind, a few figures, the unit gates broken), and the totals row is followed by the
// units by kind, their cyclomatic complexity and the ten most complex.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "survey/writer.h"

namespace lodestar::survey {

/// Writes the table.
class TableWriter : public Writer {
 public:
  /// Number of columns with the Halstead figures.
  static constexpr std::size_t kColumns = 14;
  /// Number of columns of a unit's line: name, kind, four figures, gates.
  static constexpr std::size_t kUnitColumns = 7;

  /// The widest cell of each column: the row's, then the units' but the gates.
  using Widths = std::array<std::uint32_t, kColumns + kUnitColumns - 1>;

  /// A writer to OUT.
  explicit TableWriter(std::ostream& out) : out_(out) {}
  /// Takes whether the Halstead columns are shown.
  void begin(const SurveyOptions& options) override;
  /// The widest cell of each column of the row (kColumns, then the units' columns but
  /// the last), each in 32 bits, then its cells.
  std::string render(const FileRecord& record) const override;
  /// The row's cells, each ended by a NUL; with --units, its units' cells after them and a
  /// row end (kRowEnd).
  std::string cells(const FileRecord& record) const;
  /// Keeps the row's cells and widens the columns to them.
  void file(const FileRecord& record) override;
  /// Writes the heading, every row and the totals row, aligned.
  void end(const SurveyTotals& totals) override;

 private:
  void keep(const Widths& widest);
  void write_row(std::string_view cells);
  void write_units(std::string_view cells);
  void write_unit_totals(const UnitTotals& totals);
  void flush_text(bool all);

  std::ostream& out_;
  bool halstead_columns_ = true;
  bool units_ = false;
  std::string rows_;  // every row's cells, each ended by a NUL (with --units, each row by kRowEnd)
  std::string text_;  // the lines made and not yet written
  std::array<std::size_t, kColumns> widths_{};
  std::array<std::size_t, kUnitColumns> unit_widths_{};
};

}  // namespace lodestar::survey
