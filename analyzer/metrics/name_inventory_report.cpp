#include "analyzer/metrics/name_inventory_report.h"

#include <array>
#include <string_view>

#include "analyzer/metrics/report_figures.h"
#include "analyzer/metrics/report_format.h"
#include "common/number_images.h"

namespace lodestar {

namespace {

/// The heading of one kind: as printed first, and as repeated on a new screen.
struct InventoryTitle {
  std::string_view first;
  std::string_view repeated;
};

/// Titles indexed by NameKind.
constexpr std::array<InventoryTitle, 8> kTitles = {{
    {"               PACKAGES in file", "               PACKAGES in file"},
    {"               PROCEDURES in file", "               PROCEDURES in file"},
    {"               FUNCTIONS in file", "               FUNCTIONS in file"},
    {"               TASKS in file", "               TASKS in file"},
    {"               BLOCKS in file", "               BLOCKS in file"},
    {"                 VARIABLES in file", "                 VARIABLES in file"},
    {"                 CONSTANTS in file", "                 CONSTANTS in file"},
    {"             GLOBAL VARIABLES in file", "            GLOBAL VARIABLES in file"},
}};

constexpr std::string_view kColumnHeader = "NAME                                         REFERENCED";

void put_heading(ReportOutput& console, std::string_view title) {
  console.put(title);
  console.new_line();
  console.put_line(kColumnHeader);
  console.put_line(kReportRule);
}

/// Keeps the report copy off for a repeated heading and switches it back on leaving,
/// also when a failure (input ending at the pause) passes, so the failure message still
/// reaches the report file.
class ScreenOnly {
 public:
  explicit ScreenOnly(ReportOutput& console) : console_(console), echo_(console.report_echo()) {
    console_.set_report_echo(false);
  }
  ~ScreenOnly() { console_.set_report_echo(echo_); }
  ScreenOnly(const ScreenOnly&) = delete;
  ScreenOnly& operator=(const ScreenOnly&) = delete;

 private:
  ReportOutput& console_;
  bool echo_;
};

/// One line of an inventory: the name, dots to column 50 and its references in a field of
/// five, written in one piece. A name longer than the label raises CONSTRAINT_ERROR (as its
/// dot fill does) before any of its line is written.
void put_inventory_line(ReportOutput& console, const InventoryLine& line) {
  constexpr int kReferenceWidth = 5;
  std::array<char, kDotFillWidth + kIntegerImageDigits + 1> text;
  char* end = write_dot_fill(text.data(), line.name, static_cast<int>(line.name.size()));
  end = write_integer_image(end, static_cast<int>(line.references), kReferenceWidth);
  *end++ = '\n';
  console.put(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

/// Lists the names of each kind of KINDS in table order; a full screen pauses and repeats
/// the heading on the screen only, so the report file keeps one continuous list per kind.
void list_kinds(ReportOutput& console, const NameFigures& names, std::span<const NameKind> kinds) {
  int page_lines = 0;
  console.clear_screen();
  console.report_new_lines(3);
  for (NameKind kind : kinds) {
    const InventoryTitle& title = kTitles[static_cast<int>(kind)];
    console.report_new_line();
    put_heading(console, title.first);
    for (const InventoryLine& line : names.inventory) {
      if (line.kind != kind) continue;
      put_inventory_line(console, line);
      if (++page_lines == kNamesPerScreen) {
        const ScreenOnly screen_only(console);
        console.pause();
        page_lines = 0;
        put_heading(console, title.repeated);
      }
    }
    console.pause();
    page_lines = 0;
  }
}

}  // namespace

void unit_name_report(ReportOutput& console, const NameFigures& names) { list_kinds(console, names, kUnitNameKinds); }

void data_name_report(ReportOutput& console, const NameFigures& names) {
  list_kinds(console, names, kDataNameKinds);
  console.clear_screen();
  console.report_new_line();
  labelled_line(console, "Total number of operands used", names.operands);
  labelled_line(console, "Total number of occurences, all operands", names.operand_occurrences);
  console.pause();
}

void task_and_block_report(ReportOutput& console, const NameFigures& names) {
  list_kinds(console, names, kTaskAndBlockKinds);
}

}  // namespace lodestar
