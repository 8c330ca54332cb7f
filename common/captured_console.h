#pragma once
// For tests: a console whose keyboard answers every pause, with the screen and the report
// file captured, and a line-wise look at the output.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"

namespace lodestar::testing {

/// A console with the report copy on; the keyboard holds enough letters for any report.
struct CapturedConsole {
  std::istringstream keys{std::string(500, 'x')};
  std::ostringstream screen;
  std::ostringstream report;
  Console console{keys, screen};

  CapturedConsole() {
    console.set_report_file(&report);
    console.set_report_echo(true);
  }
  /// The number of pauses answered so far.
  int pauses() { return static_cast<int>(keys.tellg()); }
};

/// TEXT cut at its line ends (a last line without a line end is kept).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// TEXT without its clear-screen sequences.
inline std::string without_clears(std::string text) {
  for (std::size_t at; (at = text.find(kClearScreen)) != std::string::npos;) text.erase(at, kClearScreen.size());
  return text;
}

/// True when LINE stands in TEXT (clear-screen sequences aside) as a whole line.
inline bool has_line(const std::string& text, std::string_view line) {
  for (const std::string& l : lines_of(without_clears(text)))
    if (l == line) return true;
  return false;
}

}  // namespace lodestar::testing
