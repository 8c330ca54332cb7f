#pragma once
// What one survey run is asked to do: the paths, the file-name endings, the output format
// and file, the number of workers and the gates.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/analysis_options.h"

namespace lodestar::survey {

/// The output formats, each written by one writer; formats.h has their registry.
enum class Format { TABLE, CSV, JSON, HTML };


/// The file-name endings taken when --ext is not given.
inline constexpr std::array<std::string_view, 4> kDefaultExtensions = {".ada", ".adb", ".ads", ".a"};

/// The gates: four on a file's figures, three on each unit's; a limit that is not set is
/// not checked.
struct Gates {
  std::optional<int> max_nesting;             ///< deepest nesting level allowed
  std::optional<double> min_comment_percent;  ///< smallest comment percentage allowed
  std::optional<double> max_volume;           ///< largest Halstead volume V allowed
  std::optional<double> max_effort;           ///< largest Halstead effort E allowed
  std::optional<int> max_cyclomatic{};        ///< largest cyclomatic complexity of a unit allowed
  std::optional<int> max_unit_lines{};        ///< most code lines of a unit allowed
  std::optional<int> max_parameters{};        ///< most parameters of a subprogram or entry allowed

  /// True when a gate on the units' figures is set.
  bool on_units() const { return max_cyclomatic || max_unit_lines || max_parameters; }
};

/// The options of one run.
struct SurveyOptions {
  std::vector<std::string> paths;        ///< the PATH arguments, then the --files-from entries
  AdaRevision revision = AdaRevision::ADA_2022;  ///< --ada: the revision every file is read as
  std::vector<std::string> extensions{kDefaultExtensions.begin(), kDefaultExtensions.end()};  ///< lower-case, each with its '.'
  Format format = Format::TABLE;         ///< what the output is written as
  std::optional<std::string> output;     ///< --output FILE; standard output when empty
  int jobs = 1;                          ///< analyses run at once
  Gates gates;                           ///< the CI gates
  bool quiet = false;                    ///< no progress line and no notes
  bool halstead_columns = true;          ///< the table shows the Halstead columns
  bool units = false;                    ///< measure each program unit too (--units, or a unit gate)
};

}  // namespace lodestar::survey
