#include "analyzer/metrics/comment_report.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "analyzer/metrics/report_format.h"
#include "common/failure.h"
#include "common/numbers.h"

namespace lodestar {

namespace {

/// One assessment text, chosen by the comment percentage; the bands are tried in order and
/// the first whose lower bound the percentage reaches is taken.
struct Assessment {
  int lower_bound;
  std::vector<std::string_view> lines;
};

const std::array<Assessment, 4> kAssessments = {{
    {85,
     {"There is an  extremely high percentage of comments to the total",
      "number of lines in the file. With this high number of contents,",
      "there is possibility of obscuring the code in the comments."}},
    {50,
     {"There is a fairly high percentage of comments to total number",
      "of lines in the file.  This could help the reader get a good",
      "understanding of the program, but could run the risk of",
      "obscuring the code in the comments."}},
    {20,
     {"There is a reasonable number of comments to the total number of",
      "lines in the file. This could help a reader get a good",
      "understanding of the program."}},
    {0,
     {"There is a low percentage of comments to the total number of",
      "lines in the file.  Unless utilization of Ada's extensive",
      "variable identification has been applied, there may be too",
      "few comments for adequate reader comprehension."}},
}};

/// Percentages below every band (negative ones) share the text of the highest band.
std::size_t assessment_index(int percentage) {
  for (std::size_t k = 0; k < kAssessments.size(); ++k)
    if (percentage >= kAssessments[k].lower_bound) return k;
  return 0;
}

constexpr std::array<std::string_view, 3> kDisclaimer = {
    "It must be clearly understood that this assessment of comment",
    "lines to lines of code is not a hard and  fast rule, but a",
    "suggestion that may enhance the understanding of the code. ",
};

/// Nesting-screen labels of the five decision constructs, in counter order.
constexpr std::array<std::string_view, kConstructKinds> kConstructLabels = {
    "IF construct", "LOOP construct", "WHILE construct", "FOR construct", "CASE construct",
};

void comment_screen(Console& console, int lines, int comment_lines) {
  const int percentage = comment_percentage(comment_lines, lines);
  console.put_line("      Comment count data");
  console.put_line(kReportRule);
  console.new_line();
  labelled_line(console, "Total number of lines parsed", lines);
  labelled_line(console, "Total number of comment lines parsed", comment_lines);
  put_labelled(console, "Percentage of comments in the file", percentage);
  console.new_lines(3);
  for (std::string_view line : kAssessments[assessment_index(percentage)].lines) console.put_line(line);
  console.new_line();
  for (std::string_view line : kDisclaimer) console.put_line(line);
  console.new_line();
  console.pause();
}

void nesting_screen(Console& console, const MetricStore& store) {
  console.put_line("                    Nesting level data ");
  console.put_line(kReportRule);
  console.new_line();
  console.put_line("DECISION TYPE                                  UTILIZED");
  console.put_line(kReportRule);
  for (int k = 0; k < kConstructKinds; ++k) {
    const int count = store.construct_count(static_cast<ConstructKind>(k));
    if (count != 0) labelled_line(console, kConstructLabels[k], count);
  }
  console.new_line();
  labelled_line(console, "Maximum nesting level", store.max_nesting_level());
  put_labelled(console, "Initial occurence line number", store.max_nesting_line());
  console.new_lines(2);
  for (int depth = 1; depth <= store.max_nesting_level(); ++depth) {
    console.put("Total nesting ");
    console.put_integer(depth, 2);
    console.put(" deep occured");
    console.put_integer(store.peak_count(depth), 3);
    console.put_line(" times.");
  }
  console.pause();
}

}  // namespace

CommentBand comment_band(int percentage) { return static_cast<CommentBand>(assessment_index(percentage)); }

int comment_percentage(int comment_lines, int lines) {
  if (lines == 0) raise_failure(FailureKind::NUMERIC_ERROR, "comment percentage of no lines");
  const double value = static_cast<double>(comment_lines) / lines * 100.0 + 0.5;
  const double rounded = std::round(value);  // halves away from zero
  if (rounded > kInt16Max || rounded < kInt16Min)
    raise_failure(FailureKind::CONSTRAINT_ERROR, "comment percentage out of range");
  return static_cast<int>(rounded);
}

void comment_and_nesting_report(Console& console, const MetricStore& store, int lines, int comment_lines) {
  comment_screen(console, lines, comment_lines);
  nesting_screen(console, store);
}

}  // namespace lodestar
