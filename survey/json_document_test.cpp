#include "survey/json_document.h"

#include <gtest/gtest.h>

#include "survey/json_text_sink.h"
#include "survey/units_test_support.h"
#include "survey/row_text.h"
#include "survey/writer_test_support.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace lodestar::survey {
namespace {

using nlohmann::json;
/// JSON read back with its objects' keys in the order written.
using ordered = nlohmann::ordered_json;

/// The 32-bit value TEXT reads as.
float read_float(const std::string& text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

/// The significant digits of the number TEXT ("0.0940" and "9.4e-2" both give "94").
std::string significant_digits(const std::string& text) {
  std::string digits;
  for (char c : text.substr(0, text.find_first_of("eE"))) {
    if (c < '0' || c > '9') continue;
    if (digits.empty() && c == '0') continue;
    digits += c;
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

/// The shortest text of VALUE that reads back to it.
std::string shortest(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Every 32-bit value is written with the fewest digits that read back to exactly that value:
// random bit patterns over the whole range, and the values the reports print most.
TEST(JsonDocument, RealsReadBackToTheSame32BitValue) {
  std::vector<float> values = {0.0f, 1.0f, 0.1f, 0.6f, -0.5f, 13.0f, 0.094f, 1166.4f, 5293.3f, 1e-30f, 3.4e38f, -2.5e-6f};
  std::mt19937 random(1983);
  while (values.size() < 200000) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(value)) values.push_back(value);
  }
  for (float value : values) {
    const std::string text = json_text(json_float(value));
    ASSERT_EQ(read_float(text), value) << text;
    ASSERT_LE(significant_digits(text).size(), significant_digits(shortest(value)).size()) << text;
    JsonTextSink streamed;
    streamed.real32(value);
    ASSERT_EQ(streamed.text(), text);  // the JSON format writes the page's digits
  }
  EXPECT_EQ(json_text(json_float(0.1f)), "0.1");
  EXPECT_EQ(json_text(json_float(1166.4f)), "1166.4");
  EXPECT_EQ(json_float(0.1f).get<double>(), static_cast<double>(0.1f));  // the exact value is held
  // Other numbers keep their 64-bit value: the totals' percentage, a limit as given.
  EXPECT_EQ(json_text(16.7), "16.7");
  EXPECT_EQ(json_text(1000.123456789), "1000.123456789");
  EXPECT_EQ(json_text(json::parse(R"({"b":[1,-2,true,null,"x\"y"],"a":0.5})")), R"({"a":0.5,"b":[1,-2,true,null,"x\"y"]})");
}

std::string procedure(const std::string& body) { return "procedure P is\nbegin\n" + body + "end P;\n"; }

FileRecord row(const std::string& path, const std::string& source, const Gates& gates = {}) {
  return make_record(0, path, analyse_bytes(source, "p.ada"), gates);
}

/// RECORD's object as the JSON format streams it.
std::string file_text(const FileRecord& record) {
  JsonTextSink text;
  write_file(text, record);
  return std::string(text.text());
}

// A file's object holds the schema's keys, in its order, each section as its report shows it.
TEST(JsonDocument, FileObjectOfAFileThatPrintedEverything) {
  const FileRecord r = row("src/p.ada", "-- c\n" + procedure("  if X > 1 then\n    X := X + 1;\n  end if;\n"),
                           {1, 50.0, {}, {}});
  const std::string text = file_text(r);
  EXPECT_EQ(text.rfind("{\"path\":\"src/p.ada\",\"outcome\":\"ok\",\"message\":\"ok\",\"failure\":null,\"gates\":[", 0), 0u)
      << text;
  const json j = json::parse(text);
  EXPECT_EQ(j["compilable"], true);
  EXPECT_EQ(j["gates"], json::parse(R"([{"gate":"min_comment_percent","value":15,"limit":50.0}])"));
  EXPECT_EQ(j["comments"], json::parse(R"({"lines":7,"comment_lines":1,"percent":15,"band":"low"})"));
  EXPECT_EQ(j["nesting"], json::parse(R"({"constructs":{"if":1,"loop":0,"while":0,"for":0,"case":0},
                                         "max_level":1,"max_level_line":4,"peaks":[1]})"));
  EXPECT_EQ(j["operators"]["counts"].size(), 20u);
  EXPECT_EQ(j["operators"]["counts"][":="], 1);
  EXPECT_EQ(j["operators"]["counts"]["+"], 1);
  EXPECT_EQ(j["operators"]["counts"][">"], 1);
  EXPECT_EQ(j["operators"]["counts"]["and"], 0);
  EXPECT_EQ(j["operators"]["distinct"], 4);
  EXPECT_EQ(j["operators"]["occurrences"], 4);  // the if construct once
  EXPECT_EQ(j["names"], json::parse(R"({"inventory":[{"name":"P","kind":"procedure","references":1},
                                                    {"name":"1","kind":"constant","references":2},
                                                    {"name":"X","kind":"global","references":3}],
                                       "operands":2,"operand_occurrences":4})"));
  const json& h = j["halstead"];
  for (const char* key : {"n1", "n2", "N1", "N2", "n", "theoretical_length", "N", "V", "L", "D", "E", "difference",
                          "disparity", "band"})
    EXPECT_TRUE(h.contains(key)) << key;
  EXPECT_EQ(h["n"], 5);
  EXPECT_EQ(read_float(json_text(h["V"])), r.halstead->values.volume);
  EXPECT_EQ(read_float(json_text(h["E"])), r.halstead->values.effort);
  EXPECT_EQ(h["band"], "small_negative");  // n1 = 4, n2 = 1: a disparity of 0
}

// After a later revision's analysis the Halstead reals are doubles, each written with the
// fewest digits that read back to it, in the streamed document and the page's alike.
TEST(JsonDocument, ALaterRevisionsRealsAreDoubles) {
  const std::string source = procedure("  if X > 1 then\n    X := X + Y * 3 - Z / 7;\n  end if;\n");
  const FileRecord r = make_record(0, "p.adb", analyse_bytes(source, "p.adb", AnalysisOptions{AdaRevision::ADA_2022, false}), {});
  ASSERT_TRUE(r.halstead && r.halstead->double_precision);
  const HalsteadReals& reals = r.halstead->reals;
  EXPECT_NE(reals.volume, static_cast<double>(r.halstead->values.volume));  // more than 32 bits
  const std::string text = file_text(r);
  const json j = json::parse(text);
  EXPECT_EQ(j["halstead"]["V"].get<double>(), reals.volume);
  EXPECT_EQ(j["halstead"]["E"].get<double>(), reals.effort);
  EXPECT_EQ(j["halstead"]["theoretical_length"].get<double>(), reals.theoretical_length);
  EXPECT_NE(text.find("\"V\":" + double_text(reals.volume) + ","), std::string::npos) << text;
  EXPECT_EQ(json_text(file_json(r)), json_text(json::parse(text)));
}

TEST(JsonDocument, FileObjectOfAFailure) {
  const json parse = file_json(row("bad.ada", procedure("  if X then\n  end;\n")));
  EXPECT_EQ(parse, json::parse(R"({"path":"bad.ada","outcome":"failure",
      "message":"Incomplete If statement at line number 4",
      "failure":{"kind":"PARSER_ERROR","line":4,"construct":"If statement","report":null},
      "gates":[],"compilable":null,"comments":null,"nesting":null,"operators":null,"names":null,"halstead":null})"));

  const json level = file_json(row("level.ada", procedure("  X := X;\n"), {0, {}, 1.0, {}}));
  EXPECT_EQ(level["failure"], json::parse(R"({"kind":"CONSTRAINT_ERROR","line":4,"construct":null,"report":"halstead"})"));
  EXPECT_EQ(level["compilable"], true);
  EXPECT_FALSE(level["names"].is_null());
  EXPECT_TRUE(level["halstead"].is_null());
  EXPECT_TRUE(level["gates"].empty());  // nesting 0 is not past 0; V was never printed

  const json scanner = file_json(row("s.ada", "\"never closed\n"));
  EXPECT_EQ(scanner["failure"], json::parse(R"({"kind":"ILLEGAL_STRING_LIT","line":null,"construct":null,"report":null})"));
  EXPECT_EQ(scanner["message"], "Error occured");
}

// The JSON format's document read back: one value, its members and every file's in the
// document's order, for rows of every shape; a failure of no named kind is "OTHER".
TEST(JsonDocument, TheStreamedDocumentReadsBack) {
  const std::string long_name = "P" + std::string(50, 'q');
  const std::vector<std::string> sources = {
      "",
      procedure("  if X then\n  end;\n"),
      procedure("  X := X;\n"),
      "\"never closed\n",
      "procedure " + long_name + " is\nbegin\n  null;\nend " + long_name + ";\n",
      "package Q is\n  C : constant := 16#FF#;\n  task T;\nend Q;\npackage body Q is\n  task body T is begin\n"
      "    B : declare Y : Integer; begin Y := C ** 2 mod 7 + abs (Y - 1); end B;\n  end T;\nend Q;\n",
  };
  SurveyOptions options;
  options.paths = {"src"};
  options.gates = Gates{0, 100.0, 0.5, 1e-3};
  std::vector<FileRecord> rows;
  for (const std::string& source : sources) rows.push_back(row("d\xE9j\xC3\xA0 \"vu\".ada", source, options.gates));
  rows.push_back(failure_record(0, "x.ada", FailureKind::STORAGE_ERROR));
  rows.back().failure->kind.reset();
  const std::string text = testing::written(Format::JSON, rows, options);
  const ordered doc = ordered::parse(text);

  std::vector<std::string> keys;
  for (const auto& [key, value] : doc.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"program", "version", "ada", "options", "files", "totals"}));
  ASSERT_EQ(doc["files"].size(), rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const ordered& f = doc["files"][k];
    keys.clear();
    for (const auto& [key, value] : f.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"path", "outcome", "message", "failure", "gates", "compilable", "comments",
                                              "nesting", "operators", "names", "halstead"}));
    EXPECT_EQ(json_text(json::parse(f.dump())), json_text(file_json(rows[k])));  // what the page reads
  }
  EXPECT_EQ(doc["files"].back()["failure"]["kind"], "OTHER");
  SurveyTotals totals;
  for (const FileRecord& r : rows) totals.add(r);
  EXPECT_EQ(json::parse(doc["totals"].dump()), totals_json(totals));
}

