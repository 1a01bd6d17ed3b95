#pragma once
#include <string>

#include "platform/context/ContextSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Container.h"
#include "platform/di/ResolveError.h"
#include "platform/di/TypeName.h"

namespace Context {

// Binds T, as itself and each of `TInterfaces`, to "a new component on this object": a T added to
// `object` (the installer's own, typically) when the binding is first resolved, that is at once with
// NonLazy, when the tick lists gather their members for a binding under a tick interface, or at the
// first resolution. The component is injected from `container` before it is awoken (during a build,
// with the build's components). The scope holds it by address only: the object owns it.
template <typename T, typename... TInterfaces>
DI::BindingBuilder<T> BindNewComponentOn(ContextSystem& contexts, DI::Container& container,
                                         Engine::GameObject& object) {
  Engine::Handle<Engine::GameObject> owner(&object);
  DI::Container* scope = &container;
  ContextSystem* system = &contexts;
  return container.BindInterfacesAndSelfTo<T, TInterfaces...>().FromMethodUnowned(
      [system, owner, scope](DI::Resolver&) -> T* {
        Engine::GameObject* target = owner.Get();
        if (!target)
          throw DI::ResolveError("The object to add a new '" + DI::TypeName<T>() + "' component to is gone");
        return &system->NewComponentFor<T>(*scope, *target);
      });
}

}  // namespace Context
