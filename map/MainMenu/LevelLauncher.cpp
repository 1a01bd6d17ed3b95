/*
 * Decides which levels can be played on this device and starts one. IsOnDevice is the single test
 * behind both the listing and Start, so a listed level passes the same check when it is started.
 * Start writes the level to the active storage, announces it on the bus and only then changes the
 * game state.
 */
#include "map/MainMenu/LevelLauncher.h"

#include <fmt/format.h>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::Buttons {

using Managers::GameManager::GameState;

std::vector<int> LevelLauncher::LevelsOnDevice() const {
  std::vector<int> levels;
  // MaxLevel itself is excluded: with a MaxLevel of 3, levels 0, 1 and 2 are tried.
  for (int level = 0; level < _gameSettings.GetGameSettings().MaxLevel; ++level)
    if (IsOnDevice(level)) levels.push_back(level);
  return levels;
}

bool LevelLauncher::IsOnDevice(int level) const {
  if (level < 0 || level >= _gameSettings.GetGameSettings().MaxLevel) return false;
  return _packManager.ContainsScene(fmt::format("level_{0}", level));
}

bool LevelLauncher::Start(int level) {
  auto* storage = _saveManager.GetActiveStorage();
  // Both checks come before the first write, so a refused start leaves the stored level untouched.
  if (!storage || !IsOnDevice(level)) return false;
  storage->SetCurrentLevel(level);
  storage->SetTypeLevel(Managers::LevelSettingsManager::ELevelType::Current);
  // The level rules load the settings of the level just stored.
  _signalBus.Fire(Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{level});
  // Last, so the stored level and the signal are already out when the game enters LevelLoading.
  _gameManager.ChangeState(GameState::LevelLoading);
  return true;
}

}  // namespace Game::UI::Buttons
