#pragma once
#include <memory>
#include <vector>

#include "hud/InteractionBar/InteractionBar.h"
#include "hud/Pools/HudItemPool.h"
#include "kernel/InteractionBar/IInteractionBarManager.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::TaskManager {
class Task;
}
namespace Game::UI::InteractionBar {

using InteractionBarPool = HudItemPool<InteractionBar, Managers::TaskManager::ITaskTarget*>;

// One bar per task being worked on, from the moment its work runs until it finishes, is cancelled
// or the level ends; it empties its time at the task's rate. It also keeps the factors the level
// rules hand it; the bars' rate is the task's own and nothing else. Without a pool (a scene with no
// level HUD) it only keeps the factors.
class InteractionBarManager final : public IInteractionBarManager,
                                    public DI::IInitializable,
                                    public DI::IDisposable,
                                    public DI::ITickable {
 public:
  struct TimeoutData {
    float Timeout = 0;
    float MaxTimeout = 0;
    std::shared_ptr<Managers::TaskManager::Task> Task;
    // Full at a length of 0.
    float GetProgress() const;
  };

  InteractionBarManager() = default;
  InteractionBarManager(InteractionBarPool* pool, DI::SignalBus* signalBus, const Engine::ITime* time,
                        Managers::GameManager::IGameManager* gameManager,
                        Managers::GameManager::GamePauseManager* gamePauseManager);

  void Initialize() override;
  void Dispose() override;
  void Tick() override;

  float TotemMultiplier() const override { return _totemMultiplier; }
  void SetTotemMultiplier(float multiplier) override { _totemMultiplier = multiplier; }
  void SetBoosterMultiplier(float multiplier) override { _boosterMultiplier = multiplier; }
  void SetSpellMultiplier(float multiplier) override { _spellMultiplier = multiplier; }
  float BoosterMultiplier() const { return _boosterMultiplier; }
  float SpellMultiplier() const { return _spellMultiplier; }

  // The bar of the task, or none.
  InteractionBar* Find(const Managers::TaskManager::Task& task) const;
  const TimeoutData* TimeoutOf(const Managers::TaskManager::Task& task) const;
  int BarCount() const { return static_cast<int>(_currentBars.size()); }

 private:
  struct Entry {
    InteractionBar* Bar = nullptr;
    TimeoutData Data;
  };
  void Start(const std::shared_ptr<Managers::TaskManager::Task>& task);
  void Stop(const Managers::TaskManager::Task* task);
  void RemoveAll();

  InteractionBarPool* _pool = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  const Engine::ITime* _time = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::GameManager::GamePauseManager* _gamePauseManager = nullptr;
  // The bars and their countdowns, by task, in start order.
  std::vector<Entry> _currentBars;
  std::vector<DI::Subscription> _subscriptions;
  float _totemMultiplier = 1;
  float _boosterMultiplier = 1;
  float _spellMultiplier = 1;
};

}  // namespace Game::UI::InteractionBar
