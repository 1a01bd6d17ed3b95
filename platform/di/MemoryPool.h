#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/SlotMap.h"
#include "platform/di/MemoryPoolSettings.h"
#include "platform/di/PoolError.h"
#include "platform/di/PooledRef.h"
#include "platform/di/TypeName.h"

namespace DI {

namespace detail {

// An item takes part in pooling by having any of these; the first found is called.
template <typename T, typename... A>
void CallSpawnHook(T& item, A&... args) {
  if constexpr (requires { item.OnSpawned(args...); }) {
    item.OnSpawned(args...);
  } else if constexpr (requires { item.OnSpawn(args...); }) {
    item.OnSpawn(args...);
  } else if constexpr (requires { item.Reinitialize(args...); }) {
    item.Reinitialize(args...);
  }
}

template <typename T>
void CallDespawnHook(T& item) {
  if constexpr (requires { item.OnDespawned(); }) {
    item.OnDespawned();
  } else if constexpr (requires { item.OnDespawn(); }) {
    item.OnDespawn();
  } else if constexpr (requires { item.Despawned(); }) {
    item.Despawned();
  }
}

}  // namespace detail

// A pool of plain objects made by a create method. Spawn takes an inactive item (the last one returned
// first), growing the pool when none is left, and calls the item's OnSpawned(args...) (or OnSpawn or
// Reinitialize); Despawn calls its OnDespawned() (or OnDespawn or Despawned) and keeps it for reuse.
// The pool owns its items; they die with it.
template <typename T, typename... TArgs>
class MemoryPool {
 public:
  using CreateMethod = std::function<std::unique_ptr<T>()>;
  // What the owner adds around the item's own hooks (activate on spawn, deactivate and re-parent on
  // despawn): OnSpawn runs before the item's spawn hook, OnDespawn after its despawn hook.
  struct Hooks {
    std::function<void(T&)> OnSpawn;
    std::function<void(T&)> OnDespawn;
  };

  MemoryPool(MemoryPoolSettings settings, CreateMethod create, Hooks hooks = {})
      : _settings(settings), _create(std::move(create)), _hooks(std::move(hooks)) {
    for (int32_t i = 0; i < _settings.InitialSize; ++i) AddItem();
  }
  MemoryPool(const MemoryPool&) = delete;
  MemoryPool& operator=(const MemoryPool&) = delete;

  T* Spawn(TArgs... args) {
    if (_inactive.empty()) Expand();
    T* item = _inactive.back();
    _inactive.pop_back();
    Engine::SlotId& id = _ids.find(item)->second;
    id = _active->Insert(item);
    try {
      if (_hooks.OnSpawn) _hooks.OnSpawn(*item);
      detail::CallSpawnHook(*item, args...);
    } catch (...) {
      // The caller never saw the item: put it back rather than leak it as active.
      _active->Erase(std::exchange(id, {}));
      _inactive.push_back(item);
      throw;
    }
    return item;
  }

  // Throws PoolError for an item that is not active in this pool (despawned twice, or never from here).
  void Despawn(T* item) {
    Engine::SlotId& id = IdOf(*this, item, "despawn");
    if (id.IsNull()) {
      throw PoolError("Despawned an item of the pool of '" + TypeName<T>() + "' that is already despawned");
    }
    _active->Erase(std::exchange(id, {}));
    // Back on the shelf even if a hook throws, so the pool stays consistent; after the hooks, so a hook
    // that spawns cannot get this item back half-returned.
    struct Shelve {
      std::vector<T*>& Inactive;
      T* Item;
      ~Shelve() { Inactive.push_back(Item); }
    } shelve{_inactive, item};
    detail::CallDespawnHook(*item);
    if (_hooks.OnDespawn) _hooks.OnDespawn(*item);
  }

  // A generation-checked reference to an item of this pool (one that reads null when it is inactive).
  PooledRef<T> MakeRef(const T* item) const {
    return PooledRef<T>(_active, IdOf(*this, item, "reference"));
  }

  bool IsActive(const T* item) const {
    auto it = _ids.find(item);
    return it != _ids.end() && !it->second.IsNull();
  }

  int32_t NumActive() const { return static_cast<int32_t>(_active->Size()); }
  int32_t NumInactive() const { return static_cast<int32_t>(_inactive.size()); }
  int32_t NumTotal() const { return static_cast<int32_t>(_items.size()); }
  const MemoryPoolSettings& Settings() const { return _settings; }

 private:
  void Expand() {
    const int32_t count =
        _settings.ExpandMethod == PoolExpandMethod::Double ? std::max<int32_t>(1, NumTotal()) : 1;
    for (int32_t i = 0; i < count; ++i) AddItem();
  }

  void AddItem() {
    std::unique_ptr<T> item = _create();
    if (!item) throw PoolError("The create method of the pool of '" + TypeName<T>() + "' returned null");
    T* raw = item.get();
    _items.push_back(std::move(item));
    _ids.emplace(raw, Engine::SlotId{});
    _inactive.push_back(raw);
  }

  // The item's id while it is active, null while it is inactive.
  template <typename Pool>
  static auto& IdOf(Pool& pool, const T* item, const char* action) {
    auto it = pool._ids.find(item);
    if (it == pool._ids.end()) {
      throw PoolError(std::string("Tried to ") + action + " an item that the pool of '" + TypeName<T>() +
                      "' did not make");
    }
    return it->second;
  }

  MemoryPoolSettings _settings;
  CreateMethod _create;
  Hooks _hooks;
  std::vector<std::unique_ptr<T>> _items;
  std::unordered_map<const T*, Engine::SlotId> _ids;
  std::vector<T*> _inactive;  // the last returned on top
  // The active items. Shared with the references, so one that outlives the pool reads as null.
  std::shared_ptr<Engine::SlotMap<T*>> _active = std::make_shared<Engine::SlotMap<T*>>();
};

}  // namespace DI
