/*
 * Reads the registry's authored settings and binds the registry as a single, eagerly built object.
 * BasePath falls back to the default in Settings when the field is not authored.
 */
#include "frame/Configuration/ConfigurationManagerInstaller.h"

#include <memory>

#include "frame/Configuration/ConfigurationManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/di/Container.h"

namespace Game::Configuration {

ConfigurationManagerInstaller::Settings ConfigurationManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  settings.BasePath = fields.String("BasePath", settings.BasePath);
  settings.AutoLoad = fields.Strings("AutoLoad");
  return settings;
}

void ConfigurationManagerInstaller::InstallBindings(DI::Container& container) {
  const Engine::IPackagedData& packagedData = _packagedData;
  Engine::ILog& log = _log;
  // The factory runs after this method returns, so it holds its own copy of the settings and
  // references to the two collaborators, and does not depend on the installer itself.
  const Settings settings = _settings;
  container.Bind<ConfigurationManager>()
      .FromMethod([&packagedData, &log, settings](DI::Resolver&) {
        return std::make_unique<ConfigurationManager>(packagedData, settings, log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Configuration
