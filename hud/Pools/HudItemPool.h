#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"

namespace Game::UI {

// A pool of HUD elements made from one template under their home node. Each copy is named after
// the pool and handed to `install`, which puts the element's component on it and gives it its
// collaborators (the element's own installer). Filled to the initial size at once, grown by one when
// all are in use, never shrunk. Spawn activates an element and calls its Reinitialize with the spawn
// arguments; Despawn calls its Despawned, deactivates it and puts it back under the home node.
// Every spawn has a token of its own, so a holder of an earlier spawn can tell it was reissued.
template <typename T, typename... Args>
class HudItemPool {
 public:
  using Install = std::function<T&(Engine::GameObject& copy)>;

  HudItemPool(Engine::ObjectBuilder& builder, Engine::Prefab prefab, Engine::GameObject& home, int initialSize,
              std::string name, Install install)
      : _builder(builder),
        _prefab(std::move(prefab)),
        _home(&home),
        _name(std::move(name)),
        _install(std::move(install)) {
    if (!_prefab) throw std::invalid_argument("the pool \"" + _name + "\" has no template");
    for (int i = 0; i < initialSize; ++i) Add();
  }
  HudItemPool(const HudItemPool&) = delete;
  HudItemPool& operator=(const HudItemPool&) = delete;

  T& Spawn(Args... args) {
    Slot& slot = TakeIdle();
    slot.Active = true;
    slot.Token = ++_lastToken;
    T& item = *static_cast<T*>(slot.Item.Get());
    item.GetGameObject().SetActive(true);
    item.Reinitialize(std::forward<Args>(args)...);
    return item;
  }

  // An element that is not active in this pool is left alone.
  void Despawn(T& item) {
    Slot* slot = Find(item);
    if (!slot || !slot->Active) return;
    slot->Active = false;
    item.Despawned();
    if (T* alive = static_cast<T*>(slot->Item.Get())) {
      Engine::GameObject& object = alive->GetGameObject();
      object.SetActive(false);
      if (Engine::GameObject* home = _home.Get()) object.SetParent(home, false);
    }
  }

  bool IsActive(const T& item) const {
    const Slot* slot = Find(item);
    return slot && slot->Active;
  }
  // The token of the element's current spawn; 0 while it is idle or not of this pool.
  uint64_t TokenOf(const T& item) const {
    const Slot* slot = Find(item);
    return slot && slot->Active ? slot->Token : 0;
  }
  int NumTotal() const { return static_cast<int>(_slots.size()); }
  const Engine::Prefab& Prefab() const { return _prefab; }
  Engine::GameObject* Home() const { return _home.Get(); }
  int NumActive() const {
    int n = 0;
    for (const Slot& slot : _slots) n += slot.Active && slot.Item.Get() ? 1 : 0;
    return n;
  }
  // The active elements, in the order they were made.
  std::vector<T*> Active() const {
    std::vector<T*> out;
    for (const Slot& slot : _slots)
      if (slot.Active)
        if (auto* item = static_cast<T*>(slot.Item.Get())) out.push_back(item);
    return out;
  }

 private:
  struct Slot {
    Engine::Handle<Engine::Component> Item;
    bool Active = false;
    uint64_t Token = 0;
  };

  Slot& TakeIdle() {
    for (Slot& slot : _slots)
      if (!slot.Active && slot.Item.Get()) return slot;
    Add();
    return _slots.back();
  }

  void Add() {
    Engine::GameObject* home = _home.Get();
    if (!home) throw std::runtime_error("the home node of the pool \"" + _name + "\" is gone");
    Engine::GameObject& copy = _builder.Instantiate(*_prefab, home, std::nullopt, false);
    copy.SetName(_name);
    T& item = _install(copy);
    copy.SetActive(false);
    _slots.push_back(Slot{Engine::Handle<Engine::Component>(&item)});
  }

  Slot* Find(const T& item) {
    for (Slot& slot : _slots)
      if (slot.Item.Get() == &item) return &slot;
    return nullptr;
  }
  const Slot* Find(const T& item) const {
    for (const Slot& slot : _slots)
      if (slot.Item.Get() == &item) return &slot;
    return nullptr;
  }

  Engine::ObjectBuilder& _builder;
  Engine::Prefab _prefab;
  Engine::Handle<Engine::GameObject> _home;
  std::string _name;
  Install _install;
  std::vector<Slot> _slots;
  uint64_t _lastToken = 0;
};

}  // namespace Game::UI
