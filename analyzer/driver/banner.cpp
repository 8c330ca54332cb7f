/*
 * Keeps the start-up banner as a table of fixed lines and writes it to the console in table order,
 * one line per entry. The same table is walked at compile time, so an edit that spoils the box's
 * width or its side stars stops the build and never shows up on a screen.
 */
#include "analyzer/driver/banner.h"

#include <array>
#include <string_view>

namespace lodestar {

namespace {

// The count must match the entries: one entry too many does not compile, and one too few leaves an
// empty line at the end, which the width check then rejects.
constexpr std::array<std::string_view, 22> kBanner = {
    "****************************************************************************",
    "*                                                                          *",
    "*                          LODESTAR_GAUGE  0.9                             *",
    "*                                                                          *",
    "*       LODESTAR_GAUGE is a program that measures the complexity of Ada    *",
    "*   source code. Researchers have found that complexity metrics are        *",
    "*   correlated with the understandability of the source code, development  *",
    "*   and maintenace costs, and error rates.                                 *",
    "*                                                                          *",
    "*       This version of LODESTAR_GAUGE measures the Halstead metric, and   *",
    "*   displays a wide variety of information about components in the Ada     *",
    "*   program, as well as values for Halstead's metric. LODESTAR_GAUGE       *",
    "*   uses a recursive descent parser to scan the source code, storing       *",
    "*   information about the data and control structures encountered. Upon    *",
    "*   successful completion of parsing LODESTAR_GAUGE displays the results.  *",
    "*                                                                          *",
    "*       LODESTAR_GAUGE only returns results on Ada source codes that are   *",
    "*   syntactically correct.                                                 *",
    "*                                                                          *",
    "*   Usage: lodestar_gauge [file name] [/S]   (/S also writes a .rep file)  *",
    "*   Each pause takes one character: any letter, digit or blank will do.    *",
    "****************************************************************************",
};

// Being constexpr, the check can run inside the static_assert. The size is tested first, so
// front() and back() are not called on an empty line.
constexpr bool all_box_wide() {
  for (std::string_view line : kBanner)
    if (line.size() != 76 || line.front() != '*' || line.back() != '*') return false;
  return true;
}
// To reword a line, pad or trim its blanks until it is 76 characters again, stars included.
static_assert(all_box_wide(), "every banner line is a 76-character box line");

}  // namespace

void show_analyzer_banner(Console& console) {
  for (std::string_view line : kBanner) console.put_line(line);
}

}  // namespace lodestar
