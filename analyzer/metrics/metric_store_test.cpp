/*
 * Feeds a MetricStore the names, operators and construct events of small programs by hand and
 * compares the resulting table, counters and totals with worked values. The fixture prepares the
 * store; a test then moves two pieces of context, the line number and the store's declaring flag,
 * before the events they should affect. Order matters: a name's first occurrence fixes its kind,
 * and the operator totals stay zero until count_operator_totals runs. The last group fills the
 * table and the counters to their limits and checks which failure kind the next event raises.
 */
#include "analyzer/metrics/metric_store.h"

#include <gtest/gtest.h>

#include "tests/support/failures.h"

#include <string>
#include <vector>

#include "common/failure.h"

namespace lodestar {
namespace {

// These element codes index the store's operator counters directly; they lie in the range
// kFirstOperator to kLastOperator.
constexpr int kAssign = 80;   // ":="
constexpr int kPlus = 71;     // "+"
constexpr int kGreater = 78;  // ">"

using testing::failure_of;

// One expected table row. A reference count of 0 means the name was met once, while declaring; a
// first meeting in a statement part already gives 1.
struct Expected {
  const char* text;
  NameKind kind;
  int references;
};

/// A store after RESET_COUNTS and START_NAME_TABLE, with a line counter the test moves.
struct StoreFixture : ::testing::Test {
  // Declared before the store so that it is initialised by the time the store's callback can read
  // it. A test assigns it before the construct whose line it wants recorded.
  int line = 1;
  MetricStore store{[this] { return line; }};

  StoreFixture() {
    store.reset_counts();
    store.start_name_table(std::string(132, ' '));
  }

