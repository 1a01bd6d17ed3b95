#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::PromoGamesWindow {

// Fills the promotion window's own scope: the window made at once from its template under the
// global canvas's child "Windows", over the promotion service and the link opener.
class PromoGamesWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::PromoGamesWindow
