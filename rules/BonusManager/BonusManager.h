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

class HammerBonus;
class CancelBonus;

// The player's in-level bonuses: one object per kind (the cancel bonus, then the hammer), their
// counts read from the active profile when the scope starts. Every change of a count is stored into
// that profile at once, so a purchase and its goods reach the same save.
class BonusManager final : public DI::IInitializable, public DI::ITickable, public DI::IDisposable {
 public:
  using HammerFactory = DI::IFactory<HammerBonus, BonusPlayerSettings, BonusBalanceSettings>;
  using CancelFactory = DI::IFactory<CancelBonus, BonusPlayerSettings, BonusBalanceSettings>;

  BonusManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus,
               std::vector<BonusPlayerSettings> defaultBonusPlayerSettings,
               std::vector<BonusBalanceSettings> bonusBalanceSettings, HammerFactory& hammerBonusFactory,
               CancelFactory& cancelBonusFactory, Engine::ILog& log);
  ~BonusManager() override;

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  // Throws std::out_of_range for a kind without a bonus object.
  IBonus& GetBonus(BonusType type) const;
  // In table order; empty before loading.
  std::vector<IBonus*> GetBonuses() const;
  void IncreaseBonusCount(BonusType type, int32_t count);
  void DecreaseBonusCount(BonusType type, int32_t count);

  void LoadLastState();
  void SaveCurrentState();

 private:
  BonusPlayerSettings RecordOf(const std::vector<BonusPlayerSettings>& loaded, BonusType type) const;
  BonusBalanceSettings BalanceOf(BonusType type) const;

  Helpers::ProfileStorage _profile;
  DI::SignalBus& _signalBus;
  std::vector<BonusPlayerSettings> _defaultBonusPlayerSettings;
  std::vector<BonusBalanceSettings> _bonusBalanceSettings;
  HammerFactory& _hammerBonusFactory;
  CancelFactory& _cancelBonusFactory;
  Engine::ILog& _log;
  // In table order: CancelTask, then MultifunctionalHammer.
  std::vector<std::pair<BonusType, std::unique_ptr<IBonus>>> _bonusesDictionary;
  bool _isInitialized = false;
  DI::Subscription _gameStateChanged;
  DI::Subscription _applicationPause;
  DI::Subscription _bonusSpent;
};

}  // namespace Game::Managers::BonusManager
