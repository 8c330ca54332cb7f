#include "survey/packed_json.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "survey/json_document.h"
#include "survey/json_text_sink.h"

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

// --- NumberedTexts and PartTables --------------------------------------------------------

int NumberedTexts::number(std::string_view text) {
  if (const auto known = numbers_.find(text); known != numbers_.end()) return known->second;
  const auto entry = numbers_.emplace(std::string(text), static_cast<int>(texts_.size())).first;
  texts_.push_back(&entry->first);
  return entry->second;
}

void NumberedTexts::clear() {
  numbers_.clear();
  texts_.clear();
}

void PartTables::append_part(std::string_view text, std::string& part) const {
  for (const NumberedTexts* table : {&strings_, &shapes_}) {
    append_u32(part, static_cast<std::uint32_t>(table->texts().size()));
    for (const std::string* entry : table->texts()) append_text(part, *entry);
  }
  append_text(part, text);
}

void PartTables::clear() {
  strings_.clear();
  shapes_.clear();
}

void append_marker(std::string& text, int number, bool shape) {
  text += kMarker;
  append_u32(text, static_cast<std::uint32_t>(number) | (shape ? kShapeBit : 0));
}

namespace {

/// The key of an object's shape: "k", each key as its length, ':' and the key, then LETTERS.
void append_key_part(std::string& key, std::string_view name) {
  append_json_integer(key, static_cast<long long>(name.size()));
  key += ':';
  key += name;
}

}  // namespace

// --- PartPacker -----------------------------------------------------------------------------

int PartPacker::object_shape(const nlohmann::json& object, const std::string& types) {
  std::string key = "k";
  for (const auto& item : object.items()) append_key_part(key, item.key());
  key += types;
  return tables_.shape_number(key);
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
  text_ += '[';
  append_marker(text_, tables_.shape_number("a#"), true);
  text_ += ',';
  append_marker(text_, object_shape(array[0], types), true);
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
    append_marker(text_, tables_.string_number(value.get_ref<const std::string&>()), false);
    return;
  }
  if (letter == 'n') {
    if (value.is_number_float()) {
      text_ += json_text(value);
    } else if (value.is_number_unsigned()) {
      char digits[24];
      text_.append(digits, std::to_chars(digits, digits + sizeof digits, value.get<std::uint64_t>()).ptr);
    } else {
      append_json_integer(text_, value.get<std::int64_t>());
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
    shape = tables_.shape_number("a" + types);
  }
  text_ += '[';
  append_marker(text_, shape, true);
  for (const auto& item : value) {
    if (!written(type_letter(item))) continue;
    text_ += ',';
    pack_value(item);
  }
  text_ += ']';
}

void PartPacker::pack(const nlohmann::json& value, std::string& part) {
  pack_value(value);
  tables_.append_part(text_, part);
  tables_.clear();
  text_.clear();
}

void PartPacker::literal(std::string_view text, std::string& part) { PartTables().append_part(text, part); }

// --- PackedSink -----------------------------------------------------------------------------

void PackedSink::add_member(Member member, std::string_view text) {
  if (!open_.empty() && open_.back().object) {
    member.key_at = keys_.size();
    member.key_size = pending_key_.size();
    keys_ += pending_key_;
  }
  member.text_at = texts_.size();
  member.text_size = text.size();
  texts_ += text;
  members_.push_back(member);
}

void PackedSink::add(char letter, std::string_view text) {
  Member member;
  member.letter = letter;
  if (open_.empty()) {  // a whole document of one value
    root_text_.assign(text);
    return;
  }
  add_member(member, text);
}

void PackedSink::key(std::string_view name) { pending_key_.assign(name); }

void PackedSink::string(std::string_view text) {
  made_.clear();
  append_marker(made_, tables_.string_number(text), false);
  add('s', made_);
}

void PackedSink::integer(long long value) {
  made_.clear();
  append_json_integer(made_, value);
  add('n', made_);
}

void PackedSink::real32(float value) { real64(static_cast<double>(value)); }

