#include "platform/context/InstallerRegistry.h"

namespace Context {

void InstallerRegistry::Register(std::string name, Factory factory) { _factories[std::move(name)] = std::move(factory); }

const InstallerRegistry::Factory* InstallerRegistry::Find(std::string_view name) const {
  auto it = _factories.find(name);
  return it == _factories.end() ? nullptr : &it->second;
}

}  // namespace Context
