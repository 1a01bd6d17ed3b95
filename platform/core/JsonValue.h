#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace Engine {

// An authored JSON value kept behind a pointer, so that the records carrying one (scene and template
// data) can be passed along by headers that never read JSON; the sources that read the value include
// nlohmann/json.hpp. Copies are deep. An empty holder reads as JSON null.
class JsonValue {
 public:
  JsonValue();
  JsonValue(nlohmann::json value);  // NOLINT: implicit, so records are filled from JSON as before
  JsonValue(const JsonValue& other);
  JsonValue(JsonValue&& other) noexcept;
  JsonValue& operator=(const JsonValue& other);
  JsonValue& operator=(JsonValue&& other) noexcept;
  ~JsonValue();

  // An empty JSON object.
  static JsonValue Object();

  const nlohmann::json& Get() const;
  operator const nlohmann::json&() const { return Get(); }  // NOLINT: reads as the value it holds
  const nlohmann::json& operator*() const { return Get(); }
  const nlohmann::json* operator->() const { return &Get(); }
  bool IsNull() const;

 private:
  std::unique_ptr<nlohmann::json> _value;  // null: JSON null
};

}  // namespace Engine
