/*
 * Converts between revisions and their year spellings through one shared table, searched by either
 * column, so a new row serves both directions.
 */
#include "analyzer/modern/revision.h"

#include <array>
#include <utility>

namespace lodestar::modern {

namespace {
constexpr std::array<std::pair<Revision, std::string_view>, 5> kRevisionNames = {{
    {Revision::ADA_83, "83"},
    {Revision::ADA_95, "95"},
    {Revision::ADA_2005, "2005"},
    {Revision::ADA_2012, "2012"},
    {Revision::ADA_2022, "2022"},
}};
}  // namespace

std::string_view revision_name(Revision revision) {
  for (const auto& [r, name] : kRevisionNames) {
    if (r == revision) return name;
  }
  return {};
}

std::optional<Revision> parse_revision(std::string_view text) {
  // The match is exact: "95" is found, but "1995" or " 95" gives nullopt.
  for (const auto& [r, name] : kRevisionNames) {
    if (name == text) return r;
  }
  return std::nullopt;
}

}  // namespace lodestar::modern
