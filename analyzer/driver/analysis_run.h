#pragma once
// One run of lodestar_gauge: the file name, the analysis of that file, the six reports,
// and the one message a failure ends the run with.

#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/metrics/metric_store.h"
#include "analyzer/parser/parser.h"
#include "analyzer/scanner/source_reader.h"
#include "analyzer/scanner/token_scanner.h"
#include "analyzer/scanner/token_stream.h"
#include "common/console.h"

namespace lodestar {

/// Everything one run needs: console, source and report files, reader, scanner, stream,
/// store and parser. Files are named relative to the working directory.
class AnalysisRun {
 public:
  /// A run reading the keyboard from INPUT and writing the screen to SCREEN.
  AnalysisRun(std::istream& input, std::ostream& screen);
  /// The whole program for COMMAND_TAIL (" x.ada /S"); 0 after the reports, 1 after a
  /// failure message.
  int run(std::string_view command_tail);

 private:
  void analyze_file(const FileName& file);
  void create_report_file(const FileName& file);
  void print_reports();
  void close_files();

  Console console_;
  std::ifstream source_file_;
  std::ofstream report_file_;
  SourceReader reader_;
  TokenScanner scanner_;
  TokenStream stream_;
  MetricStore store_;
  Parser parser_;
};

/// The whole program in-process: ARGUMENTS are those after the program name.
int run_lodestar_gauge(const std::vector<std::string>& arguments, std::istream& input, std::ostream& screen);

}  // namespace lodestar
