/*
 * Reads the cabinet's authored items, declares its signals and binds CabinetManager; it also
 * registers the coin market, chest and cabinet installers. ReadSettings produces the item list
 * that InstallBindings later passes to the manager's factory. The signals are declared before the
 * binding because the manager subscribes to one of them in its constructor.
 */
#include "rules/CabinetManager/CabinetManagerInstaller.h"

#include "kernel/GameManager/IGameSettingsProvider.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/CabinetManager/Signals/CabinetSignals.h"
#include "rules/ChestManager/ChestManagerInstaller.h"
#include "rules/CoinMarket/CoinMarketInstaller.h"
#include "rules/Helpers/ListFields.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/RulesRegistration.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::Cabinet {

CabinetManagerInstaller::InstallerSettings CabinetManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  InstallerSettings settings;
  Helpers::ReadList(fields, "ItemSettings", [&](const Engine::FieldReader& entry) {
    CabinetItemSettings item;
    item.Id = entry.String("Id");
    // A missing price means 0.
    item.Price = entry.Int("Price", 0);
    // The id is the key for price lookup and saved records, so an empty one is refused. Repeated
    // ids are kept, and GetItemPrice answers with the first.
    if (item.Id.empty()) entry.Fail("Id", "a cabinet item needs its id");
    settings.ItemSettings.push_back(item);
  });
  return settings;
}

void CabinetManagerInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<CabinetSignals::CabinetObjectUnlockSignal>();
  bus.DeclareSignal<CabinetSignals::CabinetItemCreatedSignal>();
  bus.DeclareSignal<CabinetSignals::CabinetItemPositionUpdateSignal>();
  bus.DeclareSignal<CabinetSignals::CabinetStartFxSignal>();
  std::vector<CabinetItemSettings> items = _settings.ItemSettings;
  Engine::ILog& log = _context.Engine.Log();
  // The factory owns a copy of the items but only refers to the log, which must outlive it.
  // Binding IDisposable as well exposes Dispose, where the manager stores its records a last time.
  container.BindInterfacesAndSelfTo<CabinetManager, DI::IDisposable>()
      .FromMethod([items, &log](DI::Resolver& r) {
        return std::make_unique<CabinetManager>(r.Resolve<DI::SignalBus>(), r.Resolve<SaveManager::ISaveManager>(),
                                                r.Resolve<GameManager::IGameSettingsProvider>(),
                                                r.Resolve<LevelCompletedManager::LevelCompletedManager>(), items, log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::Cabinet

namespace Game {

// The string is the registry key and does not follow the C++ type when a class is renamed.
void RegisterMarketAndRewards(Context::InstallerRegistry& installers) {
  installers.Register<Systems::CoinMarket::CoinMarketInstaller>("CoinMarketInstaller");
  installers.Register<Managers::ChestManager::ChestManagerInstaller>("ChestManagerInstaller");
  installers.Register<Managers::Cabinet::CabinetManagerInstaller>("CabinetManagerInstaller");
}

}  // namespace Game