// A file that is not compilable has its own outcome, with the notice lodestar_gauge shows, the
// figures its reports print and no gate checked; a file of no compilation unit (a later
// revision's recogniser gives it) the outcome's words.
TEST(JsonDocument, OutcomesOfTheirOwn) {
  const json nc = json::parse(file_text(row("nc.ada", "pragma Style_Checks (Off);\n" + procedure("  null;\n"), {0, 50.0, {}, {}})));
  EXPECT_EQ(nc["outcome"], "not_compilable");
  EXPECT_EQ(nc["message"], "Attempting to parse a non_compilable program");
  EXPECT_EQ(nc["compilable"], false);
  EXPECT_TRUE(nc["failure"].is_null());
  EXPECT_TRUE(nc["gates"].empty());  // 1% of comments would break the gate of 50
  EXPECT_EQ(nc["comments"]["lines"], 1);

  FileRecord none = row("none.adb", procedure("  null;\n"));
  none.outcome = Outcome::NO_COMPILATION_UNIT;
  none.message = "no compilation unit";
  EXPECT_EQ(file_json(none)["outcome"], "no_compilation_unit");
}

// A path that is not UTF-8 is written with U+FFFD for each bad byte, so the text is valid.
TEST(JsonDocument, PathsAreValidUtf8) {
  const std::string text = file_text(failure_record(0, "caf\xE9/\xFF\xFE.ada"));
  EXPECT_EQ(json::parse(text)["path"], "caf\xEF\xBF\xBD/\xEF\xBF\xBD\xEF\xBF\xBD.ada");
  SurveyOptions options;
  options.paths = {"caf\xE9"};
  EXPECT_EQ(header_json(options)["options"]["paths"][0], "caf\xEF\xBF\xBD");
  EXPECT_NO_THROW(json_text(header_json(options)));
}

