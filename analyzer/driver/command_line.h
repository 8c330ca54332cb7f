#pragma once
// The command tail: the file name and the report switch, and the report file's name.

#include <string>
#include <string_view>
#include <vector>

#include "common/analysis_options.h"
#include "common/console.h"

namespace lodestar {

/// Longest command tail kept.
inline constexpr int kCommandTailCapacity = 128;

/// The command tail of ARGUMENTS: each argument after one blank (" x.ada /S"), empty when
/// there are none, cut to 128 characters.
std::string command_tail(const std::vector<std::string>& arguments);

/// What the command tail asks for.
struct Options {
  std::string name;     ///< the tail after its first character (NAME)
  int last = -1;        ///< length of the file name in NAME (LAST); -1 for an empty tail
  bool report = false;  ///< the switch "/S" or "/s" stands somewhere in the tail
  AnalysisOptions analysis;  ///< how the source is analysed: always Ada 83, the tail names no revision
};

/// READ_OPTIONS: the file name is the text before the first blank (the whole tail when it
/// begins with a blank); a '/' followed by 's' or 'S' anywhere asks for the report file.
Options read_options(std::string_view tail);

/// The report file of FILE: the directory part as typed, then the last component
/// lower-cased up to its first '.', then ".rep" ("./src.v2/Main.ada" gives "./src.v2/main.rep").
std::string report_file_name(const FileName& file);

}  // namespace lodestar
