#pragma once
// The last report: Halstead's software-science measures and what the disparity between
// theoretical and actual length may mean.

#include <span>
#include <string_view>

#include "analyzer/metrics/metric_store.h"
#include "common/console.h"

namespace lodestar {

/// The natural logarithm of X for X >= 1 (a Chebyshev series after halving X below 2),
/// 0 for X <= 0; the result is a 32-bit value.
float ln(float x);
/// LN (X) / LN (2.0), both stored as 32-bit values before the division.
float log2(float x);

/// The measures of one file, every real stored as a 32-bit value.
struct HalsteadValues {
  int distinct_operators = 0;    ///< n1
  int distinct_operands = 0;     ///< n2 = NAME_COUNT - 2
  int operator_occurrences = 0;  ///< N1
  int operand_occurrences = 0;   ///< N2 (the repeated references)
  int vocabulary = 0;            ///< n = n1 + n2
  int length = 0;                ///< N = N1 + N2
  float theoretical_length = 0;  ///< TL = n1 log2 n1 + n2 log2 n2
  float difference = 0;          ///< TL - N
  float disparity = 0;           ///< difference per line parsed
  float volume = 0;              ///< V = N log2 n
  float level = 0;               ///< L = (2 / n1) (n2 / N2)
  float difficulty = 0;          ///< D = 1 / L
  float effort = 0;              ///< E = V / L
};

/// The four ways the disparity is read, from the largest disparity down.
enum class DisparityBand { VERY_LARGE_POSITIVE, SMALL_POSITIVE, SMALL_NEGATIVE, LARGE_NEGATIVE };

/// Computes the measures from the store's counts for a file of LINES lines; NUMERIC_ERROR
/// when n or N overflows 16 bits, CONSTRAINT_ERROR when a value leaves the 32-bit range
/// (a level of 0 makes the difficulty infinite).
HalsteadValues halstead_values(const MetricStore& store, int lines);

/// The band of DISPARITY, compared with the 32-bit constants 0.6, 0.0 and -0.5.
DisparityBand disparity_band(float disparity);

/// The lines of the reading of BAND, as the report prints them (an empty line is a blank line).
std::span<const std::string_view> disparity_text(DisparityBand band);

/// Computes the measures, then prints them, pauses, prints the reading of the disparity
/// and pauses; a failure in the computation prints nothing.
void halstead_report(Console& console, const MetricStore& store, int lines);

}  // namespace lodestar
