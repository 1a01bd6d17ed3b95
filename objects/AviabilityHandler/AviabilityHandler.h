#pragma once
#include <vector>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::GameManager::Signals {
struct GameStateChangedSignal;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager
namespace Game::Systems::LightSystem {
class LightSystem;
}
namespace Game::Entities::Interactable::Interfaces {
class IPathController;
}
namespace Game::Entities::Interactable::Signals {
struct FrozenStateChangedSignal;
struct LightChangeSignal;
}  // namespace Game::Entities::Interactable::Signals

namespace Game::Entities::Interactable {

// The object's availability flags: whether a worker could walk to it, whether the stock holds its
// cost, whether its place is lit and whether ice holds one of its waypoints. They are cached and
// recomputed only when what they depend on changes (the graph, the stock, the object's state, the
// light, the ice, entering play), so everyone may read them every frame for nothing. A change of
// the path, resources or combined flag is told on the object's own bus.
class AviabilityHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  // Listens from here on. `pathController`, `gameManager`, `taskManager` and `lightSystem` may be
  // missing (no waypoints to test, never in play, a scene without orders, a level without night);
  // without tasks, a path and the cost always count as there. The bus is the object's own.
  AviabilityHandler(Interfaces::IPathController* pathController, Managers::TaskManager::ITaskTarget& taskTarget,
                    Managers::GameManager::IGameManager* gameManager, Managers::TaskManager::TaskManager* taskManager,
                    DI::SignalBus& signalBus, Systems::LightSystem::LightSystem* lightSystem);
  ~AviabilityHandler() override;

  // In Gameplay: path, resources and light now. Before play the flags wait for Gameplay.
  void Initialize() override;
  void Dispose() override;

  // Path, resources, light and not frozen.
  bool IsAvailable() const {
    return _isResourcesAvailable && _isPathAvailable && _isFrozenAvailable && _isLightAvailable;
  }
  bool IsResourcesAvailable() const { return _isResourcesAvailable; }
  bool IsPathAvailable() const { return _isPathAvailable; }
  bool IsLightAvailable() const { return _isLightAvailable; }
  bool IsFrozenAvailable() const { return _isFrozenAvailable; }
  // Test the path from each of the object's waypoints instead of from the object (ice objects).
  void SetCheckPathOnWayPoint(bool flag) { _isCheckPathOnWayPoint = flag; }
  bool IsCheckPathOnWayPoint() const { return _isCheckPathOnWayPoint; }
  // The path test, now.
  void RecalculatePathAviability() { RecalculatePath(); }
  // A path for the player's hero, tested at each call and not kept.
  bool IsGamepadTargetPathAvailable() const;

 private:
  void RecalculatePath();
  void RecalculateResources();
  void InitializeLight();
  void UpdateAvailable();
  bool AnyWayPointReachable() const;
  void OnGameStateChanged(const Managers::GameManager::Signals::GameStateChangedSignal& signal);
  void OnFrozenStateChanged(const Signals::FrozenStateChangedSignal& signal);
  void OnLightChanged(const Signals::LightChangeSignal& signal);

  DI::SignalBus* _signalBus;
  Systems::LightSystem::LightSystem* _lightSystem;
  Managers::GameManager::IGameManager* _gameManager;
  Managers::TaskManager::TaskManager* _taskManager;
  Managers::TaskManager::ITaskTarget& _taskTarget;
  Interfaces::IPathController* _pathController;
  bool _isAvailable = false;
  bool _isPathAvailable = false;
  bool _isLightAvailable = true;
  bool _isFrozenAvailable = true;
  bool _isResourcesAvailable = false;
  bool _isCheckPathOnWayPoint = false;
  // In subscription order: path, stock, game state, frost, the object's state, the object's light.
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Entities::Interactable
