#pragma once
#include <cstdint>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Analytics {
class AnalyticsUserProperties;
class IGameAnalyticsGroup;
}  // namespace Game::Analytics
namespace Game::Managers::BoosterManager {
class BoosterManager;
enum class BoosterType : int32_t;
}  // namespace Game::Managers::BoosterManager
namespace Game::Managers::BonusManager {
class BonusManager;
enum class BonusType : int32_t;
}  // namespace Game::Managers::BonusManager

namespace Game::Analytics::Handlers {

// Keeps the analytics user properties up to date from the player's progress, lives, coins,
// boosters and hammers, and hands the table to the services ("sync") after each change but a change
// of lives. No scope binds it: the properties stay empty and nothing is sent.
class AnalyticsPropertiesHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  AnalyticsPropertiesHandler(DI::SignalBus& signalBus, AnalyticsUserProperties& userProperties,
                             IGameAnalyticsGroup& gameAnalyticsGroup,
                             Managers::BoosterManager::BoosterManager& boosterManager,
                             Managers::BonusManager::BonusManager& bonusManager);
  ~AnalyticsPropertiesHandler() override;

  void Initialize() override;
  void Dispose() override;

 private:
  void OnBooster(Managers::BoosterManager::BoosterType type);
  void OnBonus(Managers::BonusManager::BonusType type);
  void Sync();

  DI::SignalBus& _signalBus;
  AnalyticsUserProperties& _userProperties;
  IGameAnalyticsGroup& _gameAnalyticsGroup;
  Managers::BoosterManager::BoosterManager& _boosterManager;
  Managers::BonusManager::BonusManager& _bonusManager;
  DI::Subscription _levelProgress;
  DI::Subscription _lifes;
  DI::Subscription _coins;
  DI::Subscription _boosterAcquire;
  DI::Subscription _boosterSpent;
  DI::Subscription _bonusAcquire;
  DI::Subscription _bonusSpent;
};

}  // namespace Game::Analytics::Handlers
