#include "survey/table_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "survey/text_cleaning.h"
#include "survey/units_test_support.h"
#include "survey/writer_test_support.h"

namespace lodestar::survey {
namespace {

std::string procedure(const std::string& body) { return "procedure P is\nbegin\n" + body + "end P;\n"; }

/// The table of ROWS, split into lines.
std::vector<std::string> table_of(std::vector<FileRecord> rows, bool halstead_columns = true, bool units = false) {
  SurveyOptions options;
  options.halstead_columns = halstead_columns;
  options.units = units;
  std::vector<std::string> lines;
  std::istringstream in(testing::written(Format::TABLE, std::move(rows), options));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The columns of a table, [start, end) in characters, read off its rule line.
std::vector<std::pair<std::size_t, std::size_t>> columns_of(const std::string& rule) {
  std::vector<std::pair<std::size_t, std::size_t>> columns;
  for (std::size_t start = 0; start < rule.size();) {
    const std::size_t end = std::min(rule.find(' ', start), rule.size());
    columns.emplace_back(start, end);
    start = rule.find_first_not_of(' ', end);
    if (start == std::string::npos) break;
  }
  return columns;
}

/// LINE (valid UTF-8) as one character a cell, so that columns count characters.
std::vector<std::string> characters(const std::string& line) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t n = 1;
    while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
    chars.push_back(line.substr(i, n));
    i += n;
  }
  return chars;
}

std::vector<FileRecord> sample_rows() {
  Gates gates;
  gates.max_nesting = 0;
  std::vector<FileRecord> rows;
  rows.push_back(make_record(0, "src/a.ada", analyse_bytes(procedure("  if X > 1 then\n    X := X ** 2;\n  end if;\n")), gates));
  rows.push_back(make_record(1, "src/longer_name_\xE9\n.adb", analyse_bytes(procedure("  if X then\n  end;\n")), gates));
  rows.push_back(make_record(2, "b.ada", analyse_bytes("-- a comment\n" + procedure("  null;\n")), gates));
  return rows;
}

// Every figure sits in its column, right-aligned; the path and the outcome are left-aligned;
// a figure that was not printed is "-"; a row ends without blanks.
TEST(TableWriter, AlignsEveryRow) {
  const std::vector<std::string> lines = table_of(sample_rows());
  ASSERT_EQ(lines.size(), 7u);  // heading, rule, three rows, rule, totals
  EXPECT_EQ(lines[1], lines[5]);
  const auto columns = columns_of(lines[1]);
  ASSERT_EQ(columns.size(), TableWriter::kColumns);
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_NE(line.back(), ' ');
    const std::vector<std::string> chars = characters(line);
    for (std::size_t k = 1; k + 1 < columns.size(); ++k) {
      const auto [start, end] = columns[k];
      if (end > chars.size()) continue;
      EXPECT_EQ(chars[start - 1], " ");  // the gap before the column
      if (line.rfind("total", 0) == 0 && (k == 4 || k == 5 || k >= 7)) continue;  // blank in the totals row
      EXPECT_NE(chars[end - 1], " ") << "column " << k;  // right-aligned
    }
  }
  EXPECT_EQ(lines[0].rfind("path ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("src/a.ada ", 0), 0u);
  // The bad byte and the line feed of the second path are shown, one column each.
  EXPECT_EQ(lines[3].rfind("src/longer_name_" + std::string(kReplacementCharacter) + "?.adb", 0), 0u);
  const std::size_t outcome = columns.back().first;
  EXPECT_EQ(characters(lines[2])[outcome], "o");
  EXPECT_NE(lines[2].find("  ok; max_nesting 1 > 0"), std::string::npos);
  EXPECT_NE(lines[3].find("  -  "), std::string::npos);
  EXPECT_NE(lines[3].find("  Incomplete If statement at line number 4"), std::string::npos);
  EXPECT_NE(lines[6].find("files 3, analysed 2, failures 1, gate breaks 1"), std::string::npos);
}

// A file that is not compilable shows the outcome's words with the notice; a file that holds
// no compilation unit the outcome's words alone. The totals count each apart, and only then
// name them.
TEST(TableWriter, OutcomesOfTheirOwn) {
  FileRecord none = make_record(1, "none.adb", analyse_bytes("package P is\nend P;\n"), {});
  none.outcome = Outcome::NO_COMPILATION_UNIT;  // as a later revision's recogniser gives it
  none.message = "no compilation unit";
  const std::vector<std::string> lines =
      table_of({make_record(0, "nc.ada", analyse_bytes("-- only a comment\n"), {1, 50.0, {}, {}}), none});
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[2].find("  not compilable: Attempting to parse a non_compilable program"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[2].find(';'), std::string::npos);  // no gate checked
  EXPECT_EQ(lines[3].substr(lines[3].size() - 21), "  no compilation unit");
  EXPECT_NE(lines[5].find("files 2, analysed 0, failures 0, not compilable 1, no compilation unit 1, gate breaks 0"),
            std::string::npos) << lines[5];
}

// With short paths the table fits 80 columns without the Halstead figures and 132 with them.
TEST(TableWriter, FitsATerminal) {
  std::vector<FileRecord> rows = sample_rows();
  rows.erase(rows.begin() + 1);
  for (bool halstead : {false, true}) {
    const std::vector<std::string> lines = table_of(rows, halstead);
    std::size_t widest = 0;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) widest = std::max(widest, text_width(lines[k]));
    EXPECT_LE(widest, halstead ? 132u : 80u);
    EXPECT_EQ(lines[0].find(" disp "), halstead ? lines[0].find(" disp ") : std::string::npos);
  }
  EXPECT_EQ(table_of(rows, false)[0], "path       lines  comm  com%  nest  dec  ops  outcome");
}

TEST(TableWriter, AnEmptySurveyHasItsHeadingAndTotals) {
  const std::vector<std::string> lines = table_of({});
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[3].find("files 0, analysed 0, failures 0, gate breaks 0"), std::string::npos);
  EXPECT_NE(lines[3].find("  -  "), std::string::npos);  // no comment percentage of no lines
}