TEST(JsonDocument, HeaderAndTotals) {
  SurveyOptions options;
  options.paths = {"src", "lib/x.ada"};
  options.gates.max_nesting = 5;
  options.gates.max_effort = 1e6;
  EXPECT_EQ(header_json(options), json::parse(R"({"program":"lodestar_survey","version":")" +
                                                std::string(kProgramVersion) + R"(","ada":"2022",
      "options":{"paths":["src","lib/x.ada"],"extensions":[".ada",".adb",".ads",".a"],
                 "gates":{"max_nesting":5,"min_comment_percent":null,"max_volume":null,"max_effort":1000000.0}}})"));
  options.revision = AdaRevision::ADA_83;
  EXPECT_EQ(header_json(options)["ada"], "83");

  // As the JSON format writes it: the document's order, a limit as given.
  const std::string text = testing::written(Format::JSON, {}, options);
  EXPECT_NE(text.find(R"("options": {"paths":["src","lib/x.ada"],"extensions":[".ada",".adb",".ads",".a"],)"
                      R"("gates":{"max_nesting":5,"min_comment_percent":null,"max_volume":null,"max_effort":1e+06}},)"),
            std::string::npos) << text;

  SurveyTotals totals;
  EXPECT_TRUE(totals_json(totals)["comment_percent"].is_null());
  totals.files = 3;
  totals.analysed = 2;
  totals.failures = 1;
  totals.lines = 40000;  // the survey's totals are not held to 16 bits
  totals.comment_lines = 5400;
  EXPECT_EQ(totals_json(totals), json::parse(R"({"files":3,"analysed":2,"failures":1,"not_compilable":0,
      "no_compilation_unit":0,"gate_breaks":0,"lines":40000,
      "comment_lines":5400,"comment_percent":13.5,"operator_occurrences":0})"));
  JsonTextSink streamed;
  write_totals(streamed, totals);
  EXPECT_EQ(streamed.text(), R"({"files":3,"analysed":2,"failures":1,"not_compilable":0,"no_compilation_unit":0,)"
                             R"("gate_breaks":0,"lines":40000,)"
                                      R"("comment_lines":5400,"comment_percent":13.5,"operator_occurrences":0})");
}

