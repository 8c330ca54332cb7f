#pragma once
// The estimator's banner box.

#include <array>
#include <string_view>

#include "common/console.h"

namespace lodestar {

/// Number of lines of the banner box.
inline constexpr int kBannerLineCount = 21;

/// The banner's lines, each 76 characters, first and last all asterisks.
const std::array<std::string_view, kBannerLineCount>& banner_lines();

/// Writes the banner box, then two blank lines.
void show_banner(Console& console);

}  // namespace lodestar
