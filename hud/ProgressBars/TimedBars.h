#pragma once
#include <algorithm>
#include <vector>

#include "hud/Pools/HudItemPool.h"
#include "hud/ProgressBars/BarView.h"
#include "platform/core/Math.h"

namespace Engine {
class ITime;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager
namespace Game::UI {

// The countdown of one bar: the seconds still to go, the full length, and the rate it runs down at.
// Several-worker bars run at Speed + (WorkerKoef − 1)(WorkerCount − 1).
struct BarTimeout {
  float Timeout = 0;
  float MaxTimeout = 0;
  float Speed = 1;
  int WorkerCount = 0;
  float WorkerKoef = 1;
  bool SeveralWorkers = false;
  bool Empties = false;  // cooldown bars empty as their time runs out; the others fill
  float Rate() const { return SeveralWorkers ? Speed + (WorkerKoef - 1) * static_cast<float>(WorkerCount - 1) : Speed; }
  // The fill: clamped to 0..1, and full for a length of nothing.
  float GetProgress() const {
    if (!(MaxTimeout > 0)) return 1;
    const float left = Timeout / MaxTimeout;
    return std::clamp(Empties ? left : 1 - left, 0.0f, 1.0f);
  }
};

// When bars may run: the frame time, the game state and the pause.
struct BarClock {
  const Engine::ITime* Time = nullptr;
  Managers::GameManager::IGameManager* GameManager = nullptr;
  Managers::GameManager::GamePauseManager* Pause = nullptr;
  float DeltaTime() const;
  bool IsPaused() const;
  bool InGameplay() const;
  // In Gameplay and not paused.
  bool InPlay() const { return InGameplay() && !IsPaused(); }
};

// The pool of one bar kind: its elements are `Bar`s, handed out as the bars they all are.
template <typename Bar>
class BarPool final : public HudItemPool<BarView, Engine::Vec3> {
 public:
  using HudItemPool<BarView, Engine::Vec3>::HudItemPool;
};

// The bars of one kind by key: at most one bar per key (a second start replaces the first), each
// with its countdown. The bars come from the kind's pool and go back to it.
template <typename Key>
class TimedBars {
 public:
  using Pool = HudItemPool<BarView, Engine::Vec3>;
  using Bar = BarView;
  struct Entry {
    const Key* Owner = nullptr;
    Bar* View = nullptr;
    BarTimeout Data;
  };

  explicit TimedBars(Pool& pool) : _pool(pool) {}

  Bar& Start(const Key* key, Engine::Vec3 anchor, BarTimeout data) {
    Stop(key);
    Bar& bar = _pool.Spawn(anchor);
    _entries.push_back({key, &bar, data});
    return bar;
  }
  void Stop(const Key* key) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [key](const Entry& e) { return e.Owner == key; });
    if (it == _entries.end()) return;
    Bar* bar = it->View;
    _entries.erase(it);
    _pool.Despawn(*bar);
  }
  void RemoveAll() {
    while (!_entries.empty()) Stop(_entries.back().Owner);
  }
  Entry* Find(const Key* key) {
    for (Entry& e : _entries)
      if (e.Owner == key) return &e;
    return nullptr;
  }
  const Entry* Find(const Key* key) const { return const_cast<TimedBars*>(this)->Find(key); }
  void Tick(float deltaTime) {
    for (Entry& e : _entries) {
      e.Data.Timeout -= deltaTime * e.Data.Rate();
      e.View->SetProgress(e.Data.GetProgress());
    }
  }
  std::vector<Entry>& Entries() { return _entries; }
  int Count() const { return static_cast<int>(_entries.size()); }

 private:
  Pool& _pool;
  std::vector<Entry> _entries;
};

}  // namespace Game::UI