void PackedSink::real64(double value) { add('n', json_text(nlohmann::json(value))); }

void PackedSink::begin_object() {
  open_.push_back({true, members_.size(), keys_.size(), texts_.size(), pending_key_});
}

void PackedSink::begin_array() {
  open_.push_back({false, members_.size(), keys_.size(), texts_.size(), pending_key_});
}

void PackedSink::append_whole(const Member& member, std::string& out) const {
  const std::string_view text = std::string_view(texts_).substr(member.text_at, member.text_size);
  if (member.shape < 0) {
    out += text;
    return;
  }
  out += '[';
  append_marker(out, member.shape, true);
  out += text;
  out += ']';
}

void PackedSink::end_object() {
  const Open open = std::move(open_.back());
  // The members in the order of their keys (as the tree keeps them); of two with one key,
  // the later.
  order_.clear();
  for (std::size_t k = open.first_member; k < members_.size(); ++k) order_.push_back(k);
  const auto key_of = [this](std::size_t k) {
    return std::string_view(keys_).substr(members_[k].key_at, members_[k].key_size);
  };
  // An object has a few members, mostly in order already: sorted by insertion, which keeps
  // two of one key in turn.
  bool repeated = false;
  for (std::size_t i = 1; i < order_.size(); ++i) {
    const std::size_t member = order_[i];
    const std::string_view key = key_of(member);
    std::size_t j = i;
    for (; j > 0 && key < key_of(order_[j - 1]); --j) order_[j] = order_[j - 1];
    order_[j] = member;
    repeated = repeated || (j > 0 && key == key_of(order_[j - 1]));
  }
  if (repeated) {
    // Made unique from the back, the members kept are the last of their keys, at the back.
    const auto kept = std::unique(order_.rbegin(), order_.rend(), [&](std::size_t a, std::size_t b) { return key_of(a) == key_of(b); });
    order_.erase(order_.begin(), kept.base());
  }
  // The member set apart leaves the document's object.
  if (open_.size() == 1 && !apart_.empty()) {
    for (auto k = order_.begin(); k != order_.end(); ++k) {
      if (key_of(*k) != apart_) continue;
      apart_text_.clear();
      if (members_[*k].letter == 'c') append_whole(members_[*k], apart_text_);
      else apart_text_ = "null";
      order_.erase(k);
      break;
    }
  }
  shape_key_.assign(1, 'k');
  letters_.clear();
  for (std::size_t k : order_) {
    append_key_part(shape_key_, key_of(k));
    letters_ += members_[k].letter;
  }
  shape_key_ += letters_;
  made_.clear();
  for (std::size_t k : order_) {
    if (!written(members_[k].letter)) continue;
    made_ += ',';
    append_whole(members_[k], made_);
  }
  Member value;
  value.letter = 'c';
  value.shape = tables_.shape_number(shape_key_);
  value.plain = !letters_.empty() && letters_.find_first_not_of("sn") == std::string::npos;
  close(open, value);
}

void PackedSink::end_array() {
  const Open open = std::move(open_.back());
  const std::size_t count = members_.size() - open.first_member;
  const Member* const elements = members_.data() + open.first_member;
  // Two or more objects of one shape whose values are all strings and numbers: the shape's
  // number once, then each object's values.
  bool rows = count >= 2 && elements[0].shape >= 0 && elements[0].plain;
  for (std::size_t k = 1; rows && k < count; ++k) rows = elements[k].shape == elements[0].shape;
  made_.clear();
  if (rows) {
    made_ += '[';
    append_marker(made_, tables_.shape_number("a#"), true);
    made_ += ',';
    append_marker(made_, elements[0].shape, true);
    for (std::size_t k = 0; k < count; ++k) made_ += std::string_view(texts_).substr(elements[k].text_at, elements[k].text_size);
    made_ += ']';
  } else {
    shape_key_.assign(1, 'a');
    for (std::size_t k = 0; k < count; ++k) shape_key_ += elements[k].letter;
    const std::string_view letters = std::string_view(shape_key_).substr(1);
    const bool same = !letters.empty() && written(letters[0]) && letters.find_first_not_of(letters[0]) == std::string::npos;
    if (same) shape_key_.replace(1, std::string::npos, {'*', letters[0]});
    made_ += '[';
    append_marker(made_, tables_.shape_number(shape_key_), true);
    for (std::size_t k = 0; k < count; ++k) {
      if (!written(elements[k].letter)) continue;
      made_ += ',';
      append_whole(elements[k], made_);
    }
    made_ += ']';
  }
  Member value;
  value.letter = 'c';
  close(open, value);
}

