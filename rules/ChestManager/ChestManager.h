#pragma once
#include <cstdint>
#include <vector>

#include "services/RemoteSettingsManager/ChestSet.h"

namespace Engine {
class ILog;
class IRandom;
}  // namespace Engine
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Managers::BonusManager {
class BonusManager;
}
namespace Game::Managers::BoosterManager {
class BoosterManager;
}
namespace Game::Managers::LifesManager {
class LifesManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::RemoteSettingsManager {
class RemoteSettingsManager;
}

namespace Game::Managers::ChestManager {

// The authored chest contents.
struct ChestSetSettings {
  std::vector<ChestSet> StarChestSets;
  std::vector<ChestSet> LevelChestSets;
  // Completed levels per level chest.
  int32_t LevelCompleteCount = 10;
};

// The star chest and the level chest: one weighted item per chest set, drawn again while the draw
// holds an item that cannot be given now or two items of one kind; granting hands out hammers,
// boosters and a full refill of lives. The sets of the remote chest patch stand before the local
// ones. Every draw comes from the one random source the manager is given.
class ChestManager final {
 public:
  enum class EChestType : int32_t { StarChest = 0, LevelChest = 1 };
  // Redraws after the first draw of a chest.
  static constexpr int MaxRedraws = 100;

  ChestManager(ChestSetSettings chestSetSettings, BonusManager::BonusManager& bonusManager,
               BoosterManager::BoosterManager& boosterManager, SaveManager::ISaveManager& saveManager,
               LifesManager::LifesManager& lifesManager, Analytics::IGameAnalyticsGroup& gameAnalytics,
               const RemoteSettingsManager::RemoteSettingsManager* remoteSettingsManager, Engine::IRandom& random,
               Engine::ILog& log);

  std::vector<ChestSetItem> GetStarChest();
  std::vector<ChestSetItem> GetLevelChest();
  void ApplyChest(const std::vector<ChestSetItem>& chestItems, EChestType chestType);
  int32_t GetLevelCompleteCount() const { return _chestSetSettings.LevelCompleteCount; }
  bool IsValid(const ChestSetItem& item) const;

 private:
  std::vector<ChestSetItem> Draw(const std::vector<ChestSet>& sets, const char* kind);

  ChestSetSettings _chestSetSettings;
  BonusManager::BonusManager& _bonusManager;
  BoosterManager::BoosterManager& _boosterManager;
  SaveManager::ISaveManager& _saveManager;
  LifesManager::LifesManager& _lifesManager;
  Analytics::IGameAnalyticsGroup& _gameAnalytics;
  const RemoteSettingsManager::RemoteSettingsManager* _remoteSettingsManager;
  Engine::IRandom& _random;
  Engine::ILog& _log;
};

}  // namespace Game::Managers::ChestManager
