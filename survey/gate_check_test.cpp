#include "survey/gate_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "survey/row_text.h"
#include "survey/units_test_support.h"

namespace lodestar::survey {
namespace {

/// A library procedure P whose statements are BODY.
std::string procedure(const std::string& body) { return "procedure P is\nbegin\n" + body + "end P;\n"; }

/// The row of SOURCE analysed in memory.
FileRecord row(const std::string& source, const Gates& gates = {}) {
  return make_record(7, "src/p.ada", analyse_bytes(source, "p.ada"), gates);
}

const std::string kNested = "-- two ifs, one inside the other\n" +
                            procedure("  if X > 1 then\n    if Y then\n      X := X + 1;\n    end if;\n  end if;\n");

// A gate breaks only past its limit, never at it; a figure that was not printed breaks none.
TEST(GateCheck, GatesBreakPastTheirLimits) {
  const FileRecord ok = row(kNested);
  const float volume = ok.halstead->values.volume;
  const float effort = ok.halstead->values.effort;
  struct Case {
    const char* what;
    Gates gates;
    std::vector<Gate> broken;
  };
  const std::vector<Case> cases = {
      {"at every limit", {2, 12.0, volume, effort}, {}},
      {"nesting", {1, {}, {}, {}}, {Gate::MAX_NESTING}},
      {"comments", {{}, 12.5, {}, {}}, {Gate::MIN_COMMENT_PERCENT}},
      {"volume", {{}, {}, volume - 0.01, {}}, {Gate::MAX_VOLUME}},
      {"effort", {{}, {}, {}, effort - 0.01}, {Gate::MAX_EFFORT}},
      {"all four", {0, 100.0, 0.0, 0.0}, {Gate::MAX_NESTING, Gate::MIN_COMMENT_PERCENT, Gate::MAX_VOLUME, Gate::MAX_EFFORT}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FileRecord r = row(kNested, c.gates);
    std::vector<Gate> broken;
    for (const GateBreak& b : r.gate_breaks) broken.push_back(b.gate);
    EXPECT_EQ(broken, c.broken);
  }
  const FileRecord all = row(kNested, {0, 100.0, 0.0, 0.0});
  EXPECT_EQ(all.gate_breaks[0].value, 2);
  EXPECT_EQ(all.gate_breaks[0].limit, 0);
  EXPECT_EQ(all.gate_breaks[1].value, 12);
  EXPECT_EQ(all.gate_breaks[2].value, volume);

  // Past a failure in the name inventories the Halstead figures were never printed.
  const std::string long_name = "P" + std::string(50, 'q');
  const FileRecord failed = row("procedure " + long_name + " is\nbegin\n  null;\nend " + long_name + ";\n", {0, 100.0, 0.0, 0.0});
  EXPECT_EQ(failed.gate_breaks.size(), 1u);  // the comment percentage only: nesting is 0
}

// A unit gate breaks past its limit on each unit that has the figure (a task type has no
// complexity); the unit keeps its breaks and the file lists them after its own, each
// naming its unit.
TEST(GateCheck, UnitGatesMarkTheUnitAndItsFile) {
  struct Case {
    const char* what;
    Gates gates;
    std::vector<std::string> file_gates;
  };
  Gates cyclomatic, lines, parameters, at_limits, with_nesting;
  cyclomatic.max_cyclomatic = 2;
  lines.max_unit_lines = 18;
  parameters.max_parameters = 0;
  at_limits.max_cyclomatic = 12;
  at_limits.max_unit_lines = 30;
  at_limits.max_parameters = 2;
  with_nesting.max_nesting = 0;
  with_nesting.max_cyclomatic = 10;
  const std::vector<Case> cases = {
      {"at every limit", at_limits, {}},
      {"cyclomatic", cyclomatic, {"unit Outer.Step: max_cyclomatic 12 > 2", "unit Outer.Step.Inner: max_cyclomatic 3 > 2"}},
      {"code lines", lines, {"unit Outer: max_unit_lines 30 > 18"}},
      {"parameters", parameters, {"unit Outer.Step: max_parameters 2 > 0", "unit Outer.Step.Inner: max_parameters 1 > 0"}},
      {"the file's first", with_nesting, {"max_nesting 1 > 0", "unit Outer.Step: max_cyclomatic 12 > 10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FileRecord r = testing::row_with_units(0, "src/outer.adb", testing::outer_units(), c.gates);
    std::vector<std::string> texts;
    for (const GateBreak& b : r.gate_breaks) texts.push_back(gate_text(b));
    EXPECT_EQ(texts, c.file_gates);
    std::size_t unit_breaks = 0;
    for (const UnitRecord& u : *r.units) {
      unit_breaks += u.gate_breaks.size();
      for (const GateBreak& b : u.gate_breaks) EXPECT_TRUE(b.unit.empty());
    }
    EXPECT_EQ(unit_breaks, c.file_gates.size() - (c.gates.max_nesting ? 1 : 0));
  }
  // A file that is not compilable has its gates unchecked; one without unit figures has none to check.
  FileRecord not_compilable = testing::row_with_units(0, "x.ada", testing::outer_units());
  not_compilable.outcome = Outcome::NOT_COMPILABLE;
  mark_unit_gates(not_compilable, cyclomatic);
  EXPECT_TRUE(not_compilable.gate_breaks.empty());
  EXPECT_TRUE(testing::row_with_units(0, "x.ada", std::nullopt, cyclomatic).gate_breaks.empty());
  EXPECT_EQ(broken_unit_gates(testing::outer_units().units[3], cyclomatic).size(), 0u);
}

}  // namespace
}  // namespace lodestar::survey
