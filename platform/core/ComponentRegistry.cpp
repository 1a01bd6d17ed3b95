/*
 * Keeps component types by name; the header's templates and RegisterFactory all end in Add, which
 * refuses a name already held.
 */
#include "platform/core/ComponentRegistry.h"

#include <nlohmann/json.hpp>
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include <stdexcept>

namespace Engine {

void ComponentRegistry::RegisterFactory(std::string name, std::function<std::unique_ptr<Component>()> create,
                                        std::function<void(Component&, const FieldReader&)> load) {
  Add(Entry{std::move(name), std::move(create), std::move(load)});
}

void ComponentRegistry::Add(Entry entry) {
  if (_entries.contains(entry.Name))
    throw std::logic_error("component type \"" + entry.Name + "\" is registered twice");
  // The key needs its own copy, since the entry takes its Name along when moved.
  std::string name = entry.Name;
  _entries.emplace(std::move(name), std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
  auto it = _entries.find(name);
  // Map nodes stay put, so the pointer survives later registrations.
  return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace Engine
