/*
 * Reads the size of a full star chest and binds StarManager with it. The signal is declared first,
 * because StarManager fires it on every change of the balance.
 */
#include "rules/StarManager/StarManagerInstaller.h"

#include "platform/core/FieldReader.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/StarManager/Signals/StarsUpdatedSignal.h"
#include "rules/StarManager/StarManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::StarManager {

StarManagerInstaller::Settings StarManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  // A scene that leaves the field out gets the default of 10 stars.
  settings.MaxCountStar = fields.Int("MaxCountStar", settings.MaxCountStar);
  return settings;
}

void StarManagerInstaller::InstallBindings(DI::Container& container) {
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::StarsUpdatedSignal>();
  // The factory captures this plain number instead of `this`, so it needs nothing from the
  // installer when it runs.
  const int32_t maxCountStar = _settings.MaxCountStar;
  container.BindInterfacesAndSelfTo<StarManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([maxCountStar](DI::Resolver& r) {
        return std::make_unique<StarManager>(r.Resolve<SaveManager::ISaveManager>(), r.Resolve<DI::SignalBus>(),
                                             maxCountStar);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::StarManager
