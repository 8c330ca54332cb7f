#pragma once
// The survey's JSON document, piece by piece: the header (program, version, options), one
// object per file and the totals. Every string is valid UTF-8. A 32-bit real is held as its
// exact value and written by json_text with the fewest digits that read back to the same
// 32-bit value ("0.1", not "0.10000000149011612").

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "analyzer/metrics/halstead_report.h"
#include "analyzer/metrics/metric_store.h"
#include "survey/file_record.h"
#include "survey/survey_options.h"

namespace lodestar::survey {

/// The program's name, as the document and --version give it.
inline constexpr std::string_view kProgramName = "lodestar_survey";
/// The program's version.
inline constexpr std::string_view kProgramVersion = LODESTAR_VERSION;

/// The key of a decision construct in the document ("if", "loop", ...).
std::string_view construct_key(ConstructKind kind);
/// The key of a disparity band in the document ("small_positive", ...).
std::string_view disparity_band_key(DisparityBand band);

/// VALUE as a JSON number (its exact value, which json_text writes as a 32-bit real).
nlohmann::json json_float(float value);

/// VALUE as compact JSON text, object keys in sorted order. A number that is a 32-bit value
/// gets the shortest text that reads back to that 32-bit value; any other number the
/// shortest that reads back to its 64-bit value.
std::string json_text(const nlohmann::json& value);

/// {"program", "version", "options": {"paths", "extensions", "gates"}}.
nlohmann::json header_json(const SurveyOptions& options);

/// One file's object: path, outcome, message, failure, gates, compilable and one section per
/// report (null unless that report printed in full).
nlohmann::json file_json(const FileRecord& record);

/// The object file_json(RECORD) gives, as the text json_text would write for it, but written
/// straight from the row (much faster) and with every object's keys in the document's order
/// (path, outcome, message, failure, gates, compilable, then the report sections).
std::string file_json_text(const FileRecord& record);

/// The totals object.
nlohmann::json totals_json(const SurveyTotals& totals);

/// header_json(OPTIONS)["options"] as text, its keys in the document's order.
std::string options_json_text(const SurveyOptions& options);

/// totals_json(TOTALS) as text, its keys in the document's order.
std::string totals_json_text(const SurveyTotals& totals);

}  // namespace lodestar::survey
