/*
 * Lays out the finished estimate as a fixed-width text table on the console, calculating nothing
 * but the bounds of each range. print_estimate writes the size block by hand, then sends each
 * remaining result through put_row, with a cost line under documentation and computer time. The
 * helpers do not end their lines; print_estimate places the line breaks.
 */
#include "estimator/model/estimate_report.h"

#include <string_view>

#include "common/numbers.h"

namespace lodestar {
namespace {

constexpr std::string_view kRangeHeading = "                                                          Range";
constexpr std::string_view kSizeLabel = "Adjusted Lines of Code ";
constexpr std::string_view kSizeUnit = " SLEC            ";
constexpr std::string_view kDeviationLabel = "                   +/- ";
constexpr std::string_view kDeviationUnit = " SLEC";
constexpr std::string_view kRangeDash = "    -   ";
constexpr std::string_view kCostLabel = "                 $$ ";
constexpr std::string_view kCostUnit = " K";

// Every figure: FORE 6, no exponent; the size figures ask for no fraction digit, which
// still prints one.
constexpr int kFore = 6;
constexpr int kSizeAft = 0;
constexpr int kAft = 1;

// One row of the table: label and unit texts of 20 characters each.
struct Row {
  // Texts are written as they stand, without padding, so a new row must bring its own blanks to
  // keep the columns aligned.
  std::string_view label;
  std::string_view unit;
};

constexpr Row kEffortRow = {"Effort              ", " person-months      "};
constexpr Row kProductivityRow = {"Staff Productivity  ", " SLEC/staff-month   "};
constexpr Row kDurationRow = {"Duration            ", " months             "};
// Staff has no unit, but the blanks are needed to keep its range under the others.
constexpr Row kStaffRow = {"Average Staff       ", "                    "};
constexpr Row kPagesRow = {"Documentation       ", " pages              "};
constexpr Row kCpuRow = {"Computer CPU Time   ", " hours              "};

// Bounds arrive as doubles and are narrowed by store32 before printing, like the stored figures.
void put_figure(Console& console, double value, int aft) { console.put_real(store32(value), kFore, aft, 0); }

// label, estimate, unit, estimate / range, dash, range * estimate
void put_row(Console& console, const Row& row, float estimate, float range) {
  console.put(row.label);
  put_figure(console, estimate, kAft);
  console.put(row.unit);
  // RANGE is a factor, not a distance, and must not be zero: 3000 with range 2 prints 1500 and
  // 6000.
  put_figure(console, static_cast<double>(estimate) / range, kAft);
  console.put(kRangeDash);
  put_figure(console, static_cast<double>(range) * estimate, kAft);
}

void put_cost(Console& console, float cost) {
  console.put(kCostLabel);
  put_figure(console, cost, kAft);
  console.put(kCostUnit);
}

}  // namespace

void print_estimate(Console& console, const Answers& a, const Estimate& e) {
  console.put_line(kRangeHeading);
  console.new_line();
  console.put(kSizeLabel);
  put_figure(console, e.slec, kSizeAft);
  console.put(kSizeUnit);
  // The size range is the mean minus and plus one deviation, unlike the factor ranges below. Sizes
  // are held in thousands, so 1234.5 with deviation 100 prints 1134500 and 1334500.
  put_figure(console, 1000.0 * (static_cast<double>(a.size_mean) - a.size_sd), kSizeAft);
  console.put(kRangeDash);
  put_figure(console, 1000.0 * (static_cast<double>(a.size_mean) + a.size_sd), kSizeAft);
  console.new_line();
  console.put(kDeviationLabel);
  put_figure(console, 1000.0 * a.size_sd, kSizeAft);
  console.put_line(kDeviationUnit);
  console.new_line();

  put_row(console, kEffortRow, e.effort, e.effort_range);
  console.new_lines(2);
  // Productivity is size divided by effort and has no range field of its own, so it shares
  // effort_range.
  put_row(console, kProductivityRow, e.productivity, e.effort_range);
  console.new_lines(2);
  put_row(console, kDurationRow, e.duration, e.duration_range);
  console.new_lines(2);
  put_row(console, kStaffRow, e.average_staff, e.staff_range);
  console.new_lines(2);
  put_row(console, kPagesRow, e.pages, e.pages_range);
  // A single line break puts the cost directly beneath its row; two would leave a blank line
  // between them.
  console.new_line();
  put_cost(console, e.pages_cost);
  console.new_lines(2);
  put_row(console, kCpuRow, e.cpu_hours, e.cpu_range);
  console.new_line();
  put_cost(console, e.cpu_cost);
  console.new_line();
}

}  // namespace lodestar
