#pragma once
#include "platform/core/GameObject.h"

namespace Context {

template <typename T, typename... Args>
T& ContextSystem::NewComponentOnNewObject(InstallContext& context, const std::string& name, Args&&... args) {
  return NewComponentOn<T>(CreateObjectFor(context, name), std::forward<Args>(args)...);
}

template <typename T, typename... Args>
T& ContextSystem::NewComponentOn(Engine::GameObject& object, Args&&... args) {
  BeginComponentBuild();
  T* component = nullptr;
  try {
    component = &object.template Add<T>(std::forward<Args>(args)...);
  } catch (...) {
    EndComponentBuild();
    throw;
  }
  EndComponentBuild();
  AdoptNewComponent(*component, _installingInto);
  return *component;
}

template <typename T>
T& ContextSystem::NewComponentFor(DI::Container& scope, Engine::GameObject& object) {
  DI::Container* previous = _installingInto;
  _installingInto = &scope;
  struct Restore {
    DI::Container*& Slot;
    DI::Container* Value;
    ~Restore() { Slot = Value; }
  } restore{_installingInto, previous};
  return NewComponentOn<T>(object);
}

}  // namespace Context
