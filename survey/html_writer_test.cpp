/*
 * Runs HtmlWriter in memory through begin, file and end, cuts the JSON blocks out of the page and
 * compares them with what the document, table and CSV code gives for the same rows. Expected
 * values mostly come from those functions, so a change of wording there does not break these
 * tests, while a page that drifts from them does. generation_time is tested by itself with a fixed
 * clock.
 */
#include "survey/html_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "analyzer/metrics/halstead_report.h"
#include "analyzer/metrics/unit_figures.h"
#include "survey/csv_writer.h"
#include "survey/json_document.h"
#include "survey/row_text.h"

namespace lodestar::survey {
namespace {

using nlohmann::json;

/// The text of the <script type="application/json" id=ID> block of PAGE.
std::string block(const std::string& page, const std::string& id) {
  // The opening tag must match to the letter, attribute order included. A missing block gives
  // empty text, which json::parse then refuses with an exception, so a test that parses the block
  // fails too.
  const std::string open = "<script type=\"application/json\" id=\"" + id + "\">";
  const std::size_t start = page.find(open);
  if (start == std::string::npos) return {};
  const std::size_t from = start + open.size();
  return page.substr(from, page.find("</script>", from) - from);
}

FileRecord record(std::size_t index, std::string path) {
  FileRecord row;
  row.index = index;
  row.path = std::move(path);
  row.message = "ok";
  // The Halstead figures have to exist before a band can be set through them, here and in the test
  // that walks the bands. The other optional sections are left as FileRecord makes them.
  row.halstead = HalsteadFigures{};
  row.halstead->band = DisparityBand::SMALL_POSITIVE;
  return row;
}

TEST(HtmlWriter, DataBlocksHoldNoMarkupAndCarryTheDocument) {
  SurveyOptions options;
  // Markup comes in by two roads: a path option, which lands in the header block, and a file path,
  // which lands among the shared strings of the tables block.
  options.paths = {"</script><script>alert(1)</script>", "src"};
  std::ostringstream out;
  HtmlWriter writer(out);
  writer.begin(options);
  const FileRecord hostile = record(0, "src/<script>alert(1)</script>.ada");
  const FileRecord plain = record(1, "src/a & b.adb");
  for (const FileRecord* row : {&hostile, &plain}) writer.file(*row);
  SurveyTotals totals;
  totals.add(hostile);
  totals.add(plain);
  writer.end(totals);
  const std::string page = out.str();

  EXPECT_EQ(page.find("<script>alert"), std::string::npos);
  // The closing tag and its newline are 8 characters, so this holds only when the page ends with
  // them.
  EXPECT_EQ(page.rfind("</html>\n"), page.size() - 8);
  for (const char* id : {"survey-info", "survey-header", "survey-files", "survey-tables", "survey-names"}) {
    SCOPED_TRACE(id);
    // No raw angle bracket or ampersand may stand in a block, since "</script>" inside a string
    // would end it early. The parses below show that the escapes used instead still read back as
    // the same values.
    EXPECT_EQ(block(page, id).find_first_of("<>&"), std::string::npos);
  }
  EXPECT_EQ(json::parse(block(page, "survey-header")), header_json(options));
  const json tables = json::parse(block(page, "survey-tables"));
  EXPECT_EQ(tables.at("totals"), totals_json(totals));
  const json strings = tables.at("strings");
  for (const FileRecord* row : {&hostile, &plain})
    EXPECT_NE(std::find(strings.begin(), strings.end(), json(row->path)), strings.end()) << row->path;
  // Packed files and name inventories are separate arrays that must have one entry a file each,
  // even for rows without any names, as the two are written side by side.
  EXPECT_EQ(json::parse(block(page, "survey-files")).size(), 2U);
  EXPECT_EQ(json::parse(block(page, "survey-names")).size(), 2U);
}

TEST(HtmlWriter, TextsAreTheReportsOwnUnderTheDocumentsKeys) {
  const json texts = page_texts();
  FileRecord row = record(0, "a.ada");
  for (const DisparityBand band : {DisparityBand::VERY_LARGE_POSITIVE, DisparityBand::SMALL_POSITIVE,
                                   DisparityBand::SMALL_NEGATIVE, DisparityBand::LARGE_NEGATIVE}) {
    row.halstead->band = band;
    // The key is read from the file's own JSON, so this fails if the page's texts and the document
    // ever name a band differently.
    const std::string key = file_json(row)["halstead"]["band"];
    SCOPED_TRACE(key);
    const auto lines = disparity_text(band);
    EXPECT_EQ(texts["disparity"][key], json(std::vector<std::string>(lines.begin(), lines.end())));
  }
  EXPECT_EQ(texts["operators"].size(), 20U);
  // Entries are pairs of key and label in code order, so position 10 is the eleventh operator code
  // counted from the first.
  EXPECT_EQ(texts["operators"][10], json::parse(R"(["+", "Addition '+'"])"));
  EXPECT_EQ(texts["constructs"][0], json::parse(R"(["if", "IF    construct"])"));
  EXPECT_EQ(texts["constructs"][4], json::parse(R"(["case", "CASE  construct"])"));
  ASSERT_EQ(texts["unit_kinds"].size(), kUnitKinds.size());
  EXPECT_EQ(texts["unit_kinds"][3], json::parse(R"(["procedure_body", "procedure body"])"));
  EXPECT_EQ(texts["unit_kinds"][11], json::parse(R"(["protected", "protected object"])"));
}

TEST(HtmlWriter, RowsCarryTheTableAndCsvTextsBesideThePackedFiles) {
  FileRecord row = record(0, "a,b.ada");
  // The breaks leave the unit name empty, as a file's own gates do, so their texts start with the
  // gate's name.
  row.gate_breaks = {{Gate::MAX_NESTING, 7, 5}, {Gate::MIN_COMMENT_PERCENT, 3, 6.5}};
  std::ostringstream out;
  HtmlWriter writer(out);
  writer.begin(SurveyOptions{});
  writer.file(row);
  SurveyTotals totals;
  totals.add(row);
  writer.end(totals);
  const json texts = row_texts(row);
  // Each row's texts as one string, their JSON text, which the page reads when it draws the row.
  const std::string tables = block(out.str(), "survey-tables");
  const json rows = json::parse(tables).at("rows");
  ASSERT_EQ(rows.size(), 1U);
  // Each on a line of its own, after the rest of the block, so the page reads one row's line.
  const std::size_t start = tables.find(",\"rows\":[\n");
  ASSERT_NE(start, std::string::npos);
  // With one row there are two line ends from here on: the one that opens the row's line and the
  // one before the closing brackets. A raw line end inside the row's text would make three.
  EXPECT_EQ(std::count(tables.begin() + static_cast<std::ptrdiff_t>(start), tables.end(), '\n'), 2);
  EXPECT_EQ(tables.substr(tables.size() - 3), "\n]}");
  // The row is JSON text inside a JSON string, so it is parsed twice: once with the block, once by
  // itself.
  EXPECT_EQ(json::parse(rows[0].get<std::string>()), texts);
  EXPECT_EQ(texts[0].back(), "ok; " + gates_text(row));
  EXPECT_EQ(texts[1], json::array({"max_nesting 7 > 5", "min_comment_percent 3 < 6.5"}));
  std::ostringstream csv;
  CsvWriter(csv).render(row);
  EXPECT_EQ(texts[2], CsvWriter(csv).render(row));
  EXPECT_EQ(texts[3], "a,b.ada");
  // A tab in a path is shown as the table shows a control character.
  EXPECT_EQ(row_texts(record(1, "tab\there.ada"))[3], "tab?here.ada");
  const json info = json::parse(block(out.str(), "survey-info"));
  std::ostringstream header;
  CsvWriter(header).begin(SurveyOptions{});
  EXPECT_EQ(info["texts"]["csv_header"], header.str());
  // Each column's cell is the table format's cell of its figure.
  for (const json& column : info["texts"]["columns"]) {
    if (column["key"] == "outcome") {
      // The outcome has the last cell, after the cells of the figures, so its number is one less
      // than the count of cells.
      EXPECT_EQ(column["cell"], texts[0].size() - 1);
    }
    if (column["key"] == "constructs") {
      EXPECT_EQ(column["field"], nullptr);
    }
  }
}

TEST(HtmlWriter, GenerationTimeComesFromSourceDateEpochWhenItIsANumber) {
  const std::time_t now = 1700000000;  // 2023-11-14 22:13:20 UTC
  const struct {
    const char* epoch;
    const char* shown;
  } cases[] = {
      {nullptr, "2023-11-14 22:13:20 UTC"},
      {"1714564800", "2024-05-01 12:00:00 UTC"},
      {"0", "1970-01-01 00:00:00 UTC"},
      {"", "2023-11-14 22:13:20 UTC"},
      {"1714564800s", "2023-11-14 22:13:20 UTC"},
      {"yesterday", "2023-11-14 22:13:20 UTC"},
  };
  // Only text that is a number to its last character counts: "1714564800s" stops at the "s" and
  // falls back to the given time, as empty text does, while "0" is a number and gives 1970.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.epoch ? c.epoch : "(not set)");
    EXPECT_EQ(generation_time(c.epoch, now), c.shown);
  }
}

}  // namespace
}  // namespace lodestar::survey
