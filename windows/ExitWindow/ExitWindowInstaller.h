#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::ExitWindow {

// Fills the plain exit window's own scope: a bus of its own that declares the window's opening
// signal, the window made at once from its template under the global canvas's child "Windows", and
// the opening animation of its character when the template has one.
class ExitWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

// The same for the variant with its own label, without the opening signal or an animation.
class ExitSimpleWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::ExitWindow
