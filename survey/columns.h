#pragma once
// The one list of the survey's columns: the table's, the CSV's and the page's, each column
// with its names in every format and how its figure is taken from a row. The CSV shows
// every column, in list order, then one per operator and construct (vocabulary.h); the page
// and the table show those with a label or heading (the table its outcome last, after the
// figures).

#include <array>
#include <optional>
#include <string_view>

#include "survey/file_record.h"

namespace lodestar::survey {

/// What a column holds.
enum class ColumnKind {
  TEXT,   ///< words: the path, the outcome, the message, the gates
  WHOLE,  ///< a whole number
  REAL,   ///< a 32-bit real
};

/// The columns, in list order.
enum class ColumnId {
  PATH, OUTCOME, MESSAGE, GATES,
  LINES, COMMENT_LINES, COMMENT_PERCENT, NESTING, DECISIONS, OPERATORS,
  VOCABULARY, LENGTH, VOLUME, DIFFICULTY, EFFORT, DISPARITY,
};

/// One column.
struct Column {
  std::string_view key;      ///< the page's name of it, as its address takes it (#sort=nesting)
  std::string_view csv;      ///< the CSV header's name ("max_nesting")
  std::string_view heading;  ///< the table's heading ("nest"); empty when the table has no such column
  std::string_view label;    ///< the page's heading ("Max nesting"); empty when the page has no such column
  std::string_view title;    ///< the page's longer title; empty when the label says it all
  ColumnKind kind;           ///< what it holds
  int page_decimals;         ///< the page's digits after the point, for a real
  bool halstead;             ///< one of Halstead's figures (--no-halstead leaves it out of the table)
  /// The row's figure, empty when its report was not printed; null for a TEXT column.
  std::optional<double> (*figure)(const FileRecord& record);
};

/// Number of columns.
inline constexpr std::size_t kColumnCount = 16;

/// The columns, in ColumnId order.
extern const std::array<Column, kColumnCount> kColumns;

/// The column ID.
inline const Column& column(ColumnId id) { return kColumns[static_cast<std::size_t>(id)]; }

/// The column whose key is KEY, or null.
const Column* column_by_key(std::string_view key);

/// One figure of a unit: its names and how it is taken from the unit. The unit CSV shows
/// the path, the unit's name and kind, then every one of these in list order, then the
/// unit's gates; the table those with a heading.
struct UnitColumn {
  std::string_view key;      ///< the CSV header's name, and a unit gate's figure ("cyclomatic")
  std::string_view heading;  ///< the table's heading ("cc"); empty when the table has no such column
  ColumnKind kind;           ///< WHOLE, or REAL for V, D and E (64-bit)
  /// The unit's figure; empty when it has none (the complexity of a unit that is not an executable body).
  std::optional<double> (*figure)(const UnitFigures& unit);
};

/// Number of unit columns.
inline constexpr std::size_t kUnitColumnCount = 24;

/// The unit columns, in list order.
extern const std::array<UnitColumn, kUnitColumnCount> kUnitColumns;

/// The unit column whose key is KEY, or null.
const UnitColumn* unit_column_by_key(std::string_view key);

/// The decision constructs of NESTING, all five kinds together.
int decision_constructs(const NestingFigures& nesting);

}  // namespace lodestar::survey
