#pragma once
#include "kernel/BonusManager/BonusPlayerSettings.h"
#include "platform/di/Installer.h"

namespace Engine {
class ILog;
}

namespace Game::Managers::BonusManager {

// Binds the cancel bonus into its own scope, as itself and IBonus, with the two records it is made
// from; built when the scope starts. The signals come from the scopes above.
class CancelBonusInstaller final : public DI::Installer {
 public:
  CancelBonusInstaller(BonusPlayerSettings playerSettings, BonusBalanceSettings balanceSettings, Engine::ILog& log)
      : _playerSettings(playerSettings), _balanceSettings(balanceSettings), _log(log) {}
  void InstallBindings(DI::Container& container) override;

 private:
  BonusPlayerSettings _playerSettings;
  BonusBalanceSettings _balanceSettings;
  Engine::ILog& _log;
};

}  // namespace Game::Managers::BonusManager
