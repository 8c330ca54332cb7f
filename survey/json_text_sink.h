#pragma once
// The survey's document as JSON text, written straight into a string value by value: far
// cheaper than building a tree of values first, which matters at thousands of rows.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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
  /// Makes room for about BYTES of text: the memory is taken, but not cleared or touched
  /// until text is written into it.
  void reserve(std::size_t bytes) { text_.reserve(bytes); }
  // The calls are defined here, so that a description made for this sink (json_document.h)
  // makes them straight, with no call through the interface.
  void begin_object() override { open('{', false); }
  void end_object() override { close('}'); }
  void begin_array() override { open('[', true); }
  void end_array() override { close(']'); }
  void key(std::string_view name) override {
    element();
    const bool laid_out = (laid_out_ & (std::uint64_t{1} << depth_)) != 0;
    char* place = room(name.size() + 4);
    *place++ = '"';
    place = std::copy(name.begin(), name.end(), place);
    *place++ = '"';
    *place++ = ':';
    if (laid_out) *place++ = ' ';
    used_ = static_cast<std::size_t>(place - text_.data());
    after_key_ = true;
  }
  void string(std::string_view text) override;
  void word(std::string_view text) override {
    element();
    char* place = room(text.size() + 2);
    *place++ = '"';
    place = std::copy(text.begin(), text.end(), place);
    *place++ = '"';
    used_ = static_cast<std::size_t>(place - text_.data());
  }
  void integer(long long value) override {
    element();
    used_ = static_cast<std::size_t>(whole_text(room(kNumberBytes), value) - text_.data());
  }
  void real32(float value) override;
  void real64(double value) override;
  void boolean(bool value) override {
    element();
    append(value ? std::string_view("true") : std::string_view("false"));
  }
  void null() override {
    element();
    append("null");
  }
  /// One element already written as JSON text (a row rendered on a worker).
  void text_element(std::string_view json) {
    element();
    append(json);
  }
  // The members of an object whose keys are known constants, written straight: a writer
  // that lays out such an object itself copies each constant piece whole (the comma, the
  // quoted key and the colon, and whatever constant text follows) and the figures between
  // them, with none of the comma and layout bookkeeping of the calls above. Such an object
  // is never laid out a member a line; the writer keeps the text well formed.

  /// PIECE, JSON text, written as it is; what follows is not a key's value.
  void raw(std::string_view piece) {
    append(piece);
    after_key_ = false;
  }
  /// PIECE, JSON text ending in a key and its colon: the next call writes the key's value.
  void raw_key(std::string_view piece) {
    append(piece);
    after_key_ = true;
  }
  /// Room for at most BYTES of text written straight at the place returned, up to
  /// raw_end; nothing else is written in between.
  char* raw_begin(std::size_t bytes) { return room(bytes); }
  /// The text written straight ends at END; AT_KEY when it ends in a key and its colon, so
  /// that the next call writes the key's value.
  void raw_end(const char* end, bool at_key = false) {
    used_ = static_cast<std::size_t>(end - text_.data());
    after_key_ = at_key;
  }
  /// The decimal digits of 00 to 99, two a number.
  static constexpr char kDigitPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  /// The most bytes whole_text and real64_text write.
  static constexpr std::size_t kNumberBytes = 32;
  /// VALUE as a JSON number at PLACE; the end of it. A figure below 100, the commonest,
  /// takes no general conversion.
  [[gnu::always_inline]] static char* whole_text(char* place, long long value) {
    if (static_cast<unsigned long long>(value) < 10) {
      *place = static_cast<char>('0' + value);
      return place + 1;
    }
    if (static_cast<unsigned long long>(value) < 100) {
      std::copy_n(&kDigitPairs[2 * value], 2, place);
      return place + 2;
    }
    return std::to_chars(place, place + kNumberBytes, value).ptr;
  }
  /// VALUE as real64 writes it at PLACE (null when not finite): the fewest digits that
  /// read back to it, the fixed form unless the exponent form is shorter; the end of it.
  static char* real64_text(char* place, double value);

  /// The text written so far.
  std::string_view text() const { return std::string_view(text_.data(), used_); }
  /// Hands out the text written so far.
  std::string take_text() {
    text_.resize(used_);
    used_ = 0;
    return std::move(text_);
  }
  /// Forgets the text written so far, keeping the open objects and arrays open, so that a
  /// long document can be written out piece by piece.
  void clear_text() { used_ = 0; }

 private:
  // A comma before every element but the first of its object or array, none after a key;
  // in a laid-out object or array each member or element on a line of its own.
  void element() {
    if (after_key_) {
      after_key_ = false;
      return;
    }
    const std::uint64_t bit = std::uint64_t{1} << depth_;
    if ((has_elements_ & bit) != 0) append(',');
    has_elements_ |= bit;
    if ((laid_out_ & bit) != 0) new_line(depth_);
  }
  void open(char bracket, bool array) {
    element();
    append(bracket);
    if (++depth_ == kMaxDepth) throw std::length_error("JSON nested too deeply");
    const std::uint64_t bit = std::uint64_t{1} << depth_;
    has_elements_ &= ~bit;
    const bool laid_out = layout_ == JsonLayout::DOCUMENT && (depth_ == 1 || (depth_ == 2 && array));
    laid_out_ = laid_out ? laid_out_ | bit : laid_out_ & ~bit;
  }
  void close(char bracket) {
    const std::uint64_t bit = std::uint64_t{1} << depth_;
    --depth_;
    if ((laid_out_ & bit) != 0 && (has_elements_ & bit) != 0) new_line(depth_);
    append(bracket);
  }
  /// The line end and indent before an element at nesting DEPTH of a laid-out text.
  void new_line(std::size_t depth) {
    char* place = room(1 + 2 * depth);
    *place = '\n';
    std::fill(place + 1, place + 1 + 2 * depth, ' ');
    used_ += 1 + 2 * depth;
  }
  /// Room for BYTES more after the text, which stays where it is until the next call.
  char* room(std::size_t bytes) {
    if (used_ + bytes > text_.size()) grow(used_ + bytes);
    return text_.data() + used_;
  }
  /// Bytes the text's room grows by at least, within the memory reserved.
  static constexpr std::size_t kGrowthStep = 2048;
  /// Room for at least BYTES in all: a step at a time while the memory reserved holds it
  /// (the string clears the room it grows by, so the room never runs far past the text);
  /// past it, twice the room.
  void grow(std::size_t bytes) {
    const std::size_t stepped = std::max(bytes, text_.size() + kGrowthStep);
    text_.resize(bytes <= text_.capacity() ? std::min(stepped, text_.capacity()) : std::max(2 * text_.size(), bytes + 256));
  }
  void append(std::string_view piece) {
    std::copy(piece.begin(), piece.end(), room(piece.size()));
    used_ += piece.size();
  }
  void append(char c) {
    *room(1) = c;
    ++used_;
  }

  JsonLayout layout_;
  std::string text_;     // the text, then spare room: used_ bytes of it are written
  std::size_t used_ = 0;
  /// Objects and arrays open at most at once.
  static constexpr int kMaxDepth = 64;
  // Per nesting depth (0: the level that holds the one value written; 1: the outermost
  // object or array), one bit: whether it holds an element yet, whether it is laid out one
  // element a line.
  int depth_ = 0;
  std::uint64_t has_elements_ = 0;
  std::uint64_t laid_out_ = 0;
  bool after_key_ = false;
};

/// Whether TEXT is ASCII with nothing a JSON string escapes: valid UTF-8 as it is, written as it is.
bool plain_ascii(std::string_view text);

/// TEXT as a JSON string, quotes included: '"', '\' and control characters escaped.
void append_json_string(std::string& out, std::string_view text);

/// VALUE as a JSON number.
void append_json_integer(std::string& out, long long value);

}  // namespace lodestar::survey
