/*
 * Binds the cancel bonus into its scope as itself and as IBonus, the interface BonusScope::Create
 * looks for there, built from copies of its two records, the signal bus and the log.
 */
#include "rules/BonusManager/CancelBonusInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/HammerBonus.h"

namespace Game::Managers::BonusManager {

void CancelBonusInstaller::InstallBindings(DI::Container& container) {
  container.BindInterfacesAndSelfTo<CancelBonus, IBonus>()
      .FromMethod([player = _playerSettings, balance = _balanceSettings, &log = _log](DI::Resolver& r) {
        return std::make_unique<CancelBonus>(player, balance, r.Resolve<DI::SignalBus>(), log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::BonusManager
