/*
 * Binds the bonus type given as template argument, as itself and as IBonus, the interface
 * BonusScope::Create looks for in the new scope. The constructor is picked at compile time, by
 * testing whether the type accepts an analytics group.
 */
#include "rules/BonusManager/HammerBonusInstaller.h"

#include <type_traits>

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/HammerBonus.h"
#include "services/Analytics/IGameAnalyticsGroup.h"

namespace Game::Managers::BonusManager {

template <typename TBonus>
void BonusInstaller<TBonus>::InstallBindings(DI::Container& container) {
  container.BindInterfacesAndSelfTo<TBonus, IBonus>()
      .FromMethod([player = _playerSettings, balance = _balanceSettings, &log = _log](DI::Resolver& r) {
        // The hammer reports its use to analytics; the other bonuses need only the signals.
        if constexpr (std::is_constructible_v<TBonus, BonusPlayerSettings, BonusBalanceSettings, DI::SignalBus&,
                                              Analytics::IGameAnalyticsGroup&, Engine::ILog&>)
          return std::make_unique<TBonus>(player, balance, r.Resolve<DI::SignalBus>(),
                                          r.Resolve<Analytics::IGameAnalyticsGroup>(), log);
        else
          return std::make_unique<TBonus>(player, balance, r.Resolve<DI::SignalBus>(), log);
      })
      .AsSingle()
      .NonLazy();
}

// The template's body is in this source file, so a further bonus type needs an instantiation here
// and a matching extern line in the header.
template class BonusInstaller<HammerBonus>;
template class BonusInstaller<CancelBonus>;

}  // namespace Game::Managers::BonusManager
