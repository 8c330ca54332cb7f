/*
 * Keeps the opening text box as a compile-time table and either hands it out whole or writes it to
 * a console.
 */
#include "estimator/questionnaire/banner.h"

namespace lodestar {
namespace {

constexpr std::string_view kRule = "****************************************************************************";
constexpr std::string_view kBlank = "*                                                                          *";

// The array size is fixed by kBannerLineCount, so a new line needs a higher count. Too many
// entries do not compile, but too few leave empty lines at the end without any error.
constexpr std::array<std::string_view, kBannerLineCount> kBanner = {
    kRule,
    kBlank,
    "*                             BURSARIO 0.9                                 *",
    kBlank,
    "*       BURSARIO is a program that estimates the costs of Ada software     *",
    "*   development efforts. The model used is based on research by the        *",
    "*   Department of Defense and NASA.                                        *",
    kBlank,
    kBlank,
    "*       This version of BURSARIO asks a series of fifty questions that     *",
    "*   deal with variables in the cost model, such as lines of code to be     *",
    "*   developed, personnel and computer resources, specific requirements     *",
    "*   (such as real-time and memory constraints) and experience. The answers *",
    "*   are used by the model to predict time and cost for development.        *",
    kBlank,
    "*       BURSARIO also can be used for costing projects in other languages  *",
    "*   such as C or Fortran.                                                  *",
    kBlank,
    "*   Answer each question with a whole number and the Enter key. Answers    *",
    "*   may also come from a file: bursario < answers.txt                      *",
    kRule,
};

}  // namespace

// The reference stays valid for the whole run, since the table has static storage.
const std::array<std::string_view, kBannerLineCount>& banner_lines() { return kBanner; }

void show_banner(Console& console) {
  for (std::string_view line : kBanner) console.put_line(line);
  // The closing rule's line is already ended by put_line, so both of these line ends appear as
  // blank lines.
  console.new_lines(2);
}

}  // namespace lodestar
