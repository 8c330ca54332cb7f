#include "survey/json_text_sink.h"

#include <charconv>
#include <cmath>

namespace lodestar::survey {

namespace {

template <typename Number>
void append_number(std::string& out, Number value) {
  char text[32];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

/// The line end and indent before an element at nesting DEPTH of a laid-out text.
void new_line(std::string& out, std::size_t depth) {
  out += '\n';
  out.append(2 * depth, ' ');
}

}  // namespace

void append_json_integer(std::string& out, long long value) { append_number(out, value); }

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Runs of characters that need no escape are copied whole.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c != '"' && c != '\\' && byte >= 0x20) continue;
    out.append(text.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
  }
  out.append(text.substr(run));
  out += '"';
}

// A comma before every element but the first of its object or array, none after a key; in
// a laid-out object or array each member or element on a line of its own.
void JsonTextSink::element() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (level.has_elements) text_ += ',';
  level.has_elements = true;
  if (level.laid_out) new_line(text_, levels_.size());
}

void JsonTextSink::open(char bracket, bool array) {
  element();
  text_ += bracket;
  const bool laid_out = layout_ == JsonLayout::DOCUMENT && (levels_.empty() || (levels_.size() == 1 && array));
  levels_.push_back(Level{false, laid_out});
}

void JsonTextSink::close(char bracket) {
  const Level level = levels_.back();
  levels_.pop_back();
  if (level.laid_out && level.has_elements) new_line(text_, levels_.size());
  text_ += bracket;
}

void JsonTextSink::begin_object() { open('{', false); }

void JsonTextSink::end_object() { close('}'); }

void JsonTextSink::begin_array() { open('[', true); }

void JsonTextSink::end_array() { close(']'); }

void JsonTextSink::key(std::string_view name) {
  element();
  const bool laid_out = !levels_.empty() && levels_.back().laid_out;
  text_ += '"';
  text_ += name;
  text_ += laid_out ? "\": " : "\":";
  after_key_ = true;
}

void JsonTextSink::string(std::string_view text) {
  element();
  append_json_string(text_, text);
}

void JsonTextSink::integer(long long value) {
  element();
  append_number(text_, value);
}

void JsonTextSink::boolean(bool value) {
  element();
  text_ += value ? "true" : "false";
}

void JsonTextSink::real32(float value) {
  element();
  if (std::isfinite(value)) append_number(text_, value);
  else text_ += "null";
}

void JsonTextSink::real64(double value) {
  element();
  if (std::isfinite(value)) append_number(text_, value);
  else text_ += "null";
}

void JsonTextSink::null() {
  element();
  text_ += "null";
}

void JsonTextSink::text_element(std::string_view json) {
  element();
  text_ += json;
}

}  // namespace lodestar::survey
