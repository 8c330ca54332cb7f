/*
 * Builds report lines from a dot-filled label and a number; only labelled_line ends the line, so
 * the others can be continued.
 */
#include "analyzer/metrics/report_format.h"

#include "common/number_images.h"

namespace lodestar {

void put_labelled(ReportOutput& out, std::string_view label, std::int64_t value, int width) {
  out.put(dot_fill(label));
  // Narrowed to int here, so VALUE must fit in one.
  out.put_integer(static_cast<int>(value), width);
}

void put_labelled_real(ReportOutput& out, std::string_view label, float value) {
  out.put(dot_fill(label));
  out.put_real(value, 6, 1, 0);
}

void labelled_line(ReportOutput& out, std::string_view label, std::int64_t value, int width) {
  put_labelled(out, label, value, width);
  out.new_line();
}

}  // namespace lodestar
