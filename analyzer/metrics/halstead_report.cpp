/*
 * Prints the Halstead measures and then a fixed explanation picked by the disparity band. Figures
 * and band arrive already computed, so nothing is calculated or judged here. The explanations sit
 * in one table, built on first use, which both the report and disparity_text index by the band's
 * numeric value. A flag beside each text tells the report whether to end the last line before the
 * closing pause.
 */
#include "analyzer/metrics/halstead_report.h"

#include <array>
#include <string_view>
#include <vector>

#include "analyzer/metrics/report_format.h"

namespace lodestar {

namespace {

/// One paragraph of an interpretation; an empty line stands for a blank line.
using Text = std::vector<std::string_view>;

/// The six reasons a disparity is negative; ITEM4_SECOND is the second line of item 4,
/// which differs by a trailing blank between the two negative bands. The last line is
/// left open: the pause (or the end of the report file) follows it.
Text negative_reasons(std::string_view item4_second) {
  // These views own no characters and end up in a table that outlives the call, so item4_second
  // must refer to text that lasts as long, such as a literal.
  return {"  1 - CANCELLING OF OPERATORS ",
          "      The occurence of an inverse cancels the effect of a ",
          "      previous operator.",
          "",
          "  2 - AMBIGUOUS OPERANDS ",
          "      Same operand represents two or more variables.",
          "",
          "  3 - SYNONYMOUS OPERANDS ",
          "      Two or more operands represent the same variable.",
          "",
          "  4 - COMMON SUBEXPRESSION ",
          item4_second,
          "",
          "  5 - UNNECESSARY REPLACEMENTS ",
          "      A subexpression is assigned to a temporary ",
          "      variable which is used only once. ",
          "",
          "  6 - UNFACTORED EXPRESSIONS ",
          "      Repetitions of operators/operands among unfactored terms."};
}

Text with_prefix(Text head, const Text& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

/// The interpretation texts, indexed by DisparityBand, and whether their last line ends.
struct Interpretation {
  Text lines;
  bool last_line_ended;
};

// The rows must follow the numeric values of DisparityBand; swapping two would print the wrong
// explanation without any error. The static is built once, so references and spans into it stay
// valid after the call.
const std::array<Interpretation, 4>& interpretations() {
  static const std::array<Interpretation, 4> texts = {{
      {{"A very large positive disparity. Reasons:",
        "",
        "  1 - POSSIBILITY OF OPERANDS DECLARED BUT NOT USED.",
        "      There my be variables which were declared but never",
        "      referenced in the program",
        "",
        "  2 - USE OF GLOBAL VARIABLES.",
        "      A large number of the variables referenced were declared",
        "      in the package instantiations by the WITH statements."},
       true},
      {{"A small positive disparity.  Reasons: ",
        "",
        "  1 - SOME OF THE OPERANDS DECLARED WERE NOT USED ",
        "      There my be variables which were declared ",
        "      but never referenced in the program",
        "",
        "  2 - SOME USE OF GLOBAL VARIABLES. ",
        "      A large number of the variables referenced",
        "      were declared in the package instantiations",
        "      by the WITH statements."},
       true},
      {with_prefix({"A small negative disparity, indicating a well polished program.",
                    "However there may exist any of the following: ", ""},
                   negative_reasons("      Same subexpression occurs more than once. ")),
       false},
      {with_prefix({"A large negative disparity.  Six reasons possibly why: ", ""},
                   negative_reasons("      Same subexpression occurs more than once.")),
       false},
  }};
  return texts;
}

void print_interpretation(ReportOutput& console, const Interpretation& text) {
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const std::string_view line = text.lines[i];
    const bool last = i + 1 == text.lines.size();
    // Tested first, so an empty entry ends a line even in last place; the flag acts only on a last
    // line with text.
    if (line.empty())
      console.new_line();
    else if (last && !text.last_line_ended)
      console.put(line);
    else
      console.put_line(line);
  }
}

}  // namespace

// The caller gets the lines without the flag, so it cannot tell that a negative text leaves its
// last line open. The index is not checked.
std::span<const std::string_view> disparity_text(DisparityBand band) { return interpretations()[static_cast<int>(band)].lines; }

void halstead_report(ReportOutput& console, const HalsteadFigures& halstead) {
  const HalsteadValues& v = halstead.values;

  console.report_new_lines(4);
  console.put_line(kReportRule);
  console.put_line("Definition of Halstead variables");
  console.put_line("    n1 - number of distinct operators");
  console.put_line("    n2 - number of distinct operands");
  console.put_line("    N1 - total number of occurences of operators");
  console.put_line("    N2 - total number of occurences of operands");
  console.new_line();
  // put_labelled leaves its line open: one new_line ends it, and new_lines(2) adds a blank line
  // between groups.
  put_labelled(console, "Program Vocabulary [n = n1 + n2]", v.vocabulary, 6);
  console.new_line();
  put_labelled_real(console, "Theoretical Length [n1*log(n1) + n2*log(n2)]", v.theoretical_length);
  console.new_line();
  put_labelled(console, "Actual Length      [N = N1 + N2]", v.length, 6);
  console.new_lines(2);
  put_labelled_real(console, "Program Volume     [V = N*log(n)]", v.volume);
  console.new_line();
  // Printing rounds to one decimal, but the figures come from unrounded values: with n1 = 10, n2 =
  // 20 and N2 = 50 the level is 0.08 and shows as 0.1, while the difficulty shows as 12.5.
  put_labelled_real(console, "Program Level      [L = (2/n1)*(n2/N2)]", v.level);
  console.new_line();
  put_labelled_real(console, "Program Difficulty [D = 1/L]", v.difficulty);
  console.new_line();
  put_labelled_real(console, "Program Effort     [E = V/L]", v.effort);
  console.new_lines(2);
  put_labelled_real(console, "Difference between theoretical and actual", v.difference);
  console.new_line();
  put_labelled_real(console, "Disparity (Difference / Total_lines_input)", v.disparity);
  console.new_line();
  // Ends with a clear screen, so the explanation starts on an empty one.
  console.pause();
  print_interpretation(console, interpretations()[static_cast<int>(halstead.band)]);
  console.pause();
}

}  // namespace lodestar
