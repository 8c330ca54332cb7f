#pragma once
// The constants of the effort, schedule and cost model, all 32-bit floats.

namespace lodestar::model {

inline constexpr float kAssemblyWeight = 0.82f;        ///< difficulty per assembly-language fraction
inline constexpr float kStorageWeight = 1.01f;         ///< difficulty per storage-optimized fraction
inline constexpr float kTimingWeight = 0.72f;          ///< difficulty per timing-optimized fraction
inline constexpr float kEasyFactor = 0.8f;             ///< difficulty of the easy part
inline constexpr float kHardFactor = 1.2f;             ///< difficulty of the hard part
inline constexpr float kSlightChangeFactor = 1.35f;    ///< requirements changing slightly
inline constexpr float kDrasticChangeFactor = 1.9f;    ///< requirements changing drastically
inline constexpr float kUnstableFactor = 2.3f;         ///< the rest of the requirements
inline constexpr float kExperienceStep = 0.06f;        ///< experience factor per year
inline constexpr float kExperienceFloor = 0.4f;        ///< lowest experience factor
inline constexpr float kScaleDivisor = 0.705f;         ///< divides the scale
inline constexpr float kSpreadNumerator = 0.652f;      ///< numerator of the spread exponent
inline constexpr float kSizeExponent = 1.0f;           ///< effort from size
inline constexpr float kEffortUncertainty = 1.73f;     ///< effort range
inline constexpr float kDurationCoefficient = 4.88f;   ///< duration and staff
inline constexpr float kDurationExponent = 0.356f;     ///< duration and staff
inline constexpr float kDurationUncertainty = 1.49f;   ///< duration range
inline constexpr float kStaffUncertainty = 1.53f;      ///< staff range
inline constexpr float kPagesCoefficient = 120.0f;     ///< documentation pages
inline constexpr float kPagesExponent = 0.823f;        ///< documentation pages and their range
inline constexpr float kDollarsPerPage = 30.0f;        ///< documentation cost
inline constexpr float kPagesUncertainty = 1.2f;       ///< pages range
inline constexpr float kCpuCoefficient = 25.2f;        ///< CPU hours
inline constexpr float kCpuExponent = 0.96f;           ///< CPU hours and their range
inline constexpr float kNonAssemblyCpuFactor = 2.4f;   ///< CPU time of code not in assembly language
inline constexpr float kCpuUncertainty = 1.5f;         ///< CPU range
inline constexpr float kCostPerCpuHour = 0.0f;         ///< thousands of dollars per CPU hour

}  // namespace lodestar::model