/// The keys of OBJECT, in the order written.
std::vector<std::string> keys_of(const ordered& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// With --units each file object ends in its units, each with its figures in the document's
// order, and the totals end in the units' totals; a file without unit figures has null, and
// without --units there is no trace of units at all.
TEST(JsonDocument, UnitsOfEachFileAndTheirTotals) {
  SurveyOptions options;
  options.units = true;
  options.gates.max_cyclomatic = 10;
  std::vector<FileRecord> rows = {testing::row_with_units(0, "src/outer.adb", testing::outer_units(), options.gates),
                                  testing::row_with_units(1, "src/none.adb", std::nullopt, options.gates)};
  const ordered doc = ordered::parse(testing::written(Format::JSON, rows, options));
  EXPECT_EQ(doc["options"]["gates"]["max_cyclomatic"], 10);
  EXPECT_TRUE(doc["options"]["gates"]["max_unit_lines"].is_null());
  const ordered& file = doc["files"][0];
  EXPECT_EQ(keys_of(file).back(), "units");
  ASSERT_EQ(file["units"].size(), 4u);
  const ordered& step = file["units"][1];
  EXPECT_EQ(keys_of(step), (std::vector<std::string>{"name", "kind", "generic", "separate", "first_line", "last_line",
                                                      "parent", "depth", "lines", "statements", "declarations",
                                                      "parameters", "max_decision_nesting", "max_loop_nesting",
                                                      "complexity", "halstead", "gates"}));
  EXPECT_EQ(keys_of(step["lines"]), (std::vector<std::string>{"all", "code", "comment", "blank", "code_and_comment"}));
  EXPECT_EQ(keys_of(step["halstead"]), (std::vector<std::string>{"n1", "n2", "N1", "N2", "n", "N", "V", "D", "E"}));
  EXPECT_EQ(step["name"], "Outer.Step");
  EXPECT_EQ(step["kind"], "procedure_body");
  EXPECT_EQ(step["parent"], 0);
  EXPECT_EQ(step["depth"], 1);
  EXPECT_EQ(step["lines"]["code"], 18);
  EXPECT_EQ(step["complexity"], ordered::parse(R"({"statement":11,"short_circuit":1,"cyclomatic":12})"));
  EXPECT_EQ(step["halstead"]["V"], 44.91767875292167);  // a 64-bit real, as the engine gives it
  EXPECT_EQ(step["gates"], ordered::parse(R"([{"gate":"max_cyclomatic","value":12,"limit":10}])"));
  EXPECT_TRUE(file["units"][0]["parent"].is_null());
  EXPECT_TRUE(file["units"][3]["complexity"].is_null());  // a task type is no executable body
  EXPECT_EQ(file["gates"], ordered::parse(R"([{"gate":"max_cyclomatic","value":12,"limit":10,"unit":"Outer.Step"}])"));
  EXPECT_TRUE(doc["files"][1]["units"].is_null());

  const ordered& totals = doc["totals"];
  EXPECT_EQ(keys_of(totals).back(), "units");
  const ordered& units = totals["units"];
  EXPECT_EQ(keys_of(units), (std::vector<std::string>{"count", "by_kind", "executable", "average_cyclomatic",
                                                       "max_cyclomatic", "most_complex", "gate_breaks"}));
  EXPECT_EQ(units["count"], 4);
  EXPECT_EQ(units["by_kind"].size(), kUnitKinds.size());
  EXPECT_EQ(units["by_kind"]["package_body"], 1);
  EXPECT_EQ(units["by_kind"]["package"], 0);
  EXPECT_EQ(units["executable"], 3);
  EXPECT_EQ(units["average_cyclomatic"], 5.3);
  EXPECT_EQ(units["max_cyclomatic"], 12);
  EXPECT_EQ(units["most_complex"][0],
            ordered::parse(R"({"path":"src/outer.adb","name":"Outer.Step","kind":"procedure_body","cyclomatic":12})"));
  EXPECT_EQ(units["most_complex"].size(), 3u);
  EXPECT_EQ(units["gate_breaks"], 1);
  EXPECT_EQ(totals["gate_breaks"], 1);

  // The tree the page reads is the same document.
  EXPECT_EQ(json_text(json::parse(file.dump())), json_text(file_json(rows[0])));

  // Without --units: the same rows made without units write what they always did.
  SurveyOptions plain;
  const std::string text = testing::written(Format::JSON, {make_record(0, "src/outer.adb", analyse_bytes(testing::kUnitsSource), {})}, plain);
  EXPECT_EQ(text.find("\"units\""), std::string::npos);
  EXPECT_EQ(text.find("cyclomatic"), std::string::npos);
}

// ROW written straight into the JSON text and value by value through the sink interface,
// in each layout: the same bytes.
void expect_straight_as_by_value(const FileRecord& row) {
  for (JsonLayout layout : {JsonLayout::COMPACT, JsonLayout::DOCUMENT}) {
    JsonTextSink straight(layout);
    JsonTextSink by_value(layout);
    write_file(straight, row);
    write_file(static_cast<DocumentSink&>(by_value), row);
    EXPECT_EQ(straight.text(), by_value.text()) << static_cast<int>(layout);
  }
}

// The JSON text writes a unit's object straight rather than value by value: byte for byte
// what the description writes value by value, for each shape the object takes (every kind,
// a name to escape or to mend, no parent, no complexity, gates broken or not, figures past
// the short form of a number, reals that are not finite).
TEST(JsonDocument, UnitsWrittenStraightAsValueByValue) {
  Gates gates;
  gates.max_cyclomatic = 10;
  gates.max_parameters = 1;
  FileUnits units = testing::outer_units();
  units.units[0].name = "Outer\"quoted\"\\";
  units.units[1].name = "\xC3\xA9t\xFF\x01";
  units.units[1].generic = true;
  units.units[2].separate = true;
  units.units[2].lines.all = 12345678901;
  units.units[2].first_line = -3;
  units.units[3].halstead.volume = std::numeric_limits<double>::quiet_NaN();
  units.units[3].halstead.effort = std::numeric_limits<double>::infinity();
  units.units[3].halstead.difficulty = 0.1;
  for (const UnitKindEntry& kind : kUnitKinds) {
    UnitFigures u = testing::unit(std::string("K.") + std::string(kind.key), kind.kind, 1, 0, 30, 31, 2, 3,
                                  kind.executable ? std::optional<std::int64_t>(7) : std::nullopt);
    u.halstead.volume = 1e300 * static_cast<double>(kind.kind) / 3.0;
    units.units.push_back(u);
  }
  const FileRecord row = testing::row_with_units(0, "src/outer.adb", units, gates);
  expect_straight_as_by_value(row);
  JsonTextSink text;
  write_file(text, row);
  EXPECT_NE(text.text().find(R"("gates":[{"gate":"max_cyclomatic")"), std::string::npos);
  EXPECT_NE(text.text().find(R"("gates":[])"), std::string::npos);
  EXPECT_EQ(json::parse(text.text())["units"].size(), units.units.size());
}

// The name inventory is written straight as well: byte for byte what the description
// writes value by value, for no line, names to escape, past ASCII or plain, and every kind.
TEST(JsonDocument, InventoryWrittenStraightAsValueByValue) {
  const std::vector<std::vector<InventoryLine>> inventories = {
      {},
      {{"P", NameKind::PROCEDURE, 1}},
      {{"Quoted\"\\", NameKind::VARIABLE, 123456789012},
       {"\xC3\xA9t\x01", NameKind::CONSTANT, 0},
       {"\"A\"", NameKind::GLOBAL, 42},
       {"Long_Name_Of_Some_Length_Past_Eight_Bytes", NameKind::TASK, -1}},
  };
  for (const std::vector<InventoryLine>& inventory : inventories) {
    FileRecord row = testing::row_with_units(0, "src/p.ada", std::nullopt, {});
    NameFigures& names = row.names.emplace();
    names.inventory = inventory;
    for (std::size_t k = 0; k < kNameKindKeys.size(); ++k)
      names.inventory.push_back({"N" + std::to_string(k), static_cast<NameKind>(k), static_cast<std::int64_t>(k)});
    names.operands = 7;
    names.operand_occurrences = 1234;
    expect_straight_as_by_value(row);
    JsonTextSink text;
    write_file(text, row);
    EXPECT_EQ(json::parse(text.text())["names"]["inventory"].size(), names.inventory.size());
  }
}

}  // namespace
}  // namespace lodestar::survey
