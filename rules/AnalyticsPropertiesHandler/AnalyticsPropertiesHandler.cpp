/*
 * Copies values from game signals into the analytics user properties and passes the resulting
 * dictionary to the analytics group. Level and coin signals carry their value; booster and bonus
 * signals only name a type, and the count is then read from the manager. Nothing is heard before
 * Initialize, and the handlers capture `this`, so the subscriptions must end before the object
 * does.
 */
#include "rules/AnalyticsPropertiesHandler/AnalyticsPropertiesHandler.h"

#include "kernel/BonusManager/IBonus.h"
#include "kernel/BoosterManager/IBooster.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BonusManager/Signals/BonusAcquireSignal.h"
#include "rules/BonusManager/Signals/BonusSpentSignal.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "rules/BoosterManager/Signals/BoosterAcquireSignal.h"
#include "rules/BoosterManager/Signals/BoosterSpentSignal.h"
#include "rules/CoinManager/Signals/CoinsUpdatedSignal.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "services/Analytics/AnalyticsUserProperties.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/Analytics/Signals/AnalyticsLevelProgressSignal.h"

namespace Game::Analytics::Handlers {

using Managers::BonusManager::BonusType;
using Managers::BoosterManager::BoosterType;
namespace BonusSignals = Managers::BonusManager::Signals;
namespace BoosterSignals = Managers::BoosterManager::Signals;

AnalyticsPropertiesHandler::AnalyticsPropertiesHandler(DI::SignalBus& signalBus, AnalyticsUserProperties& userProperties,
                                                       IGameAnalyticsGroup& gameAnalyticsGroup,
                                                       Managers::BoosterManager::BoosterManager& boosterManager,
                                                       Managers::BonusManager::BonusManager& bonusManager)
    : _signalBus(signalBus),
      _userProperties(userProperties),
      _gameAnalyticsGroup(gameAnalyticsGroup),
      _boosterManager(boosterManager),
      _bonusManager(bonusManager) {}

// Drops the subscriptions even if nobody called Dispose before. A second Dispose only replaces
// empty subscriptions with empty ones.
AnalyticsPropertiesHandler::~AnalyticsPropertiesHandler() { Dispose(); }

void AnalyticsPropertiesHandler::Initialize() {
  // The property is written before Sync, so the dictionary that goes out already holds the new
  // level. The other handlers keep the same order.
  _levelProgress = _signalBus.Subscribe<Signals::AnalyticsLevelProgressSignal>([this](const auto& signal) {
    _userProperties.SetLevelProgress(signal.Level);
    Sync();
  });
  // Lives are only kept: they go with the next sync.
  _lifes = _signalBus.Subscribe<Managers::LifesManager::Signals::LifesChangedSignal>(
      [this](const auto& signal) { _userProperties.SetLifeCount(signal.Count); });
  _coins = _signalBus.Subscribe<Managers::CoinManager::Signals::CoinsUpdatedSignal>([this](const auto& signal) {
    _userProperties.SetCurrencyInCoins(signal.Count);
    Sync();
  });
  // Acquiring and spending share one handler because it reads the resulting count and not a
  // difference. This needs the manager to have changed the count before it fires.
  _boosterAcquire = _signalBus.Subscribe<BoosterSignals::BoosterAcquireSignal>(
      [this](const auto& signal) { OnBooster(signal.BoosterType); });
  _boosterSpent = _signalBus.Subscribe<BoosterSignals::BoosterSpentSignal>(
      [this](const auto& signal) { OnBooster(signal.BoosterType); });
  _bonusAcquire =
      _signalBus.Subscribe<BonusSignals::BonusAcquireSignal>([this](const auto& signal) { OnBonus(signal.BonusType); });
  _bonusSpent =
      _signalBus.Subscribe<BonusSignals::BonusSpentSignal>([this](const auto& signal) { OnBonus(signal.BonusType); });
}

// Assigning an empty subscription ends the old one. Property values already set stay as they are.
void AnalyticsPropertiesHandler::Dispose() {
  _levelProgress = {};
  _lifes = {};
  _coins = {};
  _boosterAcquire = {};
  _boosterSpent = {};
  _bonusAcquire = {};
  _bonusSpent = {};
}

// Only StartPack and Acceleration have a count property here. Another booster type asks the
// manager for nothing but still leads to a sync.
void AnalyticsPropertiesHandler::OnBooster(BoosterType type) {
  if (type == BoosterType::StartPack)
    _userProperties.SetBoostResourcesMultCount(_boosterManager.GetBooster(type).Settings().CountBooster);
  else if (type == BoosterType::Acceleration)
    _userProperties.SetBoostSpeedMultCount(_boosterManager.GetBooster(type).Settings().CountBooster);
  _userProperties.SetCurrencyInItems(0);
  Sync();
}

// BonusManager raises the count before it fires BonusAcquireSignal: 3 hammers and 2 acquired are
// reported as 5. Bonus types other than the hammer update no count of their own.
void AnalyticsPropertiesHandler::OnBonus(BonusType type) {
  if (type == BonusType::MultifunctionalHammer)
    _userProperties.SetBoostHammerCount(_bonusManager.GetBonus(type).Settings().CountBonus);
  _userProperties.SetCurrencyInItems(0);
  Sync();
}

// Passes the whole dictionary, not just the last change. If lives drop from 5 to 4, the 4 waits in
// the properties until, for example, the next coin signal brings it here.
void AnalyticsPropertiesHandler::Sync() { _gameAnalyticsGroup.UpdateUserProperties(_userProperties.GetDictionary()); }

}  // namespace Game::Analytics::Handlers
