#include "analyzer/engine/analysis.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <new>
#include <utility>

#include "analyzer/metrics/comment_report.h"
#include "analyzer/metrics/name_inventory_report.h"
#include "analyzer/parser/parser.h"
#include "analyzer/scanner/source_reader.h"
#include "analyzer/scanner/token_scanner.h"
#include "analyzer/scanner/token_stream.h"
#include "common/console.h"

namespace lodestar {

namespace {

/// Raises what printing REPORT would raise, printing nothing; keeps the figures it computes.
void check_report(Report report, AnalysisResult& result) {
  switch (report) {
    case Report::COMMENTS_AND_NESTING:
      result.comment_percentage = comment_percentage(result.comment_lines, result.lines);
      return;
    case Report::OPERATORS:
      return;
    case Report::UNIT_NAMES:
      check_inventory(result.store, kUnitNameKinds);
      return;
    case Report::DATA_NAMES:
      check_inventory(result.store, kDataNameKinds);
      return;
    case Report::TASKS_AND_BLOCKS:
      check_inventory(result.store, kTaskAndBlockKinds);
      return;
    case Report::HALSTEAD:
      result.halstead = halstead_values(result.store, result.lines);
      return;
  }
}

/// The parts of one analysis, each handed the references it needs.
class Analysis {
 public:
  /// An analysis of SOURCE (a stream, or bytes read in place) into RESULT.
  template <typename Source>
  Analysis(Source&& source, AnalysisResult& result)
      : reader_(std::forward<Source>(source)), scanner_(reader_), stream_(reader_, scanner_), result_(result) {
    result_.store.set_current_line([this] { return stream_.current_line_number(); });
  }
  ~Analysis() { result_.store.set_current_line(nullptr); }
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;

  void run(std::string_view name) {
    AnalysisPhase phase = AnalysisPhase::STARTING;
    Report report = Report::COMMENTS_AND_NESTING;
    Parser parser(stream_, result_.store);
    try {
      MetricStore& store = result_.store;
      store.reset_counts();
      std::string sentinel(name);
      sentinel.resize(kFileNameCapacity, ' ');
      store.start_name_table(sentinel);
      stream_.start();

      phase = AnalysisPhase::PARSING;
      const auto start = std::chrono::steady_clock::now();
      result_.compilable = parser.parse_compilation();
      result_.parse_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (result_.compilable) {
        phase = AnalysisPhase::TOTALLING;
        store.count_operator_totals();
      }
      finish();

      phase = AnalysisPhase::PRINTING;
      for (int k = 0; k < kReportCount; ++k) {
        report = static_cast<Report>(k);
        check_report(report, result_);
      }
    } catch (const Failure& failure) {
      fail(failure.kind(), phase, report, parser);
    } catch (const std::bad_alloc&) {
      fail(FailureKind::STORAGE_ERROR, phase, report, parser);
    } catch (const std::exception&) {
      fail(std::nullopt, phase, report, parser);
    }
  }

 private:
  void finish() {
    result_.lines = stream_.current_line_number();
    result_.comment_lines = stream_.comment_line_count();
  }

  void fail(std::optional<FailureKind> kind, AnalysisPhase phase, Report report, const Parser& parser) {
    finish();
    AnalysisFailure failure;
    failure.kind = kind;
    failure.line = result_.lines;
    if (kind == FailureKind::PARSER_ERROR) failure.construct = parser.incomplete_label();
    failure.phase = phase;
    failure.report = report;
    result_.failure = failure;
  }

  SourceReader reader_;
  TokenScanner scanner_;
  TokenStream stream_;
  AnalysisResult& result_;
};

AnalysisResult failed_to_open(FailureKind kind) {
  AnalysisResult result;
  result.store.reset_counts();
  AnalysisFailure failure;
  failure.kind = kind;
  result.failure = failure;
  return result;
}

}  // namespace

int AnalysisResult::reports_printed() const {
  if (!failure) return kReportCount;
  if (failure->phase != AnalysisPhase::PRINTING) return 0;
  return static_cast<int>(failure->report);
}

namespace {

template <typename Source>
AnalysisResult analyse_source(Source&& source, std::string_view name) {
  AnalysisResult result;
  {
    Analysis analysis(std::forward<Source>(source), result);
    analysis.run(name);
  }
  return result;
}

}  // namespace

AnalysisResult analyse(std::istream& source, std::string_view name) { return analyse_source(source, name); }

AnalysisResult analyse_bytes(std::string_view bytes, std::string_view name) { return analyse_source(bytes, name); }

AnalysisResult analyse_file(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return failed_to_open(FailureKind::NAME_ERROR);
  if (error || status.type() == fs::file_type::directory) return failed_to_open(FailureKind::USE_ERROR);
  std::ifstream source(path, std::ios::binary);
  if (!source.is_open()) return failed_to_open(FailureKind::USE_ERROR);
  return analyse(source, path);
}

}  // namespace lodestar
