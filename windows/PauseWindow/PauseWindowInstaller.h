#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::PauseWindow {

// Fills the pause menu's own scope: the window made at once from its template under the global
// canvas's child "Windows", its five buttons and its title found by their object names, and the
// music and sound state icons on its images "IconM" and "IconS". A template without one of those
// names stops the boot naming it.
class PauseWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::PauseWindow
