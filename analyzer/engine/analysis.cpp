/*
 * Turns Ada source into an AnalysisResult: counts, derived figures and at most one failure. The
 * entry points take a stream, bytes or a path and then choose by revision. For Ada 83, the
 * Analysis class runs reader, scanner, token stream and parser over the source and fills the
 * result's store; for later revisions, the modern recogniser returns a tally that is converted.
 * Figures are derived last on both paths. A failure met in parsing or in deriving figures is
 * recorded in the result with its phase, so look at result.failure before using the figures.
 */
#include "analyzer/engine/analysis.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <utility>

#include "analyzer/engine/failure_text.h"
#include "analyzer/modern/modern_analysis.h"
#include "analyzer/parser/parser.h"
#include "analyzer/scanner/source_reader.h"
#include "analyzer/scanner/token_scanner.h"
#include "analyzer/scanner/token_stream.h"
#include "common/limits.h"

namespace lodestar {

namespace {

/// The parts of one analysis, each handed the references it needs.
class Analysis {
 public:
  /// An analysis of SOURCE (a stream, or bytes read in place) into RESULT.
  template <typename Source>
  Analysis(Source&& source, const AnalysisOptions& options, AnalysisResult& result)
      : options_(options),
        reader_(std::forward<Source>(source)),
        scanner_(reader_, options.revision),
        stream_(reader_, scanner_),
        result_(result) {
    // The store asks for the current line through this callback, which holds a pointer to this
    // object.
    result_.store.set_current_line([this] { return stream_.current_line_number(); });
  }
  // The result outlives this object, so the callback is removed before stream_ goes away; left in
  // place, it would point at a destroyed stream.
  ~Analysis() { result_.store.set_current_line(nullptr); }
  // A copy would share the store, and its destructor would remove the callback that the first
  // object still needs.
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;

  void run(std::string_view name) {
    // The phase and the parser are declared outside the try block because the handlers read both:
    // the phase tells which step threw, the parser which construct was left open.
    AnalysisPhase phase = AnalysisPhase::STARTING;
    Parser parser(stream_, result_.store, options_);
    try {
      MetricStore& store = result_.store;
      store.reset_counts();
      std::string sentinel(name);
      // The sentinel gets exactly kFileNameCapacity characters: a shorter name is padded with
      // blanks, a longer one is cut.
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
      // The line count is taken before file_units and raw_counts, which both use it.
      finish();
      if (result_.compilable) result_.units = parser.file_units(result_.lines);
      // The source is read as far as it will be: its block makes room for the figures.
      reader_.release();

      // The figures decide whether a report would fail while it prints.
      phase = AnalysisPhase::PRINTING;
      result_.figures = derive_figures(raw_counts(store, result_.lines, result_.comment_lines));
      // A figure that cannot be printed is returned here as a value, not thrown, and carries the
      // report it belongs to.
      if (const std::optional<PrintFailure>& failure = result_.figures.failure)
        fail(failure->kind, phase, failure->report, parser);
    } catch (const Failure& failure) {
      fail(failure.kind(), phase, Report::COMMENTS_AND_NESTING, parser);
    } catch (const std::bad_alloc&) {
      // bad_alloc derives from std::exception, so its handler has to come first to be recorded as
      // a storage error and not as a failure of no named kind.
      fail(FailureKind::STORAGE_ERROR, phase, Report::COMMENTS_AND_NESTING, parser);
    } catch (const std::exception&) {
      fail(std::nullopt, phase, Report::COMMENTS_AND_NESTING, parser);
    }
  }

 private:
  void finish() {
    result_.lines = stream_.current_line_number();
    result_.comment_lines = stream_.comment_line_count();
  }

  void fail(std::optional<FailureKind> kind, AnalysisPhase phase, Report report, const Parser& parser) {
    // A throw may have skipped the earlier call, so the counts are taken again at the point of
    // failure.
    finish();
    AnalysisFailure failure;
    failure.kind = kind;
    failure.line = result_.lines;
    if (kind == FailureKind::PARSER_ERROR) failure.construct = parser.incomplete_label();
    failure.phase = phase;
    failure.report = report;
    failure.text = failure_text(kind, failure.line, failure.construct);
    result_.failure = std::move(failure);
  }

