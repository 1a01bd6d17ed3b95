#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::RestartWindow {

// Fills the replay confirmation's own scope: a bus of its own that declares the window's opening
// signal, and the window, made at once from its template under the global canvas's child "Windows".
class RestartWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::RestartWindow
