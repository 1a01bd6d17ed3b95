/*
 * Owns a JSON value through a pointer: copies are deep, moves hand the pointer over and leave the
 * source empty, and an empty pointer reads as JSON null.
 */
#include "platform/core/JsonValue.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Engine {

JsonValue::JsonValue() = default;
JsonValue::JsonValue(nlohmann::json value) : _value(std::make_unique<nlohmann::json>(std::move(value))) {}
JsonValue::JsonValue(const JsonValue& other)
    : _value(other._value ? std::make_unique<nlohmann::json>(*other._value) : nullptr) {}
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue& other) {
  // The copy is complete before the old value is freed, so a throw changes nothing.
  if (this != &other) _value = other._value ? std::make_unique<nlohmann::json>(*other._value) : nullptr;
  return *this;
}
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

JsonValue JsonValue::Object() { return JsonValue(nlohmann::json::object()); }

const nlohmann::json& JsonValue::Get() const {
  // Static, so the reference returned for an empty value stays valid.
  static const nlohmann::json null;
  return _value ? *_value : null;
}

bool JsonValue::IsNull() const { return !_value || _value->is_null(); }

}  // namespace Engine
