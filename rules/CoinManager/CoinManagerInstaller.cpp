/*
 * Reads the two authored coin amounts and registers CoinManager as a single instance, created with
 * the scope.
 */
#include "rules/CoinManager/CoinManagerInstaller.h"

#include "platform/core/FieldReader.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/CoinManager/Signals/CoinsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::CoinManager {

CoinManagerInstaller::Settings CoinManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  // The struct's own default is the fallback, so a left-out field keeps 0.
  settings.StartCoinsValue = fields.Int("StartCoinsValue", settings.StartCoinsValue);
  settings.CoinsPerLevel = fields.Int("CoinsPerLevel", settings.CoinsPerLevel);
  return settings;
}

void CoinManagerInstaller::InstallBindings(DI::Container& container) {
  // The signal bus must already be resolvable here. Declaring comes before the binding because the
  // manager fires this signal.
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::CoinsUpdatedSignal>();
  // A local copy lets the factory run without reaching back into the installer.
  const Settings settings = _settings;
  container.BindInterfacesAndSelfTo<CoinManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([settings](DI::Resolver& r) {
        return std::make_unique<CoinManager>(r.Resolve<SaveManager::ISaveManager>(), r.Resolve<DI::SignalBus>(),
                                             settings.StartCoinsValue, settings.CoinsPerLevel);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::CoinManager
