#include "survey/json_text_sink.h"

#include <gtest/gtest.h>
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

// A real that is not finite has no JSON number: it is written null.
TEST(JsonTextSink, RealsThatAreNotFiniteAreNull) {
  JsonTextSink out;
  out.begin_array();
  out.real32(std::numeric_limits<float>::infinity());
  out.real64(std::numeric_limits<double>::quiet_NaN());
  out.end_array();
  EXPECT_EQ(out.text(), "[null,null]");
}

}  // namespace
}  // namespace lodestar::survey
