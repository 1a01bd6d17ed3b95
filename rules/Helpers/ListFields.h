#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/FieldReader.h"

namespace Game::Helpers {

// Reads an authored list of records: `read` gets a reader of each element, whose errors name the
// list and the index ("….Settings[1] field \"Type\": …"). An absent list reads nothing.
inline void ReadList(const Engine::FieldReader& fields, std::string_view key,
                     const std::function<void(const Engine::FieldReader&)>& read) {
  if (!fields.Has(key)) return;
  const nlohmann::json& list = fields.Raw(key);
  if (!list.is_array()) fields.Fail(key, "expected a list");
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_object()) fields.Fail(key, "expected a list of records");
    read(Engine::FieldReader(list[i], fields.Where() + "." + std::string(key) + "[" + std::to_string(i) + "]", nullptr,
                             nullptr));
  }
}

}  // namespace Game::Helpers
