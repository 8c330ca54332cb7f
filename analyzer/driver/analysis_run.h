#pragma once
// One run of lodestar_gauge: the file name, the analysis of that file, the six reports,
// and the one message a failure ends the run with.

#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/engine/analysis.h"
#include "common/console.h"

namespace lodestar {

/// Everything one run needs: the console, the source and report files, and the analysis of
/// the source. Files are named relative to the working directory.
class AnalysisRun {
 public:
  /// A run reading the keyboard from INPUT and writing the screen to SCREEN.
  AnalysisRun(std::istream& input, std::ostream& screen);
  /// The whole program for COMMAND_TAIL (" x.ada /S"); 0 after the reports, 1 after a
  /// failure message or when the screen could not be written.
  int run(std::string_view command_tail);

 private:
  AnalysisResult analyze_file(const FileName& file, const AnalysisOptions& options);
  void create_report_file(const FileName& file);
  void show_analysis(const FileName& file, const AnalysisResult& result);
  void print_reports(const AnalysisResult& result);
  bool close_report_file();
  void end_with_failure(std::optional<FailureKind> kind);
  void close_files();

  Console console_;
  std::ifstream source_file_;
  std::ofstream report_file_;
  int line_ = 0;  // CURRENT_LINE_NUMBER for a failure message: 0 until the analysis has run
};

/// The whole program in-process: ARGUMENTS are those after the program name.
int run_lodestar_gauge(const std::vector<std::string>& arguments, std::istream& input, std::ostream& screen);

}  // namespace lodestar
