#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::WinWindow {

// Fills the victory screen's own scope: the window made at once from its template under the global
// canvas's child "Windows", and the profile's score label it carries.
class WinWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::WinWindow
