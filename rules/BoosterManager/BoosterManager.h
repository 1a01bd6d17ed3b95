#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "kernel/BoosterManager/IBooster.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "rules/BoosterManager/IBoosterSelection.h"
#include "rules/Helpers/ProfileStorage.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Managers::BoosterManager {

// The player's boosters (acceleration, then start pack) and the choice for the next level start.
// Lives for the whole run, since the choice is made before the level scene exists; the counts are
// those of the active profile, stored into it at every change. A profile switch stores the records
// into the profile they came from and reads the new profile's (at the switch, or at the next change
// of state).
class BoosterManager final : public DI::IInitializable, public DI::IDisposable, public IBoosterSelection {
 public:
  BoosterManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus,
                 std::vector<BoosterPlayerSettings> defaultBoostersPlayerSettings,
                 std::vector<BoosterBalanceSettings> boostersBalanceSettings,
                 Analytics::IGameAnalyticsGroup& gameAnalyticsGroup, Engine::ILog& log);
  ~BoosterManager() override;

  void Initialize() override;
  void Dispose() override;

  // Throws std::out_of_range for None and UpgradeBuildings.
  IBooster& GetBooster(BoosterType type) const;
  // In table order; empty before initialisation.
  std::vector<IBooster*> GetBonuses() const;
  void IncreaseBoosterCount(BoosterType boosterType, int32_t count);
  void DecreaseBoosterCount(BoosterType boosterType, int32_t count);
  bool HasSelectedBoosters() const override;

  void SaveCurrentState();

 private:
  void Load();
  void FollowProfile();

  Helpers::ProfileStorage _profile;
  DI::SignalBus& _signalBus;
  std::vector<BoosterPlayerSettings> _defaultBoostersPlayerSettings;
  std::vector<BoosterBalanceSettings> _boostersBalanceSettings;
  Analytics::IGameAnalyticsGroup& _gameAnalyticsGroup;
  Engine::ILog& _log;
  std::vector<std::pair<BoosterType, std::unique_ptr<IBooster>>> _boostersDictionary;
  bool _isInitialized = false;
  DI::Subscription _applicationPause;
  DI::Subscription _gameStateChanged;
  DI::Subscription _profileSwitched;
};

}  // namespace Game::Managers::BoosterManager
