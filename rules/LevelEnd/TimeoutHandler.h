#pragma once
#include <cstdint>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Lazy.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::UI::Windows {
class IWindowManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}
namespace Game::Managers::PuzzleManager {
class IPuzzleManager;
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

namespace Game::Managers::LevelEnd {

// The level lost on time: GameOver and the fail window with what the player reached. Nothing is
// recorded; extra time bought there brings the level back.
class TimeoutHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  // The puzzle records are looked up when the level is lost.
  TimeoutHandler(GameManager::IGameManager& gameManager, UI::Windows::IWindowManager& windowManager,
                 TimeManager::TimeManager& timeManager, SaveManager::ISaveManager& saveManager,
                 ResourceManager::ResourceManager& resourceManager, DI::Lazy<PuzzleManager::IPuzzleManager> puzzleManager,
                 LevelSettingsManager::LevelSettingsManager& levelSettings, DI::SignalBus& signalBus);

  void Initialize() override;
  void Dispose() override { _timeout.Unsubscribe(); }

  // Everything collected this level, of every type.
  static int32_t GetResource(const std::vector<Entities::ResourceStack>& collected);

 private:
  void OnTimeout();

  GameManager::IGameManager& _gameManager;
  UI::Windows::IWindowManager& _windowManager;
  TimeManager::TimeManager& _timeManager;
  SaveManager::ISaveManager& _saveManager;
  ResourceManager::ResourceManager& _resourceManager;
  DI::Lazy<PuzzleManager::IPuzzleManager> _puzzleManager;
  LevelSettingsManager::LevelSettingsManager& _levelSettings;
  DI::SignalBus& _signalBus;
  DI::Subscription _timeout;
};

}  // namespace Game::Managers::LevelEnd
