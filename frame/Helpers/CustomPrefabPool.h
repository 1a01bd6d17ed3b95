#pragma once
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "frame/Helpers/ComponentFromPrefabFactory.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "frame/Helpers/CustomPooledRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/di/MemoryPoolSettings.h"

namespace Game::Helpers {

// Pools of scene items kept per template, so effects and game items are made at warm-up and reused
// during play. Every pool it makes gets the same settings and parents its items under the transform
// group. With a parameter type, Spawn hands the item its settings record and warns about a template
// that was never warmed up. The builder, the log and the transform group must outlive the pool.
template <typename TItem, typename... TParam>
class CustomPrefabPool {
 public:
  using Pool = CustomMemoryPool<TItem, TParam...>;

  CustomPrefabPool(Engine::ObjectBuilder& builder, Engine::ILog& log, DI::MemoryPoolSettings memoryPoolSettings,
                   Engine::GameObject& transformGroup)
      : _builder(builder), _log(log), _memoryPoolSettings(memoryPoolSettings), _transformGroup(transformGroup) {}
  CustomPrefabPool(const CustomPrefabPool&) = delete;
  CustomPrefabPool& operator=(const CustomPrefabPool&) = delete;

  // Makes the template's pool, with its initial items, unless it has one.
  void WarmUp(const Engine::Prefab& prefab) {
    if (!Find(prefab)) CreatePool(prefab);
  }

  TItem& Spawn(const Engine::Prefab& prefab, const TParam&... param) {
    Pool* pool = Find(prefab);
    if (!pool) {
      if constexpr (sizeof...(TParam) > 0) _log.Warning(prefab->Name + " is cold. Warmup it first.");
      pool = &CreatePool(prefab);
    }
    return pool->Spawn(param...);
  }

  // Throws std::out_of_range, naming the template, when the item's template has no pool (none is
  // made), and DI::PoolError when the item is not active in it.
  void Despawn(TItem& item) { PoolOf(item).Despawn(item); }

  // A generation-checked reference to a spawned item.
  CustomPooledRef<TItem> MakeRef(const TItem& item) const { return PoolOf(item).MakeRef(item); }

  // The template's pool, or none when it was never warmed up nor spawned from.
  Pool* Find(const Engine::Prefab& prefab) const {
    if (!prefab) throw std::invalid_argument("A pool template is missing");
    auto it = _pools.find(prefab.get());
    return it == _pools.end() ? nullptr : it->second.get();
  }

 private:
  Pool& CreatePool(const Engine::Prefab& prefab) {
    auto pool = std::make_unique<Pool>(_memoryPoolSettings,
                                       ComponentFromPrefabFactory<TItem>(prefab, _builder, _transformGroup));
    Pool& ref = *pool;
    _pools.emplace(prefab.get(), std::move(pool));
    return ref;
  }

  Pool& PoolOf(const TItem& item) const {
    const Engine::Prefab prefab = item.GetPrefab();
    Pool* pool = prefab ? Find(prefab) : nullptr;
    if (!pool) {
      throw std::out_of_range("No pool for the template '" + (prefab ? prefab->Name : std::string("<none>")) + "'");
    }
    return *pool;
  }

  Engine::ObjectBuilder& _builder;
  Engine::ILog& _log;
  DI::MemoryPoolSettings _memoryPoolSettings;
  Engine::GameObject& _transformGroup;
  // Keyed by the template object; each pool keeps its template alive.
  std::unordered_map<const Engine::PrefabData*, std::unique_ptr<Pool>> _pools;
};

}  // namespace Game::Helpers