// With --units each file's units follow its row, indented by depth, in columns of their
// own under a heading of their own, the unit gates broken at the end of the unit's line;
// the totals row is followed by the units by kind, their complexity and the most complex.
TEST(TableWriter, UnitsUnderTheirFiles) {
  Gates gates;
  gates.max_cyclomatic = 10;
  const std::vector<std::string> lines =
      table_of({testing::row_with_units(0, "src/outer.adb", testing::outer_units(), gates),
                testing::row_with_units(1, "src/none.adb", std::nullopt, gates)},
               false, true);
  for (const std::string& line : lines) {
    EXPECT_NE(line.back(), ' ') << line;
  }
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0].rfind("path ", 0), 0u);
  EXPECT_EQ(lines[1], "  unit                  kind            lines  code  par  cc");
  EXPECT_EQ(lines[3].rfind("src/outer.adb ", 0), 0u);
  EXPECT_NE(lines[3].find("ok; unit Outer.Step: max_cyclomatic 12 > 10"), std::string::npos);
  EXPECT_EQ(lines[4], "  Outer                 package body       40    30    0   1");
  EXPECT_EQ(lines[5], "    Outer.Step          procedure body     23    18    2  12  max_cyclomatic 12 > 10");
  EXPECT_EQ(lines[6], "      Outer.Step.Inner  function body       6     5    1   3");
  EXPECT_EQ(lines[7], "    Outer.T             task type           4     3    0   -");
  EXPECT_EQ(lines[8].rfind("src/none.adb ", 0), 0u);
  EXPECT_EQ(lines[9], lines[2]);
  EXPECT_NE(lines[10].find("files 2, analysed 2, failures 0, gate breaks 1"), std::string::npos);
  EXPECT_EQ(lines[11], "units 4: package body 1, procedure body 1, function body 1, task type 1; unit gate breaks 1");
  EXPECT_EQ(lines[12], "cyclomatic complexity of 3 executable bodies: average 5.3, maximum 12");
  EXPECT_EQ(lines[13], "most complex units:");
  EXPECT_EQ(lines[14], "  12  src/outer.adb  Outer.Step        procedure body");
  EXPECT_EQ(lines[15], "   3  src/outer.adb  Outer.Step.Inner  function body");
  EXPECT_EQ(lines[16], "   1  src/outer.adb  Outer             package body");

  // Without --units the same rows give the plain table.
  EXPECT_EQ(table_of({testing::row_with_units(0, "src/outer.adb", testing::outer_units())}, false, false).size(), 5u);
}

}  // namespace
}  // namespace lodestar::survey
