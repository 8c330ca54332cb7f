#pragma once
// Reading one source for the survey: a regular file of ordinary size is read whole into a
// buffer the worker keeps, with one open, one fstat and one read, and analysed in memory;
// a pipe, a device or a very large file is read block by block through the same descriptor,
// so each source is opened once; a file that is gone or cannot be opened, and a directory,
// get the engine's own failure. Either way the analysis is the one lodestar_gauge makes of
// the file.

#include <cstddef>
#include <string>

#include "analyzer/engine/analysis.h"

namespace lodestar::survey {

/// Files up to this size are read whole; larger ones are read block by block.
inline constexpr std::size_t kWholeFileLimit = 1 << 20;

/// The analysis of the file at PATH; BUFFER is scratch space kept from one file to the next.
AnalysisResult analyse_source(const std::string& path, std::string& buffer);

}  // namespace lodestar::survey
