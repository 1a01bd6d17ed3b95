#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::FailWindow {

// Fills the fail window's own scope: a bus of its own that declares the window's opening signal,
// the window made at once from its template under the global canvas's child "Windows", and the
// opening animation of its character, found among its children.
class FailWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::FailWindow
