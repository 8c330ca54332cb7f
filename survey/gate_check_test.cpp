#include "survey/gate_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace lodestar::survey
