#include "analyzer/driver/analysis_run.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <new>

#include "analyzer/driver/banner.h"
#include "analyzer/driver/command_line.h"
#include "analyzer/driver/failure_message.h"
#include "analyzer/metrics/comment_report.h"
#include "analyzer/metrics/halstead_report.h"
#include "analyzer/metrics/name_inventory_report.h"
#include "analyzer/metrics/operator_report.h"
#include "common/failure.h"

namespace lodestar {

namespace {

constexpr std::string_view kParsingNotice = "Parsing ";
constexpr std::string_view kNotCompilableNotice = "Attempting to parse a non_compilable program";
constexpr int kElapsedWidth = 5;

/// True when the file PATH names exists and is the same file as SOURCE (also through a
/// link: same device and inode).
bool same_file(const std::string& path, const std::string& source) {
  std::error_code error;
  return std::filesystem::equivalent(path, source, error) && !error;
}

}  // namespace

AnalysisRun::AnalysisRun(std::istream& input, std::ostream& screen)
    : console_(input, screen),
      reader_(source_file_),
      scanner_(reader_),
      stream_(reader_, scanner_),
      store_([this] { return stream_.current_line_number(); }),
      parser_(stream_, store_, console_) {}

int AnalysisRun::run(std::string_view command_tail) {
  int status = 0;
  try {
    console_.clear_screen();
    const Options options = read_options(command_tail);
    console_.set_report_echo(false);
    show_analyzer_banner(console_);
    console_.set_report_echo(options.report);
    const FileName file = console_.get_file_name(options.name, options.last);
    store_.reset_counts();
    analyze_file(file);
    console_.new_line();
    print_reports();
  } catch (const Failure& failure) {
    put_failure_message(console_, failure.kind(), stream_.current_line_number());
    status = 1;
  } catch (const std::bad_alloc&) {
    put_failure_message(console_, FailureKind::STORAGE_ERROR, stream_.current_line_number());
    status = 1;
  } catch (const std::exception&) {
    put_unknown_failure_message(console_);
    status = 1;
  }
  close_files();
  return status;
}

// A1 to A9: open, report file, name table, token stream, parse with its time, totals.
void AnalysisRun::analyze_file(const FileName& file) {
  source_file_.open(file.typed, std::ios::binary);
  if (!source_file_.is_open()) raise_failure(FailureKind::NAME_ERROR, "cannot open " + file.typed);
  if (console_.report_echo()) create_report_file(file);

  std::string sentinel = file.name;
  sentinel.resize(kFileNameCapacity, ' ');
  store_.start_name_table(sentinel);
  stream_.start();

  console_.screen_put(kParsingNotice);
  console_.screen_put(file.name);
  console_.screen_put("  ");
  const auto start = std::chrono::steady_clock::now();
  if (parser_.parse_compilation()) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    console_.put_integer(static_cast<int>(std::lround(elapsed.count())), kElapsedWidth);
    console_.new_line();
    console_.pause();
    store_.count_operator_totals();
  } else {
    console_.screen_put(kNotCompilableNotice);
    console_.pause();
  }
  source_file_.close();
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

void AnalysisRun::print_reports() {
  const int lines = stream_.current_line_number();
  comment_and_nesting_report(console_, store_, lines, stream_.comment_line_count());
  operator_report(console_, store_);
  unit_name_report(console_, store_);
  data_name_report(console_, store_);
  task_and_block_report(console_, store_);
  halstead_report(console_, store_, lines);
}

// Every ending, normal or not, leaves the report file complete and closed.
void AnalysisRun::close_files() {
  console_.screen().flush();
  if (report_file_.is_open()) {
    report_file_.flush();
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
