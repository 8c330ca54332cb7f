/*
 * Checks the packed form from two sides: reading it back gives the original values, and the ways
 * of making it agree to the byte. Unpacker turns packed text plus the string and shape tables back
 * into JSON, which the round-trip test compares with the input. Two more tests place separately
 * made parts through PackedJson and compare text, strings and shapes with a reference: one packed
 * in turn, the other built from a tree while PackedSink is fed by describe. The rest pin exact
 * numbers for small inputs and check the escaping for script blocks.
 */
#include "survey/packed_json.h"

#include <gtest/gtest.h>

#include <string>

#include "survey/json_document.h"

namespace lodestar::survey {
namespace {

using nlohmann::json;

/// Reads a packed value back as the page's script does.
class Unpacker {
 public:
  // Only references are kept, so both tables must outlive the reader.
  Unpacker(const json& strings, const json& shapes) : strings_(strings), shapes_(shapes) {}

  json composite(const json& written) const {
    const json& shape = shapes_.at(written.at(0).get<int>());
    const std::string types = shape.at("t");
    // Slot 0 holds the shape's number, so values start at 1. The letters t, f and z take no slot:
    // with types "zn", [4,7] reads as null and then 7.
    std::size_t next = 1;
    auto take = [&](char type) -> json {
      if (type == 't') return true;
      if (type == 'f') return false;
      if (type == 'z') return nullptr;
      const json& item = written.at(next++);
      if (type == 's') return strings_.at(item.get<std::size_t>());
      if (type == 'n') return item;
      return composite(item);
    };
    // Only an object's shape has "k"; its keys and type letters run in parallel, and the values
    // must be taken in that order because each take may advance next.
    if (shape.contains("k")) {
      json object = json::object();
      for (std::size_t i = 0; i < shape["k"].size(); ++i) object[shape["k"][i].get<std::string>()] = take(types[i]);
      return object;
    }
    json array = json::array();
    if (types == "#") {
      const json& element = shapes_.at(written.at(1).get<int>());
      const std::string letters = element.at("t");
      // Slot 1 names the objects' shape, so rows start at 2 and advance by one object's width:
      // eight slots with three letters give rows at 2 and 5. The shape needs at least one letter,
      // or the loop would not advance.
      for (std::size_t at = 2; at < written.size(); at += letters.size()) {
        json object = json::object();
        for (std::size_t i = 0; i < letters.size(); ++i) {
          const json& item = written.at(at + i);
          object[element["k"][i].get<std::string>()] = letters[i] == 's' ? strings_.at(item.get<std::size_t>()) : item;
        }
        array.push_back(object);
      }
      return array;
    }
    // A "*X" shape does not say how many elements there are, so the end of the written array ends
    // the loop. An empty type string falls to the other branch and yields an empty array.
    if (!types.empty() && types[0] == '*') {
      while (next < written.size()) array.push_back(take(types[1]));
    } else {
      for (char type : types) array.push_back(take(type));
    }
    return array;
  }

 private:
  const json& strings_;
  const json& shapes_;
};

TEST(PackedJson, ValuesReadBackAsTheyWere) {
  // The numbers include 18446744073709551615, which is beyond a signed 64-bit integer, and 1e-40,
  // which is below the smallest normal float.
  const json cases[] = {
      json::parse(R"({"path": "src/a.adb", "failure": null, "gates": [], "compilable": true,
                      "halstead": {"V": 1166.4000244140625, "L": 0.094, "disparity": -0.5, "n": 47}})"),
      {{"V", json_float(1166.4f)}, {"L", survey::json_float(0.1f)}},
      json::parse(R"({"inventory": [{"name": "Stack", "kind": "package", "references": 2},
                                    {"name": "Top", "kind": "variable", "references": 12},
                                    {"name": "Stack", "kind": "variable", "references": 0}]})"),
      json::parse(R"([[1, 2], [], {}, [null, true, false, "x", 3], ["a", "a", "b"], [true, true], [[[]]]])"),
      // Arrays of objects: of one shape, of two, with a value that is not written, alone.
      json::parse(R"([[{"a": 1, "b": "x"}, {"a": 2, "b": "y"}], [{"a": 1, "b": "x"}, {"b": "y", "c": 2}],
                      [{"a": 1, "b": "x"}, {"a": 2, "b": 3}], [{"a": null}, {"a": null}], [{"a": 1}], [{}, {}]])"),
      json::parse(R"({"": "", "k": {"k": {"k": null}}, "\u00e9\ufffd": "</script><!-- & \u2028"})"),
      json::parse(R"({"big": 18446744073709551615, "negative": -32768, "zero": 0, "tiny": 1e-40})"),
  };
  // One packer serves every case, so later cases reuse numbers given to earlier ones.
  PackedJson packer;
  std::vector<std::string> packed;
  for (const json& value : cases) {
    packed.emplace_back();
    packer.pack(value, packed.back());
  }
  // The tables are read only after the last pack, since each pack may add to them. The strings
  // come back by value and need a name here to stay alive for the unpacker.
  const json strings = packer.strings();
  const Unpacker unpacker(strings, packer.shapes());
  for (std::size_t i = 0; i < packed.size(); ++i) {
    SCOPED_TRACE(packed[i]);
    // The expected side also goes through json_text, because packed numbers carry the digits
    // json_text writes, which need not parse to the double first given.
    EXPECT_EQ(unpacker.composite(json::parse(packed[i])), json::parse(json_text(cases[i])));
  }
}

