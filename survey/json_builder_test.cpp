/*
 * Checks JsonBuilder's exact text for commas, numbers and escapes, then parses it with
 * nlohmann::json as an independent reader.
 */
#include "survey/json_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lodestar::survey {
namespace {

TEST(JsonBuilder, WritesCommasWhereElementsFollow) {
  JsonBuilder out;
  out.begin_object().key("a").integer(-1).key("b").begin_array();
  // Empty containers are elements too, so a comma must follow them.
  out.integer(1).begin_object().end_object().begin_array().end_array().null().boolean(false).end_array();
  out.key("c").real32(0.1f).key("d").real64(0.1).key("e").string("x").end_object();
  EXPECT_EQ(out.text(), R"({"a":-1,"b":[1,{},[],null,false],"c":0.1,"d":0.1,"e":"x"})");
  EXPECT_NO_THROW(nlohmann::json::parse(out.text()));
}

// Strings read back as written: quotes, backslashes and control characters escaped, UTF-8 kept.
TEST(JsonBuilder, EscapesStrings) {
  // The NUL is added separately because a string made from a literal stops at the first one. DEL
  // (0x7f) stays unescaped.
  const std::string text = std::string("say \"hi\"\\ \n\r\t\b\f\x01\x1f \xC3\xA9 \x7f") + '\0' + "end";
  JsonBuilder out;
  out.string(text);
  EXPECT_EQ(out.text(), "\"say \\\"hi\\\"\\\\ \\n\\r\\t\\b\\f\\u0001\\u001f \xC3\xA9 \x7f\\u0000end\"");
  EXPECT_EQ(nlohmann::json::parse(out.text()).get<std::string>(), text);
}

}  // namespace
}  // namespace lodestar::survey
