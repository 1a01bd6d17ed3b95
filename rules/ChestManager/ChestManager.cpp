/*
 * Fills chests with one weighted random item per chest set and pays out their contents.
 * GetStarChest and GetLevelChest choose the remote or the authored sets and pass them to Draw,
 * which redraws to avoid repeated or locked items. ApplyChest takes a list of items and grants
 * everything but the coins. No drawn chest is kept here, so the caller holds the list between
 * drawing and applying.
 */
#include "rules/ChestManager/ChestManager.h"

#include "frame/Helpers/WeightedRandom.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "rules/LifesManager/LifesManager.h"
#include "services/Analytics/AnalyticsHelper.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/RemoteSettingsManager/RemoteSettingsManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::ChestManager {

using Analytics::AnalyticsHelper;
using Analytics::EAnalyticsItemType;
using Analytics::EBuyItemReason;
using BonusManager::BonusType;
using BoosterManager::BoosterType;

ChestManager::ChestManager(ChestSetSettings chestSetSettings, BonusManager::BonusManager& bonusManager,
                           BoosterManager::BoosterManager& boosterManager, SaveManager::ISaveManager& saveManager,
                           LifesManager::LifesManager& lifesManager, Analytics::IGameAnalyticsGroup& gameAnalytics,
                           const RemoteSettingsManager::RemoteSettingsManager* remoteSettingsManager,
                           Engine::IRandom& random, Engine::ILog& log)
    : _chestSetSettings(std::move(chestSetSettings)),
      _bonusManager(bonusManager),
      _boosterManager(boosterManager),
      _saveManager(saveManager),
      _lifesManager(lifesManager),
      _gameAnalytics(gameAnalytics),
      _remoteSettingsManager(remoteSettingsManager),
      _random(random),
      _log(log) {}

// Remote sets replace the authored ones as a whole; the two are not merged. A null remote manager
// means the authored sets.
std::vector<ChestSetItem> ChestManager::GetStarChest() {
  if (_remoteSettingsManager && _remoteSettingsManager->IsStarChestSetsAviable())
    return Draw(_remoteSettingsManager->GetStarChestSets(), "star");
  return Draw(_chestSetSettings.StarChestSets, "star");
}

std::vector<ChestSetItem> ChestManager::GetLevelChest() {
  if (_remoteSettingsManager && _remoteSettingsManager->IsLevelChestSetsAviable())
    return Draw(_remoteSettingsManager->GetLevelChestSets(), "level");
  return Draw(_chestSetSettings.LevelChestSets, "level");
}

// If every set is empty, or there are none, the first pass counts as usable and the result is an
// empty list.
std::vector<ChestSetItem> ChestManager::Draw(const std::vector<ChestSet>& sets, const char* kind) {
  std::vector<const ChestSet*> usableSets;
  for (size_t i = 0; i < sets.size(); ++i) {
    if (sets[i].ChestItems.empty()) {
      // An empty set has nothing to draw; it must not put a made-up coin into the chest.
      _log.ErrorF("Chest set {0} of the {1} chests has no items; it is passed by", i, kind);
      continue;
    }
    usableSets.push_back(&sets[i]);
  }
  std::vector<ChestSetItem> items;
  // The bound is inclusive: a MaxRedraws of 3 would allow four draws, the first one and three
  // more.
  for (int draw = 0; draw <= MaxRedraws; ++draw) {
    items.clear();
    bool usable = true;
    for (const ChestSet* set : usableSets) {
      ChestSetItem item = Helpers::WeightedRandom::Choose(
          set->ChestItems, [](const ChestSetItem& candidate) { return candidate.Weight; }, _random);
      // A repeated type spoils the whole draw, even with a different count. The remaining sets are
      // still drawn, so that the list is complete should this be the last try.
      for (const ChestSetItem& earlier : items)
        if (earlier.ItemType == item.ItemType) usable = false;
      if (!IsValid(item)) usable = false;
      items.push_back(item);
    }
    if (usable) break;
  }
  // When the tries run out, the last draw is used without its locked items, so the chest may hold
  // fewer items than there are sets. Repeats stay: Coin, Coin and a locked Hammer give two Coin
  // items.
  std::vector<ChestSetItem> valid;
  for (const ChestSetItem& item : items)
    if (IsValid(item)) valid.push_back(item);
  return valid;
}

// An item is valid from its unlock level on: with UnlockLevel 5, level 4 fails and level 5 passes.
// Without an active storage the level counts as 0. Coins and life restores have no level
// condition.
bool ChestManager::IsValid(const ChestSetItem& item) const {
  SaveManager::ISaveStorage* storage = _saveManager.GetActiveStorage();
  const int32_t level = storage ? storage->GetCurrentLevel() : 0;
  switch (item.ItemType) {
    case ChestSetItemType::Hammer:
      return level >= _bonusManager.GetBonus(BonusType::MultifunctionalHammer).BalanceSettings().UnlockLevel;
    case ChestSetItemType::SpeedBooster:
      return level >= _boosterManager.GetBooster(BoosterType::Acceleration).BalanceSettings().UnlockLevel;
    case ChestSetItemType::ResourceBooster:
      return level >= _boosterManager.GetBooster(BoosterType::StartPack).BalanceSettings().UnlockLevel;
    case ChestSetItemType::Coin:
    case ChestSetItemType::LifeRestore:
      return true;
  }
  // Reached only by a value outside the cases above, which is treated as locked.
  return false;
}

// Grants the items as given, without checking IsValid again. Any chest type other than LevelChest
// is reported with the star chest reason.
void ChestManager::ApplyChest(const std::vector<ChestSetItem>& chestItems, EChestType chestType) {
  const EBuyItemReason reason = chestType == EChestType::LevelChest ? EBuyItemReason::ChestLevel : EBuyItemReason::ChestStar;
  for (const ChestSetItem& item : chestItems) {
    switch (item.ItemType) {
      case ChestSetItemType::Hammer:
        _gameAnalytics.ItemForFree(EAnalyticsItemType::Hammer, item.Count, reason);
        _bonusManager.IncreaseBonusCount(BonusType::MultifunctionalHammer, item.Count);
        break;
      case ChestSetItemType::SpeedBooster:
        _gameAnalytics.ItemForFree(AnalyticsHelper::ConvertType(BoosterType::Acceleration), item.Count, reason);
        _boosterManager.IncreaseBoosterCount(BoosterType::Acceleration, item.Count);
        break;
      case ChestSetItemType::ResourceBooster:
        _gameAnalytics.ItemForFree(AnalyticsHelper::ConvertType(BoosterType::StartPack), item.Count, reason);
        _boosterManager.IncreaseBoosterCount(BoosterType::StartPack, item.Count);
        break;
      case ChestSetItemType::LifeRestore:
        // The missing lives are read before the loop refills them; afterwards the reported amount
        // would no longer be what the chest gave. The item's Count plays no part, as the refill
        // goes on until full.
        _gameAnalytics.ItemForFree(EAnalyticsItemType::LifeRestore, _lifesManager.NotEnoughLife(), reason);
        // RestoreLife does nothing once full (or infinite): the loop always ends.
        while (!_lifesManager.IsFull()) _lifesManager.RestoreLife();
        break;
      case ChestSetItemType::Coin:
        // The chest windows pay the coins as their icons land.
        break;
    }
  }
}

}  // namespace Game::Managers::ChestManager
