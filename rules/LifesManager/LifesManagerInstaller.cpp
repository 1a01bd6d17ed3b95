/*
 * Reads the authored limits for the lives and binds a single LifesManager built from them.
 * ReadSettings comes first and yields plain values; the installer holds them until InstallBindings
 * hands them to the factory, which resolves the manager's services from the container.
 */
#include "rules/LifesManager/LifesManagerInstaller.h"

#include "kernel/GameManager/IGameManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/LifesManager/Signals/LifesCallbackSignal.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::LifesManager {

LifesManagerInstaller::InstallerSettings LifesManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  InstallerSettings settings;
  // Without this section the defaults stand: 5 lives, one back every 30 minutes. Inside it, a
  // missing field falls back to its default on its own.
  if (!fields.Has("Settings")) return settings;
  Engine::FieldReader lives = fields.Nested("Settings");
  settings.Settings.MaxLifesCount = lives.Int("MaxLifesCount", settings.Settings.MaxLifesCount);
  settings.Settings.MinuteRestoreOneLife = lives.Float("MinuteRestoreOneLife", settings.Settings.MinuteRestoreOneLife);
  if (settings.Settings.MaxLifesCount < 0) lives.Fail("MaxLifesCount", "must not be negative");
  // Written as a negated comparison so that NaN is refused too; a test for <= 0 would let it pass.
  if (!(settings.Settings.MinuteRestoreOneLife > 0)) lives.Fail("MinuteRestoreOneLife", "must be above 0");
  return settings;
}

void LifesManagerInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  // Declared ahead of the binding, because the manager subscribes to one of these in its
  // constructor and fires the other when it loads.
  bus.DeclareSignal<Signals::LifesChangedSignal>();
  bus.DeclareSignal<Signals::LifesCallbackSignal>();
  // Copied so that the factory holds the values themselves and not the installer. The clock and
  // the log are captured by reference and must outlive the manager.
  const LifesManager::Settings settings = _settings.Settings;
  const Engine::ITime& time = _context.Engine.Time();
  Engine::ILog& log = _context.Engine.Log();
  container.BindInterfacesAndSelfTo<LifesManager, DI::IInitializable, DI::ITickable, DI::IDisposable>()
      .FromMethod([settings, &time, &log](DI::Resolver& r) {
        return std::make_unique<LifesManager>(settings, r.Resolve<SaveManager::ISaveManager>(),
                                              r.Resolve<NetworkTimeManager::NetworkTimeManager>(),
                                              r.Resolve<GameManager::IGameManager>(), time, r.Resolve<DI::SignalBus>(),
                                              log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::LifesManager
