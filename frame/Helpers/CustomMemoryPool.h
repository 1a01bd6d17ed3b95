#pragma once
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frame/Helpers/ComponentFromPrefabFactory.h"
#include "frame/Helpers/CustomPooledRef.h"
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/di/MemoryPoolSettings.h"
#include "platform/di/PoolError.h"
#include "platform/di/PooledRef.h"

namespace Game::Helpers {

// The pool of one template: inactive items kept under the transform group, made at once up to the
// initial size and then as spawning needs them (one at a time unless the settings double). Spawn
// activates an item and calls its OnSpawn; Despawn calls its OnDespawn, deactivates it and puts it
// back under the transform group. The items are scene objects: the world owns them, the pool only
// keeps them, and an item whose object was destroyed from outside is dropped from the pool.
template <typename TItem, typename... TParam>
class CustomMemoryPool {
  static_assert(sizeof...(TParam) <= 1, "an item spawns with no parameter or one settings record");
  static_assert(std::derived_from<TItem, Engine::Component>, "pool items are scene components");
  static_assert(std::derived_from<TItem, ICustomPrefabPoolable<TParam...>>, "pool items are poolable");

 public:
  CustomMemoryPool(DI::MemoryPoolSettings settings, ComponentFromPrefabFactory<TItem> factory)
      : _settings(settings), _factory(std::move(factory)) {
    for (int32_t i = 0; i < _settings.InitialSize; ++i) AddItem();
  }
  CustomMemoryPool(const CustomMemoryPool&) = delete;
  CustomMemoryPool& operator=(const CustomMemoryPool&) = delete;

  TItem& Spawn(const TParam&... param) {
    const std::size_t index = TakeInactive();
    Slot& slot = _slots[index];
    TItem& item = *slot.Item.Get();
    slot.State->Generation += 1;
    slot.State->Active = true;
    ++_numActive;
    try {
      item.GetGameObject().SetActive(true);
      item.OnSpawn(param...);
    } catch (...) {
      // The caller never saw the item: shelve it again rather than leak it as active.
      slot.State->Active = false;
      --_numActive;
      if (TItem* alive = slot.Item.Get()) alive->GetGameObject().SetActive(false);
      _inactive.push_back(index);
      throw;
    }
    return item;
  }

  // Throws DI::PoolError for an item that is not active in this pool: despawning twice would shelve
  // it twice and hand the same object to two spawns.
  void Despawn(TItem& item) {
    const std::size_t index = IndexOf(item, "despawn");
    Slot& slot = _slots[index];
    if (!slot.State->Active) {
      throw DI::PoolError("Despawned an item of the pool of '" + _factory.Prefab()->Name + "' that is already despawned");
    }
    slot.State->Active = false;
    --_numActive;
    // Back on the shelf even if the item's hook throws, so the pool stays consistent.
    struct Shelve {
      CustomMemoryPool& Pool;
      std::size_t Index;
      ~Shelve() {
        if (TItem* alive = Pool._slots[Index].Item.Get()) {
          Engine::GameObject& object = alive->GetGameObject();
          object.SetActive(false);
          if (Engine::GameObject* group = Pool._factory.TransformGroup()) object.SetParent(group, false);
        }
        Pool._inactive.push_back(Index);
      }
    } shelve{*this, index};
    item.OnDespawn();
  }

  // A generation-checked reference to an item of this pool.
  CustomPooledRef<TItem> MakeRef(const TItem& item) const {
    const Slot& slot = _slots[IndexOf(item, "reference")];
    return CustomPooledRef<TItem>(slot.Item, slot.State, slot.State->Generation);
  }

  bool IsActive(const TItem& item) const {
    auto it = _indexOf.find(&item);
    return it != _indexOf.end() && _slots[it->second].State->Active;
  }
  int32_t NumActive() const { return _numActive; }
  int32_t NumInactive() const { return static_cast<int32_t>(_inactive.size()); }
  int32_t NumTotal() const { return static_cast<int32_t>(_slots.size()); }
  const DI::MemoryPoolSettings& Settings() const { return _settings; }
  const Engine::Prefab& Prefab() const { return _factory.Prefab(); }

 private:
  struct Slot {
    Engine::Handle<TItem> Item;
    std::shared_ptr<DI::detail::PoolSlotState> State;
  };

  // The last returned item first; items destroyed from outside are passed over for good.
  std::size_t TakeInactive() {
    for (;;) {
      if (_inactive.empty()) Expand();
      const std::size_t index = _inactive.back();
      _inactive.pop_back();
      if (_slots[index].Item.Get()) return index;
    }
  }

  void Expand() {
    const int32_t count = _settings.ExpandMethod == DI::PoolExpandMethod::Double
                              ? std::max<int32_t>(1, NumTotal())
                              : 1;
    for (int32_t i = 0; i < count; ++i) AddItem();
  }

  void AddItem() {
    TItem& item = _factory.Create();
    item.GetGameObject().SetActive(false);
    const std::size_t index = _slots.size();
    _slots.push_back(Slot{Engine::Handle<TItem>(&item), std::make_shared<DI::detail::PoolSlotState>()});
    _indexOf[&item] = index;
    _inactive.push_back(index);
  }

  std::size_t IndexOf(const TItem& item, const char* action) const {
    auto it = _indexOf.find(&item);
    if (it == _indexOf.end() || _slots[it->second].Item.Get() != &item) {
      throw DI::PoolError(std::string("Tried to ") + action + " an item that the pool of '" + _factory.Prefab()->Name +
                          "' did not make");
    }
    return it->second;
  }

  DI::MemoryPoolSettings _settings;
  ComponentFromPrefabFactory<TItem> _factory;
  std::vector<Slot> _slots;
  std::unordered_map<const TItem*, std::size_t> _indexOf;
  std::vector<std::size_t> _inactive;
  int32_t _numActive = 0;
};

}  // namespace Game::Helpers
