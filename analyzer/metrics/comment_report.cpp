/*
 * Prints two screens from figures that are already worked out: first the comment counts with an
 * assessment chosen by band, then the decision constructs and nesting depths. Nothing is counted
 * here; the code only selects texts, skips unused constructs and lays out lines. Both screens
 * write to the same output, and each ends with a pause, so the first is held before the second
 * starts.
 */
#include "analyzer/metrics/comment_report.h"

#include <array>
#include <string_view>
#include <vector>

#include "analyzer/metrics/report_format.h"

namespace lodestar {

namespace {

/// The lines of one assessment.
struct Assessment {
  // A vector because the assessments differ in length: some have three lines, others four.
  std::vector<std::string_view> lines;
};

/// The assessment texts, indexed by CommentBand.
const std::array<Assessment, 4> kAssessments = {{
    {{"There is an  extremely high percentage of comments to the total",
      "number of lines in the file. With this high number of contents,",
      "there is possibility of obscuring the code in the comments."}},
    {{"There is a fairly high percentage of comments to total number",
      "of lines in the file.  This could help the reader get a good",
      "understanding of the program, but could run the risk of",
      "obscuring the code in the comments."}},
    {{"There is a reasonable number of comments to the total number of",
      "lines in the file. This could help a reader get a good",
      "understanding of the program."}},
    {{"There is a low percentage of comments to the total number of",
      "lines in the file.  Unless utilization of Ada's extensive",
      "variable identification has been applied, there may be too",
      "few comments for adequate reader comprehension."}},
}};

constexpr std::array<std::string_view, 3> kDisclaimer = {
    "It must be clearly understood that this assessment of comment",
    "lines to lines of code is not a hard and  fast rule, but a",
    "suggestion that may enhance the understanding of the code. ",
};

/// Nesting-screen labels of the five decision constructs, in counter order.
constexpr std::array<std::string_view, kConstructKinds> kConstructLabels = {
    "IF construct", "LOOP construct", "WHILE construct", "FOR construct", "CASE construct",
};

/// The peaks at DEPTH (1-based); 0 past the depths counted.
std::int64_t peak_at(const NestingFigures& nesting, std::int64_t depth) {
  // Depth 1 reads peaks[0]. Depth 0 would wrap to a huge unsigned index, fail the size test and
  // give 0.
  const auto k = static_cast<std::size_t>(depth - 1);
  return k < nesting.peaks.size() ? nesting.peaks[k] : 0;
}

void comment_screen(ReportOutput& console, const CommentFigures& comments) {
  console.put_line("      Comment count data");
  console.put_line(kReportRule);
  console.new_line();
  labelled_line(console, "Total number of lines parsed", comments.lines);
  labelled_line(console, "Total number of comment lines parsed", comments.comment_lines);
  put_labelled(console, "Percentage of comments in the file", comments.percent);
  console.new_lines(3);
  // The band is used as an unchecked index, so the order of kAssessments must match the
  // enumerators of CommentBand, and a new band needs its own entry at the same position.
  for (std::string_view line : kAssessments[static_cast<std::size_t>(comments.band)].lines) console.put_line(line);
  console.new_line();
  for (std::string_view line : kDisclaimer) console.put_line(line);
  console.new_line();
  console.pause();
}

void nesting_screen(ReportOutput& console, const NestingFigures& nesting) {
  console.put_line("                    Nesting level data ");
  console.put_line(kReportRule);
  console.new_line();
  console.put_line("DECISION TYPE                                  UTILIZED");
  console.put_line(kReportRule);
  // Labels and counters are paired by position, so reordering one without the other would print
  // counts under the wrong construct. A construct that never occurs gets no line; if only the
  // first and last counters are nonzero, just the IF and CASE lines appear.
  for (std::size_t k = 0; k < kConstructLabels.size(); ++k) {
    if (nesting.constructs[k] != 0) labelled_line(console, kConstructLabels[k], nesting.constructs[k]);
  }
  console.new_line();
  labelled_line(console, "Maximum nesting level", nesting.max_level);
  put_labelled(console, "Initial occurence line number", nesting.max_level_line);
  console.new_lines(2);
  // Runs up to the deepest level, not to the size of peaks. With max_level 3 and two stored peaks,
  // the third line still prints, with a count of 0; with max_level 0 no line prints.
  for (std::int64_t depth = 1; depth <= nesting.max_level; ++depth) {
    console.put("Total nesting ");
    console.put_integer(static_cast<int>(depth), 2);
    console.put(" deep occured");
    console.put_integer(static_cast<int>(peak_at(nesting, depth)), 3);
    console.put_line(" times.");
  }
  console.pause();
}

}  // namespace

// The order of the two calls is the order of the screens the user sees.
void comment_and_nesting_report(ReportOutput& out, const CommentFigures& comments, const NestingFigures& nesting) {
  comment_screen(out, comments);
  nesting_screen(out, nesting);
}

}  // namespace lodestar