TEST(PackedJson, PartsMadeApartAndPlacedInTurnAreNumberedAsIfPackedInTurn) {
  const json values[] = {
      json::parse(R"([{"name": "Stack", "kind": "package", "references": 2},
                      {"name": "Top", "kind": "variable", "references": 12}])"),
      json::parse(R"({"path": "b.adb", "units": [{"name": "Top", "kind": "function_body", "V": 7.5}], "gates": []})"),
      json::parse(R"({"path": "a.adb", "tiny": 1e-40, "big": 18446744073709551615, "negative": -3, "none": null})"),
  };
  PackedJson in_turn;
  std::string expected;
  for (const json& value : values) in_turn.pack(value, expected);

  // Each part made by a packer of its own, the last first, as workers would make them.
  std::string parts[std::size(values)];
  // Counts down 2, 1, 0. The order of making must not affect the result; shared numbers are given
  // only when the parts are placed, in the order of the values.
  for (std::size_t k = std::size(values); k-- > 0;) PartPacker().pack(values[k], parts[k]);
  PackedJson placed;
  std::string written;
  for (const std::string& part : parts) {
    std::string_view rest = part;
    placed.place(rest, written);
    // place moves the view past what it has read, so an empty rest shows that the whole part was
    // used up.
    EXPECT_TRUE(rest.empty());
  }
  EXPECT_EQ(written, expected);
  EXPECT_EQ(placed.strings(), in_turn.strings());
  EXPECT_EQ(placed.shapes(), in_turn.shapes());

  std::string literal;
  PartPacker::literal("null", literal);
  std::string_view rest = literal;
  std::string text;
  // The packer already holds strings and shapes here, and the literal must still come out
  // unchanged.
  placed.place(rest, text);
  EXPECT_EQ(text, "null");
}

/// Makes the calls that describe VALUE on OUT, each object's members in the reverse of
/// their order (the document's description names them in an order of its own).
void describe(const json& value, DocumentSink& out) {
  switch (value.type()) {
    case json::value_t::object: {
      out.begin_object();
      // The members are gathered first so that they can be walked backwards; the pointers refer
      // into value, which outlives the recursion. nlohmann's default object iterates in key order,
      // so the sink gets keys descending and has to sort them itself.
      std::vector<std::pair<std::string, const json*>> members;
      for (const auto& item : value.items()) members.emplace_back(item.key(), &item.value());
      for (auto member = members.rbegin(); member != members.rend(); ++member) {
        out.key(member->first);
        describe(*member->second, out);
      }
      out.end_object();
      break;
    }
    case json::value_t::array:
      out.begin_array();
      for (const json& element : value) describe(element, out);
      out.end_array();
      break;
    case json::value_t::string:
      out.string(value.get<std::string>());
      break;
    case json::value_t::boolean:
      out.boolean(value.get<bool>());
      break;
    case json::value_t::null:
      out.null();
      break;
    case json::value_t::number_float:
      out.real64(value.get<double>());
      break;
    // Takes signed and unsigned integers alike, so a document given to describe must keep its
    // integers within long long.
    default:
      out.integer(value.get<long long>());
  }
}

