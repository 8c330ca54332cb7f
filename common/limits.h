#pragma once
// The fixed capacities of the Ada 83 recogniser and of the console programs around it, in
// one place: the buffers a source's names and tokens are read into, the name table and the
// nesting depths whose peaks are counted.

namespace lodestar {

/// Capacity of the file-name buffer.
inline constexpr int kFileNameCapacity = 132;
/// Capacity of a token's text.
inline constexpr int kTokenCapacity = 132;
/// Capacity of the name table.
inline constexpr int kNameTableCapacity = 1501;
/// Deepest nesting level whose peaks are counted.
inline constexpr int kMaxPeakDepth = 15;

}  // namespace lodestar
