/*
 * Reads the installer's authored settings and binds the remote configuration and the manager that
 * uses it. The configuration is parsed from a packaged text file when it is first resolved, and
 * one instance is shared. The manager is built without waiting for a request, which in turn
 * resolves the configuration.
 */
#include "rules/LevelSettingsManager/LevelSettingsManagerInstaller.h"

#include "kernel/GameManager/IGameManager.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/PackagedData.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/RemoteConfig.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "services/RemoteSettingsManager/RemoteSettingsManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::LevelSettingsManager {

const Engine::FieldTable<LevelSettingsManagerInstaller::Settings>& LevelSettingsManagerInstaller::Settings::Fields() {
  // Built once, on the first call. The text is the authored field's name, so renaming it would
  // break existing data.
  static const Engine::FieldTable<Settings> table{
      {"RemoteConfig", &Settings::RemoteConfig},
  };
  return table;
}

LevelSettingsManagerInstaller::Settings LevelSettingsManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void LevelSettingsManagerInstaller::InstallBindings(DI::Container& container) {
  Engine::Engine& engine = _context.Engine;
  // Copied into the factory, which may run after this method has returned; the engine is captured
  // by reference and must outlive the binding.
  const std::string path = _settings.RemoteConfig;
  container.Bind<Storage::RemoteConfig>()
      .FromMethod([&engine, path](DI::Resolver&) {
        auto text = engine.PackagedData().ReadText(path);
        // A missing file is not an error: the configuration is then simply empty.
        if (!text) return std::make_unique<Storage::RemoteConfig>();
        return std::make_unique<Storage::RemoteConfig>(Storage::RemoteConfig::FromText(*text, path, engine.Log()));
      })
      .AsSingle();
  // The types follow the constructor's parameter order. The remote settings manager is Optional,
  // and the constructor takes it as a pointer that may be null.
  container.BindInterfacesAndSelfTo<LevelSettingsManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod(DI::Make<LevelSettingsManager, SaveManager::ISaveManager, ILevelSettingsProvider,
                           GameManager::IGameManager, DI::Optional<RemoteSettingsManager::RemoteSettingsManager>,
                           Storage::RemoteConfig, DI::SignalBus>())
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::LevelSettingsManager
