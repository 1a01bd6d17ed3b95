#pragma once
#include "windows/ChestStarWindow/ChestWindowInstall.h"

namespace Game::UI::Windows::ChestStarWindow {

class ChestStarWindow;
// Authored as "ChestStarWindowInstaller" with "ChestStarWindowPrefab".
using ChestStarWindowInstaller = ChestWindowInstaller<ChestStarWindow>;

}  // namespace Game::UI::Windows::ChestStarWindow
