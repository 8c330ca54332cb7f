#pragma once
// The one registry of output formats: each format's name, what it is, the file-name ending
// its output usually gets, and how its writer is made. The command line's help and the
// writers both come from it.

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "survey/survey_options.h"
#include "survey/writer.h"

namespace lodestar::survey {

/// One output format.
struct FormatEntry {
  Format format;               ///< which one
  std::string_view name;       ///< as --format takes it ("csv")
  std::string_view help;       ///< what it writes, in a few words
  std::string_view extension;  ///< the usual ending of a file of it (".csv"); empty when none
  std::unique_ptr<Writer> (*make)(std::ostream& out);  ///< a writer of it to OUT
};

/// Number of formats.
inline constexpr std::size_t kFormatCount = 4;

/// The formats, in Format order; the first is the default.
extern const std::array<FormatEntry, kFormatCount> kFormats;

/// The entry of FORMAT.
inline const FormatEntry& format_entry(Format format) { return kFormats[static_cast<std::size_t>(format)]; }

/// The format named NAME, if there is one.
std::optional<Format> find_format(std::string_view name);

/// The formats' names for an option's help: "table (default), csv, json or html".
std::string format_names_text();

/// One line per format, its name and what it writes, each line indented by INDENT blanks:
/// for a help text that lists them.
std::string formats_help(std::size_t indent = 2);

}  // namespace lodestar::survey
