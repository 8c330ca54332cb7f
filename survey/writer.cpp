/*
 * Builds writers through the format registry's own factories.
 */
#include "survey/writer.h"

#include "survey/formats.h"

namespace lodestar::survey {

// OUT must outlive the writer, which keeps writing to it.
std::unique_ptr<Writer> make_writer(Format format, std::ostream& out) { return format_entry(format).make(out); }

}  // namespace lodestar::survey
