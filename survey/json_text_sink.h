#pragma once
// The survey's document as JSON text, written straight into a string value by value: far
// cheaper than building a tree of values first, which matters at thousands of rows.

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "survey/document_sink.h"

namespace lodestar::survey {

/// How the text is laid out.
enum class JsonLayout {
  COMPACT,   ///< no blank and no line end anywhere
  DOCUMENT,  ///< the outermost object's members, and the elements of the arrays among
             ///< them, one a line, indented by two blanks a level; all else compact
};

/// JSON text; commas are put in as elements follow one another.
class JsonTextSink final : public DocumentSink {
 public:
  /// An empty text, laid out as LAYOUT.
  explicit JsonTextSink(JsonLayout layout = JsonLayout::COMPACT) : layout_(layout) { outer_.reserve(8); }
  /// Makes room for about BYTES of text.
  void reserve(std::size_t bytes) { text_.reserve(bytes); }
  // The calls are defined here, so that a description made for this sink (json_document.h)
  // makes them straight, with no call through the interface.
  void begin_object() override { open('{', false); }
  void end_object() override { close('}'); }
  void begin_array() override { open('[', true); }
  void end_array() override { close(']'); }
  void key(std::string_view name) override {
    element();
    text_ += '"';
    text_ += name;
    if (top_.laid_out) text_.append("\": ", 3);
    else text_.append("\":", 2);
    after_key_ = true;
  }
  void string(std::string_view text) override;
  void word(std::string_view text) override {
    element();
    text_ += '"';
    text_ += text;
    text_ += '"';
  }
  void integer(long long value) override {
    element();
    char digits[24];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  }
  void real32(float value) override;
  void real64(double value) override;
  void boolean(bool value) override {
    element();
    text_ += value ? "true" : "false";
  }
  void null() override {
    element();
    text_ += "null";
  }
  /// One element already written as JSON text (a row rendered on a worker).
  void text_element(std::string_view json) {
    element();
    text_ += json;
  }
  /// The text written so far.
  const std::string& text() const { return text_; }
  /// Hands out the text written so far.
  std::string take_text() { return std::move(text_); }
  /// Forgets the text written so far, keeping the open objects and arrays open, so that a
  /// long document can be written out piece by piece.
  void clear_text() { text_.clear(); }

 private:
  // A comma before every element but the first of its object or array, none after a key;
  // in a laid-out object or array each member or element on a line of its own.
  void element() {
    if (after_key_) {
      after_key_ = false;
      return;
    }
    if (top_.has_elements) text_ += ',';
    top_.has_elements = true;
    if (top_.laid_out) new_line(outer_.size() - 1);
  }
  void open(char bracket, bool array) {
    element();
    text_ += bracket;
    const std::size_t depth = outer_.size();  // of the object or array opened
    outer_.push_back(top_);
    top_ = Level{false, layout_ == JsonLayout::DOCUMENT && (depth == 1 || (depth == 2 && array))};
  }
  void close(char bracket) {
    const Level level = top_;
    top_ = outer_.back();
    outer_.pop_back();
    if (level.laid_out && level.has_elements) new_line(outer_.size() - 1);
    text_ += bracket;
  }
  /// The line end and indent before an element at nesting DEPTH of a laid-out text.
  void new_line(std::size_t depth) {
    text_ += '\n';
    text_.append(2 * depth, ' ');
  }

  /// Per open object or array: whether it holds an element yet, and whether it is laid out
  /// one element a line.
  struct Level {
    bool has_elements = false;
    bool laid_out = false;
  };

  JsonLayout layout_;
  std::string text_;
  // The innermost open object or array, and those around it, outermost first: at the start,
  // the level that holds the one value written.
  Level top_;
  std::vector<Level> outer_ = std::vector<Level>(1);  // room for 8 made at the start
  bool after_key_ = false;
};

/// TEXT as a JSON string, quotes included: '"', '\' and control characters escaped.
void append_json_string(std::string& out, std::string_view text);

/// VALUE as a JSON number.
void append_json_integer(std::string& out, long long value);

}  // namespace lodestar::survey
