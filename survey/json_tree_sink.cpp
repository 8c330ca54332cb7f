#include "survey/json_tree_sink.h"

namespace lodestar::survey {

// VALUE goes into the innermost open object under the last key, or at the end of the
// innermost open array, or is the whole value.
nlohmann::json& JsonTreeSink::place(nlohmann::json value) {
  if (open_.empty()) {
    root_ = std::move(value);
    return root_;
  }
  nlohmann::json& parent = *open_.back();
  if (parent.is_object()) return parent[key_] = std::move(value);
  parent.push_back(std::move(value));
  return parent.back();
}

void JsonTreeSink::begin_object() { open_.push_back(&place(nlohmann::json::object())); }

void JsonTreeSink::end_object() { open_.pop_back(); }

void JsonTreeSink::begin_array() { open_.push_back(&place(nlohmann::json::array())); }

void JsonTreeSink::end_array() { open_.pop_back(); }

void JsonTreeSink::key(std::string_view name) { key_.assign(name); }

void JsonTreeSink::string(std::string_view text) { place(std::string(text)); }

void JsonTreeSink::integer(long long value) { place(value); }

void JsonTreeSink::real32(float value) { place(static_cast<double>(value)); }

void JsonTreeSink::real64(double value) { place(value); }

void JsonTreeSink::boolean(bool value) { place(value); }

void JsonTreeSink::null() { place(nullptr); }

}  // namespace lodestar::survey
