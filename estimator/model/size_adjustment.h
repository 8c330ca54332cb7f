#pragma once
// The seven amount questions, checked against each other and combined into one adjusted
// size with its standard deviation.

#include <array>
#include <string_view>

#include "common/console.h"

namespace lodestar {

/// The weight of each amount question (questions 1..7) in the adjusted size.
inline constexpr std::array<float, 7> kSizeWeights = {1.0f, 0.27f, -0.15f, 0.8f, 0.24f, 0.11f, 0.17f};

/// Shown when deleted (or deleted plus changed) code exceeds the code of the modified modules.
inline constexpr std::string_view kDeletedMessage = "Deleted or changed more lines than exist!";
/// Shown when the adjusted size is not above zero or its deviation is not below it.
inline constexpr std::string_view kZeroLinesMessage = "Zero lines of code estimated! Reenter values.";

/// The adjusted size in thousands of lines.
struct AdjustedSize {
  float mean = 0.0f;  ///< weighted sum of the means
  float sd = 0.0f;    ///< square root of the weighted sum of the variances
};

/// Asks questions 1..7, re-asking from question 2 or question 1 while the answers do not fit.
AdjustedSize ask_size(Console& console);

}  // namespace lodestar
