#pragma once
// The revisions of Ada by the years people write them. The modern recogniser reads the
// revisions after Ada 83; Ada 83 itself is the Ada 83 recogniser's (the engine chooses).

#include <optional>
#include <string_view>

#include "common/analysis_options.h"

namespace lodestar::modern {

/// A revision of the language, oldest first (they compare in that order); the modern
/// recogniser reads ADA_95 and later.
using Revision = AdaRevision;

/// The revision's year as people write it ("83", "95", "2005", "2012", "2022").
std::string_view revision_name(Revision revision);
/// The revision a year spells ("83", "95", "2005", "2012", "2022"), or none.
std::optional<Revision> parse_revision(std::string_view text);

}  // namespace lodestar::modern
