/*
 * Supplies the level chest's fixed settings to the shared chest window, which does the rest.
 */
#pragma once
#include "windows/ChestStarWindow/ChestWindow.h"

namespace Game::UI::Windows::ChestLevelWindow {

// The level chest, earned by completing levels; it costs nothing.
class ChestLevelWindow final : public ChestStarWindow::ChestWindow {
 public:
  ChestLevelWindow() : ChestWindow(Kind()) {}
  static constexpr const char* InstallerName = "ChestLevelWindowInstaller";
  static constexpr const char* PrefabField = "ChestLevelWindowPrefab";
  // Static, so the constructor can call it before the base class exists.
  static ChestStarWindow::ChestWindowKind Kind() {
    // The false is TakesStarPrice: Show then passes Open an empty callback and no stars are taken.
    return {Analytics::EScreenType::ChestLevel, Analytics::EBuyItemReason::ChestLevel,
            Managers::ChestManager::ChestManager::EChestType::LevelChest, false};
  }
};

}  // namespace Game::UI::Windows::ChestLevelWindow
