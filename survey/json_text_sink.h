#pragma once
// The survey's document as JSON text, written straight into a string value by value: far
// cheaper than building a tree of values first, which matters at thousands of rows.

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
  explicit JsonTextSink(JsonLayout layout = JsonLayout::COMPACT) : layout_(layout) {}
  /// Makes room for about BYTES of text.
  void reserve(std::size_t bytes) { text_.reserve(bytes); }
  void begin_object() override;
  void end_object() override;
  void begin_array() override;
  void end_array() override;
  void key(std::string_view name) override;
  void string(std::string_view text) override;
  void integer(long long value) override;
  void real32(float value) override;
  void real64(double value) override;
  void boolean(bool value) override;
  void null() override;
  /// One element already written as JSON text (a row rendered on a worker).
  void text_element(std::string_view json);
  /// The text written so far.
  const std::string& text() const { return text_; }
  /// Hands out the text written so far.
  std::string take_text() { return std::move(text_); }
  /// Forgets the text written so far, keeping the open objects and arrays open, so that a
  /// long document can be written out piece by piece.
  void clear_text() { text_.clear(); }

 private:
  void element();
  void open(char bracket, bool array);
  void close(char bracket);

  /// Per open object or array: whether it holds an element yet, and whether it is laid out
  /// one element a line.
  struct Level {
    bool has_elements = false;
    bool laid_out = false;
  };

  JsonLayout layout_;
  std::string text_;
  std::vector<Level> levels_;
  bool after_key_ = false;
};

/// TEXT as a JSON string, quotes included: '"', '\' and control characters escaped.
void append_json_string(std::string& out, std::string_view text);

/// VALUE as a JSON number.
void append_json_integer(std::string& out, long long value);

}  // namespace lodestar::survey
