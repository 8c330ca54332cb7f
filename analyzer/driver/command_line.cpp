/*
 * Joins the arguments into one tail, finds the file name's length and the report switch in it, and
 * builds the report file's path from the typed and the lower-cased name.
 */
#include "analyzer/driver/command_line.h"

namespace lodestar {

std::string command_tail(const std::vector<std::string>& arguments) {
  std::string tail;
  for (const std::string& argument : arguments) {
    tail += ' ';
    tail += argument;
    if (static_cast<int>(tail.size()) >= kCommandTailCapacity) break;
  }
  if (static_cast<int>(tail.size()) > kCommandTailCapacity) tail.resize(kCommandTailCapacity);
  return tail;
}

Options read_options(std::string_view tail) {
  Options options;
  if (!tail.empty()) options.name = std::string(tail.substr(1));
  const int n = static_cast<int>(tail.size()) - 1;
  options.last = n;
  // For " x.ada /S" n is 8 and the blank met at i = 6 leaves last at 5; for an empty tail n is -1
  // and neither loop runs.
  for (int i = 1; i <= n; ++i) {
    if (options.name[i - 1] == ' ') break;
    options.last = i;
  }
  for (int i = 1; i < n; ++i) {
    const char next = options.name[i];
    if (options.name[i - 1] == '/' && (next == 's' || next == 'S')) options.report = true;
  }
  return options;
}

std::string report_file_name(const FileName& file) {
  const std::size_t slash = file.typed.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::string directory = file.typed.substr(0, start);
  // The offset was found in typed but cuts name, so the two must agree in length up to the last
  // slash.
  const std::string last = file.name.substr(start);
  return directory + last.substr(0, last.find('.')) + ".rep";
}

}  // namespace lodestar
