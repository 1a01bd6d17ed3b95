#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::SettingsWindow {

// Fills the settings window's own scope: the window, made at once from its template under the
// global canvas's child "Windows", over the game's audio, screen and gamepad settings.
class SettingsWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::SettingsWindow
