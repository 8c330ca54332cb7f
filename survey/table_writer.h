#pragma once
// The table format: one aligned row per file, then a totals row. The columns are sized to
// their widest cell, so the rows are kept (a few short cells each) until the end.

#include <array>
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

  /// A writer to OUT.
  explicit TableWriter(std::ostream& out) : out_(out) {}
  /// Takes whether the Halstead columns are shown.
  void begin(const SurveyOptions& options) override;
  /// The row's cells, each ended by a NUL.
  std::string render(const FileRecord& record) const override;
  /// Keeps the row's cells.
  void file(const FileRecord& record) override;
  /// Writes the heading, every row and the totals row, aligned.
  void end(const SurveyTotals& totals) override;

 private:
  void keep(const std::string& cells);
  void write_row(const std::string& cells);

  std::ostream& out_;
  bool halstead_columns_ = true;
  std::string rows_;  // every row's cells, each ended by a NUL
  std::array<std::size_t, kColumns> widths_{};
};

}  // namespace lodestar::survey