  // Compares the whole table in order, so a surplus, missing or misplaced entry fails. The size
  // check returns from this helper on a mismatch, which keeps the loop from indexing past the
  // expected rows; the calling test still goes on.
  void expect_table(const std::vector<Expected>& expected) {
    ASSERT_EQ(store.name_count(), static_cast<int>(expected.size()));
    for (int k = 0; k < store.name_count(); ++k) {
      EXPECT_EQ(store.name(k).text, expected[k].text) << "entry " << k;
      EXPECT_EQ(store.name(k).kind, expected[k].kind) << "entry " << k;
      EXPECT_EQ(store.name(k).references.value(), expected[k].references) << "entry " << k;
    }
  }
  // Opens constructs without closing them, so the nesting level stays raised by the given depth
  // for the caller to close or reset.
  void nest(int depth) {
    for (int i = 0; i < depth; ++i) store.record_construct(ConstructEvent::IF_BEGIN);
  }
};

// procedure P is X : Integer := 10; begin X := X + 1; end P;
TEST_F(StoreFixture, OneProcedureWithAnInitialisedObject) {
  store.record_name("P", NameKind::PROCEDURE);
  store.record_name("X", NameKind::VARIABLE);
  store.record_name("Integer", NameKind::VARIABLE);
  store.record_operator(kAssign);
  store.record_name("10", NameKind::CONSTANT);
  // From here on the names belong to the statement part. That is why "1", first met below, ends
  // with one reference while "10", first met above, ends with none.
  store.declaring = false;
  store.record_name("X", NameKind::VARIABLE);
  store.record_operator(kAssign);
  store.record_name("X", NameKind::VARIABLE);
  store.record_operator(kPlus);
  store.record_name("1", NameKind::CONSTANT);
  // The closing name is passed as a variable, yet the entry keeps PROCEDURE, the kind of its first
  // occurrence.
  store.record_name("P", NameKind::VARIABLE);

  expect_table({{"P", NameKind::PROCEDURE, 1},
                {"X", NameKind::VARIABLE, 2},
                {"Integer", NameKind::VARIABLE, 0},
                {"10", NameKind::CONSTANT, 0},
                {"1", NameKind::CONSTANT, 1}});
  // Two later uses of X and one of P. The first meeting of "1" adds to its own reference count but
  // not to this total.
  EXPECT_EQ(store.repeated_references(), 3);
  EXPECT_EQ(store.operator_count(kAssign), 2);
  EXPECT_EQ(store.operator_count(kPlus), 1);
  EXPECT_EQ(store.distinct_operators(), 0) << "totals stay 0 until counted";
  store.count_operator_totals();
  EXPECT_EQ(store.distinct_operators(), 2);
  // Two assignments and one addition give three uses of two different operators.
  EXPECT_EQ(store.total_operators(), 3);
}

// procedure P is X : Integer := 1; begin if X > 0 then X := 0; end if; end P;
TEST_F(StoreFixture, OneProcedureWithAnIfStatement) {
  store.record_name("P", NameKind::PROCEDURE);
  store.record_name("X", NameKind::VARIABLE);
  store.record_name("Integer", NameKind::VARIABLE);
  store.record_operator(kAssign);
  store.record_name("1", NameKind::CONSTANT);
  store.declaring = false;
  // The line is moved before the construct opens because the new maximum depth is recorded with
  // the line current at that moment.
  line = 3;
  store.record_construct(ConstructEvent::IF_BEGIN);
  store.record_name("X", NameKind::VARIABLE);
  store.record_operator(kGreater);
  store.record_name("0", NameKind::CONSTANT);
  line = 4;
  store.record_name("X", NameKind::VARIABLE);
  store.record_operator(kAssign);
  store.record_name("0", NameKind::CONSTANT);
  store.record_construct(ConstructEvent::IF_END);
  store.record_name("P", NameKind::VARIABLE);

  expect_table({{"P", NameKind::PROCEDURE, 1},
                {"X", NameKind::VARIABLE, 2},
                {"Integer", NameKind::VARIABLE, 0},
                {"1", NameKind::CONSTANT, 0},
                {"0", NameKind::CONSTANT, 2}});
  // X twice, "0" once and P once. "0" has two references in the table, but the first of them is
  // its first occurrence and is left out here.
  EXPECT_EQ(store.repeated_references(), 4);
  EXPECT_EQ(store.operator_count(kAssign), 2);
  EXPECT_EQ(store.operator_count(kGreater), 1);
  EXPECT_EQ(store.construct_count(ConstructKind::IF), 1);
  EXPECT_EQ(store.max_nesting_level(), 1);
  EXPECT_EQ(store.max_nesting_line(), 3);
  EXPECT_EQ(store.peak_count(1), 1);
  EXPECT_EQ(store.nesting_level(), 0);
  store.count_operator_totals();
  EXPECT_EQ(store.distinct_operators(), 3) << "the if construct counts as an operator";
  // Two assignments, one comparison and one if construct.
  EXPECT_EQ(store.total_operators(), 4);
}

// The fixture's line is 1, so a maximum nesting line of 0 shows that the line is taken over only
// when a construct opens. Starting the name table adds no entry by itself.
TEST_F(StoreFixture, NothingRecordedLeavesEveryCountZero) {
  store.count_operator_totals();
  for (int code = kFirstOperator; code <= kLastOperator; ++code) EXPECT_EQ(store.operator_count(code), 0);
  for (int depth = 1; depth <= kMaxPeakDepth; ++depth) EXPECT_EQ(store.peak_count(depth), 0);
  EXPECT_EQ(store.max_nesting_level(), 0);
  EXPECT_EQ(store.max_nesting_line(), 0);
  EXPECT_EQ(store.name_count(), 0);
  EXPECT_EQ(store.distinct_operators(), 0);
  EXPECT_EQ(store.total_operators(), 0);
}

// ---------------------------------------------------------------------------------------
// Nesting

TEST_F(StoreFixture, TwoIfsInsideAnIfArePeaksAtDepthTwo) {
  using E = ConstructEvent;
  line = 1;
  store.record_construct(E::IF_BEGIN);
  line = 2;
  store.record_construct(E::IF_BEGIN);
  store.record_construct(E::IF_END);
  line = 5;
  store.record_construct(E::IF_BEGIN);  // the same maximum again: the line stays 2
  store.record_construct(E::IF_END);
  // This close follows another close, so it ends no new peak: the depth-1 count stays 0 although
  // the outer if was at depth 1.
  store.record_construct(E::IF_END);
  EXPECT_EQ(store.construct_count(ConstructKind::IF), 3);
  EXPECT_EQ(store.max_nesting_level(), 2);
  EXPECT_EQ(store.max_nesting_line(), 2);
  EXPECT_EQ(store.peak_count(2), 2);
  EXPECT_EQ(store.peak_count(1), 0);
  EXPECT_EQ(store.nesting_level(), 0);
}

// Each close directly follows an open, so both pairs count as peaks, unlike an outer construct
// that closes after an inner one.
TEST_F(StoreFixture, TwoSeparateIfsArePeaksAtDepthOne) {
  for (int i = 0; i < 2; ++i) {
    store.record_construct(ConstructEvent::IF_BEGIN);
    store.record_construct(ConstructEvent::IF_END);
  }
  EXPECT_EQ(store.peak_count(1), 2);
  EXPECT_EQ(store.max_nesting_level(), 1);
}

TEST_F(StoreFixture, LoopsCountUnderTheirSchemeAndCloseWithLoopEnd) {
  using E = ConstructEvent;
  for (E begin : {E::WHILE_BEGIN, E::FOR_BEGIN, E::FOR_BEGIN, E::LOOP_BEGIN, E::CASE_BEGIN}) {
    store.record_construct(begin);
    // LOOP_END serves while, for and plain loops alike, so the scheme is counted from the opening
    // event; a case has its own end event.
    store.record_construct(begin == E::CASE_BEGIN ? E::CASE_END : E::LOOP_END);
  }
  EXPECT_EQ(store.construct_count(ConstructKind::WHILE), 1);
  EXPECT_EQ(store.construct_count(ConstructKind::FOR), 2);
  EXPECT_EQ(store.construct_count(ConstructKind::LOOP), 1);
  EXPECT_EQ(store.construct_count(ConstructKind::CASE), 1);
  EXPECT_EQ(store.construct_count(ConstructKind::IF), 0);
  EXPECT_EQ(store.peak_count(1), 5);
}

// The deepest level whose peak can be stored. Of the fifteen closes just the first is a peak,
// which leaves a count of 1 at depth 15.
TEST_F(StoreFixture, FifteenLevelsAreRecorded) {
  nest(15);
  for (int i = 0; i < 15; ++i) store.record_construct(ConstructEvent::IF_END);
  EXPECT_EQ(store.max_nesting_level(), 15);
  EXPECT_EQ(store.peak_count(15), 1);
  EXPECT_EQ(store.nesting_level(), 0);
}

// Opening level 16 succeeds and even raises the maximum; the failure comes at the close, when the
// peak would have to be counted at a depth beyond the last one kept.
TEST_F(StoreFixture, ASixteenthLevelFailsWhenItsInnermostConstructCloses) {
  nest(16);
  EXPECT_EQ(store.max_nesting_level(), 16);
  EXPECT_EQ(failure_of([&] { store.record_construct(ConstructEvent::IF_END); }), FailureKind::CONSTRAINT_ERROR);
}

// A close at level 0 is rejected with a failure rather than taking the level below zero.
TEST_F(StoreFixture, ACloseWithNothingOpenFails) {
  EXPECT_EQ(failure_of([&] { store.record_construct(ConstructEvent::LOOP_END); }), FailureKind::CONSTRAINT_ERROR);
}

TEST_F(StoreFixture, ResetCountsKeepsNamesAndContext) {
  store.record_operator(kPlus);
  // Left open on purpose, so that the reset has a nonzero level and maximum to clear.
  nest(2);
  store.record_name("A", NameKind::VARIABLE);
  store.record_name("A", NameKind::VARIABLE);
  store.declaring = false;
  store.reset_counts();
  EXPECT_EQ(store.operator_count(kPlus), 0);
  EXPECT_EQ(store.nesting_level(), 0);
  EXPECT_EQ(store.max_nesting_level(), 0);
  EXPECT_EQ(store.construct_count(ConstructKind::IF), 0);
  EXPECT_EQ(store.name_count(), 1);
  EXPECT_EQ(store.repeated_references(), 1);
  EXPECT_FALSE(store.declaring);
  // the peak is pending again: a close right away is a peak at the new depth
  store.record_construct(ConstructEvent::IF_BEGIN);
  store.record_construct(ConstructEvent::IF_END);
  EXPECT_EQ(store.peak_count(1), 1);
}

// ---------------------------------------------------------------------------------------
// Names

TEST_F(StoreFixture, NamesAreComparedExactlyAndKeepFirstOccurrenceOrder) {
  for (const char* text : {"Count", "COUNT", "10", "10.0", "1_000", "count", "Count", "10"}) {
    store.record_name(text, text[0] == '1' ? NameKind::CONSTANT : NameKind::VARIABLE);
  }
  expect_table({{"Count", NameKind::VARIABLE, 1},
                {"COUNT", NameKind::VARIABLE, 0},
                {"10", NameKind::CONSTANT, 1},
                {"10.0", NameKind::CONSTANT, 0},
                {"1_000", NameKind::CONSTANT, 0},
                {"count", NameKind::VARIABLE, 0}});
  EXPECT_EQ(store.repeated_references(), 2);
}

TEST_F(StoreFixture, ANameFirstMetInAStatementPartIsGlobal) {
  store.declaring = false;
  store.record_name("Y", NameKind::VARIABLE);
  store.record_name("B", NameKind::BLOCK);
  store.record_name("5", NameKind::CONSTANT);
  // Handing in PACKAGE here would expose a lookup that overwrote the stored kind.
  store.record_name("Y", NameKind::PACKAGE);  // a later kind never changes the entry
  store.declaring = true;
  store.record_name("Z", NameKind::TASK);
  store.record_name("Y", NameKind::VARIABLE);
  // Y gets one reference at its first meeting in the statement part and two more later, one of
  // them while declaring again. B turns GLOBAL although handed in as a block, whereas the constant
  // "5" keeps its kind.
  expect_table({{"Y", NameKind::GLOBAL, 3},
                {"B", NameKind::GLOBAL, 1},
                {"5", NameKind::CONSTANT, 1},
                {"Z", NameKind::TASK, 0}});
  EXPECT_EQ(store.repeated_references(), 2) << "first occurrences never count";
}

TEST_F(StoreFixture, TokensAreRecordedByTheirSignificantText) {
  Token token;
  token.kind = TokenKind::IDENTIFIER;
  const std::string text = "Alpha";
  std::copy(text.begin(), text.end(), token.text.begin());
  token.length = 5;
  store.record_name(token, NameKind::VARIABLE);
  store.record_name("Alpha", NameKind::VARIABLE);
  // Shortening the length leaves the characters in place, so the new entry "Alph" shows that the
  // length, not the buffer's content, bounds the name.
  token.length = 4;
  store.record_name(token, NameKind::VARIABLE);
  expect_table({{"Alpha", NameKind::VARIABLE, 1}, {"Alph", NameKind::VARIABLE, 0}});
}

TEST_F(StoreFixture, StartNameTableEmptiesTheTable) {
  store.record_name("A", NameKind::VARIABLE);
  // The A recorded before must be forgotten completely: afterwards it enters with a new kind and
  // no references.
  store.start_name_table("sentinel");
  EXPECT_EQ(store.name_count(), 0);
  store.record_name("A", NameKind::PACKAGE);
  expect_table({{"A", NameKind::PACKAGE, 0}});
}

// A full table of names that differ in a single character, at the start, in the middle of
// a long name or at its end: a second round finds every one under its own entry.
TEST_F(StoreFixture, EveryNameOfAFullTableIsFoundAgain) {
  std::vector<std::string> names;
  const std::string stems[] = {"", "Sensor_", "Long_Name_Of_A_Sensor_Reading_", std::string(131, 'Q')};
  for (int k = 0; names.size() < static_cast<std::size_t>(kNameTableCapacity); ++k) {
    const std::string& stem = stems[static_cast<std::size_t>(k) % 4];
    const std::string digits = std::to_string(k / 4);
    // For the long stem the digits replace its first characters, keeping the length at 131: k = 43
    // gives "10" followed by 129 Qs. The shorter stems get the digits appended, so k = 41 gives
    // "Sensor_10".
    names.push_back(stem.size() > 100 ? digits + stem.substr(digits.size()) : stem + digits);
  }
  for (const std::string& name : names) store.record_name(name, NameKind::VARIABLE);
  ASSERT_EQ(store.name_count(), kNameTableCapacity);
  // The second round runs backwards, so finding a name cannot depend on meeting them in insertion
  // order, and the different kind must leave the entries unchanged.
  for (auto name = names.rbegin(); name != names.rend(); ++name) store.record_name(*name, NameKind::PACKAGE);
  ASSERT_EQ(store.name_count(), kNameTableCapacity);
  for (int k = 0; k < kNameTableCapacity; ++k) {
    EXPECT_EQ(store.name(k).text, names[static_cast<std::size_t>(k)]);
    EXPECT_EQ(store.name(k).references.value(), 1) << names[static_cast<std::size_t>(k)];
    EXPECT_EQ(store.name(k).kind, NameKind::VARIABLE);
  }
  EXPECT_EQ(store.repeated_references(), kNameTableCapacity);
}

// ---------------------------------------------------------------------------------------
// Limits

TEST_F(StoreFixture, TheTableHolds1501NamesAndThe1502ndFails) {
  for (int k = 0; k < kNameTableCapacity; ++k) store.record_name("N" + std::to_string(k), NameKind::VARIABLE);
  EXPECT_EQ(store.name_count(), 1501);
  store.record_name("N1500", NameKind::VARIABLE);  // known names are still found
  EXPECT_EQ(store.name(1500).references.value(), 1);
  // The failed insertion must leave the first and last entries as they were, which the next two
  // checks confirm.
  EXPECT_EQ(failure_of([&] { store.record_name("N1501", NameKind::VARIABLE); }), FailureKind::CONSTRAINT_ERROR);
  EXPECT_EQ(store.name(0).text, "N0");
  EXPECT_EQ(store.name(1500).text, "N1500");
}

TEST_F(StoreFixture, AnOperatorCountPast32767Fails) {
  for (int i = 0; i < 32767; ++i) store.record_operator(kPlus);
  EXPECT_EQ(store.operator_count(kPlus), 32767);
  EXPECT_EQ(failure_of([&] { store.record_operator(kPlus); }), FailureKind::NUMERIC_ERROR);
}

// Closing each case at once keeps the depth at 1, so the construct counter is what fails, and it
// does so at the opening event.
TEST_F(StoreFixture, AConstructCountPast32767Fails) {
  for (int i = 0; i < 32767; ++i) {
    store.record_construct(ConstructEvent::CASE_BEGIN);
    store.record_construct(ConstructEvent::CASE_END);
  }
  EXPECT_EQ(store.construct_count(ConstructKind::CASE), 32767);
  EXPECT_EQ(failure_of([&] { store.record_construct(ConstructEvent::CASE_BEGIN); }), FailureKind::NUMERIC_ERROR);
}

TEST_F(StoreFixture, APeakCountPast32767Fails) {
  // ifs and loops in turn, so that no construct counter passes the limit first
  for (int i = 0; i < 16383; ++i) {
    store.record_construct(ConstructEvent::IF_BEGIN);
    store.record_construct(ConstructEvent::IF_END);
    store.record_construct(ConstructEvent::LOOP_BEGIN);
    store.record_construct(ConstructEvent::LOOP_END);
  }
  // The loop made 2 * 16383 = 32766 peaks; this pair brings the count to exactly 32767.
  store.record_construct(ConstructEvent::CASE_BEGIN);
  store.record_construct(ConstructEvent::CASE_END);
  EXPECT_EQ(store.peak_count(1), 32767);
  // Opening still succeeds because the while counter is at 0; the peak is counted at the close,
  // which therefore fails.
  store.record_construct(ConstructEvent::WHILE_BEGIN);
  EXPECT_EQ(failure_of([&] { store.record_construct(ConstructEvent::LOOP_END); }), FailureKind::NUMERIC_ERROR);
}

TEST_F(StoreFixture, ReferencesPast32767Fail) {
  store.record_name("A", NameKind::VARIABLE);
  // The first occurrence, made while declaring, counts 0, so it takes 32767 repeats to reach the
  // limit.
  for (int i = 0; i < 32767; ++i) store.record_name("A", NameKind::VARIABLE);
  EXPECT_EQ(store.name(0).references.value(), 32767);
  EXPECT_EQ(failure_of([&] { store.record_name("A", NameKind::VARIABLE); }), FailureKind::NUMERIC_ERROR);
}

TEST_F(StoreFixture, RepeatedReferencesPast32767Fail) {
  store.record_name("A", NameKind::VARIABLE);
  store.record_name("B", NameKind::VARIABLE);
  // Splitting the repeats as 16384 + 16383 = 32767 keeps both entries far below their own limit,
  // so the failure can come only from the shared total.
  for (int i = 0; i < 16384; ++i) store.record_name("A", NameKind::VARIABLE);
  for (int i = 0; i < 16383; ++i) store.record_name("B", NameKind::VARIABLE);
  EXPECT_EQ(store.repeated_references(), 32767);
  EXPECT_EQ(failure_of([&] { store.record_name("B", NameKind::VARIABLE); }), FailureKind::NUMERIC_ERROR);
}

// Each counter holds 20000, within its limit; their sum of 40000 is what fails, and not before the
// totals are counted.
TEST_F(StoreFixture, OperatorTotalsPast32767Fail) {
  for (int i = 0; i < 20000; ++i) {
    store.record_operator(kPlus);
    store.record_operator(kAssign);
  }
  EXPECT_EQ(failure_of([&] { store.count_operator_totals(); }), FailureKind::NUMERIC_ERROR);
}

}  // namespace
}  // namespace lodestar
