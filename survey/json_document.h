#pragma once
// The survey's document, described once: one function per part (the header, a file, the
// totals) makes the calls of the part on a sink (document_sink.h). The JSON format streams
// them as text (JsonTextSink), the page and the tests take them as a tree of nlohmann values
// (JsonTreeSink, through header_json, file_json and totals_json). Every string is valid
// UTF-8; a 32-bit real is given as one (real32), so each sink writes it with the fewest
// digits that read back to that 32-bit value ("0.1", not "0.10000000149011612").
//
//   {"program", "version", "options", "files": [file, ...], "totals"}

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "survey/document_sink.h"
#include "survey/json_text_sink.h"
#include "survey/file_record.h"
#include "survey/survey_options.h"
#include "survey/survey_totals.h"

namespace lodestar::survey {

/// The program's name, as the document and --version give it.
inline constexpr std::string_view kProgramName = "lodestar_survey";
/// The program's version.
inline constexpr std::string_view kProgramVersion = LODESTAR_VERSION;

/// Opens the document: its object, the header's members ("program", "version", "options":
/// {"paths", "extensions", "gates"}) and the "files" array.
void begin_document(DocumentSink& out, const SurveyOptions& options);
/// The same, made straight into JSON text.
void begin_document(JsonTextSink& out, const SurveyOptions& options);

/// The header's members, into the open document object.
void write_header(DocumentSink& out, const SurveyOptions& options);
/// The same, made straight into JSON text.
void write_header(JsonTextSink& out, const SurveyOptions& options);

/// One file's object: path, outcome, message, failure, gates, compilable and one section per
/// report (null unless that report printed in full).
void write_file(DocumentSink& out, const FileRecord& record);
/// The same, made straight into JSON text.
void write_file(JsonTextSink& out, const FileRecord& record);

/// The totals object.
void write_totals(DocumentSink& out, const SurveyTotals& totals);
/// The same, made straight into JSON text.
void write_totals(JsonTextSink& out, const SurveyTotals& totals);

/// Closes the document: the "files" array, then "totals" and the document object.
void end_document(DocumentSink& out, const SurveyTotals& totals);
/// The same, made straight into JSON text.
void end_document(JsonTextSink& out, const SurveyTotals& totals);

/// {"program", "version", "options"} as a tree.
nlohmann::json header_json(const SurveyOptions& options);

/// write_file(RECORD) as a tree.
nlohmann::json file_json(const FileRecord& record);

/// write_totals(TOTALS) as a tree.
nlohmann::json totals_json(const SurveyTotals& totals);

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

}  // namespace lodestar::survey
