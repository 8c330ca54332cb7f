#pragma once
// The images the reports are made of: whole numbers right-aligned in a field, reals with a
// fixed number of decimals, and labels filled with dots to the value column. Plain text,
// with no console behind it: the engine decides from kDotFillWidth which labels fit.

#include <string>
#include <string_view>

namespace lodestar {

/// Width of a dot-filled label.
inline constexpr int kDotFillWidth = 50;

/// The decimal image of VALUE preceded by blanks to WIDTH characters.
std::string integer_image(int value, int width);
/// Bytes integer_image may write past the field of its WIDTH: a 32-bit integer's digits and sign.
inline constexpr int kIntegerImageDigits = 11;
/// integer_image (VALUE, WIDTH) written at PLACE, which has room for WIDTH or
/// kIntegerImageDigits bytes, whichever is more; the end of it.
char* write_integer_image(char* place, int value, int width);
/// The real image of VALUE with AFT decimals (at least one), blanks before it to FORE
/// characters before the point, no exponent part (EXP is always 0); raises CONSTRAINT_ERROR
/// outside the 32-bit range.
std::string real_image(float value, int fore, int aft, int exp);
/// LABEL(1..LENGTH) followed by dots to 50 characters; CONSTRAINT_ERROR when LENGTH > 50.
std::string dot_fill(std::string_view label, int length);
/// dot_fill (LABEL, LENGTH) written at PLACE, which has room for kDotFillWidth bytes; the
/// end of it. CONSTRAINT_ERROR as dot_fill, before anything is written.
char* write_dot_fill(char* place, std::string_view label, int length);
/// LABEL followed by dots to 50 characters.
inline std::string dot_fill(std::string_view label) { return dot_fill(label, static_cast<int>(label.size())); }

}  // namespace lodestar
