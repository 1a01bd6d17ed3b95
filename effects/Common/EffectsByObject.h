#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Game::FX {

// Pooled effects kept one per scene object, the object being the key. An object destroyed with its
// effect shown gives the effect back at the next Add, so none is lost to the pool.
template <typename TItem, typename TPool>
class EffectsByObject {
 public:
  explicit EffectsByObject(TPool& pool) : _pool(pool) {}

  TItem* Find(const Engine::GameObject& key) const {
    for (const Shown& s : _shown)
      if (s.Key.Get() == &key) return static_cast<TItem*>(s.Effect.Get());
    return nullptr;
  }
  // Spawns the key's effect with `args`; none when the key has one already.
  template <typename... TArgs>
  TItem* Add(Engine::GameObject& key, const TArgs&... args) {
    ForgetGoneKeys();
    if (Find(key)) return nullptr;
    TItem& effect = _pool.Spawn(args...);
    _shown.push_back({Engine::Handle<Engine::GameObject>(&key), Engine::Handle<Engine::Component>(&effect)});
    return &effect;
  }
  // Gives the key's effect back to the pool; nothing when it has none.
  void Remove(const Engine::GameObject& key) {
    auto it = std::find_if(_shown.begin(), _shown.end(), [&](const Shown& s) { return s.Key.Get() == &key; });
    if (it == _shown.end()) return;
    const Shown shown = *it;
    _shown.erase(it);
    Return(shown);
  }
  void Clear() {
    auto shown = std::move(_shown);
    _shown.clear();
    for (const Shown& s : shown) Return(s);
  }
  int Count() const { return static_cast<int>(_shown.size()); }

 private:
  struct Shown {
    Engine::Handle<Engine::GameObject> Key;
    Engine::Handle<Engine::Component> Effect;
  };
  void Return(const Shown& shown) {
    auto* effect = static_cast<TItem*>(shown.Effect.Get());
    if (effect && _pool.IsActive(*effect)) _pool.Despawn(*effect);
  }
  void ForgetGoneKeys() {
    std::vector<Shown> gone;
    std::erase_if(_shown, [&](const Shown& s) {
      if (s.Key.Get()) return false;
      gone.push_back(s);
      return true;
    });
    for (const Shown& s : gone) Return(s);
  }

  TPool& _pool;
  std::vector<Shown> _shown;
};

}  // namespace Game::FX
