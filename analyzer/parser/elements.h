/*
 * Gives names to the integer codes by which the parser recognises tokens. The grammar methods pass
 * them to accept, which matches them against the current token, and the lookahead compares the
 * next token's element with one of them. The four token classes take their values from the
 * scanner's header, while the rest are written out here, so renumbering one side alone would make
 * the grammar test for the wrong tokens.
 */
#pragma once
// The element codes the grammar asks for: the four token classes and every reserved word
// and delimiter, numbered as in the symbol table.

#include "analyzer/scanner/reserved_words.h"

namespace lodestar::element {

// Identifiers and numeric literals are entered in the name table when taken; character and string
// literals leave no name there.
inline constexpr int kIdentifier = kIdentifierElement;
inline constexpr int kNumericLiteral = kNumericLiteralElement;
inline constexpr int kCharacterLiteral = kCharacterLiteralElement;
inline constexpr int kStringLiteral = kStringLiteralElement;

// Reserved words 5 .. 67.
inline constexpr int kEnd = 5;
inline constexpr int kBegin = 6;
inline constexpr int kIf = 7;
// Besides its place in an if statement, this word after "and" marks a short circuit, as kElse does
// after "or"; neither counts as an operator.
inline constexpr int kThen = 8;
inline constexpr int kElsif = 9;
inline constexpr int kElse = 10;
inline constexpr int kWhile = 11;
inline constexpr int kLoop = 12;
inline constexpr int kCase = 13;
inline constexpr int kWhen = 14;
inline constexpr int kDeclare = 15;
inline constexpr int kFor = 16;
inline constexpr int kOthers = 17;
inline constexpr int kReturn = 18;
inline constexpr int kExit = 19;
inline constexpr int kProcedure = 20;
inline constexpr int kFunction = 21;
inline constexpr int kWith = 22;
inline constexpr int kUse = 23;
inline constexpr int kPackage = 24;
inline constexpr int kBody = 25;
inline constexpr int kRange = 26;
inline constexpr int kIn = 27;
inline constexpr int kOut = 28;
inline constexpr int kSubtype = 29;
inline constexpr int kType = 30;
inline constexpr int kIs = 31;
inline constexpr int kNull = 32;
inline constexpr int kAccess = 33;
inline constexpr int kArray = 34;
inline constexpr int kDigits = 35;
inline constexpr int kDelta = 36;
inline constexpr int kRecord = 37;
inline constexpr int kConstant = 38;
inline constexpr int kNew = 39;
inline constexpr int kException = 40;
inline constexpr int kRenames = 41;
inline constexpr int kPrivate = 42;
inline constexpr int kLimited = 43;
inline constexpr int kTask = 44;
inline constexpr int kEntry = 45;
inline constexpr int kAccept = 46;
inline constexpr int kDelay = 47;
inline constexpr int kSelect = 48;
inline constexpr int kTerminate = 49;
inline constexpr int kAbort = 50;
inline constexpr int kSeparate = 51;
inline constexpr int kRaise = 52;
inline constexpr int kGeneric = 53;
inline constexpr int kAt = 54;
inline constexpr int kReverse = 55;
inline constexpr int kDo = 56;
inline constexpr int kGoto = 57;
inline constexpr int kOf = 58;
inline constexpr int kAll = 59;
inline constexpr int kPragma = 60;  // never asked for: pragmas are not part of the grammar
// The operator elements 61 .. 80.
inline constexpr int kAnd = 61;
inline constexpr int kOr = 62;
// Serves both as the prefix of a primary and in "not in", and is counted as an operator in both.
inline constexpr int kNot = 63;
inline constexpr int kXor = 64;
inline constexpr int kMod = 65;
inline constexpr int kRem = 66;
// Last code that is both reserved word and operator: 61 to 67 belong to both ranges, and from 68
// on the operators are delimiters.
inline constexpr int kAbs = 67;
inline constexpr int kStar = 68;
inline constexpr int kSlash = 69;
inline constexpr int kPower = 70;
inline constexpr int kPlus = 71;
// The same code stands for sign and subtraction, so both add to one operator count.
inline constexpr int kMinus = 72;
inline constexpr int kAmpersand = 73;
inline constexpr int kEqual = 74;
inline constexpr int kNotEqual = 75;
inline constexpr int kLess = 76;
inline constexpr int kLessEqual = 77;
inline constexpr int kGreater = 78;
inline constexpr int kGreaterEqual = 79;
inline constexpr int kAssign = 80;
// The other delimiters 81 .. 93.
inline constexpr int kSemicolon = 81;
inline constexpr int kDot = 82;
inline constexpr int kLeftParen = 83;
inline constexpr int kRightParen = 84;
inline constexpr int kColon = 85;
inline constexpr int kComma = 86;
inline constexpr int kTick = 87;
inline constexpr int kDoubleDot = 88;
// Checked one token ahead, so that the identifier before it is taken as a formal parameter and not
// as the start of an expression.
inline constexpr int kArrow = 89;
inline constexpr int kBar = 90;
inline constexpr int kBox = 91;
inline constexpr int kLeftLabel = 92;
inline constexpr int kRightLabel = 93;

}  // namespace lodestar::element
