#pragma once
#include "windows/ChestStarWindow/ChestWindowInstall.h"

namespace Game::UI::Windows::ChestLevelWindow {

class ChestLevelWindow;
// Authored as "ChestLevelWindowInstaller" with "ChestLevelWindowPrefab".
using ChestLevelWindowInstaller = ChestStarWindow::ChestWindowInstaller<ChestLevelWindow>;

}  // namespace Game::UI::Windows::ChestLevelWindow
