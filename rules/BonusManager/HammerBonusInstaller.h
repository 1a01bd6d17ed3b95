#pragma once
#include "kernel/BonusManager/BonusPlayerSettings.h"
#include "platform/di/Installer.h"

namespace Engine {
class ILog;
}

namespace Game::Managers::BonusManager {

class CancelBonus;
class HammerBonus;

// Binds one bonus into its own scope, as itself and IBonus, with the two records it is made from;
// built when the scope starts. The signals (and the hammer's analytics) come from the scopes above.
template <typename TBonus>
class BonusInstaller final : public DI::Installer {
 public:
  BonusInstaller(BonusPlayerSettings playerSettings, BonusBalanceSettings balanceSettings, Engine::ILog& log)
      : _playerSettings(playerSettings), _balanceSettings(balanceSettings), _log(log) {}
  void InstallBindings(DI::Container& container) override;

 private:
  BonusPlayerSettings _playerSettings;
  BonusBalanceSettings _balanceSettings;
  Engine::ILog& _log;
};

// Both kinds are built in HammerBonusInstaller.cpp, where the two bonuses are known.
extern template class BonusInstaller<HammerBonus>;
extern template class BonusInstaller<CancelBonus>;

using HammerBonusInstaller = BonusInstaller<HammerBonus>;

}  // namespace Game::Managers::BonusManager
