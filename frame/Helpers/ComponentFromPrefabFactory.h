#pragma once
#include <optional>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/PoolError.h"
#include "platform/di/TypeName.h"

namespace Game::Helpers {

// Makes pool items from one template: a copy under the transform group, injected from the group's
// scope like any instantiation under a parent (unless `inject` is off: items made while a scope
// starts, which are handed their services on spawn), answered by its root component of the item
// type. The builder and the transform group must outlive the factory's use.
template <typename TItem>
class ComponentFromPrefabFactory {
 public:
  ComponentFromPrefabFactory(Engine::Prefab prefab, Engine::ObjectBuilder& builder,
                             Engine::GameObject& transformGroup, bool inject = true)
      : _prefab(std::move(prefab)), _builder(builder), _transformGroup(&transformGroup), _inject(inject) {
    if (!_prefab) throw std::invalid_argument("A pool factory needs a template");
  }

  // Throws DI::PoolError when the transform group is gone or the copy's root lacks the item type
  // (the copy is then destroyed, not left half-made in the scene).
  TItem& Create() {
    Engine::GameObject* group = _transformGroup.Get();
    if (!group) throw DI::PoolError("The transform group of the pool of '" + _prefab->Name + "' is destroyed");
    Engine::GameObject& copy = _builder.Instantiate(*_prefab, group, std::nullopt, _inject);
    TItem* item = copy.Get<TItem>();
    if (!item) {
      copy.GetWorld().Destroy(copy);
      throw DI::PoolError("The template '" + _prefab->Name + "' has no " + DI::TypeName<TItem>() + " on its root");
    }
    return *item;
  }

  const Engine::Prefab& Prefab() const { return _prefab; }
  Engine::GameObject* TransformGroup() const { return _transformGroup.Get(); }

 private:
  Engine::Prefab _prefab;
  Engine::ObjectBuilder& _builder;
  Engine::Handle<Engine::GameObject> _transformGroup;
  bool _inject = true;
};

}  // namespace Game::Helpers
