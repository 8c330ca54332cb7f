#pragma once
// The survey's JSON document, piece by piece: the header (program, version, options), one
// object per file and the totals. Every string is valid UTF-8; every 32-bit real is written
// with the shortest text that reads back to the same 32-bit value.

#include <nlohmann/json.hpp>

#include <string_view>

#include "survey/file_record.h"
#include "survey/survey_options.h"

namespace lodestar::survey {

/// The program's name, as the document and --version give it.
inline constexpr std::string_view kProgramName = "lodestar_survey";
/// The program's version.
inline constexpr std::string_view kProgramVersion = LODESTAR_VERSION;

/// A JSON number that is written as the shortest text reading back to VALUE as a 32-bit real.
nlohmann::json json_float(float value);

/// {"program", "version", "options": {"paths", "extensions", "gates"}}.
nlohmann::json header_json(const SurveyOptions& options);

/// One file's object: path, outcome, message, failure, gates, compilable and one section per
/// report (null unless that report printed in full).
nlohmann::json file_json(const FileRecord& record);

/// The totals object.
nlohmann::json totals_json(const SurveyTotals& totals);

}  // namespace lodestar::survey
