/*
 * Binds one save manager for a scope, choosing its kind by whether the installer was given
 * preferences. The signal is declared first because both managers are created eagerly and take the
 * signal bus.
 */
#include "services/SaveManager/SaveManagerInstaller.h"

#include <memory>

#include "platform/core/FieldTable.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "services/SaveManager/Signals/SaveSignal.h"

namespace Game::Managers::SaveManager {

using PlayerPrefsManager::PlayerPrefsSaveManager;

SaveManagerInstaller::SaveManagerInstaller(Settings settings, Storage::IPlayerPrefs& prefs, Engine::ILog& log)
    : _settings(std::move(settings)), _prefs(&prefs), _log(&log) {}

SaveManagerInstaller::Settings SaveManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void SaveManagerInstaller::InstallBindings(DI::Container& container) {
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::SaveSignal>();
  container.Bind<Settings>().FromValue(_settings);
  // Only the default constructor leaves this null, and it leaves the log null too, so this branch
  // must return before either is dereferenced.
  if (_prefs == nullptr) {
    // Bound under PlayerPrefsSaveManager as well, so services asking for that type resolve in
    // headless runs.
    container.BindInterfacesAndSelfTo<MemorySaveManager, PlayerPrefsSaveManager, ISaveManager>()
        .FromMethod(DI::Make<MemorySaveManager, DI::SignalBus>())
        .AsSingle()
        .NonLazy();
    return;
  }
  // The lambda captures these references and not `this`, so it does not depend on the installer
  // staying alive.
  Storage::IPlayerPrefs& prefs = *_prefs;
  Engine::ILog& log = *_log;
  container.BindInterfacesAndSelfTo<PlayerPrefsSaveManager, ISaveManager>()
      .FromMethod([&prefs, &log](DI::Resolver& r) {
        return std::make_unique<PlayerPrefsSaveManager>(r.Resolve<Settings>(), r.Resolve<DI::SignalBus>(), prefs, log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::SaveManager
