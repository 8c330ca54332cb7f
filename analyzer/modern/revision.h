#pragma once
// The revisions of Ada the modern recogniser reads.

#include <optional>
#include <string_view>

namespace lodestar::modern {

/// A revision of the language after Ada 83, oldest first (they compare in that order).
enum class Revision { ADA_95, ADA_2005, ADA_2012, ADA_2022 };

/// The revision's year as people write it ("95", "2005", "2012", "2022").
std::string_view revision_name(Revision revision);
/// The revision a year spells ("95", "2005", "2012", "2022"), or none.
std::optional<Revision> parse_revision(std::string_view text);

}  // namespace lodestar::modern
