#pragma once
// The survey page's packed form of JSON: an object or array is written as an array of its
// shape's number and its values, a string as its number in a table of strings, so that
// 2,000 files of key names and repeated names fit in a page of a few megabytes. The page's
// script reads it back into the very document the JSON format writes.
//
//   {"name": "Stack", "kind": "package", "references": 2}  ->  [3,17,4,2]
//   with shape 3 = {"k": ["kind", "name", "references"], "t": "ssn"}
//
// Numbers are written as the JSON format writes them (json_text). A shape gives an object's keys and one type letter per value: s (string), n (number),
// c (object or array, packed in turn), t, f, z (true, false, null: no value is written).
// An array's shape is {"t": "*X"} when every element is of type s, n or c, else one letter
// per element. An array of two or more objects of one shape whose values are all strings
// and numbers (a name inventory) has the shape {"t": "#"}: it is written as that shape's
// number, the objects' shape's number and each object's values one after another.
//
//   [{"kind": "package", "name": "Stack", "references": 2}, {...}]  ->  [5,3,17,4,2,17,9,12]

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace lodestar::survey {

/// Packs values on any thread, each into a part of its own: the packed text with each
/// string and shape given a number of the part's own (in the order the part first uses
/// them), and the part's strings and shapes. PackedJson::place writes a part with the
/// numbers the whole page shares, which come in the same order as if it had packed the
/// value itself.
class PartPacker {
 public:
  /// Appends to PART the part that packs VALUE (bytes for PackedJson::place to read).
  void pack(const nlohmann::json& value, std::string& part);
  /// Appends to PART a part that is TEXT as it stands (no strings, no shapes).
  static void literal(std::string_view text, std::string& part);

 private:
  void pack_value(const nlohmann::json& value);
  bool pack_rows(const nlohmann::json& array);
  void number(int number, bool shape);
  int string_number(const std::string& text);
  int shape_number(std::string key);
  int object_shape(const nlohmann::json& object, const std::string& types);
  std::unordered_map<std::string_view, int> string_numbers_;  // views of the part's own strings
  std::vector<const std::string*> strings_;
  std::map<std::string, int> shape_numbers_;
  std::vector<const std::string*> shape_keys_;
  std::string text_;
};

/// Places packed parts one after another, giving their strings and shapes the numbers
/// they share.
class PackedJson {
 public:
  /// Appends the packed form of VALUE to OUT, its numbers as json_text writes them.
  void pack(const nlohmann::json& value, std::string& out);
  /// Appends to OUT the part at the start of PARTS (made by PartPacker::pack) with the
  /// shared numbers, and takes it off PARTS.
  void place(std::string_view& parts, std::string& out);
  /// The strings met so far, in order of their numbers.
  nlohmann::json strings() const;
  /// The same as JSON text (json_text(strings())).
  std::string strings_text() const;
  /// The shapes met so far, in order of their numbers.
  const nlohmann::json& shapes() const { return shapes_; }

 private:
  /// Hashes a string or a view of one alike, so that a part's strings are looked up as views.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  int string_number(std::string_view text);
  int shape_number(std::string_view key);
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> string_numbers_;
  std::vector<const std::string*> strings_;
  std::map<std::string, int, std::less<>> shape_numbers_;
  nlohmann::json shapes_ = nlohmann::json::array();
  /// A shared number's text.
  struct NumberText {
    char digits[11];
    unsigned char length;
  };
  std::vector<NumberText> part_numbers_;  // a part's strings' and then shapes' shared numbers, by its own
};

/// Appends JSON_TEXT to OUT with every '<', '>' and '&' written as a \u escape, so that the
/// text can stand inside a <script> block: no value can close it or open a comment.
void append_script_safe(std::string_view json_text, std::string& out);

}  // namespace lodestar::survey
