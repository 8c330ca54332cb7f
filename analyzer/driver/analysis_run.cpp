#include "analyzer/driver/analysis_run.h"

#include <cmath>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>

#include "analyzer/driver/banner.h"
#include "analyzer/driver/command_line.h"
#include "analyzer/driver/failure_message.h"
#include "analyzer/engine/failure_text.h"
#include "analyzer/metrics/comment_report.h"
#include "analyzer/metrics/halstead_report.h"
#include "analyzer/metrics/name_inventory_report.h"
#include "analyzer/metrics/operator_report.h"
#include "analyzer/parser/parser.h"
#include "common/failure.h"

namespace lodestar {

namespace {

constexpr std::string_view kParsingNotice = "Parsing ";
constexpr int kElapsedWidth = 5;

/// True when the file PATH names exists and is the same file as SOURCE (also through a
/// link: same device and inode).
bool same_file(const std::string& path, const std::string& source) {
  std::error_code error;
  return std::filesystem::equivalent(path, source, error) && !error;
}

/// Raises FAILURE as the part of the analysis it happened in raised it.
[[noreturn]] void raise_again(const AnalysisFailure& failure) {
  if (!failure.kind) throw std::runtime_error("failure of no named kind");
  raise_failure(*failure.kind, "analysis");
}

}  // namespace

AnalysisRun::AnalysisRun(std::istream& input, std::ostream& screen) : console_(input, screen) {}

int AnalysisRun::run(std::string_view command_tail) {
  int status = 1;
  try {
    console_.clear_screen();
    const Options options = read_options(command_tail);
    console_.set_report_echo(false);
    show_analyzer_banner(console_);
    console_.set_report_echo(options.report);
    const FileName file = console_.get_file_name(options.name, options.last);
    const AnalysisResult result = analyze_file(file, options.analysis);
    show_analysis(file, result);
    console_.new_line();
    print_reports(result);
    // The report file is complete once it is closed: a write that fails there, or failed
    // before and went unseen, is a device failure.
    if (!close_report_file()) raise_failure(FailureKind::DEVICE_ERROR, "the report file could not be written");
    status = 0;
  } catch (const ScreenLost&) {
    // Nothing more can be shown; the program says so on standard error.
  } catch (const Failure& failure) {
    end_with_failure(failure.kind());
  } catch (const std::bad_alloc&) {
    end_with_failure(FailureKind::STORAGE_ERROR);
  } catch (const std::exception&) {
    end_with_failure(std::nullopt);
  }
  close_files();
  return console_.screen().fail() ? 1 : status;
}

// The failures in the order they happened: a report file that could no longer be written
// had failed first, whatever failure was raised afterwards; one that fails to take the
// message (or to be closed) fails after it. A report file that has failed takes no more
// copies, so the device error's message goes to the screen only.
void AnalysisRun::end_with_failure(std::optional<FailureKind> kind) {
  const bool report_lost = report_file_.is_open() && report_file_.fail();
  if (report_lost) {
    console_.set_report_file(nullptr);
    kind = FailureKind::DEVICE_ERROR;
  }
  if (kind) {
    put_failure_message(console_, *kind, line_);
  } else {
    put_unknown_failure_message(console_);
  }
  if (!close_report_file() && !report_lost) put_failure_message(console_, FailureKind::DEVICE_ERROR, line_);
}

// A1 and A2 open the source and the report file; the analysis does the rest, from the name
// table to the operator totals, and closes nothing.
AnalysisResult AnalysisRun::analyze_file(const FileName& file, const AnalysisOptions& options) {
  // The reader takes the source in blocks of its own, straight from the file: the file
  // needs no buffer.
  source_file_.rdbuf()->pubsetbuf(nullptr, 0);
  source_file_.open(file.typed, std::ios::binary);
  if (!source_file_.is_open()) raise_failure(FailureKind::NAME_ERROR, "cannot open " + file.typed);
  if (console_.report_echo()) create_report_file(file);
  AnalysisResult result = analyse(source_file_, file.name, options);
  line_ = static_cast<int>(result.lines);
  source_file_.close();
  return result;
}

// What the analysis shows before the reports, up to its failure if it failed: the "Parsing"
// notice once the first tokens are read, then the syntax failure's notice, or the parse
// time and a pause, or the notice of a file that holds no compilation unit and a pause.
void AnalysisRun::show_analysis(const FileName& file, const AnalysisResult& result) {
  const auto fail_in = [&result](AnalysisPhase phase) {
    if (result.failure && result.failure->phase == phase) raise_again(*result.failure);
  };
  fail_in(AnalysisPhase::STARTING);
  console_.screen_put(kParsingNotice);
  console_.screen_put(file.name);
  console_.screen_put("  ");
  if (result.failure && result.failure->phase == AnalysisPhase::PARSING &&
      result.failure->kind == FailureKind::PARSER_ERROR) {
    console_.screen_put(incomplete_notice(result.failure->construct));
  }
  fail_in(AnalysisPhase::PARSING);
  if (result.compilable) {
    console_.put_integer(static_cast<int>(std::lround(result.parse_seconds)), kElapsedWidth);
    console_.new_line();
    console_.pause();
  } else {
    console_.screen_put(kNotCompilableNotice);
    console_.pause();
  }
  fail_in(AnalysisPhase::TOTALLING);
}

// The report file is created next to the source; a name that denotes the source itself
// is refused, so the source is never overwritten.
void AnalysisRun::create_report_file(const FileName& file) {
  const std::string name = report_file_name(file);
  if (same_file(name, file.typed)) raise_failure(FailureKind::USE_ERROR, "report file " + name + " is the source");
  report_file_.open(name, std::ios::binary | std::ios::trunc);
  if (!report_file_.is_open()) raise_failure(FailureKind::USE_ERROR, "cannot create " + name);
  console_.set_report_file(&report_file_);
}

// The reports print from the result's figures. A report that fails while printing raises
// its failure where it meets it: an inventory at the name too long for its label, the
// comment and Halstead reports before they print anything, as their figures are missing.
void AnalysisRun::print_reports(const AnalysisResult& result) {
  const ReportFigures& figures = result.figures;
  const auto need = [&result](bool present) {
    if (!present) raise_again(result.failure ? *result.failure : AnalysisFailure{});
  };
  need(figures.comments && figures.nesting && figures.operators && figures.names);
  comment_and_nesting_report(console_, *figures.comments, *figures.nesting);
  operator_report(console_, *figures.operators);
  unit_name_report(console_, *figures.names);
  data_name_report(console_, *figures.names);
  task_and_block_report(console_, *figures.names);
  need(figures.halstead.has_value());
  halstead_report(console_, *figures.halstead);
}

// Closes the report file, if one is open; false when some of it could not be written.
bool AnalysisRun::close_report_file() {
  if (!report_file_.is_open()) return true;
  console_.set_report_file(nullptr);
  report_file_.close();
  return !report_file_.fail();
}

// Every ending, normal or not, leaves the report file as complete as it could be written,
// and closed.
void AnalysisRun::close_files() {
  console_.screen().flush();
  if (report_file_.is_open()) {
    console_.set_report_file(nullptr);
    report_file_.close();
  }
  if (source_file_.is_open()) source_file_.close();
}

int run_lodestar_gauge(const std::vector<std::string>& arguments, std::istream& input, std::ostream& screen) {
  AnalysisRun run(input, screen);
  return run.run(command_tail(arguments));
}

}  // namespace lodestar
