#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneData.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Lazy.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
}
namespace Game::FX {
class IFXFlyingGoalManager;
class IFXPlayer;
}  // namespace Game::FX
namespace Game::UI::Windows {
class IWindowManager;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::LevelCompletedManager {
class LevelCompletedManager;
}
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}
namespace Game::Managers::PuzzleManager {
class IPuzzleManager;
}
namespace Game::Managers::RateManager {
class RateManager;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::TimeManager {
class TimeManager;
}
namespace Game::Managers::WorkerManager {
class IWorkerManager;
}

namespace Game::Managers::LevelEnd {

struct ExitBuildingLookup;

// The win of a level (AllGoalsCompletedSignal during Gameplay): once no window is open it enters
// Victory, sends the workers out, waits for the goal icons still flying, records the level with
// its score, time and stars, moves the profile on, and opens the win window (and on a rate level
// the rate window) with the victory effect. One win per level scene: a signal while the win runs
// starts nothing, and a win still waiting for the windows gives up once the state leaves Gameplay.
class AllGoalsCompletedHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  static constexpr float VictoryEffectScale = 2.5f;

  struct Collaborators {
    Managers::GameManager::IGameManager& GameManager;
    Managers::GameManager::IGameSettingsProvider& GameSettings;
    UI::Windows::IWindowManager& WindowManager;
    Managers::LevelSettingsManager::LevelSettingsManager& LevelSettings;
    Managers::LevelCompletedManager::LevelCompletedManager& LevelCompletedManager;
    Managers::SaveManager::ISaveManager& SaveManager;
    Managers::TimeManager::TimeManager& TimeManager;
    Managers::AsyncManager::AsyncManager& AsyncManager;
    Managers::ResourceManager::ResourceManager& ResourceManager;
    Managers::RateManager::RateManager& RateManager;
    DI::SignalBus& SignalBus;
    // The level's neighbours, looked up when the win gets to them.
    DI::Lazy<Managers::WorkerManager::IWorkerManager> WorkerManager;
    DI::Lazy<ExitBuildingLookup> BuildingManager;
    DI::Lazy<FX::IFXFlyingGoalManager> FXFlyingGoalManager;
    DI::Lazy<FX::IFXPlayer> FXPlayer;
    DI::Lazy<Managers::PuzzleManager::IPuzzleManager> PuzzleManager;
  };

  // `exitTarget`: the scene's object tagged "Finish", or none; `winEffect`: the victory effect.
  AllGoalsCompletedHandler(Engine::GameObject* exitTarget, Engine::Prefab winEffect, Collaborators collaborators);

  void Initialize() override;
  // Also stops the win if it still runs.
  void Dispose() override;

  bool IsRunning() const { return _isRunning; }

 private:
  Engine::Routine Win();
  Engine::Routine VictoryEffect();
  int32_t GetLevelScore() const;
  float GetCompliteTime() const;

  std::string _profileName;
  Engine::RoutineHandle _runningCoroutine;
  Engine::RoutineHandle _victoryEffect;
  bool _isRunning = false;
  Engine::Handle<Engine::GameObject> _exitTarget;
  Engine::Prefab _winEffect;
  Collaborators _c;
  DI::Subscription _allGoalsCompleted;
};

}  // namespace Game::Managers::LevelEnd
