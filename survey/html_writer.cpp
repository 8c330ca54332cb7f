#include "survey/html_writer.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "analyzer/metrics/halstead_report.h"
#include "analyzer/metrics/operator_report.h"
#include "analyzer/scanner/reserved_words.h"
#include "survey/json_document.h"
#include "survey_page.h"  // made at build time from survey/page/

namespace lodestar::survey {

namespace {

using nlohmann::json;

constexpr DisparityBand kBands[] = {DisparityBand::VERY_LARGE_POSITIVE, DisparityBand::SMALL_POSITIVE,
                                    DisparityBand::SMALL_NEGATIVE, DisparityBand::LARGE_NEGATIVE};

}  // namespace

json page_texts() {
  json texts = {{"disparity", json::object()}, {"operators", json::array()}, {"constructs", json::array()}};
  for (const DisparityBand band : kBands) {
    json lines = json::array();
    for (const std::string_view line : disparity_text(band)) lines.push_back(line);
    texts["disparity"][std::string(disparity_band_key(band))] = lines;
  }
  for (std::size_t k = 0; k < kConstructKinds; ++k) {
    const auto kind = static_cast<ConstructKind>(k);
    texts["constructs"].push_back({construct_key(kind), construct_label(kind)});
  }
  for (int code = kFirstOperator; code <= kLastOperator; ++code)
    texts["operators"].push_back({symbol_entry(code), operator_label(code)});
  return texts;
}

std::string generation_time(const char* source_date_epoch, std::time_t now) {
  std::time_t when = now;
  if (source_date_epoch != nullptr) {
    long long seconds = 0;
    const char* end = source_date_epoch + std::strlen(source_date_epoch);
    const auto [last, error] = std::from_chars(source_date_epoch, end, seconds);
    if (error == std::errc() && last == end && end != source_date_epoch) when = static_cast<std::time_t>(seconds);
  }
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return std::string(text, length);
}

void HtmlWriter::write_safe(const std::string& text) {
  buffer_.clear();
  append_script_safe(text, buffer_);
  out_ << buffer_;
}

void HtmlWriter::begin(const SurveyOptions& options) {
  const json info = {{"generated", generation_time(std::getenv("SOURCE_DATE_EPOCH"), std::time(nullptr))},
                     {"texts", page_texts()}};
  out_ << kSurveyPageParts[0];
  write_safe(json_text(info));
  out_ << kSurveyPageParts[1];
  write_safe(json_text(header_json(options)));
  out_ << kSurveyPageParts[2] << '[';
}

std::string HtmlWriter::render(const FileRecord&) const { return {}; }

void HtmlWriter::file(const FileRecord& record) {
  std::string packed;
  packer_.pack(file_json(record), packed);
  if (!first_) out_ << ",\n";
  first_ = false;
  write_safe(packed);
}

void HtmlWriter::end(const SurveyTotals& totals) {
  out_ << ']' << kSurveyPageParts[3];
  const json tables = {{"strings", packer_.strings()}, {"shapes", packer_.shapes()}, {"totals", totals_json(totals)}};
  write_safe(json_text(tables));
  out_ << kSurveyPageParts[4];
}

}  // namespace lodestar::survey
