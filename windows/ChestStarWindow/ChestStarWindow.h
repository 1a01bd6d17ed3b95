#pragma once
#include "windows/ChestStarWindow/ChestWindow.h"

namespace Game::UI::Windows::ChestStarWindow {

// The star chest, offered when the star counter is full; it takes the full counter as its price.
class ChestStarWindow final : public ChestWindow {
 public:
  ChestStarWindow() : ChestWindow(Kind()) {}
  static constexpr const char* InstallerName = "ChestStarWindowInstaller";
  static constexpr const char* PrefabField = "ChestStarWindowPrefab";
  static ChestWindowKind Kind() {
    return {Analytics::EScreenType::ChestStar, Analytics::EBuyItemReason::ChestStar,
            Managers::ChestManager::ChestManager::EChestType::StarChest, true};
  }
};

}  // namespace Game::UI::Windows::ChestStarWindow
