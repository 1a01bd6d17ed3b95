/*
 * Reads arrays of stacks and vectors element by element for the settings hooks. Both readers share
 * one loop, which checks the array and names each element, and they differ only in how an element
 * is turned into a value.
 */
#include "kernel/Settings/SettingsFields.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

namespace {

template <typename F>
void ForEachElement(const Engine::FieldReader& fields, std::string_view key, F read) {
  if (!fields.Has(key)) return;
  const nlohmann::json& array = fields.Raw(key);
  if (!array.is_array()) fields.Fail(key, "expected an array");
  // The index goes into the name so that a failure points at the exact entry: the third element of
  // "Positions" is "Positions[2]".
  for (size_t i = 0; i < array.size(); ++i) read(std::string(key) + "[" + std::to_string(i) + "]", array[i]);
}

}  // namespace

std::vector<ResourceStack> ReadResourceStacks(const Engine::FieldReader& fields, std::string_view key) {
  std::vector<ResourceStack> stacks;
  ForEachElement(fields, key, [&](const std::string& element, const nlohmann::json& raw) {
    if (!raw.is_object()) fields.Fail(element, "expected a resource stack");
    // The nested reader's location extends the parent's, so an error inside a stack still tells
    // which array entry it came from.
    stacks.push_back(Engine::Read<ResourceStack>(
        Engine::FieldReader(raw, fields.Where() + " field \"" + element + "\"", nullptr, nullptr)));
  });
  return stacks;
}

std::vector<Engine::Vec3> ReadVectors(const Engine::FieldReader& fields, std::string_view key) {
  std::vector<Engine::Vec3> vectors;
  ForEachElement(fields, key, [&](const std::string& element, const nlohmann::json& raw) {
    // Vector3 looks a value up by key, but an array element has none. A one-member object under
    // the indexed name supplies it.
    const nlohmann::json wrapped = {{element, raw}};
    vectors.push_back(Engine::FieldReader(wrapped, fields.Where(), nullptr, nullptr).Vector3(element));
  });
  return vectors;
}

}  // namespace Game::Entities::Settings
