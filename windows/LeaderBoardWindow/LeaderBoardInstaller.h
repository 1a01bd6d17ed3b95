#pragma once
#include "windows/WindowManager/WindowInstaller.h"

namespace Game::UI::Windows::LeaderBoardWindow {

// Fills the leaderboard's own scope: the window made at once from its template under the global
// canvas's child "Windows".
class LeaderBoardInstaller final : public WindowInstaller {
 public:
  using WindowInstaller::WindowInstaller;
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::UI::Windows::LeaderBoardWindow
