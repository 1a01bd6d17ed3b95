/*
 * Turns the authored per-level building assets into the one BuildingManager of the scene.
 * ReadSettings fills the settings through their field table; InstallBindings then looks up the
 * asset of the played level and hands a copy to the manager's factory. The manager gets an empty
 * optional when no asset fits, and a null log when the installer was made with the one-argument
 * constructor.
 */
#include "rules/BuildingManager/BuildingManagerInstaller.h"

#include <algorithm>
#include <optional>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Container.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/detail/ReadRecords.h"
#include "rules/LevelSettingsManager/PlayedLevel.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::BuildingManager {

const Engine::FieldTable<BuildingManagerInstaller::Settings>& BuildingManagerInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{}, [](Settings& settings, const Engine::FieldReader& fields) {
                                                    settings.buildingsAssets =
                                                        detail::ReadRecords<BuildingsAsset>(fields, "buildingsAssets");
                                                  }};
  return table;
}

BuildingManagerInstaller::Settings BuildingManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

BuildingManagerInstaller::BuildingManagerInstaller(Settings settings, Context::InstallContext& context)
    : _settings(std::move(settings)), _log(&context.Engine.Log()) {}

void BuildingManagerInstaller::InstallBindings(DI::Container& container) {
  // The level being built is the one the profile launched.
  std::optional<BuildingsAsset> asset;
  // Without an active storage the level is unknown: the asset stays empty, but the manager is
  // bound all the same.
  if (auto* storage = container.Resolve<SaveManager::ISaveManager>().GetActiveStorage()) {
    const int level = LevelSettingsManager::PlayedLevel(*storage);
    const auto& assets = _settings.buildingsAssets;
    // The first match wins, so of two assets with Level 3 the later one is passed over.
    auto it = std::find_if(assets.begin(), assets.end(), [level](const BuildingsAsset& a) { return a.Level == level; });
    if (it != assets.end()) asset = *it;
  }
  // The factory captures the asset by value because the local optional ends with this method.
  container.Bind<BuildingManager>()
      .FromMethod([asset, log = _log](DI::Resolver&) { return std::make_unique<BuildingManager>(asset, log); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::BuildingManager
