/*
 * Turns the authored chest data into settings and registers ChestManager in the container.
 * ReadSettings parses both set lists through one shared reader and yields a plain value; the
 * installer holds that value until InstallBindings copies it into the factory. The factory then
 * resolves the other managers and picks the random source at the moment the chest manager is made.
 */
#include "rules/ChestManager/ChestManagerInstaller.h"

#include <memory>
#include <random>

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "rules/Helpers/ListFields.h"
#include "rules/LifesManager/LifesManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/RemoteSettingsManager/RemoteSettingsManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::ChestManager {

namespace {

// Reads one list of chest sets in authored order. Left-out fields fall back, so an entry holding
// only "ItemType": "Hammer" becomes one hammer with weight 1.
std::vector<ChestSet> ReadSets(const Engine::FieldReader& fields, std::string_view key) {
  std::vector<ChestSet> sets;
  Helpers::ReadList(fields, key, [&](const Engine::FieldReader& set) {
    ChestSet chest;
    Helpers::ReadList(set, "ChestItems", [&](const Engine::FieldReader& entry) {
      ChestSetItem item;
      item.ItemType = entry.Enum("ItemType", ChestSetItemType::Coin,
                                 {{"Coin", ChestSetItemType::Coin},
                                  {"Hammer", ChestSetItemType::Hammer},
                                  {"SpeedBooster", ChestSetItemType::SpeedBooster},
                                  {"ResourceBooster", ChestSetItemType::ResourceBooster},
                                  {"LifeRestore", ChestSetItemType::LifeRestore}});
      item.Count = entry.Int("Count", 1);
      item.Weight = entry.Int("Weight", 1);
      // Zero passes this check; only a weight below zero is refused.
      if (item.Weight < 0) entry.Fail("Weight", "must not be negative");
      chest.ChestItems.push_back(item);
    });
    // Checked once the entries are read, and reported on the set itself, since there is no entry
    // to blame.
    if (chest.ChestItems.empty()) set.Fail("ChestItems", "a chest set needs at least one item");
    sets.push_back(std::move(chest));
  });
  return sets;
}

}  // namespace

ChestManagerInstaller::InstallerSettings ChestManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  InstallerSettings settings;
  // Without the block the defaults stand: no sets in either list and a level chest every 10
  // completed levels.
  if (!fields.Has("ChestSetSettings")) return settings;
  Engine::FieldReader chests = fields.Nested("ChestSetSettings");
  settings.ChestSetSettings.StarChestSets = ReadSets(chests, "StarChestSets");
  settings.ChestSetSettings.LevelChestSets = ReadSets(chests, "LevelChestSets");
  settings.ChestSetSettings.LevelCompleteCount =
      chests.Int("LevelCompleteCount", settings.ChestSetSettings.LevelCompleteCount);
  return settings;
}

void ChestManagerInstaller::InstallBindings(DI::Container& container) {
  ::Game::Managers::ChestManager::ChestSetSettings sets = _settings.ChestSetSettings;
  Engine::ILog& log = _context.Engine.Log();
  // ChestManager keeps only a reference to its random source, so the factory's shared pointer owns
  // this one and must outlive the manager.
  auto ownRandom = std::make_shared<Engine::SeededRandom>(std::random_device{}());
  container.Bind<ChestManager>()
      .FromMethod([sets, ownRandom, &log](DI::Resolver& r) {
        // Looked up when the manager is made, not at install time, so an IRandom bound after this
        // installer still wins over the own source.
        Engine::IRandom* random = r.TryResolve<Engine::IRandom>();
        return std::make_unique<ChestManager>(
            sets, r.Resolve<BonusManager::BonusManager>(), r.Resolve<BoosterManager::BoosterManager>(),
            r.Resolve<SaveManager::ISaveManager>(), r.Resolve<LifesManager::LifesManager>(),
            r.Resolve<Analytics::IGameAnalyticsGroup>(), r.TryResolve<RemoteSettingsManager::RemoteSettingsManager>(),
            random ? *random : *ownRandom, log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::ChestManager
