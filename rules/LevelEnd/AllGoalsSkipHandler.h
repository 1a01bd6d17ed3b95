#pragma once
#include <string>

#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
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
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Managers::LevelEnd {

// The pause window's skip (AllGoalsSkipSignal during Gameplay): Victory at once, the level recorded
// without stars or time, the profile moved on, then the comics when the skip enters the bonus
// levels (comics 4) or passes the highest level (comics 6), else the map.
class AllGoalsSkipHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  AllGoalsSkipHandler(GameManager::IGameManager& gameManager, GameManager::IGameSettingsProvider& gameSettings,
                      LevelSettingsManager::LevelSettingsManager& levelSettings,
                      LevelCompletedManager::LevelCompletedManager& levelCompletedManager,
                      SaveManager::ISaveManager& saveManager, AsyncManager::AsyncManager& asyncManager,
                      DI::SignalBus& signalBus);

  void Initialize() override;
  // Also stops the skip if it still runs.
  void Dispose() override;

 private:
  Engine::Routine Skip();

  std::string _profileName;
  Engine::RoutineHandle _runningCoroutine;
  GameManager::IGameManager& _gameManager;
  GameManager::IGameSettingsProvider& _gameSettings;
  LevelSettingsManager::LevelSettingsManager& _levelSettings;
  LevelCompletedManager::LevelCompletedManager& _levelCompletedManager;
  SaveManager::ISaveManager& _saveManager;
  AsyncManager::AsyncManager& _asyncManager;
  DI::SignalBus& _signalBus;
  DI::Subscription _allGoalsSkip;
};

}  // namespace Game::Managers::LevelEnd
