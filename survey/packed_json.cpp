#include "survey/packed_json.h"

#include <charconv>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "survey/json_document.h"

namespace lodestar::survey {

namespace {

char type_letter(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return 's';
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return 'n';
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? 't' : 'f';
    case nlohmann::json::value_t::null:
      return 'z';
    default:
      return 'c';
  }
}

/// True for the letters whose value is written (the others stand for their value).
bool written(char letter) { return letter == 's' || letter == 'n' || letter == 'c'; }


// A part: its strings, its shapes' keys and its text, each as a 32-bit length and its bytes
// (the lists after their 32-bit count). In the text, a string's or a shape's number is the
// byte kMarker and the part's own number of it in 32 bits, a shape's with kShapeBit set;
// packed text holds no such byte otherwise (only digits, signs, points, letters of numbers,
// brackets and commas).
constexpr char kMarker = '\x01';
constexpr std::uint32_t kShapeBit = std::uint32_t{1} << 31;

void append_u32(std::string& out, std::uint32_t value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.append(bytes, sizeof value);
}

std::uint32_t take_u32(std::string_view& in) {
  std::uint32_t value = 0;
  if (in.size() < sizeof value) throw std::logic_error("a packed part ends early");
  std::memcpy(&value, in.data(), sizeof value);
  in.remove_prefix(sizeof value);
  return value;
}

std::string_view take_text(std::string_view& in) {
  const std::uint32_t length = take_u32(in);
  if (in.size() < length) throw std::logic_error("a packed part ends early");
  const std::string_view text = in.substr(0, length);
  in.remove_prefix(length);
  return text;
}

void append_text(std::string& out, std::string_view text) {
  append_u32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

void append_number(std::string& out, int number) {
  char text[16];
  const std::to_chars_result printed = std::to_chars(text, text + sizeof text, number);
  out.append(text, printed.ptr);
}

/// The shape a shape's key stands for: "a" and an array's letters, or "k", each key as its
/// length, ':' and the key, then the object's letters (no letter is a digit).
nlohmann::json shape_of_key(std::string_view key) {
  if (key.empty() || key[0] == 'a') return {{"t", key.substr(key.empty() ? 0 : 1)}};
  nlohmann::json keys = nlohmann::json::array();
  std::size_t at = 1;
  while (at < key.size() && key[at] >= '0' && key[at] <= '9') {
    std::size_t length = 0;
    const auto [colon, error] = std::from_chars(key.data() + at, key.data() + key.size(), length);
    const std::size_t start = static_cast<std::size_t>(colon - key.data()) + 1;
    if (error != std::errc() || start > key.size() || length > key.size() - start)
      throw std::logic_error("a packed shape's key is malformed");
    keys.push_back(key.substr(start, length));
    at = start + length;
  }
  return {{"k", std::move(keys)}, {"t", key.substr(at)}};
}

}  // namespace

// --- PartPacker -----------------------------------------------------------------------------

int PartPacker::string_number(const std::string& text) {
  const auto [entry, added] = string_numbers_.try_emplace(text, static_cast<int>(strings_.size()));
  if (added) strings_.push_back(&text);
  return entry->second;
}

int PartPacker::shape_number(std::string key) {
  const auto [entry, added] = shape_numbers_.try_emplace(std::move(key), static_cast<int>(shape_keys_.size()));
  if (added) shape_keys_.push_back(&entry->first);
  return entry->second;
}

int PartPacker::object_shape(const nlohmann::json& object, const std::string& types) {
  std::string key = "k";
  for (const auto& item : object.items()) {
    append_number(key, static_cast<int>(item.key().size()));
    key += ':';
    key += item.key();
  }
  key += types;
  return shape_number(std::move(key));
}

void PartPacker::number(int number, bool shape) {
  text_ += kMarker;
  append_u32(text_, static_cast<std::uint32_t>(number) | (shape ? kShapeBit : 0));
}

bool PartPacker::pack_rows(const nlohmann::json& array) {
  if (array.size() < 2 || !array[0].is_object() || array[0].empty()) return false;
  std::string types;
  for (const auto& item : array[0]) types += type_letter(item);
  if (types.find_first_not_of("sn") != std::string::npos) return false;
  for (const auto& element : array) {
    if (!element.is_object() || element.size() != array[0].size()) return false;
    auto first = array[0].begin();
    std::size_t k = 0;
    for (auto item = element.begin(); item != element.end(); ++item, ++first, ++k) {
      if (item.key() != first.key() || type_letter(*item) != types[k]) return false;
    }
  }
  const int rows = shape_number("a#");
  const int shape = object_shape(array[0], types);
  text_ += '[';
  number(rows, true);
  text_ += ',';
  number(shape, true);
  for (const auto& element : array) {
    for (const auto& item : element) {
      text_ += ',';
      pack_value(item);
    }
  }
  text_ += ']';
  return true;
}

void PartPacker::pack_value(const nlohmann::json& value) {
  const char letter = type_letter(value);
  if (letter == 's') {
    number(string_number(value.get_ref<const std::string&>()), false);
    return;
  }
  if (letter == 'n') {
    if (value.is_number_float()) {
      text_ += json_text(value);
    } else {
      char text[24];
      const std::to_chars_result printed =
          value.is_number_unsigned() ? std::to_chars(text, text + sizeof text, value.get<std::uint64_t>())
                                     : std::to_chars(text, text + sizeof text, value.get<std::int64_t>());
      text_.append(text, printed.ptr);
    }
    return;
  }
  if (letter != 'c') return;
  if (value.is_array() && pack_rows(value)) return;

  std::string types;
  for (const auto& item : value) types += type_letter(item);
  int shape = 0;
  if (value.is_object()) {
    shape = object_shape(value, types);
  } else {
    const bool same = !types.empty() && written(types[0]) && types.find_first_not_of(types[0]) == std::string::npos;
    if (same) types = std::string("*") + types[0];
    shape = shape_number("a" + types);
  }
  text_ += '[';
  number(shape, true);
  for (const auto& item : value) {
    if (!written(type_letter(item))) continue;
    text_ += ',';
    pack_value(item);
  }
  text_ += ']';
}

void PartPacker::pack(const nlohmann::json& value, std::string& part) {
  pack_value(value);
  append_u32(part, static_cast<std::uint32_t>(strings_.size()));
  for (const std::string* text : strings_) append_text(part, *text);
  append_u32(part, static_cast<std::uint32_t>(shape_keys_.size()));
  for (const std::string* key : shape_keys_) append_text(part, *key);
  append_text(part, text_);
  string_numbers_.clear();
  strings_.clear();
  shape_numbers_.clear();
  shape_keys_.clear();
  text_.clear();
}

void PartPacker::literal(std::string_view text, std::string& part) {
  append_u32(part, 0);
  append_u32(part, 0);
  append_text(part, text);
}

// --- PackedJson -----------------------------------------------------------------------------

int PackedJson::string_number(std::string_view text) {
  if (const auto known = string_numbers_.find(text); known != string_numbers_.end()) return known->second;
  const auto entry = string_numbers_.emplace(std::string(text), static_cast<int>(strings_.size())).first;
  strings_.push_back(&entry->first);
  return entry->second;
}

int PackedJson::shape_number(std::string_view key) {
  if (const auto known = shape_numbers_.find(key); known != shape_numbers_.end()) return known->second;
  shape_numbers_.emplace(std::string(key), static_cast<int>(shapes_.size()));
  shapes_.push_back(shape_of_key(key));
  return static_cast<int>(shapes_.size()) - 1;
}

void PackedJson::place(std::string_view& parts, std::string& out) {
  // The part's strings and shapes get their shared numbers in the order the part first
  // used them, as they would have had the value been packed here; each number's text is
  // made once.
  const auto number_text = [](int number) {
    NumberText text;
    text.length = static_cast<unsigned char>(std::to_chars(text.digits, text.digits + sizeof text.digits, number).ptr - text.digits);
    return text;
  };
  const std::uint32_t strings = take_u32(parts);
  part_numbers_.clear();
  for (std::uint32_t k = 0; k < strings; ++k) part_numbers_.push_back(number_text(string_number(take_text(parts))));
  const std::uint32_t shapes = take_u32(parts);
  for (std::uint32_t k = 0; k < shapes; ++k) part_numbers_.push_back(number_text(shape_number(take_text(parts))));
  const std::string_view text = take_text(parts);
  const char* at = text.data();
  const char* const end = at + text.size();
  for (const void* found; (found = std::memchr(at, kMarker, static_cast<std::size_t>(end - at))) != nullptr;) {
    const char* const marker = static_cast<const char*>(found);
    out.append(at, marker);
    std::uint32_t number = 0;
    if (end - marker <= static_cast<std::ptrdiff_t>(sizeof number)) throw std::logic_error("a packed part ends early");
    std::memcpy(&number, marker + 1, sizeof number);
    const std::size_t own = (number & kShapeBit) != 0 ? strings + (number & ~kShapeBit) : number;
    if (own >= part_numbers_.size()) throw std::logic_error("a packed part's number is out of range");
    out.append(part_numbers_[own].digits, part_numbers_[own].length);
    at = marker + 1 + sizeof number;
  }
  out.append(at, end);
}

void PackedJson::pack(const nlohmann::json& value, std::string& out) {
  PartPacker packer;
  std::string part;
  packer.pack(value, part);
  std::string_view parts = part;
  place(parts, out);
}

std::string PackedJson::strings_text() const {
  std::string text = "[";
  for (const std::string* string : strings_) {
    if (text.size() > 1) text += ',';
    append_json_string(text, *string);
  }
  return text + ']';
}

nlohmann::json PackedJson::strings() const {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string* text : strings_) list.push_back(*text);
  return list;
}

void append_script_safe(std::string_view json_text, std::string& out) {
  std::size_t plain = 0;  // the start of the text not yet appended
  for (std::size_t at = 0; at < json_text.size(); ++at) {
    const char c = json_text[at];
    if (c != '<' && c != '>' && c != '&') continue;
    out.append(json_text.substr(plain, at - plain));
    out += c == '<' ? "\\u003c" : c == '>' ? "\\u003e" : "\\u0026";
    plain = at + 1;
  }
  out.append(json_text.substr(plain));
}

}  // namespace lodestar::survey
