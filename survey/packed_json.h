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
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "survey/document_sink.h"

namespace lodestar::survey {

/// Hashes a string or a view of one alike, so that strings are looked up as views.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// Texts numbered in the order they are first met.
class NumberedTexts {
 public:
  /// The number of TEXT, given it when it is new.
  int number(std::string_view text);
  /// The texts, by number.
  const std::vector<const std::string*>& texts() const { return texts_; }
  /// Forgets every text.
  void clear();

 private:
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> numbers_;
  std::vector<const std::string*> texts_;
};

/// A part's own strings and shapes (a shape by its key), numbered as they are met.
class PartTables {
 public:
  /// The number of TEXT among the part's strings, given it when it is new.
  int string_number(std::string_view text) { return strings_.number(text); }
  /// The number of the shape of KEY, given it when it is new.
  int shape_number(std::string_view key) { return shapes_.number(key); }
  /// Appends to PART the tables and then TEXT, the packed text that uses them: a part for
  /// PackedJson::place.
  void append_part(std::string_view text, std::string& part) const;
  /// Forgets every string and shape.
  void clear();

 private:
  NumberedTexts strings_;
  NumberedTexts shapes_;  // by their keys
};

/// Appends to TEXT, packed text, the marker of string NUMBER of a part's tables (SHAPE:
/// of shape NUMBER), which PackedJson::place writes as its shared number.
void append_marker(std::string& text, int number, bool shape);

/// Packs trees of values on any thread, each into a part of its own: the packed text with
/// each string and shape given a number of the part's own, and the part's strings and
/// shapes. PackedJson::place writes a part with the numbers the whole page shares, given in
/// the order the text uses them, so as if it had packed the value itself. (The page packs
/// its files with PackedSink, which needs no tree; this packs the trees PackedJson::pack is
/// given.)
class PartPacker {
 public:
  /// Appends to PART the part that packs VALUE (bytes for PackedJson::place to read).
  void pack(const nlohmann::json& value, std::string& part);
  /// Appends to PART a part that is TEXT as it stands (no strings, no shapes).
  static void literal(std::string_view text, std::string& part);

 private:
  void pack_value(const nlohmann::json& value);
  bool pack_rows(const nlohmann::json& array);
  int object_shape(const nlohmann::json& object, const std::string& types);
  PartTables tables_;
  std::string text_;
};

/// Packs the survey's document as its description makes it (document_sink.h), with no tree
/// of values between, into parts as PartPacker makes them from the tree: each object's
/// members are kept until it closes and then written in the order of their keys, an array's
/// elements until it closes. One member of the document's object may be set apart, packed
/// into a part of its own and left out of the document.
class PackedSink final : public DocumentSink {
 public:
  /// A sink that sets apart the member KEY of the document's object (none when empty).
  explicit PackedSink(std::string_view apart = {}) : apart_(apart) {}
  void begin_object() override;
  void end_object() override;
  void begin_array() override;
  void end_array() override;
  void key(std::string_view name) override;
  void string(std::string_view text) override;
  void word(std::string_view text) override { string(text); }
  void integer(long long value) override;
  void real32(float value) override;
  void real64(double value) override;
  void boolean(bool value) override { add(value ? 't' : 'f', {}); }
  void null() override { add('z', {}); }
  /// Appends to PART the part of the member set apart ("null" when it is not an object or
  /// an array, or missing), then the part of the document, and starts afresh.
  void take(std::string& part);

 private:
  /// A value of an open object or array: its type letter and packed text; an object's text
  /// is its values only (each after a comma), its shape apart.
  struct Member {
    std::size_t key_at = 0, key_size = 0;    // its key, in keys_ (a member of an object)
    std::size_t text_at = 0, text_size = 0;  // its text, in texts_
    char letter = 'z';
    int shape = -1;      // an object's shape
    bool plain = false;  // an object with members, every one a string or a number
  };
  struct Open {
    bool object;
    std::size_t first_member;  // its members are members_ from here on
    std::size_t keys_at;       // and their keys keys_ from here on
    std::size_t texts_at;      // and their texts texts_ from here on
    std::string key;           // its own key, in an object
  };
  void add(char letter, std::string_view text);
  void add_member(Member member, std::string_view text);
  /// MEMBER's whole packed text appended to OUT.
  void append_whole(const Member& member, std::string& out) const;
  void close(const Open& open, Member value);
  PartTables tables_;
  std::string apart_;
  std::vector<Member> members_;
  std::vector<Open> open_;
  std::string keys_;
  std::string texts_;
  std::string pending_key_;
  std::string made_;         // the closing container's text, made before it replaces its members'
  std::string apart_text_ = "null";
  std::string root_text_;
  std::vector<std::size_t> order_;  // an object's members in the order of their keys
  std::string shape_key_;           // the closing container's shape's key
  std::string letters_;             // an object's members' type letters
};

/// Places packed parts one after another, giving their strings and shapes the numbers
/// they share.
class PackedJson {
 public:
  /// Appends the packed form of VALUE to OUT, its numbers as json_text writes them.
  void pack(const nlohmann::json& value, std::string& out);
  /// Appends to OUT the part at the start of PARTS (made by PartPacker or PackedSink) with
  /// the shared numbers, and takes it off PARTS.
  void place(std::string_view& parts, std::string& out);
  /// The strings met so far, in order of their numbers.
  nlohmann::json strings() const;
  /// The same as JSON text (json_text(strings())).
  std::string strings_text() const;
  /// The shapes met so far, in order of their numbers.
  const nlohmann::json& shapes() const { return shapes_; }

 private:
  int shape_number(std::string_view key);
  NumberedTexts strings_;
  NumberedTexts shape_keys_;
  nlohmann::json shapes_ = nlohmann::json::array();  // by the numbers of their keys
  /// A shared number's text.
  struct NumberText {
    char digits[11];
    unsigned char length;
  };
  std::vector<std::string_view> part_entries_;  // a part's strings, then its shapes' keys
  std::vector<char> room_;  // where a part's text is written
  std::vector<NumberText> part_numbers_;  // their shared numbers, given as the text uses them (length 0: none yet)
};

/// Appends JSON_TEXT to OUT with every '<', '>' and '&' written as a \u escape, so that the
/// text can stand inside a <script> block: no value can close it or open a comment.
void append_script_safe(std::string_view json_text, std::string& out);

}  // namespace lodestar::survey