void PackedSink::close(const Open& open, Member value) {
  members_.resize(open.first_member);
  keys_.resize(open.keys_at);
  texts_.resize(open.texts_at);
  open_.pop_back();
  if (open_.empty()) {
    root_text_.clear();
    value.text_at = texts_.size();
    value.text_size = made_.size();
    if (value.shape < 0) {
      root_text_ = made_;
    } else {
      texts_ += made_;
      append_whole(value, root_text_);
      texts_.resize(value.text_at);
    }
    return;
  }
  pending_key_ = open.key;
  add_member(value, made_);
}

void PackedSink::take(std::string& part) {
  tables_.append_part(apart_text_, part);
  tables_.append_part(root_text_, part);
  tables_.clear();
  apart_text_ = "null";
  root_text_.clear();
}

// --- PackedJson -----------------------------------------------------------------------------

int PackedJson::shape_number(std::string_view key) {
  const int number = shape_keys_.number(key);
  if (static_cast<std::size_t>(number) == shapes_.size()) shapes_.push_back(shape_of_key(key));
  return number;
}

void PackedJson::place(std::string_view& parts, std::string& out) {
  // The part's strings and shapes get their shared numbers as the text uses them, first
  // use first, as they would have had the value been packed here.
  part_entries_.clear();
  const std::uint32_t strings = take_u32(parts);
  for (std::uint32_t k = 0; k < strings; ++k) part_entries_.push_back(take_text(parts));
  const std::uint32_t shapes = take_u32(parts);
  for (std::uint32_t k = 0; k < shapes; ++k) part_entries_.push_back(take_text(parts));
  part_numbers_.assign(part_entries_.size(), NumberText{{}, 0});
  const std::string_view text = take_text(parts);
  // Written into room of its own, byte by byte: a marker's five bytes become at most ten
  // digits, and a number's text is copied whole (sizeof digits), past its end if need be.
  if (room_.size() < 2 * text.size() + sizeof(NumberText::digits)) room_.resize(2 * text.size() + sizeof(NumberText::digits));
  char* written = room_.data();
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c != kMarker) {
      *written++ = c;
      ++at;
      continue;
    }
    std::uint32_t number = 0;
    if (text.size() - at <= sizeof number) throw std::logic_error("a packed part ends early");
    std::memcpy(&number, text.data() + at + 1, sizeof number);
    at += 1 + sizeof number;
    const bool shape = (number & kShapeBit) != 0;
    const std::size_t own = shape ? strings + (number & ~kShapeBit) : number;
    if (own >= part_entries_.size() || (!shape && own >= strings))
      throw std::logic_error("a packed part's number is out of range");
    NumberText& shared = part_numbers_[own];
    if (shared.length == 0) {
      const int given = shape ? shape_number(part_entries_[own]) : strings_.number(part_entries_[own]);
      shared.length = static_cast<unsigned char>(
          std::to_chars(shared.digits, shared.digits + sizeof shared.digits, given).ptr - shared.digits);
    }
    std::memcpy(written, shared.digits, sizeof shared.digits);
    written += shared.length;
  }
  out.append(room_.data(), written);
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
  for (const std::string* string : strings_.texts()) {
    if (text.size() > 1) text += ',';
    append_json_string(text, *string);
  }
  return text + ']';
}

nlohmann::json PackedJson::strings() const {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string* text : strings_.texts()) list.push_back(*text);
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
