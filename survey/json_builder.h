#pragma once
// JSON text written straight into a string, element by element, for the survey's rows: far
// cheaper than building a tree of values first, which matters at thousands of rows.

#include <string>
#include <string_view>
#include <vector>

namespace lodestar::survey {

/// Compact JSON text; commas are put in as elements follow one another.
class JsonBuilder {
 public:
  /// Makes room for about BYTES of text.
  void reserve(std::size_t bytes) { text_.reserve(bytes); }
  /// Opens an object ('{').
  JsonBuilder& begin_object();
  /// Closes the object ('}').
  JsonBuilder& end_object();
  /// Opens an array ('[').
  JsonBuilder& begin_array();
  /// Closes the array (']').
  JsonBuilder& end_array();
  /// The key of the next member of the open object; NAME needs no escapes (it is one of
  /// the document's own keys, or an operator's symbol).
  JsonBuilder& key(std::string_view name);
  /// A string (valid UTF-8), escaped.
  JsonBuilder& string(std::string_view text);
  /// A whole number.
  JsonBuilder& integer(long long value);
  /// true or false.
  JsonBuilder& boolean(bool value);
  /// A 32-bit real with the fewest digits that read back to it.
  JsonBuilder& real32(float value);
  /// A 64-bit real with the fewest digits that read back to it.
  JsonBuilder& real64(double value);
  /// null.
  JsonBuilder& null();
  /// One element whose text WRITE appends to the string it is given (valid JSON, written
  /// straight, for elements repeated many times).
  template <typename Write>
  JsonBuilder& element_text(Write write) {
    element();
    write(text_);
    return *this;
  }
  /// The text written so far.
  const std::string& text() const { return text_; }

 private:
  void element();

  std::string text_;
  std::vector<char> has_elements_;  // per open object or array: 1 once it holds an element
  bool after_key_ = false;
};

/// TEXT as a JSON string, quotes included: '"', '\' and control characters escaped.
void append_json_string(std::string& out, std::string_view text);

/// VALUE as a JSON number.
void append_json_integer(std::string& out, long long value);

}  // namespace lodestar::survey
