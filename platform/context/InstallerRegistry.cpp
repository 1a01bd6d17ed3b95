/*
 * Stores installer factories by name and gives an installer a reader over its authored settings.
 */
#include "platform/context/InstallerRegistry.h"

#include <stdexcept>

#include "platform/core/Engine.h"

namespace Context {

void InstallerRegistry::Register(std::string name, Factory factory) {
  // try_emplace leaves an existing entry untouched, so the first factory stays registered when the
  // duplicate throws.
  auto [it, added] = _factories.try_emplace(name, std::move(factory));
  if (!added) throw std::logic_error("installer \"" + name + "\" is registered twice");
}

const InstallerRegistry::Factory* InstallerRegistry::Find(std::string_view name) const {
  // The map's transparent comparator allows lookup by string_view without building a string.
  auto it = _factories.find(name);
  return it == _factories.end() ? nullptr : &it->second;
}

Engine::FieldReader InstallerRegistry::SettingsReader(const nlohmann::json& settings, std::string_view name,
                                                      InstallContext& context) {
  return Engine::FieldReader(settings, "installer " + std::string(name), nullptr, &context.Engine.GetAssets());
}

}  // namespace Context
