#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::LoadingLevelWindow {

// Fills the loading screen's own scope: the window, made at once from its template under the
// global canvas's child "LevelLoad" (not "Windows": the screen covers the other windows).
class LoadingLevelWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::LoadingLevelWindow
