#include "survey/csv_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "survey/row_text.h"
#include "survey/writer_test_support.h"
#include "tests/support/csv.h"

namespace lodestar::survey {
namespace {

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
  const std::string odd = "odd/one, \"two\"\nthree.ada";
  Gates gates;
  gates.max_nesting = 0;
  const FileRecord good = make_record(0, "src/a.ada", analyse_bytes(procedure("  if X > 1 then\n    X := X ** 2;\n  end if;\n")), gates);
  const FileRecord bad = make_record(1, odd, analyse_bytes(procedure("  if X then\n  end;\n")), gates);
  const std::vector<std::vector<std::string>> records = lodestar::testing::read_csv(csv_of({good, bad}));

  ASSERT_EQ(records.size(), 3u);
  const std::vector<std::string>& header = records[0];
  ASSERT_EQ(header.size(), 41u);  // 16 figures, 20 operators, 5 constructs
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
  EXPECT_NE(text.find("\r\nnc.ada,not_compilable,Attempting to parse a non_compilable program,,1,0,1,"), std::string::npos)
      << text;
}

TEST(CsvWriter, AnEmptySurveyIsTheHeaderAlone) {
  const std::string text = csv_of({});
  EXPECT_EQ(text.rfind("path,outcome,message,gates,lines,", 0), 0u);
  EXPECT_EQ(lodestar::testing::read_csv(text).size(), 1u);
}

}  // namespace
}  // namespace lodestar::survey
