#pragma once
// Helpers for installers whose settings list object templates: reading the list, and looking at a
// template's root component before any object is made from it.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneData.h"

namespace Context {

// Reads the list of templates authored under `key` (each entry a template reference such as
// {"prefab": "prefabs/…"}); every template found is loaded and handed to `each(prefab, reader)`,
// the reader naming that entry so a refusal points at it. A missing key is an empty list.
template <typename F>
void ReadTemplateList(const Engine::FieldReader& fields, std::string_view key, Engine::Engine& engine, F&& each) {
  if (!fields.Has(key)) return;
  const nlohmann::json& raw = fields.Raw(key);
  if (!raw.is_array()) fields.Fail(key, "expected an array of templates");
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const nlohmann::json entry = {{"Template", raw[i]}};
    const std::string where = fields.Where() + " field \"" + std::string(key) + "\" entry " + std::to_string(i + 1);
    const Engine::FieldReader one(entry, where, nullptr, &engine.GetAssets());
    Engine::Prefab prefab = one.PrefabRef("Template");
    if (!prefab) continue;
    each(prefab, one);
  }
}

// The first component of the template's root that is a T, made by the registry and handed with a
// reader over its authored fields to `read(component, fields)`, as the scene loader would read it.
// False when the root has none.
template <typename T, typename F>
bool ReadRootComponent(const Engine::PrefabData& prefab, const Engine::ComponentRegistry& registry, F&& read) {
  for (const Engine::ComponentData& component : prefab.Root.Components) {
    const auto* entry = registry.Find(component.Type);
    if (!entry || !entry->Create) continue;
    const std::unique_ptr<Engine::Component> probe = entry->Create();
    auto* typed = dynamic_cast<T*>(probe.get());
    if (!typed) continue;
    const Engine::FieldReader fields(component.Fields, prefab.SourcePath + ": " + prefab.Root.Name + " " + component.Type,
                                     nullptr, nullptr);
    read(*typed, fields);
    return true;
  }
  return false;
}

}  // namespace Context
