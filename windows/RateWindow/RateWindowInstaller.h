#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::RateWindow {

// Fills the rate prompt's own scope: the window made at once from its template under the global
// canvas's child "Windows", over the rate manager, the async manager and the link opener.
class RateWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::RateWindow
