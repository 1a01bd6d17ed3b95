#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
    const std::size_t index = _inactive.back();
    _inactive.pop_back();
    Slot& slot = _slots[index];
    slot.State->Generation += 1;
    slot.State->Active = true;
    ++_numActive;
    try {
      if (_hooks.OnSpawn) _hooks.OnSpawn(*slot.Item);
      detail::CallSpawnHook(*slot.Item, args...);
    } catch (...) {
      // The caller never saw the item: put it back rather than leak it as active.
      slot.State->Active = false;
      --_numActive;
      _inactive.push_back(index);
      throw;
    }
    return slot.Item.get();
  }

  // Throws PoolError for an item that is not active in this pool (despawned twice, or never from here).
  void Despawn(T* item) {
    const std::size_t index = IndexOf(item, "despawn");
    Slot& slot = _slots[index];
    if (!slot.State->Active) {
      throw PoolError("Despawned an item of the pool of '" + TypeName<T>() + "' that is already despawned");
    }
    slot.State->Active = false;
    --_numActive;
    // Back on the shelf even if a hook throws, so the pool stays consistent; after the hooks, so a hook
    // that spawns cannot get this item back half-returned.
    struct Shelve {
      std::vector<std::size_t>& Inactive;
      std::size_t Index;
      ~Shelve() { Inactive.push_back(Index); }
    } shelve{_inactive, index};
    detail::CallDespawnHook(*slot.Item);
    if (_hooks.OnDespawn) _hooks.OnDespawn(*slot.Item);
  }

  // A generation-checked reference to an item of this pool.
  PooledRef<T> MakeRef(const T* item) const {
    const Slot& slot = _slots[IndexOf(item, "reference")];
    return PooledRef<T>(slot.Item.get(), slot.State, slot.State->Generation);
  }

  bool IsActive(const T* item) const {
    auto it = _indexOf.find(item);
    return it != _indexOf.end() && _slots[it->second].State->Active;
  }

  int32_t NumActive() const { return _numActive; }
  int32_t NumInactive() const { return static_cast<int32_t>(_inactive.size()); }
  int32_t NumTotal() const { return static_cast<int32_t>(_slots.size()); }
  const MemoryPoolSettings& Settings() const { return _settings; }

 private:
  struct Slot {
    std::unique_ptr<T> Item;
    std::shared_ptr<detail::PoolSlotState> State;
  };

  void Expand() {
    const int32_t count =
        _settings.ExpandMethod == PoolExpandMethod::Double ? std::max<int32_t>(1, NumTotal()) : 1;
    for (int32_t i = 0; i < count; ++i) AddItem();
  }

  void AddItem() {
    std::unique_ptr<T> item = _create();
    if (!item) throw PoolError("The create method of the pool of '" + TypeName<T>() + "' returned null");
    const std::size_t index = _slots.size();
    T* raw = item.get();
    _slots.push_back(Slot{std::move(item), std::make_shared<detail::PoolSlotState>()});
    _indexOf.emplace(raw, index);
    _inactive.push_back(index);
  }

  std::size_t IndexOf(const T* item, const char* action) const {
    auto it = _indexOf.find(item);
    if (it == _indexOf.end()) {
      throw PoolError(std::string("Tried to ") + action + " an item that the pool of '" + TypeName<T>() +
                      "' did not make");
    }
    return it->second;
  }

  MemoryPoolSettings _settings;
  CreateMethod _create;
  Hooks _hooks;
  std::vector<Slot> _slots;
  std::unordered_map<const T*, std::size_t> _indexOf;
  std::vector<std::size_t> _inactive;
  int32_t _numActive = 0;
};

}  // namespace DI
