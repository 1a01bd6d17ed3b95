#pragma once
#include "platform/core/SceneData.h"

namespace Game::Helpers {

// An item of a per-template pool: it knows the template it was made from, so it can be despawned
// into the right pool. Without a type argument it spawns with no argument; with one, it receives its
// settings record on every spawn.
template <typename... TParam>
class ICustomPrefabPoolable;

template <>
class ICustomPrefabPoolable<> {
 public:
  virtual ~ICustomPrefabPoolable() = default;
  virtual Engine::Prefab GetPrefab() const = 0;
  virtual void OnSpawn() = 0;
  virtual void OnDespawn() = 0;
};

template <typename TParam>
class ICustomPrefabPoolable<TParam> {
 public:
  virtual ~ICustomPrefabPoolable() = default;
  virtual Engine::Prefab GetPrefab() const = 0;
  virtual void OnSpawn(const TParam& param) = 0;
  virtual void OnDespawn() = 0;
};

}  // namespace Game::Helpers
