/*
 * Checks the CSV output mostly by reading it back with a CSV reader and comparing fields, so that
 * quoting and column alignment are tested together. File rows come from analysing small Ada
 * sources, while unit rows come from prepared figures. Raw text is compared only where line ends,
 * the start of the header or the absence of a path matter.
 */
#include "survey/csv_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "survey/row_text.h"
#include "survey/units_test_support.h"
#include "survey/writer_test_support.h"
#include "tests/support/csv.h"

namespace lodestar::survey {
namespace {

// Covers each character that forces quotes, including a lone CR, and two fields that must stay
// bare: a plain path and the empty string.
TEST(CsvWriter, QuotesFieldsThatNeedIt) {
  EXPECT_EQ(csv_field("src/a.ada"), "src/a.ada");
  EXPECT_EQ(csv_field("a,b"), "\"a,b\"");
  EXPECT_EQ(csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csv_field("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(csv_field("cr\r"), "\"cr\r\"");
  EXPECT_EQ(csv_field(""), "");
}

std::string procedure(const std::string& body) { return "procedure P is\nbegin\n" + body + "end P;\n"; }

/// The whole CSV text of ROWS.
std::string csv_of(std::vector<FileRecord> rows) { return testing::written(Format::CSV, std::move(rows)); }

// Read back as a spreadsheet reads it: the header, then one record per file with the same
// number of fields; odd paths come back intact; figures that were not printed are empty.
TEST(CsvWriter, ReadsBackAsOneRecordPerFile) {
  // Holds a comma, quotes and a line feed at once, so counting line feeds in the output would not
  // give the number of records.
  const std::string odd = "odd/one, \"two\"\nthree.ada";
  Gates gates;
  // A limit of 0 makes the single if of the first source break the gate, which fills its gates
  // field.
  gates.max_nesting = 0;
  const FileRecord good = make_record(0, "src/a.ada", analyse_bytes(procedure("  if X > 1 then\n    X := X ** 2;\n  end if;\n")), gates);
  const FileRecord bad = make_record(1, odd, analyse_bytes(procedure("  if X then\n  end;\n")), gates);
  const std::vector<std::vector<std::string>> records = lodestar::testing::read_csv(csv_of({good, bad}));

  ASSERT_EQ(records.size(), 3u);
  const std::vector<std::string>& header = records[0];
  ASSERT_EQ(header.size(), 41u);  // 16 figures, 20 operators, 5 constructs
  // Finds a field by its header name, so these checks do not depend on column positions. An
  // unknown name is reported as a failure and gives an empty string, which lets the remaining
  // checks run.
  auto field = [&](const std::vector<std::string>& record, const std::string& column) {
    for (std::size_t k = 0; k < header.size(); ++k)
      if (header[k] == column) return record.at(k);
    ADD_FAILURE() << "no column " << column;
    return std::string();
  };
  for (const auto& record : records) EXPECT_EQ(record.size(), header.size());

  const std::vector<std::string>& a = records[1];
  EXPECT_EQ(field(a, "path"), "src/a.ada");
  EXPECT_EQ(field(a, "outcome"), "ok");
  EXPECT_EQ(field(a, "message"), "ok");
  EXPECT_EQ(field(a, "gates"), "max_nesting 1 > 0");
  // Two lines before the body, three in it and one after it.
  EXPECT_EQ(field(a, "lines"), "6");
  EXPECT_EQ(field(a, "max_nesting"), "1");
  EXPECT_EQ(field(a, "decision_constructs"), "1");
  EXPECT_EQ(field(a, "operator_occurrences"), "4");
  EXPECT_EQ(field(a, "exponent"), "1");
  EXPECT_EQ(field(a, "greater"), "1");
  EXPECT_EQ(field(a, "assign"), "1");
  EXPECT_EQ(field(a, "and"), "0");
  EXPECT_EQ(field(a, "if_construct"), "1");
  EXPECT_EQ(field(a, "vocabulary"), std::to_string(good.halstead->values.vocabulary));
  // Exact equality is right here, because the writer prints enough digits for the same float to be
  // read back.
  EXPECT_EQ(std::stof(field(a, "volume")), good.halstead->values.volume);
  EXPECT_EQ(std::stof(field(a, "effort")), good.halstead->values.effort);

  const std::vector<std::string>& b = records[2];
  EXPECT_EQ(field(b, "path"), odd);
  EXPECT_EQ(field(b, "outcome"), "failure");
  EXPECT_EQ(field(b, "message"), "Incomplete If statement at line number 4");
  EXPECT_EQ(field(b, "gates"), "");
  for (const char* column : {"lines", "comment_percent", "operator_occurrences", "volume", "assign", "case_construct"})
    EXPECT_EQ(field(b, column), "") << column;
}

// A file that is not compilable: its outcome's key, the notice as its message, the figures
// its reports print.
TEST(CsvWriter, ANotCompilableFileHasItsOwnOutcome) {
  const std::string text = csv_of({make_record(0, "nc.ada", analyse_bytes("pragma No_Body;\n"), {})});
  // The leading line end ties the match to the start of a record. After the empty gates field, 1,
  // 0 and 1 fall under lines, comment_lines and comment_percent.
  EXPECT_NE(text.find("\r\nnc.ada,not_compilable,Attempting to parse a non_compilable program,,1,0,1,"), std::string::npos)
      << text;
}

TEST(CsvWriter, AnEmptySurveyIsTheHeaderAlone) {
  const std::string text = csv_of({});
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(text.rfind("path,outcome,message,gates,lines,", 0), 0u);
  EXPECT_EQ(lodestar::testing::read_csv(text).size(), 1u);
}

// With --units: a header, then one record per unit with its file's path, every record of
// the header's length; a file without unit figures has none; what a unit lacks is empty.
TEST(CsvWriter, OneRecordPerUnit) {
  SurveyOptions options;
  options.units = true;
  options.gates.max_cyclomatic = 10;
  const std::string odd = "odd, \"path\".adb";
  const std::string text = testing::written(
      Format::CSV,
      {testing::row_with_units(0, odd, testing::outer_units(), options.gates),
       testing::row_with_units(1, "none.adb", std::nullopt, options.gates)},
      options);
  const std::vector<std::vector<std::string>> records = lodestar::testing::read_csv(text);
  // The header and four units of the first file; the second file adds nothing.
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0], (std::vector<std::string>{
                            "path", "unit", "kind", "first_line", "last_line", "lines", "code_lines", "comment_lines",
                            "blank_lines", "code_and_comment_lines", "statements", "declarations", "parameters",
                            "max_decision_nesting", "max_loop_nesting", "statement_complexity",
                            "short_circuit_complexity", "cyclomatic", "n1", "n2", "N1", "N2", "n", "N", "V", "D", "E",
                            "gates"}));
  for (const std::vector<std::string>& record : records) EXPECT_EQ(record.size(), records[0].size());
  const std::vector<std::string>& step = records[2];
  EXPECT_EQ(step, (std::vector<std::string>{odd, "Outer.Step", "procedure_body", "3", "25", "23", "18", "1", "4", "0",
                                            "9", "1", "2", "1", "0", "11", "1", "12", "4", "3", "10", "6", "7", "16",
                                            "44.91767875292167", "4", "179.67071501168667",
                                            "max_cyclomatic 12 > 10"}));
  const std::vector<std::string>& task = records[4];
  EXPECT_EQ(task[1], "Outer.T");
  EXPECT_EQ(task[2], "task_type");
  // Fields 15 to 17 are the statement, short-circuit and cyclomatic complexity; their joined text
  // is empty only if all three are.
  EXPECT_EQ(task[15] + task[16] + task[17], "");  // no complexity
  EXPECT_EQ(task.back(), "");
  EXPECT_EQ(text.find("none.adb"), std::string::npos);
  EXPECT_NE(text.find("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace lodestar::survey
