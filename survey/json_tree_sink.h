#pragma once
// The survey's document as a tree of nlohmann values: what the page's packer and the tests
// read.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "survey/document_sink.h"

namespace lodestar::survey {

/// Builds one value from the calls it is given. A 32-bit real is held as its exact value,
/// which json_text writes with the fewest digits that read back to the 32-bit value.
class JsonTreeSink final : public DocumentSink {
 public:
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
  void boolean(bool value) override;
  void null() override;
  /// The value built.
  nlohmann::json take() { return std::move(root_); }

 private:
  nlohmann::json& place(nlohmann::json value);

  nlohmann::json root_;
  std::vector<nlohmann::json*> open_;  // the objects and arrays still open, innermost last
  std::string key_;                    // the key of the next member of an open object
};

}  // namespace lodestar::survey
