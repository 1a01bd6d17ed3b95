#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::DifficultySwitchWindow {

// Fills the difficulty window's own scope: the window made at once from its template under the
// global canvas's child "Windows".
class DifficultySwitchWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::DifficultySwitchWindow
