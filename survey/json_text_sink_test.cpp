#include "survey/json_text_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace lodestar::survey {
namespace {

/// The calls of a small document with every kind of value, empty and nested containers.
void small_document(DocumentSink& out) {
  out.begin_object();
  out.key("a");
  out.integer(-1);
  out.key("b");
  out.begin_array();
  out.integer(1);
  out.begin_object();
  out.end_object();
  out.begin_array();
  out.end_array();
  out.null();
  out.boolean(false);
  out.end_array();
  out.key("c");
  out.real32(0.1f);
  out.key("d");
  out.real64(0.1);
  out.key("e");
  out.string("x");
  out.key("f");
  out.begin_array();
  out.end_array();
  out.end_object();
}

TEST(JsonTextSink, WritesCommasWhereElementsFollow) {
  JsonTextSink out;
  small_document(out);
  EXPECT_EQ(out.text(), R"({"a":-1,"b":[1,{},[],null,false],"c":0.1,"d":0.1,"e":"x","f":[]})");
  EXPECT_NO_THROW(nlohmann::json::parse(out.text()));
}

// The document layout: the outer members one a line, the elements of a list among them one a
// line, all inside them compact; an empty list stays on its line.
TEST(JsonTextSink, LaysOutTheDocumentsOuterLevels) {
  JsonTextSink out(JsonLayout::DOCUMENT);
  small_document(out);
  EXPECT_EQ(out.text(), "{\n  \"a\": -1,\n  \"b\": [\n    1,\n    {},\n    [],\n    null,\n    false\n  ],\n"
                        "  \"c\": 0.1,\n  \"d\": 0.1,\n  \"e\": \"x\",\n  \"f\": []\n}");
  EXPECT_NO_THROW(nlohmann::json::parse(out.text()));

  // Written out piece by piece, with elements already written as text.
  JsonTextSink pieces(JsonLayout::DOCUMENT);
  std::string all;
  pieces.begin_object();
  pieces.key("files");
  pieces.begin_array();
  for (const char* row : {R"({"x":1})", R"({"y":[2]})"}) {
    all += pieces.text();
    pieces.clear_text();
    pieces.text_element(row);
  }
  pieces.end_array();
  pieces.end_object();
  all += pieces.text();
  EXPECT_EQ(all, "{\n  \"files\": [\n    {\"x\":1},\n    {\"y\":[2]}\n  ]\n}");
}

// Strings read back as written: quotes, backslashes and control characters escaped, UTF-8 kept.
TEST(JsonTextSink, EscapesStrings) {
  const std::string text = std::string("say \"hi\"\\ \n\r\t\b\f\x01\x1f \xC3\xA9 \x7f") + '\0' + "end";
  JsonTextSink out;
  out.string(text);
  EXPECT_EQ(out.text(), "\"say \\\"hi\\\"\\\\ \\n\\r\\t\\b\\f\\u0001\\u001f \xC3\xA9 \x7f\\u0000end\"");
  EXPECT_EQ(nlohmann::json::parse(out.text()).get<std::string>(), text);
}

// Whether a text is plain ASCII, needing no escape, is seen at every place of texts of every
// length up to past three words, for each kind of byte that matters and those next to it.
TEST(JsonTextSink, SeesTheBytesThatNeedAnEscapeAnywhere) {
  const auto escaped = [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; };
  for (std::size_t length = 0; length <= 26; ++length) {
    for (std::size_t at = 0; at < std::max<std::size_t>(length, 1); ++at) {
      for (const int byte : {0x00, 0x01, 0x1f, 0x20, 0x21, 0x22, 0x23, 0x5b, 0x5c, 0x5d, 0x7f, 0x80, 0xc3, 0xff}) {
        std::string text(length, 'a');
        if (length > 0) text[at] = static_cast<char>(byte);
        const bool needs = std::any_of(text.begin(), text.end(), escaped);
        const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        ASSERT_EQ(plain_ascii(text), !needs && ascii) << length << ' ' << at << ' ' << byte;
      }
    }
  }
}

// A real that is not finite has no JSON number: it is written null.
TEST(JsonTextSink, RealsThatAreNotFiniteAreNull) {
  JsonTextSink out;
  out.begin_array();
  out.real32(std::numeric_limits<float>::infinity());
  out.real64(std::numeric_limits<double>::quiet_NaN());
  out.end_array();
  EXPECT_EQ(out.text(), "[null,null]");
}

// Whole numbers as the shortest decimal, the short form for the figures below 100 and the
// general one past it alike, in a value and in text written straight.
TEST(JsonTextSink, WholeNumbersAsTheirDecimals) {
  const long long cases[] = {0, 1, 9, 10, 42, 99, 100, 101, 999, 65536, -1, -10, -99, -100,
                             std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()};
  for (long long value : cases) {
    JsonTextSink out;
    out.integer(value);
    EXPECT_EQ(out.text(), std::to_string(value));
    JsonTextSink straight;
    straight.raw_end(JsonTextSink::whole_text(straight.raw_begin(JsonTextSink::kNumberBytes), value));
    EXPECT_EQ(straight.text(), std::to_string(value));
  }
}

// A 64-bit real as the shortest text that reads back to it, the fixed form unless the
// exponent form is shorter: the whole numbers (written as their digits up to 99,999), the
// ones past them, -0 and fractions alike.
TEST(JsonTextSink, RealsAsTheirShortestText) {
  const auto shortest = [](double value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
  };
  std::vector<double> cases = {-0.0, 0.5, 99999.5, 100000.0, 123456.0, 1e15, 1e22, -1.0, -12.0, 0.1, 1.0 / 3.0};
  for (int k = 0; k <= 200000; ++k) cases.push_back(k);
  for (double value : cases) {
    JsonTextSink out;
    out.real64(value);
    ASSERT_EQ(out.text(), shortest(value)) << value;
  }
}

// The reals of the figures (Halstead's V = N log2 n, D = (n1 / 2) (N2 / n2), E = D V), and
// doubles of every binade from 2^-10 to 2^60 drawn at random, the least and greatest of each
// and those next to them, decimals of up to 17 digits and halfway cases: the same text as
// the general conversion.
TEST(JsonTextSink, RealsOfTheFiguresAsTheirShortestText) {
  const auto shortest = [](double value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
  };
  const auto written = [](double value) {
    char text[64];
    return std::string(text, JsonTextSink::real64_text(text, value));
  };
  std::vector<double> cases;
  for (int length = 0; length <= 600; length += 3)
    for (int vocabulary = 1; vocabulary <= 120; ++vocabulary) cases.push_back(length * std::log2(vocabulary));
  for (int n1 = 1; n1 <= 30; ++n1)
    for (int n2 = 1; n2 <= 40; ++n2)
      for (int occurrences = 1; occurrences <= 200; occurrences += 7) {
        const double difficulty = (n1 / 2.0) * (static_cast<double>(occurrences) / n2);
        cases.push_back(difficulty);
        cases.push_back(difficulty * (n1 + occurrences) * std::log2(n1 + n2));
      }
  std::mt19937_64 random(17);
  for (int exponent = -10; exponent <= 60; ++exponent) {
    const double power = std::ldexp(1.0, exponent);
    for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)}) cases.push_back(value);
    for (int k = 0; k < 2000; ++k) cases.push_back(std::ldexp(1.0 + static_cast<double>(random() >> 12) / 0x1p52, exponent));
    for (int m = 1; m < 200; ++m) cases.push_back(std::ldexp(m + 0.5, exponent));
  }
  for (int digits = 1; digits <= 17; ++digits)
    for (int k = 0; k < 2000; ++k) cases.push_back(static_cast<double>(random() % 100000000000000000ULL) / std::pow(10.0, digits));
  for (double value : {0.1, 0.3, 2.5, 1e14, 1e15, 123456.0, 4503599627370495.5, 0.0039, 0.00390625, 1.0 / 3.0})
    cases.push_back(value);
  for (double value : cases) ASSERT_EQ(written(value), shortest(value)) << value;
}

// Text written straight sits among the values as if written value by value: a piece that
// ends in a key takes the next value without a comma, and the next element after it gets one.
TEST(JsonTextSink, TextWrittenStraightKeepsTheCommas) {
  JsonTextSink out;
  out.begin_array();
  out.begin_object();
  out.raw_key(R"("a":)");
  out.integer(1);
  char* place = out.raw_begin(64);
  place = std::copy_n(R"(,"b":)", 5, place);
  out.raw_end(JsonTextSink::real64_text(place, 0.5), false);
  out.raw_end(std::copy_n(R"(,"c":)", 5, out.raw_begin(8)), true);
  out.begin_array();
  out.end_array();
  out.end_object();
  out.integer(2);
  out.end_array();
  EXPECT_EQ(out.text(), R"([{"a":1,"b":0.5,"c":[]},2])");
}

}  // namespace
}  // namespace lodestar::survey