  const AnalysisOptions& options_;
  // Members are built in the order declared, and the scanner uses the reader and the stream uses
  // both, so these three must stay in this order.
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
  failure.text = failure_text(kind, 0, {});
  result.failure = std::move(failure);
  return result;
}

}  // namespace

int AnalysisResult::reports_printed() const {
  if (!failure) return kReportCount;
  if (failure->phase != AnalysisPhase::PRINTING) return 0;
  // The failing report's number is returned as the count of reports before it, which relies on
  // Report being numbered from 0 in printing order.
  return static_cast<int>(failure->report);
}

namespace {

/// True when OPTIONS ask for a revision after Ada 83: the modern recogniser's.
bool modern_revision(const AnalysisOptions& options) { return options.revision != AdaRevision::ADA_83; }

/// The failure of a later revision's analysis that ended as TALLY does.
AnalysisFailure modern_failure(const modern::ModernTally& tally) {
  AnalysisFailure failure;
  failure.phase = AnalysisPhase::PARSING;
  // The tally must hold a failure; the caller tests for it first.
  failure.line = tally.failure->line;
  if (tally.outcome == modern::Outcome::TOO_DEEP) {
    failure.kind = FailureKind::STORAGE_ERROR;
  } else {
    failure.kind = FailureKind::PARSER_ERROR;  // a construct left incomplete, or a malformed token
    failure.construct = tally.failure->construct;
  }
  failure.text = failure_text(failure.kind, failure.line, failure.construct);
  return failure;
}

/// BYTES analysed by the modern recogniser as OPTIONS.revision, the figures derived with the
/// wide arithmetic.
AnalysisResult analyse_modern_bytes(std::string_view bytes, const AnalysisOptions& options) {
  AnalysisResult result;
  result.store.reset_counts();
  const auto start = std::chrono::steady_clock::now();
  modern::ModernTally tally = modern::analyse_modern(bytes, options.revision, options.per_unit);
  result.parse_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.compilable = tally.compilable;
  result.only_pragmas = tally.outcome == modern::Outcome::ONLY_PRAGMAS;
  result.lines = tally.lines;
  result.comment_lines = tally.comment_lines;
  result.units = std::move(tally.file_units);
  // After a parsing failure the result goes back with its times, lines and units, but with no
  // figures derived.
  if (tally.failure) {
    result.failure = modern_failure(tally);
    return result;
  }
  result.figures = derive_figures(raw_counts(tally), Arithmetic::WIDE);
  if (const std::optional<PrintFailure>& print = result.figures.failure) {
    AnalysisFailure failure;
    failure.kind = print->kind;
    failure.line = result.lines;
    failure.phase = AnalysisPhase::PRINTING;
    failure.report = print->report;
    failure.text = failure_text(failure.kind, failure.line, {});
    result.failure = std::move(failure);
  }
  return result;
}

template <typename Source>
AnalysisResult analyse_source(Source&& source, std::string_view name, const AnalysisOptions& options) {
  AnalysisResult result;
  {
    // The inner block ends the Analysis, and with it the store's callback, before the result is
    // returned.
    Analysis analysis(std::forward<Source>(source), options, result);
    analysis.run(name);
  }
  return result;
}

}  // namespace

AnalysisResult analyse(std::istream& source, std::string_view name, const AnalysisOptions& options) {
  if (modern_revision(options)) {
    // The modern recogniser works on one block of bytes, so the stream is read to its end first;
    // name is not used on this path.
    const std::string bytes{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    return analyse_modern_bytes(bytes, options);
  }
  return analyse_source(source, name, options);
}

AnalysisResult analyse_bytes(std::string_view bytes, std::string_view name, const AnalysisOptions& options) {
  if (modern_revision(options)) return analyse_modern_bytes(bytes, options);
  // The bytes are read in place, so they must stay valid until the call returns.
  return analyse_source(bytes, name, options);
}

AnalysisResult analyse_file(const std::string& path, const AnalysisOptions& options) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A missing file is tested first because the library may set error for it too, and it would then
  // be reported as a use error.
  if (status.type() == fs::file_type::not_found) return failed_to_open(FailureKind::NAME_ERROR);
  // Opening a directory as a stream can succeed on POSIX systems and fail only on reading, so it
  // is refused here.
  if (error || status.type() == fs::file_type::directory) return failed_to_open(FailureKind::USE_ERROR);
  std::ifstream source(path, std::ios::binary);
  if (!source.is_open()) return failed_to_open(FailureKind::USE_ERROR);
  return analyse(source, path, options);
}

}  // namespace lodestar
