#pragma once
#include <optional>

#include "kernel/GameManager/GameSettings.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"

namespace Game::Managers::TutorialRecordManager {

// Stand-in until the walkthrough recordings exist: binds nothing, and only takes the authored
// GameSettings that GameManagerInstaller hands to this installer.
class TutorialRecordManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override {
    if (auto* settings =
            container.TryResolveFor<TutorialRecordManagerInstaller, GameManager::GameSettings>())
      _gameSettings = *settings;
  }
  const std::optional<GameManager::GameSettings>& AuthoredGameSettings() const { return _gameSettings; }

 private:
  std::optional<GameManager::GameSettings> _gameSettings;
};

}  // namespace Game::Managers::TutorialRecordManager
