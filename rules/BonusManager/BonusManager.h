#pragma once
#include <map>
#include <memory>
#include <vector>

#include "kernel/BonusManager/IBonus.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IFactory.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"
#include "rules/Helpers/ProfileStorage.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Managers::BonusManager {

class BonusScope;

// The player's in-level bonuses: one object per kind (the cancel bonus, then the hammer), each in a
// scope of its own made by its factory, their counts read from the active profile when the scope
// starts. Every change of a count is stored into that profile at once, so a purchase and its goods
// reach the same save.
class BonusManager final : public DI::IInitializable, public DI::ITickable, public DI::IDisposable {
 public:
  // Makes one bonus's scope from its two records; bound once per kind, under the kind's id.
  using BonusScopeFactory = DI::IFactory<BonusScope, BonusPlayerSettings, BonusBalanceSettings>;
  static constexpr const char* HammerFactoryId = "MultifunctionalHammer";
  static constexpr const char* CancelFactoryId = "CancelTask";

  BonusManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus,
               std::vector<BonusPlayerSettings> defaultBonusPlayerSettings,
               std::vector<BonusBalanceSettings> bonusBalanceSettings, BonusScopeFactory& hammerBonusFactory,
               BonusScopeFactory& cancelBonusFactory, Engine::ILog& log);
  ~BonusManager() override;

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  // Throws std::out_of_range for a kind without a bonus object (std::logic_error once the bonus's
  // scope is gone).
  IBonus& GetBonus(BonusType type) const;
  // In table order; empty before loading (and once the bonuses' scopes are gone).
  std::vector<IBonus*> GetBonuses() const;
  void IncreaseBonusCount(BonusType type, int32_t count);
  void DecreaseBonusCount(BonusType type, int32_t count);

  void LoadLastState();
  void SaveCurrentState();

 private:
  BonusPlayerSettings RecordOf(const std::vector<BonusPlayerSettings>& loaded, BonusType type) const;
  BonusBalanceSettings BalanceOf(BonusType type) const;
  void FollowProfile();

  Helpers::ProfileStorage _profile;
  DI::SignalBus& _signalBus;
  std::vector<BonusPlayerSettings> _defaultBonusPlayerSettings;
  std::vector<BonusBalanceSettings> _bonusBalanceSettings;
  BonusScopeFactory& _hammerBonusFactory;
  BonusScopeFactory& _cancelBonusFactory;
  Engine::ILog& _log;
  // In table order: CancelTask, then MultifunctionalHammer.
  std::vector<std::pair<BonusType, std::unique_ptr<BonusScope>>> _bonusesDictionary;
  bool _isInitialized = false;
  DI::Subscription _gameStateChanged;
  DI::Subscription _applicationPause;
  DI::Subscription _bonusSpent;
  DI::Subscription _profileSwitched;
};

}  // namespace Game::Managers::BonusManager
