#include "rules/BonusManager/HammerBonusInstaller.h"

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/HammerBonus.h"
#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Game::Managers::BonusManager {

void HammerBonusInstaller::InstallBindings(DI::Container& container) {
  container.BindInterfacesAndSelfTo<HammerBonus, IBonus>()
      .FromMethod([player = _playerSettings, balance = _balanceSettings, &log = _log](DI::Resolver& r) {
        return std::make_unique<HammerBonus>(player, balance, r.Resolve<DI::SignalBus>(),
                                             r.Resolve<Analytics::IGameAnalyticsGroup>(), log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::BonusManager
