#pragma once
#include <vector>

namespace DI {
class SignalBus;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::PackManager {
class PackManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
}  // namespace Game::Managers::GameManager

namespace Game::UI::Buttons {

// Starts a level as the menu's and map's play buttons do: the level becomes the active profile's
// current level, played as the current one, and the game enters LevelLoading. Only levels whose
// scene a pack on the device holds can start.
class LevelLauncher {
 public:
  // Every collaborator must outlive the launcher.
  LevelLauncher(Managers::SaveManager::ISaveManager& saveManager, Managers::PackManager::PackManager& packManager,
                Managers::GameManager::IGameManager& gameManager, DI::SignalBus& signalBus,
                const Managers::GameManager::IGameSettingsProvider& gameSettings)
      : _saveManager(saveManager),
        _packManager(packManager),
        _gameManager(gameManager),
        _signalBus(signalBus),
        _gameSettings(gameSettings) {}

  // The levels of the game (0 up to the build's MaxLevel) whose scene is on the device, in order.
  std::vector<int> LevelsOnDevice() const;
  bool IsOnDevice(int level) const;
  // False, changing nothing, when the level is not on the device or no profile is active.
  bool Start(int level);

 private:
  Managers::SaveManager::ISaveManager& _saveManager;
  Managers::PackManager::PackManager& _packManager;
  Managers::GameManager::IGameManager& _gameManager;
  DI::SignalBus& _signalBus;
  const Managers::GameManager::IGameSettingsProvider& _gameSettings;
};

}  // namespace Game::UI::Buttons
