#pragma once
#include <optional>

#include "kernel/GameManager/GameSettings.h"
#include "platform/di/Installer.h"

namespace Game::UI::Windows {

// Declares the window signals and binds WindowManager with the stand-in windows the game states
// use. It sees the authored GameSettings as they are, not the ones adjusted by build type.
class WindowManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
  // The authored record this installer was given; none when GameManagerInstaller did not run first.
  const std::optional<Managers::GameManager::GameSettings>& AuthoredGameSettings() const {
    return _gameSettings;
  }

 private:
  std::optional<Managers::GameManager::GameSettings> _gameSettings;
};

}  // namespace Game::UI::Windows
