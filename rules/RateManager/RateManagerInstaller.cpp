/*
 * Reads the list of rate levels from the authored fields and binds a single RateManager that uses
 * it.
 */
#include "rules/RateManager/RateManagerInstaller.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldReader.h"
#include "platform/di/Container.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::RateManager {

RateManagerInstaller::Settings RateManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  // With no section or no "Levels" the list stays empty, so no level counts as a rate level.
  if (!fields.Has("RateSettings")) return settings;
  Engine::FieldReader rate = fields.Nested("RateSettings");
  if (!rate.Has("Levels")) return settings;
  const nlohmann::json& levels = rate.Raw("Levels");
  if (!levels.is_array()) rate.Fail("Levels", "expected an array of levels");
  for (const auto& level : levels) {
    // Only JSON integers pass: 3 is accepted, while 3.0 and "3" are refused.
    if (!level.is_number_integer()) rate.Fail("Levels", "expected an array of levels");
    settings.RateSettings.Levels.push_back(level.get<int32_t>());
  }
  return settings;
}

void RateManagerInstaller::InstallBindings(DI::Container& container) {
  // Copied so that the factory does not depend on the installer when it runs.
  RateManager::RateSettings settings = _settings.RateSettings;
  container.Bind<RateManager>()
      .FromMethod([settings](DI::Resolver& r) {
        return std::make_unique<RateManager>(settings, r.Resolve<SaveManager::ISaveManager>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::RateManager
