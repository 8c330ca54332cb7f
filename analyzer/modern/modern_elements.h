#pragma once
// The element codes of the modern recogniser: the Ada 83 codes 1..93 as the Ada 83 parser
// numbers them, then the reserved words and delimiters later revisions add.

#include "analyzer/parser/elements.h"

namespace lodestar::modern::element {

using namespace lodestar::element;

// The reserved words of Ada 95.
inline constexpr int kAbstract = 94;
inline constexpr int kAliased = 95;
inline constexpr int kProtected = 96;
inline constexpr int kRequeue = 97;
inline constexpr int kTagged = 98;
inline constexpr int kUntil = 99;
// Of Ada 2005.
inline constexpr int kInterface = 100;
inline constexpr int kOverriding = 101;
inline constexpr int kSynchronized = 102;
// Of Ada 2012.
inline constexpr int kSome = 103;
// Of Ada 2022, with its three delimiters.
inline constexpr int kParallel = 104;
inline constexpr int kLeftBracket = 105;
inline constexpr int kRightBracket = 106;
inline constexpr int kAt_Sign = 107;
// The end of the source, and a malformed token (the scan stops there).
inline constexpr int kEndOfFile = 108;
inline constexpr int kMalformed = 109;

}  // namespace lodestar::modern::element
