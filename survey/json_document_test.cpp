#include "survey/json_document.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace lodestar::survey {
namespace {

using nlohmann::json;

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

// A file's object holds the schema's keys, in its order, each section as its report shows it.
TEST(JsonDocument, FileObjectOfAFileThatPrintedEverything) {
  const FileRecord r = row("src/p.ada", "-- c\n" + procedure("  if X > 1 then\n    X := X + 1;\n  end if;\n"),
                           {1, 50.0, {}, {}});
  const std::string text = file_json_text(r);
  EXPECT_EQ(text.rfind("{\"path\":\"src/p.ada\",\"outcome\":\"ok\",\"message\":\"ok\",\"failure\":null,\"gates\":[", 0), 0u)
      << text;
  const json j = json::parse(text);
  EXPECT_EQ(json_text(j), json_text(file_json(r)));  // what is read back is written the same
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

// The row's text and the tree of values say the same, for rows of every shape.
TEST(JsonDocument, TextAndTreeAgree) {
  const std::string long_name = "P" + std::string(50, 'q');
  const std::vector<std::string> sources = {
      "",
      "-- only a comment\n",
      procedure("  if X then\n  end;\n"),
      procedure("  X := X;\n"),
      "\"never closed\n",
      "procedure " + long_name + " is\nbegin\n  null;\nend " + long_name + ";\n",
      "package Q is\n  C : constant := 16#FF#;\n  task T;\nend Q;\npackage body Q is\n  task body T is begin\n"
      "    B : declare Y : Integer; begin Y := C ** 2 mod 7 + abs (Y - 1); end B;\n  end T;\nend Q;\n",
      "-- c\n" + procedure("  for I in 1 .. 10 loop\n    while X < I loop\n      case X is\n        when 1 => X := X & \"a\";\n"
                         "        when others => null;\n      end case;\n    end loop;\n  end loop;\n"),
  };
  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    for (const Gates& gates : {Gates{}, Gates{0, 100.0, 0.5, 1e-3}}) {
      FileRecord r = row("d\xE9j\xC3\xA0 \"vu\".ada", source, gates);
      EXPECT_EQ(json_text(json::parse(file_json_text(r))), json_text(file_json(r)));
    }
  }
  FileRecord failed = failure_record(0, "x.ada", FailureKind::STORAGE_ERROR);
  EXPECT_EQ(json_text(json::parse(file_json_text(failed))), json_text(file_json(failed)));
  failed.failure->kind.reset();  // a failure of no named kind
  EXPECT_EQ(json::parse(file_json_text(failed))["failure"]["kind"], "OTHER");
  EXPECT_EQ(json_text(json::parse(file_json_text(failed))), json_text(file_json(failed)));
}

// A path that is not UTF-8 is written with U+FFFD for each bad byte, so the text is valid.
TEST(JsonDocument, PathsAreValidUtf8) {
  const std::string text = file_json_text(failure_record(0, "caf\xE9/\xFF\xFE.ada"));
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
                                                std::string(kProgramVersion) + R"(",
      "options":{"paths":["src","lib/x.ada"],"extensions":[".ada",".adb",".ads",".a"],
                 "gates":{"max_nesting":5,"min_comment_percent":null,"max_volume":null,"max_effort":1000000.0}}})"));

  EXPECT_EQ(json_text(json::parse(options_json_text(options))), json_text(header_json(options)["options"]));
  EXPECT_EQ(options_json_text(options).rfind(R"({"paths":["src","lib/x.ada"],"extensions":)", 0), 0u);

  SurveyTotals totals;
  EXPECT_TRUE(totals_json(totals)["comment_percent"].is_null());
  EXPECT_EQ(json_text(json::parse(totals_json_text(totals))), json_text(totals_json(totals)));
  totals.files = 3;
  totals.analysed = 2;
  totals.failures = 1;
  totals.lines = 40000;  // the survey's totals are not held to 16 bits
  totals.comment_lines = 5400;
  EXPECT_EQ(totals_json(totals), json::parse(R"({"files":3,"analysed":2,"failures":1,"gate_breaks":0,"lines":40000,
      "comment_lines":5400,"comment_percent":13.5,"operator_occurrences":0})"));
  EXPECT_EQ(totals_json_text(totals), R"({"files":3,"analysed":2,"failures":1,"gate_breaks":0,"lines":40000,)"
                                      R"("comment_lines":5400,"comment_percent":13.5,"operator_occurrences":0})");
}

}  // namespace
}  // namespace lodestar::survey
