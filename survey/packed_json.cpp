#include "survey/packed_json.h"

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

}  // namespace

int PackedJson::string_number(const std::string& text) {
  const auto [entry, added] = string_numbers_.try_emplace(text, static_cast<int>(strings_.size()));
  if (added) strings_.push_back(&entry->first);
  return entry->second;
}

int PackedJson::shape_number(std::string key, nlohmann::json shape) {
  const auto [entry, added] = shape_numbers_.try_emplace(std::move(key), static_cast<int>(shapes_.size()));
  if (added) shapes_.push_back(std::move(shape));
  return entry->second;
}

int PackedJson::object_shape(const nlohmann::json& object, const std::string& types) {
  nlohmann::json keys = nlohmann::json::array();
  std::string key = "k";
  for (const auto& item : object.items()) {
    keys.push_back(item.key());
    key += std::to_string(item.key().size()) + ':' + item.key();
  }
  key += types;
  return shape_number(std::move(key), {{"k", std::move(keys)}, {"t", types}});
}

bool PackedJson::pack_rows(const nlohmann::json& array, std::string& out) {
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
  const int rows = shape_number("a#", {{"t", "#"}});
  const int shape = object_shape(array[0], types);
  out += '[';
  out += std::to_string(rows);
  out += ',';
  out += std::to_string(shape);
  for (const auto& element : array) {
    for (const auto& item : element) {
      out += ',';
      pack(item, out);
    }
  }
  out += ']';
  return true;
}

void PackedJson::pack(const nlohmann::json& value, std::string& out) {
  const char letter = type_letter(value);
  if (letter == 's') {
    out += std::to_string(string_number(value.get_ref<const std::string&>()));
    return;
  }
  if (letter == 'n') {
    out += json_text(value);
    return;
  }
  if (letter != 'c') return;
  if (value.is_array() && pack_rows(value, out)) return;

  std::string types;
  for (const auto& item : value) types += type_letter(item);
  int shape = 0;
  if (value.is_object()) {
    shape = object_shape(value, types);
  } else {
    const bool same = !types.empty() && written(types[0]) && types.find_first_not_of(types[0]) == std::string::npos;
    if (same) types = std::string("*") + types[0];
    shape = shape_number("a" + types, {{"t", types}});
  }
  out += '[';
  out += std::to_string(shape);
  for (const auto& item : value) {
    if (!written(type_letter(item))) continue;
    out += ',';
    pack(item, out);
  }
  out += ']';
}

nlohmann::json PackedJson::strings() const {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string* text : strings_) list.push_back(*text);
  return list;
}

void append_script_safe(std::string_view json_text, std::string& out) {
  for (const char c : json_text) {
    switch (c) {
      case '<':
        out += "\\u003c";
        break;
      case '>':
        out += "\\u003e";
        break;
      case '&':
        out += "\\u0026";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace lodestar::survey