TEST(PackedJson, TheSinkPacksADescribedDocumentAsThePackerPacksItsTree) {
  // The member set apart is an array in the first document, null in the second and missing in the
  // third.
  const json documents[] = {
      json::parse(R"({"path": "a.adb", "names": [{"name": "Stack", "kind": "package", "references": 2},
                                                  {"name": "Top", "kind": "variable", "references": 12}],
                      "units": [{"name": "Top", "kind": "function_body", "lines": {"all": 3, "code": 2},
                                 "halstead": {"V": 7.5, "D": 0.1}, "gates": [], "generic": false, "parent": null},
                                {"name": "Pop", "kind": "procedure_body", "lines": {"all": 1, "code": 1},
                                 "halstead": {"V": 2.0, "D": 1e-40}, "gates": ["x"], "generic": true, "parent": "Top"}],
                      "failure": null, "compilable": true, "counts": [1, 2, 3], "mixed": [1, "a", null, [], {}]})"),
      json::parse(R"({"path": "b.adb", "names": null, "outcome": "failure", "rows": [{"a": 1}, {"a": 2, "b": 3}]})"),
      json::parse(R"({"path": "c.adb", "plain": [{"a": "x", "b": 1}, {"a": "y", "b": 2}], "one": [{"a": 1}],
                      "empty": [{}, {}], "nulls": [{"a": null}, {"a": null}], "flags": [true, true]})"),
  };
  for (const json& document : documents) {
    SCOPED_TRACE(document.dump());
    json rest = document;
    std::string expected;
    // Builds by hand what take promises: the member's own part first, "null" unless it is an
    // object or array, then the document without it. The null of the second document is therefore
    // erased as well; erasing a missing key does nothing.
    if (rest.contains("names") && rest["names"].is_structured()) PartPacker().pack(rest["names"], expected);
    else PartPacker::literal("null", expected);
    rest.erase("names");
    PartPacker().pack(rest, expected);

    PackedSink sink("names");
    describe(document, sink);
    std::string made;
    sink.take(made);

    // The parts may number their strings and shapes apart; placed, they must write the same.
    PackedJson from_tree, from_sink;
    std::string tree_text, sink_text;
    std::string_view tree_parts = expected, sink_parts = made;
    // Each round takes one part off the front of both views: the member set apart, then the
    // document. The bar marks the border, so text that slipped from one part into the other would
    // show as a difference.
    for (int part = 0; part < 2; ++part) {
      from_tree.place(tree_parts, tree_text);
      from_sink.place(sink_parts, sink_text);
      tree_text += '|';
      sink_text += '|';
    }
    EXPECT_EQ(sink_text, tree_text);
    EXPECT_EQ(from_sink.strings(), from_tree.strings());
    EXPECT_EQ(from_sink.shapes(), from_tree.shapes());
  }
}

TEST(PackedJson, KeysAndRepeatedStringsAreWrittenOnce) {
  const json entry = json::parse(R"({"name": "Sensor_Reading", "kind": "variable", "references": 12})");
  PackedJson packer;
  std::string first;
  std::string second;
  packer.pack(entry, first);
  packer.pack(entry, second);
  // The second pack finds its shape and strings already numbered, so the text is the same and the
  // tables do not grow.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, "[0,0,1,12]");  // the keys sort: kind, name, references
  EXPECT_EQ(packer.strings(), json::parse(R"(["variable", "Sensor_Reading"])"));
  EXPECT_EQ(packer.shapes(), json::parse(R"([{"k": ["kind", "name", "references"], "t": "ssn"}])"));
}

TEST(PackedJson, AnInventoryIsWrittenAsItsObjectsValuesOneAfterAnother) {
  const json inventory = json::parse(R"([{"name": "Stack", "kind": "package", "references": 2},
                                         {"name": "Top", "kind": "variable", "references": 12}])");
  PackedJson packer;
  std::string packed;
  packer.pack(inventory, packed);
  // Shape 0 is the row form, numbered first because it stands first in the text, and shape 1 is
  // the objects'. Then 0,1,2 is package, Stack, 2 and 2,3,12 is variable, Top, 12.
  EXPECT_EQ(packed, "[0,1,0,1,2,2,3,12]");
  EXPECT_EQ(packer.shapes(), json::parse(R"([{"t": "#"}, {"k": ["kind", "name", "references"], "t": "ssn"}])"));
}

TEST(PackedJson, ScriptSafeTextHoldsNoMarkupAndReadsBackTheSame) {
  const json value = {{"path", "<script>alert(1)</script>.ada"}, {"note", "a && b <!-- c -->"}};
  std::string safe;
  append_script_safe(value.dump(), safe);
  EXPECT_EQ(safe.find_first_of("<>&"), std::string::npos);
  EXPECT_EQ(json::parse(safe), value);
}

}  // namespace
}  // namespace lodestar::survey
