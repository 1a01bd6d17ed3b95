#include "platform/context/InstallerRegistry.h"

#include <stdexcept>

namespace Context {

void InstallerRegistry::Register(std::string name, Factory factory) {
  auto [it, added] = _factories.try_emplace(name, std::move(factory));
  if (!added) throw std::logic_error("installer \"" + name + "\" is registered twice");
}

const InstallerRegistry::Factory* InstallerRegistry::Find(std::string_view name) const {
  auto it = _factories.find(name);
  return it == _factories.end() ? nullptr : &it->second;
}

}  // namespace Context
