#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Container.h"
#include "platform/di/ResolveError.h"
#include "platform/di/TypeName.h"

namespace Context {

template <typename T, typename... Args>
T& ContextSystem::NewComponentOnNewObject(InstallContext& context, const std::string& name, Args&&... args) {
  return NewComponentOn<T>(CreateObjectFor(context, name), std::forward<Args>(args)...);
}

template <typename T, typename... Args>
T& ContextSystem::NewComponentOn(Engine::GameObject& object, Args&&... args) {
  // Opened so that the component waits for its injection before it is awoken.
  Engine::World& world = object.GetWorld();
  world.BeginBuild();
  T* component = nullptr;
  try {
    component = &object.template Add<T>(std::forward<Args>(args)...);
  } catch (...) {
    world.EndBuild();
    throw;
  }
  world.EndBuild();
  AdoptNewComponent(*component, _installingInto);
  return *component;
}

template <typename T, typename... TInterfaces>
DI::BindingBuilder<T> ContextSystem::BindNewComponentOn(DI::Container& container, Engine::GameObject& object) {
  Engine::Handle<Engine::GameObject> owner(&object);
  DI::Container* scope = &container;
  return container.template BindInterfacesAndSelfTo<T, TInterfaces...>().FromMethodUnowned(
      [this, owner, scope](DI::Resolver&) -> T* {
        Engine::GameObject* target = owner.Get();
        if (!target)
          throw DI::ResolveError("The object to add a new '" + DI::TypeName<T>() + "' component to is gone");
        DI::Container* previous = _installingInto;
        _installingInto = scope;
        struct Restore {
          DI::Container*& Slot;
          DI::Container* Value;
          ~Restore() { Slot = Value; }
        } restore{_installingInto, previous};
        return &NewComponentOn<T>(*target);
      });
}

}  // namespace Context
