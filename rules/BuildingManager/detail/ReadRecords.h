#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/core/SceneDataError.h"

namespace Game::Managers::BuildingManager::detail {

// An authored array of records, each read by its type's field table. An error names the entry
// (counted from 1) and its field; an absent or null array is an empty one.
template <Engine::HasFieldTable T>
std::vector<T> ReadRecords(const Engine::FieldReader& fields, std::string_view key) {
  std::vector<T> records;
  if (!fields.Has(key)) return records;
  const nlohmann::json& raw = fields.Raw(key);
  if (!raw.is_array()) fields.Fail(key, "expected an array of records");
  records.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const std::string where = fields.Where() + " field \"" + std::string(key) + "\" entry " + std::to_string(i + 1);
    if (!raw[i].is_object()) throw Engine::SceneDataError(where + ": expected a record");
    records.push_back(Engine::Read<T>(Engine::FieldReader(raw[i], where, nullptr, nullptr)));
  }
  return records;
}

}  // namespace Game::Managers::BuildingManager::detail
