#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::CreateProfileWindow {

// Fills the create-profile window's own scope: the window made at once from its template under the
// global canvas's child "Windows", over the save manager and the profile window.
class CreateProfileWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::CreateProfileWindow
