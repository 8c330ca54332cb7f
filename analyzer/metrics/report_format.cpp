#include "analyzer/metrics/report_format.h"

namespace lodestar {

void put_labelled(Console& console, std::string_view label, int value, int width) {
  console.put(dot_fill(label));
  console.put_integer(value, width);
}

void put_labelled_real(Console& console, std::string_view label, float value) {
  console.put(dot_fill(label));
  console.put_real(value, 6, 1, 0);
}

void labelled_line(Console& console, std::string_view label, int value, int width) {
  put_labelled(console, label, value, width);
  console.new_line();
}

}  // namespace lodestar
