#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::BriefingWindow {

// Fills the briefing's own scope: the window, made at once from its template under the global
// canvas's child "Windows", and its goal list (the BrifingGoals among the template's children),
// bound for the window alone.
class BriefingWindowInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::BriefingWindow
